/*
 * Tests the HTTP fetch functions against a local web server fixture. HttpFetch gives a result with
 * an ok flag, a status and a body, while HttpGet gives only the body text, and that text is empty
 * on any failure. Each test publishes files under the fixture's root directory and builds
 * addresses on the server's port. Paths such as /echo-headers, /bytes/N, /unannounced/N, /status/N
 * and /silent/ are served with the answers the tests expect of them. A separate test checks
 * TimeLimitsFor, which turns a deadline into connect and total limits in milliseconds.
 */
#include "net/http_client.h"

#include <gtest/gtest.h>

#include <chrono>

#include "net/curl_easy.h"
#include "support/test_servers.h"

namespace vardel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::ClosedPort;
using testing::LocalUrl;

class HttpClientTest : public testing::WebServerTest {
 protected:
  static std::string Url(const std::string& path) { return LocalUrl(server_->port(), path); }
  static void Publish(const std::string& name, const std::string& bytes) {
    testing::WriteFile(root_->path() / name, bytes);
  }
  // Each call makes a fresh deadline, so time spent on one request never shortens the next.
  static Deadline Soon() { return Clock::now() + 5s; }
};

TEST_F(HttpClientTest, GivesTheBodyOfASuccessfulAnswerByteForByte) {
  // The length 7 is given because the literal holds a NUL byte, where the const char* constructor
  // would stop. The CR LF checks that no line endings are changed.
  const std::string bytes("10\0\xC4\xE3\r\n", 7);
  Publish("file.txt", bytes);
  const HttpResult result = HttpFetch(Url("/file.txt"), Soon());
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.status, 200);
  EXPECT_EQ(result.body, bytes);
  // HttpGet must give the same bytes as the body in HttpFetch's result.
  EXPECT_EQ(HttpGet(Url("/file.txt"), Soon()), bytes);
}

TEST_F(HttpClientTest, AsksEveryCacheToStepAside) {
  const std::string headers = HttpGet(Url("/echo-headers"), Soon());
  EXPECT_NE(headers.find("Cache-Control: no-cache\n"), std::string::npos) << headers;
  EXPECT_NE(headers.find("Pragma: no-cache\n"), std::string::npos) << headers;
}

TEST_F(HttpClientTest, ABodyOfTheLimitIsKeptAndALargerOneRefused) {
  const std::string limit = std::to_string(kMaxBodyBytes);
  const std::string over = std::to_string(kMaxBodyBytes + 1);
  // The limit is checked on both kinds of path, so it has to hold on each way the server sends the
  // body.
  EXPECT_EQ(HttpGet(Url("/bytes/" + limit), Soon()).size(), kMaxBodyBytes);
  EXPECT_EQ(HttpGet(Url("/unannounced/" + limit), Soon()).size(), kMaxBodyBytes);
  EXPECT_EQ(HttpGet(Url("/bytes/" + over), Soon()), "");
  EXPECT_EQ(HttpGet(Url("/unannounced/" + over), Soon()), "");
  // An over-long body clears the ok flag as well as the text.
  EXPECT_FALSE(HttpFetch(Url("/unannounced/" + over), Soon()).ok);
}

TEST_F(HttpClientTest, EveryFailureGivesTheEmptyText) {
  Publish("present.txt", "12");
  struct Case {
    const char* what;
    std::string url;
    long status;
  };
  // The status is the HTTP code when the server answered and 0 when no answer came. A redirect
  // therefore shows 302 instead of the page it points to.
  const Case cases[] = {
      {"missing file", Url("/absent.txt"), 404},
      {"server error with an error page", Url("/status/500"), 500},
      {"redirection is not followed", Url("/status/302"), 302},
      {"connection refused", LocalUrl(ClosedPort(), "/present.txt"), 0},
      {"not a web address", "file:///etc/hostname", 0},
      {"no host", "http://", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HttpResult result = HttpFetch(c.url, Soon());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.body, "");
    EXPECT_EQ(HttpGet(c.url, Soon()), "");
  }
}

TEST_F(HttpClientTest, APassedDeadlineMakesNoRequest) {
  Publish("present.txt", "12");
  // A deadline 1 ms in the past gives status 0, the same as a request that reached no server.
  EXPECT_EQ(HttpFetch(Url("/present.txt"), Clock::now() - 1ms).status, 0);
}

TEST_F(HttpClientTest, ASilentServerIsLeftAtTheDeadline) {
  const auto start = Clock::now();
  // The silent path never answers, so the 1.5 s deadline must end the wait somewhere between 1.4 s
  // and 3 s.
  EXPECT_EQ(HttpGet(Url("/silent/gg/up.txt"), start + 1500ms), "");
  const auto waited = Clock::now() - start;
  EXPECT_GE(waited, 1400ms);
  EXPECT_LT(waited, 3s);
}

TEST(TransferTimeLimitsTest, TheDeadlineShortensTheFixedLimits) {
  const auto now = Clock::now();
  struct Case {
    std::chrono::milliseconds left;
    long connect;
    long total;
  };
  // Connect is capped at 5000 ms and total at 10000 ms, and each cap is shortened to the time
  // left. For example, 7 s left gives 5000 and 7000, 3 s gives 3000 and 3000, and 1 ms gives 1 and
  // 1.
  const Case cases[] = {
      {60s, 5000, 10000},
      {10s, 5000, 10000},
      {7s, 5000, 7000},
      {3s, 3000, 3000},
      {1ms, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left.count());
    const auto limits = TimeLimitsFor(now + c.left, now);
    ASSERT_TRUE(limits.has_value());
    EXPECT_EQ(limits->connectMilliseconds, c.connect);
    EXPECT_EQ(limits->totalMilliseconds, c.total);
  }
  // When no time is left, or the deadline has passed, there are no limits at all.
  EXPECT_FALSE(TimeLimitsFor(now, now).has_value());
  EXPECT_FALSE(TimeLimitsFor(now - 1s, now).has_value());
}

}  // namespace
}  // namespace vardel
