/*
 * Checks CanReachInternet against pages on a local web server and against the built-in probe
 * address, and checks that each answer comes by its deadline.
 */
#include "net/reachability.h"

#include <gtest/gtest.h>

#include <chrono>

#include "main_window/addresses.h"
#include "net_process/default_route.h"
#include "support/test_servers.h"

namespace vardel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(ReachabilityTest, TheProbePageMustAnswerWithSuccess) {
  testing::TempDir root;
  testing::WriteFile(root.path() / "index.html", "<html></html>");
  testing::ServerProcess server("http_server.py", {root.path().string()});
  ASSERT_NE(server.port(), 0);
  const Deadline soon = Clock::now() + 5s;
  // For a good page the expected answer follows IsOnline, so the test holds on machines with or
  // without a network.
  EXPECT_EQ(CanReachInternet(testing::LocalUrl(server.port(), "/index.html"), soon), IsOnline());
  // A portal that sends every page elsewhere is not the internet.
  EXPECT_FALSE(CanReachInternet(testing::LocalUrl(server.port(), "/status/302"), soon));
  EXPECT_FALSE(CanReachInternet(testing::LocalUrl(server.port(), "/absent.html"), soon));

  const auto start = Clock::now();
  // A silent page must give false at its one-second deadline, with one more second allowed.
  EXPECT_FALSE(CanReachInternet(testing::LocalUrl(server.port(), "/silent/"), start + 1s));
  EXPECT_LT(Clock::now() - start, 2s);
}

TEST(ReachabilityTest, TheBuiltInProbeAnswersWithinItsDeadline) {
  // Whatever this machine's connection: the answer comes by the deadline.
  const auto start = Clock::now();
  // The result is ignored here, because it depends on the machine; only the time taken is checked.
  CanReachInternet(kReachabilityProbeUrl, start + 2s);
  EXPECT_LT(Clock::now() - start, 3s);
}

}  // namespace
}  // namespace vardel
