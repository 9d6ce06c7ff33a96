// The WebAssembly build of the driver: no sockets, so every request fails at once. The
// options that would lead here are refused before the planner starts (available()).
#include "script/script_network.h"

namespace vardel::script_network {

namespace {
constexpr const char* kNoNetwork = "no network in this build";
}

bool available() { return false; }

HttpResult httpGet(const std::string&, Deadline) { return HttpResult{false, 0, {}, kNoNetwork}; }

MailResult sendMail(const SmtpRequest&) { return MailResult{false, kNoNetwork}; }

}  // namespace vardel::script_network
