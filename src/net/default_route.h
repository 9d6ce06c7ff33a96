#pragma once
// Whether this computer has a way out: a look at the kernel's routing tables, nothing sent.
#include <string_view>

namespace vardel {

// True when one of the kernel's routing tables, in the text of /proc/net/route and
// /proc/net/ipv6_route, holds a default route that is up, not a reject route and not on
// the loopback interface.
bool hasUsableDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes);

// A usable default route. Only the kernel's tables are read: it answers at once.
bool systemIsOnline();

}  // namespace vardel
