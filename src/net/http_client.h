#pragma once
// Plain GET requests that bypass every cache on the way.
#include <cstddef>
#include <string>

#include "form/platform.h"

namespace vardel {

// A body larger than this is refused as a whole: a cut text could still read as a valid
// version number or address.
inline constexpr std::size_t kMaxBodyBytes = 64 * 1024;

struct HttpResult {
  bool ok = false;    // a complete 2xx answer within the time and size limits
  long status = 0;    // the status the server sent; 0 when none came
  std::string body;   // only of an ok answer; an error page's body is dropped
};

// Each request opens its own connection and asks every cache to step aside. It gives up
// after 5 seconds without a connection, 10 seconds in all, or at the deadline, whichever
// comes first. Redirections are not followed: a 3xx answer is not ok.
HttpResult HttpFetch(const std::string& url, Deadline deadline);

// The body of an ok answer; empty on any failure.
std::string HttpGet(const std::string& url, Deadline deadline);

}  // namespace vardel
