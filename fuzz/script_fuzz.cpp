// Arbitrary bytes as a script for vardel-script: the driver either runs it to its end or
// stops at the first line that is no command and says which. Every save, load and guild
// write goes to a scratch folder of its own, emptied after each input so that files do not
// grow over a run; the network addresses point at a closed local port.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "script/script_runner.h"
#include "text/gbk.h"

namespace {

void check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "check failed: %s\n", what);
  std::abort();
}

const std::string& scratchFolder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/script_fuzz.XXXXXX";
    check(mkdtemp(pattern) != nullptr, "no scratch folder");
    return std::string(pattern);
  }();
  return folder;
}

void emptyScratchFolder() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(scratchFolder(), error))
    std::filesystem::remove_all(entry.path(), error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built with clang, the program's control names are UTF-8 bytes, while the driver takes a
  // script's names as UTF-8 and looks them up in GBK. Read as GBK first, the names of the
  // seed scripts come out as the very bytes of the control names, so the fuzzer starts
  // from scripts that reach the handlers.
  static_assert(sizeof("按") == 4, "this target expects the program's texts in UTF-8");
  std::istringstream script(vardel::gbkToUtf8(std::string_view(reinterpret_cast<const char*>(data), size)));
  std::ostringstream out, err;
  vardel::ScriptOptions options;
  options.directory = scratchFolder();
  options.updateServer = "http://127.0.0.1:9/";
  options.smtpServer = "127.0.0.1:9";
  const int status = vardel::runScript(script, out, err, options);
  check(status == 0 || status == 2, "unexpected exit status");
  check((status == 2) == (err.str().rfind("vardel-script: line ", 0) == 0), "a stop without its reason");
  emptyScratchFolder();
  return 0;
}
