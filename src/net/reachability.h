#pragma once
// Whether this computer can reach the internet.
#include <string>
#include <string_view>

#include "form/platform.h"

namespace vardel {

// True when one of the kernel's routing tables, in the text of /proc/net/route and
// /proc/net/ipv6_route, holds a default route that is up, not a reject route and not on
// the loopback interface.
bool HasUsableDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes);

// A usable default route. Only the kernel's tables are read: it answers at once.
bool IsOnline();

// IsOnline, and a fresh GET of the probe page gets a 2xx answer before the deadline (and
// within the limits of every request). When it is false and why is given, why says which.
bool CanReachInternet(const std::string& probeUrl, Deadline deadline, std::string* why = nullptr);

}  // namespace vardel
