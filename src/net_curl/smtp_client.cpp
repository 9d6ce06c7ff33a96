#include "net_curl/smtp_client.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "net_curl/curl_easy.h"

namespace vardel {
namespace {

struct MessageSource {
  std::string_view rest;
};

std::size_t readMessage(char* buffer, std::size_t size, std::size_t count, void* sourcePointer) {
  auto* source = static_cast<MessageSource*>(sourcePointer);
  const std::size_t bytes = std::min(size * count, source->rest.size());
  std::memcpy(buffer, source->rest.data(), bytes);
  source->rest.remove_prefix(bytes);
  return bytes;
}

std::string serverUrl(const std::string& host, int port) {
  // An IPv6 literal needs its brackets inside a URL.
  const bool literalV6 = host.find(':') != std::string::npos && host.front() != '[';
  const std::string shownHost = literalV6 ? "[" + host + "]" : host;
  return "smtp://" + shownHost + ":" + std::to_string(port);
}

bool usableAddress(const std::string& address) {
  // The address goes into an SMTP command line between angle brackets.
  return !address.empty() && address.find_first_of("<>\r\n") == std::string::npos;
}

// Ends the connection at the deadline, whatever libcurl waits for at that moment. libcurl's
// own limits do not reach every wait of a mail exchange: the replies to the end of the
// message and to QUIT are awaited under a two-minute limit of libcurl's own, so a server
// that holds either reply would hold the player far longer than the send may take.
class ConnectionGuard {
 public:
  explicit ConnectionGuard(Deadline deadline) : thread_([this, deadline] { watch(deadline); }) {}
  ~ConnectionGuard() {
    {
      std::lock_guard lock(mutex_);
      finished_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  ConnectionGuard(const ConnectionGuard&) = delete;
  ConnectionGuard& operator=(const ConnectionGuard&) = delete;

  bool fired() {
    std::lock_guard lock(mutex_);
    return fired_;
  }

  // libcurl opens and closes its sockets through these, so the guard knows which are open:
  // a socket number is never shut down after libcurl has closed it and the number may
  // belong to something else.
  void attach(CURL* handle) {
    curl_easy_setopt(handle, CURLOPT_OPENSOCKETFUNCTION, &ConnectionGuard::openSocket);
    curl_easy_setopt(handle, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(handle, CURLOPT_CLOSESOCKETFUNCTION, &ConnectionGuard::closeSocket);
    curl_easy_setopt(handle, CURLOPT_CLOSESOCKETDATA, this);
  }

 private:
  static curl_socket_t openSocket(void* guardPointer, curlsocktype, curl_sockaddr* address) {
    auto* guard = static_cast<ConnectionGuard*>(guardPointer);
    const int fd = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (fd < 0) return CURL_SOCKET_BAD;
    std::lock_guard lock(guard->mutex_);
    if (guard->fired_) {
      ::close(fd);
      return CURL_SOCKET_BAD;
    }
    guard->sockets_.push_back(fd);
    return fd;
  }

  static int closeSocket(void* guardPointer, curl_socket_t fd) {
    auto* guard = static_cast<ConnectionGuard*>(guardPointer);
    {
      std::lock_guard lock(guard->mutex_);
      std::erase(guard->sockets_, fd);
    }
    return ::close(fd);
  }

  void watch(Deadline deadline) {
    std::unique_lock lock(mutex_);
    if (wake_.wait_until(lock, deadline, [this] { return finished_; })) return;
    fired_ = true;
    // A shut-down socket wakes every wait on it at once, with an end of file.
    for (const curl_socket_t fd : sockets_) ::shutdown(fd, SHUT_RDWR);
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  bool finished_ = false;
  bool fired_ = false;
  std::vector<curl_socket_t> sockets_;
  std::thread thread_;  // last: it starts once everything above is ready
};

// How far the exchange has come and what the server said last, for the failure report.
// Only the verbs of the client's commands are kept: the lines after AUTH carry the login.
// QUIT and its reply are left out: libcurl ends every connection with it, after a failure
// too, and a failed QUIT does not fail the send.
struct Conversation {
  std::string phase;  // the command whose reply is awaited; empty before the first one
  std::string lastReply;
  std::string_view password;
  bool quitting = false;

  void commandSent(std::string_view line) {
    const std::string_view verb = line.substr(0, line.find_first_of(" \r\n"));
    if (verb == "QUIT") quitting = true;
    for (const char* known : {"EHLO", "HELO", "STARTTLS", "AUTH", "MAIL", "RCPT", "DATA"}) {
      if (verb == known && !quitting) phase = known;
    }
  }

  void replyReceived(std::string_view line) {
    if (quitting) return;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    std::string shown(line.substr(0, 200));
    for (char& c : shown) {
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) c = '?';
    }
    // A server has no business repeating the password, but the log never shows it.
    if (!password.empty()) {
      for (std::size_t at; (at = shown.find(password)) != std::string::npos;) shown.replace(at, password.size(), "***");
    }
    lastReply = std::move(shown);
    // After 354 the message goes out; the next reply is the one to its final dot.
    if (phase == "DATA" && line.substr(0, 3) == "354") phase = "end of DATA";
  }

  static int observe(CURL*, curl_infotype type, char* data, std::size_t size, void* self) {
    auto* conversation = static_cast<Conversation*>(self);
    if (type == CURLINFO_HEADER_OUT) conversation->commandSent(std::string_view(data, size));
    if (type == CURLINFO_HEADER_IN) conversation->replyReceived(std::string_view(data, size));
    return 0;
  }
};

}  // namespace

MailResult sendSmtp(const SmtpRequest& request, Deadline deadline) {
  MailResult result;
  const auto fail = [&](const std::string& why) {
    result.failure = "mail through " + serverUrl(request.host, request.port) + ": " + why;
    return result;
  };
  if (request.host.empty() || request.host.find_first_of("/@?#\r\n ") != std::string::npos || request.port < 1 ||
      request.port > 65535) {
    return fail("not a usable server address");
  }
  if (!usableAddress(request.sender) || !usableAddress(request.recipient))
    return fail("not a usable sender or recipient address");
  Transfer transfer = newTransfer(deadline);
  if (!transfer.handle) return fail(transfer.failure);
  CURL* h = transfer.handle.get();

  const std::string url = serverUrl(request.host, request.port);
  const std::string mailFrom = "<" + request.sender + ">";
  CurlList recipients;
  if (!appendToList(recipients, ("<" + request.recipient + ">").c_str())) return fail("out of memory");
  MessageSource source{request.message};
  Conversation conversation;
  conversation.password = request.password;

  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp");
  curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
  curl_easy_setopt(h, CURLOPT_USERNAME, request.user.c_str());
  curl_easy_setopt(h, CURLOPT_PASSWORD, request.password.c_str());
  curl_easy_setopt(h, CURLOPT_MAIL_FROM, mailFrom.c_str());
  curl_easy_setopt(h, CURLOPT_MAIL_RCPT, recipients.get());
  curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(request.message.size()));
  curl_easy_setopt(h, CURLOPT_READFUNCTION, readMessage);
  curl_easy_setopt(h, CURLOPT_READDATA, &source);
  // The exchange is watched line by line for the report; nothing is printed.
  curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, &Conversation::observe);
  curl_easy_setopt(h, CURLOPT_DEBUGDATA, &conversation);
  curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);

  CURLcode code;
  bool timedOut;
  {
    ConnectionGuard guard(deadline);
    guard.attach(h);
    code = curl_easy_perform(h);
    timedOut = guard.fired();
  }
  if (code == CURLE_OK) {
    result.ok = true;
    return result;
  }

  std::string phase = conversation.phase;
  if (phase.empty()) {
    curl_off_t connected = 0;
    curl_easy_getinfo(h, CURLINFO_CONNECT_TIME_T, &connected);
    phase = connected > 0 ? "greeting" : "connect";
  }
  std::string why = phase + ": ";
  why += timedOut || code == CURLE_OPERATION_TIMEDOUT ? "no answer within the time limit" : transfer.describe(code);
  if (!conversation.lastReply.empty()) why += "; the server's last reply: " + conversation.lastReply;
  return fail(why);
}

MailResult sendSmtp(const SmtpRequest& request) {
  return sendSmtp(request, std::chrono::steady_clock::now() + kRequestTimeLimit);
}

}  // namespace vardel
