#include "net/curl_easy.h"

#include <algorithm>
#include <mutex>

namespace vardel {
namespace {

bool CurlReady() {
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return ready;
}

}  // namespace

std::optional<TransferTimeLimits> TimeLimitsFor(Deadline deadline,
                                                std::chrono::steady_clock::time_point now) {
  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  const milliseconds remaining = duration_cast<milliseconds>(deadline - now);
  // libcurl reads a limit of 0 as "no limit at all".
  if (remaining <= milliseconds::zero()) return std::nullopt;
  return TransferTimeLimits{static_cast<long>(std::min(remaining, kConnectTimeLimit).count()),
                            static_cast<long>(std::min(remaining, kRequestTimeLimit).count())};
}

CurlEasy NewTransfer(Deadline deadline) {
  const std::optional<TransferTimeLimits> limits =
      TimeLimitsFor(deadline, std::chrono::steady_clock::now());
  if (!limits || !CurlReady()) return nullptr;
  CurlEasy handle(curl_easy_init());
  if (!handle) return nullptr;
  CURL* h = handle.get();
  // Name lookups time out through the threaded resolver, not through SIGALRM.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  // The program keeps no settings and reads no environment, proxy variables included.
  curl_easy_setopt(h, CURLOPT_PROXY, "");
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, limits->connectMilliseconds);
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, limits->totalMilliseconds);
  curl_easy_setopt(h, CURLOPT_FRESH_CONNECT, 1L);
  curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
  return handle;
}

bool AppendToList(CurlList& list, const char* line) {
  curl_slist* grown = curl_slist_append(list.get(), line);
  if (grown == nullptr) return false;
  list.release();
  list.reset(grown);
  return true;
}

}  // namespace vardel
