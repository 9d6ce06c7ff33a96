#pragma once
// Plain GET requests that bypass every cache on the way.
#include <cstddef>
#include <string>

#include "form/platform.h"

namespace vardel {

// A body larger than this is refused as a whole: a cut text could still read as a valid
// version number or address.
inline constexpr std::size_t kMaxBodyBytes = std::size_t{64} * 1024;

// Each request opens its own connection and asks every cache to step aside. It gives up
// after 5 seconds without a connection, 10 seconds in all, or at the deadline, whichever
// comes first. Redirections are not followed: a 3xx answer is not ok. A failure names the
// request and its cause: libcurl's code and message, the status, or the size limit.
HttpResult httpFetch(const std::string& url, Deadline deadline);

}  // namespace vardel
