/*
 * Runs one GET with libcurl and gathers the body in memory up to the size limit. The outcome
 * becomes an HttpResult whose failure names the URL and the cause.
 */
#include "net_curl/http_client.h"

#include <utility>

#include "net_curl/curl_easy.h"

namespace vardel {
namespace {

constexpr const char* kUserAgent = "VardelPlanner/9";

struct BodySink {
  std::string body;
  bool tooLarge = false;
};

// Returning fewer bytes than offered makes libcurl stop with a write error. The flag records that
// the size limit, not the network, was the cause.
std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* sinkPointer) {
  auto* sink = static_cast<BodySink*>(sinkPointer);
  const std::size_t bytes = size * count;
  if (sink->body.size() + bytes > kMaxBodyBytes) {
    sink->tooLarge = true;
    return 0;  // libcurl ends the transfer with a write error
  }
  sink->body.append(data, bytes);
  return bytes;
}

}  // namespace

HttpResult httpFetch(const std::string& url, Deadline deadline) {
  HttpResult result;
  // The result is returned with ok still false, and the status is kept when one arrived.
  const auto fail = [&](const std::string& why) {
    result.failure = "GET " + url + ": " + why;
    return result;
  };
  Transfer setup = newTransfer(deadline);
  if (!setup.handle) return fail(setup.failure);
  CURL* h = setup.handle.get();

  CurlList headers;
  if (!appendToList(headers, "Cache-Control: no-cache") || !appendToList(headers, "Pragma: no-cache")) {
    return fail("out of memory");
  }
  BodySink sink;
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(h, CURLOPT_USERAGENT, kUserAgent);
  // An announced length over the limit is refused before the body is read.
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, collectBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);

  const CURLcode code = curl_easy_perform(h);
  long status = 0;
  // The status is read even after a failed transfer, so a failure still reports it; it stays 0
  // when no answer came.
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  result.status = status;
  // Checked before the curl code, because an overlong body also shows up as a write error.
  if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
    return fail("the answer is longer than " + std::to_string(kMaxBodyBytes) + " bytes");
  if (code != CURLE_OK) return fail(setup.describe(code));
  // A redirect is not followed, so a 301 fails here as "the server answered 301".
  if (status < 200 || status > 299) return fail("the server answered " + std::to_string(status));
  result.ok = true;
  result.body = std::move(sink.body);
  return result;
}

}  // namespace vardel
