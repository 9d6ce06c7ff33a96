/*
 * Judges whether the machine is online from the kernel's IPv4 and IPv6 routing tables alone.
 * systemIsOnline reads /proc/net/route and /proc/net/ipv6_route whole, and hasUsableDefaultRoute
 * looks for a default route in either, IPv4 first. Both parsers hand a row's hex flags and
 * interface to usable(). That check wants the up flag set, the reject flag clear and an interface
 * other than lo.
 */
#include "net/default_route.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace vardel {
namespace {

// Route flags of the kernel (linux/route.h, linux/ipv6_route.h).
constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;

// A file that cannot be read gives empty text, which holds no route, so that family counts as
// offline.
std::string readWholeFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Flags "0003" parse to 3: up is set and reject is not, so the row counts on any interface but lo.
// Text that is not wholly hex rejects the row.
bool usable(const std::string& hexFlags, const std::string& interface) {
  unsigned long flags = 0;
  const char* end = hexFlags.data() + hexFlags.size();
  const auto [stop, error] = std::from_chars(hexFlags.data(), end, flags, 16);
  if (error != std::errc() || stop != end) return false;
  return (flags & kRouteUp) != 0 && (flags & kRouteReject) == 0 && interface != "lo";
}

// "Iface Destination Gateway Flags RefCnt Use Metric Mask ..." after one header line.
bool hasIpv4Default(std::string_view table) {
  std::istringstream lines{std::string(table)};
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string interface, destination, gateway, flags, refCount, use, metric, mask;
    // Rows with fewer than eight fields are skipped.
    if (!(fields >> interface >> destination >> gateway >> flags >> refCount >> use >> metric >> mask)) {
      continue;
    }
    if (destination == "00000000" && mask == "00000000" && usable(flags, interface)) {
      return true;
    }
  }
  return false;
}

// "Destination PrefixLength Source SourcePrefixLength NextHop Metric RefCnt Use Flags Iface",
// no header line.
bool hasIpv6Default(std::string_view table) {
  std::istringstream lines{std::string(table)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string destination, prefixLength, source, sourcePrefixLength, nextHop, metric, refCount, use, flags, interface;
    if (!(fields >> destination >> prefixLength >> source >> sourcePrefixLength >> nextHop >> metric >> refCount >>
          use >> flags >> interface)) {
      continue;
    }
    // The IPv6 table writes the prefix length in hex, and the default destination is all zeros.
    if (prefixLength == "00" && destination.find_first_not_of('0') == std::string::npos && usable(flags, interface)) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool hasUsableDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes) {
  return hasIpv4Default(ipv4Routes) || hasIpv6Default(ipv6Routes);
}

bool systemIsOnline() {
  return hasUsableDefaultRoute(readWholeFile("/proc/net/route"), readWholeFile("/proc/net/ipv6_route"));
}

}  // namespace vardel
