// vardel-net: runs one network request of the windowed program (net_process/net_process.h)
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

#include "net/http_client.h"
#include "net/smtp_client.h"
#include "net_process/wire.h"

namespace {

// A request holds one composed mail at most; anything longer is no request of the program's.
constexpr std::size_t kMaxRequestBytes = std::size_t{16} << 20;

bool ReadAll(int fd, std::string& bytes) {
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

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string Answer(const vardel::NetRequest& request) {
  const auto deadline = std::chrono::steady_clock::now() + request.timeLeft;
  if (request.kind == vardel::NetRequest::Kind::HttpGet)
    return vardel::EncodeHttpResult(vardel::HttpFetch(request.url, deadline));
  return vardel::EncodeMailResult(vardel::SendSmtp(request.mail, deadline));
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
  if (!ReadAll(STDIN_FILENO, bytes)) return 1;
  const std::optional<vardel::NetRequest> request = vardel::DecodeRequest(bytes);
  if (!request) return 2;
  return WriteAll(STDOUT_FILENO, Answer(*request)) ? 0 : 1;
}
