#include "net/helper_net_client.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

#include "install_location.h"
#include "net/wire.h"

extern char** environ;

namespace vardel {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// What the helper may take beyond its deadline: its own start and libcurl's end.
constexpr milliseconds kHelperGrace{2000};
// An answer carries at most a 64 KiB body (net_curl/http_client.h) and a line of failure.
constexpr std::size_t kMaxAnswerBytes = std::size_t{1} << 20;

std::string systemError(int code) { return std::strerror(code); }

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { close(); }
  int get() const { return fd_; }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// Ready for events before the time is up (an interrupted wait goes on waiting).
bool waitFor(int fd, short events, Clock::time_point until) {
  for (;;) {
    const auto left = std::chrono::duration_cast<milliseconds>(until - Clock::now());
    if (left.count() <= 0) return false;
    pollfd watched{fd, events, 0};
    const int ready = ::poll(&watched, 1, static_cast<int>(left.count()));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

// A helper that ends without reading all of its request resets the connection.
bool helperWentAway(int error) { return error == EPIPE || error == ECONNRESET; }

struct Exchange {
  std::string answer;
  std::string failure;  // empty when the whole answer came
};

// Hands the request over, closes the way in and reads until the helper's end closes, which
// happens when it exits. A helper gone early leaves a short answer; its exit status says why.
Exchange talk(int fd, const std::string& request, Clock::time_point giveUpAt) {
  Exchange exchange;
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  for (std::size_t sent = 0; sent < request.size();) {
    // MSG_NOSIGNAL: a helper that is gone is a failure to tell, not a SIGPIPE for the program.
    const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      if (!waitFor(fd, POLLOUT, giveUpAt)) return {{}, "the network helper took no request in time"};
    } else if (n < 0 && helperWentAway(errno)) {
      return exchange;  // how it ended tells why
    } else if (n < 0 && errno != EINTR) {
      return {{}, "the request could not be handed to the network helper: " + systemError(errno)};
    }
  }
  ::shutdown(fd, SHUT_WR);
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n == 0 || (n < 0 && helperWentAway(errno))) return exchange;
    if (n > 0) {
      exchange.answer.append(buffer, static_cast<std::size_t>(n));
      if (exchange.answer.size() > kMaxAnswerBytes) return {{}, "the network helper's answer is too long"};
    } else if (errno == EAGAIN) {
      if (!waitFor(fd, POLLIN, giveUpAt)) return {{}, "the network helper gave no answer in time"};
    } else if (errno != EINTR) {
      return {{}, "the network helper's answer could not be read: " + systemError(errno)};
    }
  }
}

// Whether the process ended before the time was up; status is then its end. The wait is short
// after a helper closed its end, as it does when it exits.
bool reapBy(pid_t pid, Clock::time_point until, int& status) {
  milliseconds pause{1};
  for (;;) {
    const pid_t ended = ::waitpid(pid, &status, WNOHANG);
    if (ended == pid || (ended < 0 && errno != EINTR)) return true;
    const auto left = std::chrono::duration_cast<milliseconds>(until - Clock::now());
    if (left.count() <= 0) return false;
    std::this_thread::sleep_for(std::min({pause, left, milliseconds{50}}));
    pause *= 2;
  }
}

std::string describeEnd(int status) {
  if (WIFSIGNALED(status)) return "the network helper ended by signal " + std::to_string(WTERMSIG(status));
  return "the network helper ended with code " + std::to_string(WEXITSTATUS(status));
}

