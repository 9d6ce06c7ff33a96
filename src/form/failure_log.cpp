/*
 * Writes one failure line to standard error, retrying interrupted writes until every byte is out
 * or a write fails.
 */
#include "form/failure_log.h"

#include <unistd.h>

#include <cerrno>
#include <string>

namespace vardel {

void logFailure(std::string_view line) {
  std::string whole(line);
  for (char& c : whole) {
    // Inner line breaks become spaces so the entry stays a single line in the log.
    if (c == '\r' || c == '\n') c = ' ';
  }
  whole += '\n';
  std::string_view rest = whole;
  while (!rest.empty()) {
    const ssize_t written = ::write(STDERR_FILENO, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace vardel
