// The page's WebAssembly module: one planner, whose files live in /vardel, driven by the
// worker through vardel_web_call (see WebSession for the messages).
#include <string>

#include "web/web_session.h"

namespace {

vardel::WebSession& session() {
  static vardel::WebSession session("/vardel");
  return session;
}

}  // namespace

extern "C" {

// The answer stays valid until the next call.
const char* vardel_web_call(const char* message) {
  static std::string answer;
  answer = session().handle(message);
  return answer.c_str();
}
}
