#pragma once
// What every transfer of this folder shares: libcurl set up once for the process, handles
// that free themselves, and the time limits every request keeps (net/net_client.h).
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <curl/curl.h>

#include "net/net_client.h"

namespace vardel {

struct TransferTimeLimits {
  long connectMilliseconds;
  long totalMilliseconds;
};

// The limits for a request started at now; none when the deadline has already passed.
std::optional<TransferTimeLimits> timeLimitsFor(Deadline deadline, std::chrono::steady_clock::time_point now);

struct CurlEasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct CurlListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;
using CurlList = std::unique_ptr<curl_slist, CurlListDeleter>;

// A fresh handle with the settings every transfer shares (no signals, no proxy, the time
// limits), and the buffer where libcurl explains its failures.
struct Transfer {
  std::unique_ptr<char[]> errorText;  // declared first: it outlives the handle
  CurlEasy handle;                    // empty when libcurl cannot be used or the deadline has passed
  std::string failure;                // why the handle is empty

  // libcurl's explanation of a failed transfer and its code, e.g.
  // "Failed to connect to 127.0.0.1 port 9 after 0 ms: Connection refused (curl 7)".
  std::string describe(CURLcode code) const;
};
Transfer newTransfer(Deadline deadline);

// Appends one line to a header or recipient list; false when libcurl is out of memory.
bool appendToList(CurlList& list, const char* line);

}  // namespace vardel