// Runs the helper on one request. answer holds its whole answer unless failure says why not.
Exchange runHelper(const std::string& helper, const std::string& request, Clock::time_point giveUpAt) {
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
    return {{}, "no socket for the network helper: " + systemError(errno)};
  Descriptor ours(pair[0]);
  Descriptor theirs(pair[1]);

  // The helper gets the socket as its standard input and output and no other descriptor of
  // the program's (a lock on the heroes' file among them), plain signal handling, and the
  // program's id, so that it can end with the thread that waits for it.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, theirs.get(), STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, theirs.get(), STDOUT_FILENO);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigset_t pipeSignal;
  sigemptyset(&none);
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  std::string parent = std::to_string(::getpid());
  char* arguments[] = {const_cast<char*>(helper.c_str()), parent.data(), nullptr};
  pid_t pid = 0;
  const int error = ::posix_spawn(&pid, helper.c_str(), &actions, &attributes, arguments, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return {{}, "the network helper " + helper + " could not be started: " + systemError(error)};
  theirs.close();

  Exchange exchange = talk(ours.get(), request, giveUpAt);
  ours.close();
  // A helper that failed to answer is ended; so is one that closed its end but does not
  // exit by the time. Every helper is reaped.
  if (!exchange.failure.empty()) ::kill(pid, SIGKILL);
  int status = 0;
  if (exchange.failure.empty() && !reapBy(pid, giveUpAt, status)) {
    ::kill(pid, SIGKILL);
    exchange.failure = "the network helper gave no answer in time";
  }
  if (!exchange.failure.empty()) {
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (exchange.failure.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
    exchange.failure = describeEnd(status);
  return exchange;
}

// The helper's decoded answer to the request, or why there is none.
template <typename Result>
std::optional<Result> ask(const std::string& helper, const NetRequest& request, Clock::time_point giveUpAt,
                          std::optional<Result> (*decode)(std::string_view), std::string& why) {
  const Exchange exchange = runHelper(helper, encodeRequest(request), giveUpAt);
  if (!exchange.failure.empty()) {
    why = exchange.failure;
    return std::nullopt;
  }
  std::optional<Result> result = decode(exchange.answer);
  if (!result) why = "the network helper's answer is garbled";
  return result;
}

milliseconds timeLeft(Deadline deadline) {
  return std::max(milliseconds::zero(), std::chrono::duration_cast<milliseconds>(deadline - Clock::now()));
}

}  // namespace

std::vector<std::string> netHelperCandidates(const std::string& programDirectory) {
  const std::string name = std::string("/") + kNetHelperName;
  return {programDirectory + name, programDirectory + "/" + VARDEL_LIBEXEC_FROM_BIN + name};
}

std::string findNetHelper(const std::string& programDirectory) {
  const std::vector<std::string> candidates = netHelperCandidates(programDirectory);
  for (const std::string& candidate : candidates)
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  return candidates.front();
}

std::string findNetHelperOfThisProgram() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return findNetHelper(error ? std::string(".") : program.parent_path().string());
}

HelperNetClient::HelperNetClient(std::string helperPath, std::string probeUrl)
    : NetClient(std::move(probeUrl)), helperPath_(std::move(helperPath)) {}

HttpResult HelperNetClient::fetch(const std::string& url, Deadline deadline) const {
  const NetRequest request{NetRequest::Kind::HttpGet, url, {}, timeLeft(deadline)};
  std::string why;
  std::optional<HttpResult> result =
      ask(helperPath_, request, std::max(deadline, Clock::now()) + kHelperGrace, decodeHttpResult, why);
  if (result) return std::move(*result);
  HttpResult failed;
  failed.failure = "GET " + url + ": " + why;
  return failed;
}

MailResult HelperNetClient::send(const SmtpRequest& request, Deadline deadline) const {
  const NetRequest mail{NetRequest::Kind::SendMail, {}, request, timeLeft(deadline)};
  std::string why;
  std::optional<MailResult> result =
      ask(helperPath_, mail, std::max(deadline, Clock::now()) + kHelperGrace, decodeMailResult, why);
  if (result) return std::move(*result);
  MailResult failed;
  failed.failure = "mail through " + request.host + ":" + std::to_string(request.port) + ": " + why;
  return failed;
}

}  // namespace vardel
