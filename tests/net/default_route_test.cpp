/*
 * Tests hasUsableDefaultRoute, which takes the text of an IPv4 route table and an IPv6 route table
 * and says whether either of them holds a default route that is up, goes through a gateway and
 * leads out of the machine. Rows are built from hex fields in the tables' column layouts, so each
 * case changes only one thing: the interface, the flags, the mask or the prefix. Empty or
 * unparsable input counts as offline.
 */
#include "net/default_route.h"

#include <gtest/gtest.h>

#include <string>

namespace vardel {
namespace {

// The header row of the IPv4 table; it comes first and is not a route.
const std::string kIpv4Header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// Builds one IPv4 row with a fixed gateway and zero counters, so only the interface, destination,
// flags and mask vary between cases.
std::string ipv4Route(const char* interface, const char* destination, const char* flags, const char* mask) {
  return std::string(interface) + "\t" + destination + "\t010200C0\t" + flags + "\t0\t0\t0\t" + mask + "\t0\t0\t0\n";
}

// Builds one IPv6 row: destination, prefix length, fixed source and next-hop fields, the flags and
// then the interface.
std::string ipv6Route(const char* destination, const char* prefix, const char* flags, const char* interface) {
  return std::string(destination) + " " + prefix +
         " 00000000000000000000000000000000 00 fd000000000000000000000000000001 00000400 "
         "00000002 00000000 " +
         flags + "     " + interface + "\n";
}

constexpr const char* kAnyV6 = "00000000000000000000000000000000";

TEST(DefaultRouteTest, OnlyADefaultRouteThatIsUpAndLeadsOutCounts) {
  const std::string localSubnet = ipv4Route("eth0", "000200C0", "0001", "00FFFFFF");
  // This loopback row sits in the IPv6 table of several cases to show that such a route never
  // makes the machine count as online.
  const std::string rejectV6 = ipv6Route(kAnyV6, "00", "00200200", "lo");
  struct Case {
    const char* what;
    std::string ipv4;
    std::string ipv6;
    bool online;
  };
  // This is the default-route row of the first case, which has all-zero destination and mask on
  // eth0.
  const std::string v4Default = ipv4Route("eth0", "00000000", "0003", "00000000");
  const Case cases[] = {
      {"IPv4 default through a gateway", kIpv4Header + v4Default + localSubnet, rejectV6, true},
      {"IPv6 default through a gateway", kIpv4Header + localSubnet,
       ipv6Route(kAnyV6, "00", "00000003", "eth0") + rejectV6, true},
      {"only the local subnet", kIpv4Header + localSubnet, rejectV6, false},
      {"default on the loopback", kIpv4Header + ipv4Route("lo", "00000000", "0003", "00000000"), "", false},
      {"default route down", kIpv4Header + ipv4Route("eth0", "00000000", "0002", "00000000"), "", false},
      {"default reject route", kIpv4Header + ipv4Route("eth0", "00000000", "0201", "00000000"), "", false},
      {"a host route is no default", kIpv4Header + ipv4Route("eth0", "00000000", "0003", "FFFFFFFF"), "", false},
      {"an IPv6 prefix is no default", "", ipv6Route("fd000000000000000000000000000000", "40", "00000001", "eth0"),
       false},
      {"the header alone", kIpv4Header, "", false},
      {"no tables at all", "", "", false},
      {"unreadable lines", kIpv4Header + "eth0 00000000 x zz 0 0 0 00000000\nnonsense\n", "zz\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(hasUsableDefaultRoute(c.ipv4, c.ipv6), c.online);
  }
}

}  // namespace
}  // namespace vardel
