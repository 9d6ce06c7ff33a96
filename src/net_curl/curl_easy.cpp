/*
 * Holds the libcurl setup every transfer shares. libcurl is set up once per process, and the
 * deadline is turned into connect and total limits. Each handle gets fixed options and an error
 * buffer. Callers get a Transfer first, then set their own options and perform.
 */
#include "net_curl/curl_easy.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace vardel {
namespace {

// call_once runs curl_global_init a single time even with calls from several threads. Its outcome
// is remembered, so a failed setup is not retried.
bool curlReady() {
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return ready;
}

}  // namespace

std::optional<TransferTimeLimits> timeLimitsFor(Deadline deadline, std::chrono::steady_clock::time_point now) {
  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  // The cast truncates: 0.4 ms left becomes 0 and counts as no time.
  const milliseconds remaining = duration_cast<milliseconds>(deadline - now);
  // libcurl reads a limit of 0 as "no limit at all".
  if (remaining <= milliseconds::zero()) return std::nullopt;
  // A deadline 3 s away gives 3000 for both limits; one 30 s away gives 5000 and 10000.
  return TransferTimeLimits{static_cast<long>(std::min(remaining, kConnectTimeLimit).count()),
                            static_cast<long>(std::min(remaining, kRequestTimeLimit).count())};
}

std::string Transfer::describe(CURLcode code) const {
  // errorText is null when no handle was made, and empty when libcurl wrote nothing there. Both
  // cases fall back to the code's generic text.
  const char* text = errorText && errorText[0] != '\0' ? errorText.get() : curl_easy_strerror(code);
  return std::string(text) + " (curl " + std::to_string(static_cast<int>(code)) + ")";
}

Transfer newTransfer(Deadline deadline) {
  Transfer transfer;
  const std::optional<TransferTimeLimits> limits = timeLimitsFor(deadline, std::chrono::steady_clock::now());
  // Checked before libcurl is touched, so an expired request never initialises it.
  if (!limits) {
    transfer.failure = "no time was left for it";
    return transfer;
  }
  if (!curlReady()) {
    transfer.failure = "libcurl could not be set up";
    return transfer;
  }
  CurlEasy handle(curl_easy_init());
  if (!handle) {
    transfer.failure = "libcurl could not be set up";
    return transfer;
  }
  CURL* h = handle.get();
  // The buffer must hold CURL_ERROR_SIZE bytes and stay put while the handle lives. Moving the
  // unique_ptr keeps the address.
  transfer.errorText = std::make_unique<char[]>(CURL_ERROR_SIZE);
  transfer.errorText[0] = '\0';
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, transfer.errorText.get());
  // Name lookups time out through the threaded resolver, not through SIGALRM.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  // The program keeps no settings and reads no environment, proxy variables included.
  curl_easy_setopt(h, CURLOPT_PROXY, "");
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, limits->connectMilliseconds);
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, limits->totalMilliseconds);
  // Every request gets a new connection, and the connection is never kept for another request.
  curl_easy_setopt(h, CURLOPT_FRESH_CONNECT, 1L);
  curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
  transfer.handle = std::move(handle);
  return transfer;
}

// When the list already has nodes, libcurl returns the same head. Releasing first stops reset from
// freeing the list it is handed back.
bool appendToList(CurlList& list, const char* line) {
  curl_slist* grown = curl_slist_append(list.get(), line);
  if (grown == nullptr) return false;
  (void)list.release();  // grown owns the old nodes now
  list.reset(grown);
  return true;
}

}  // namespace vardel
