// vardel-net: runs one network request of the windowed program (net/helper_net_client.h)
// with libcurl, so that the program itself never loads it. The request comes on standard
// input, the answer goes to standard output; the program's id is the one argument.
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>

#include "net/wire.h"
#include "net_curl/http_client.h"
#include "net_curl/smtp_client.h"

namespace {

// A request holds one composed mail at most; anything longer is no request of the program's.
constexpr std::size_t kMaxRequestBytes = std::size_t{16} << 20;

bool readAll(int fd, std::string& bytes) {
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    bytes.append(buffer, static_cast<std::size_t>(n));
    if (bytes.size() > kMaxRequestBytes) return false;
  }
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string answer(const vardel::NetRequest& request) {
  const auto deadline = std::chrono::steady_clock::now() + request.timeLeft;
  if (request.kind == vardel::NetRequest::Kind::HttpGet)
    return vardel::encodeHttpResult(vardel::httpFetch(request.url, deadline));
  return vardel::encodeMailResult(vardel::sendSmtp(request.mail, deadline));
}

}  // namespace

int main(int argc, char** argv) {
  pid_t parent = 0;
  const std::string_view given = argc == 2 ? argv[1] : "";
  const auto [end, error] = std::from_chars(given.data(), given.data() + given.size(), parent);
  if (given.empty() || error != std::errc() || end != given.data() + given.size()) {
    std::fputs("vardel-net runs the network requests of vardel, which starts it; it is not used by hand.\n", stderr);
    return 2;
  }
  // Ends with the thread of the program that waits for it, even when that one is killed;
  // a program already gone before this line is seen by its id no longer being the parent.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != parent) return 1;

  std::string bytes;
  if (!readAll(STDIN_FILENO, bytes)) return 1;
  const std::optional<vardel::NetRequest> request = vardel::decodeRequest(bytes);
  if (!request) return 2;
  return writeAll(STDOUT_FILENO, answer(*request)) ? 0 : 1;
}
