/*
 * Sends one mail through libcurl's SMTP support. The request's host, port and addresses are
 * checked first. The message is then streamed to libcurl from a view over the request, with the
 * server URL, envelope addresses and login set on a handle.
 */
#include "net/smtp_client.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "net/curl_easy.h"

namespace vardel {
namespace {

// Views request.message, which must outlive curl_easy_perform; it does, since both live in
// SendSmtp.
struct MessageSource {
  std::string_view rest;
};

// libcurl calls this until it returns 0. Each call copies at most size*count bytes and drops them
// from the view. For a 20000-byte message and a 16384-byte buffer, the calls return 16384, then
// 3616, then 0.
std::size_t ReadMessage(char* buffer, std::size_t size, std::size_t count, void* sourcePointer) {
  auto* source = static_cast<MessageSource*>(sourcePointer);
  const std::size_t bytes = std::min(size * count, source->rest.size());
  std::memcpy(buffer, source->rest.data(), bytes);
  source->rest.remove_prefix(bytes);
  return bytes;
}

std::string ServerUrl(const std::string& host, int port) {
  // An IPv6 literal needs its brackets inside a URL.
  const bool literalV6 = host.find(':') != std::string::npos && host.front() != '[';
  const std::string shownHost = literalV6 ? "[" + host + "]" : host;
  return "smtp://" + shownHost + ":" + std::to_string(port);
}

bool UsableAddress(const std::string& address) {
  // The address goes into an SMTP command line between angle brackets.
  return !address.empty() && address.find_first_of("<>\r\n") == std::string::npos;
}

}  // namespace

bool SendSmtp(const SmtpRequest& request, Deadline deadline) {
  // These characters would change how the URL is split into host and path, or would break the
  // command line. A port outside 1..65535 is refused before any handle is made.
  if (request.host.empty() || request.host.find_first_of("/@?#\r\n ") != std::string::npos ||
      request.port < 1 || request.port > 65535 || !UsableAddress(request.sender) ||
      !UsableAddress(request.recipient)) {
    return false;
  }
  CurlEasy handle = NewTransfer(deadline);
  if (!handle) return false;
  CURL* h = handle.get();

  const std::string url = ServerUrl(request.host, request.port);
  // This string and the recipient list must stay alive until perform returns, since libcurl reads
  // them during the transfer.
  const std::string mailFrom = "<" + request.sender + ">";
  CurlList recipients;
  if (!AppendToList(recipients, ("<" + request.recipient + ">").c_str())) return false;
  MessageSource source{request.message};

  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp");
  // The connection is upgraded with STARTTLS when the server offers it and stays plain otherwise.
  curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
  curl_easy_setopt(h, CURLOPT_USERNAME, request.user.c_str());
  curl_easy_setopt(h, CURLOPT_PASSWORD, request.password.c_str());
  curl_easy_setopt(h, CURLOPT_MAIL_FROM, mailFrom.c_str());
  curl_easy_setopt(h, CURLOPT_MAIL_RCPT, recipients.get());
  curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
  // The announced size matches what ReadMessage will hand out in total.
  curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(request.message.size()));
  curl_easy_setopt(h, CURLOPT_READFUNCTION, ReadMessage);
  curl_easy_setopt(h, CURLOPT_READDATA, &source);
  return curl_easy_perform(h) == CURLE_OK;
}

bool SendSmtp(const SmtpRequest& request) {
  return SendSmtp(request, std::chrono::steady_clock::now() + kRequestTimeLimit);
}

}  // namespace vardel
