/*
 * Tests httpFetch against the local web server fixture, checking the failure text as well as the
 * body. Each failure line starts with "GET", the address and a colon. It ends with the server's
 * status, the size limit, the lack of time, or a curl code in parentheses when no answer came. A
 * separate test checks timeLimitsFor, which turns a deadline into connect and total limits in
 * milliseconds.
 */
#include "net_curl/http_client.h"

#include <gtest/gtest.h>

#include <chrono>

#include "net_curl/curl_easy.h"
#include "support/test_servers.h"

namespace vardel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::closedPort;
using testing::localUrl;

class HttpClientTest : public testing::WebServerTest {
 protected:
  static std::string url(const std::string& path) { return localUrl(server_->port(), path); }
  static void publish(const std::string& name, const std::string& bytes) {
    testing::writeFile(root_->path() / name, bytes);
  }
  // Each call makes a fresh five-second deadline, so one request never uses up another's time.
  static Deadline soon() { return Clock::now() + 5s; }
};

TEST_F(HttpClientTest, GivesTheBodyOfASuccessfulAnswerByteForByte) {
  // The length 7 is given because the literal holds a NUL byte, where the const char* constructor
  // would stop.
  const std::string bytes("10\0\xC4\xE3\r\n", 7);
  publish("file.txt", bytes);
  const HttpResult result = httpFetch(url("/file.txt"), soon());
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.status, 200);
  EXPECT_EQ(result.body, bytes);
  // A second fetch of the same file must give the same bytes.
  EXPECT_EQ(httpFetch(url("/file.txt"), soon()).body, bytes);
}

TEST_F(HttpClientTest, AsksEveryCacheToStepAside) {
  // The path answers with the request's headers as its body, so the test can look for the no-cache
  // headers.
  const std::string headers = httpFetch(url("/echo-headers"), soon()).body;
  EXPECT_NE(headers.find("Cache-Control: no-cache\n"), std::string::npos) << headers;
  EXPECT_NE(headers.find("Pragma: no-cache\n"), std::string::npos) << headers;
}

TEST_F(HttpClientTest, ABodyOfTheLimitIsKeptAndALargerOneRefused) {
  const std::string limit = std::to_string(kMaxBodyBytes);
  const std::string over = std::to_string(kMaxBodyBytes + 1);
  // A body of exactly kMaxBodyBytes is kept whole on both kinds of path.
  EXPECT_EQ(httpFetch(url("/bytes/" + limit), soon()).body.size(), kMaxBodyBytes);
  EXPECT_EQ(httpFetch(url("/unannounced/" + limit), soon()).body.size(), kMaxBodyBytes);
  // Both ways of serving one byte too many must fail with an empty body. The line names the limit
  // as the decimal text of kMaxBodyBytes.
  for (const char* path : {"/bytes/", "/unannounced/"}) {
    SCOPED_TRACE(path);
    const HttpResult refused = httpFetch(url(path + over), soon());
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.body, "");
    EXPECT_EQ(refused.failure, "GET " + url(path + over) + ": the answer is longer than " + limit + " bytes");
  }
}

TEST_F(HttpClientTest, EveryFailureGivesTheEmptyTextAndSaysWhy) {
  publish("present.txt", "12");
  struct Case {
    const char* what;
    std::string url;
    long status;
    const char* why;  // the end of the failure line
  };
  // When the server answered, the line ends with its status. When no answer came, the status is 0
  // and the line ends with the curl error code in parentheses.
  const Case cases[] = {
      {"missing file", url("/absent.txt"), 404, ": the server answered 404"},
      {"server error with an error page", url("/status/500"), 500, ": the server answered 500"},
      {"redirection is not followed", url("/status/302"), 302, ": the server answered 302"},
      {"connection refused", localUrl(closedPort(), "/present.txt"), 0, " (curl 7)"},
      {"not a web address", "file:///etc/hostname", 0, " (curl 1)"},
      {"no host", "http://", 0, " (curl 3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HttpResult result = httpFetch(c.url, soon());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.body, "");
    // rfind at position 0 checks that the failure starts with "GET", the address and a colon.
    EXPECT_EQ(result.failure.rfind("GET " + c.url + ": ", 0), 0u) << result.failure;
    // ends_with, from C++20, checks that the line closes with the expected reason.
    EXPECT_TRUE(result.failure.ends_with(c.why)) << result.failure;
  }
}

TEST_F(HttpClientTest, APassedDeadlineMakesNoRequest) {
  publish("present.txt", "12");
  const HttpResult result = httpFetch(url("/present.txt"), Clock::now() - 1ms);
  EXPECT_EQ(result.status, 0);
  // A passed deadline is reported as having no time left, and no request is made.
  EXPECT_EQ(result.failure, "GET " + url("/present.txt") + ": no time was left for it");
}

TEST_F(HttpClientTest, ASilentServerIsLeftAtTheDeadline) {
  const auto start = Clock::now();
  // The silent path never answers, so the 1.5 s deadline must end the wait somewhere between 1.4 s
  // and 3 s.
  EXPECT_EQ(httpFetch(url("/silent/gg/up.txt"), start + 1500ms).body, "");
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
  // left. For example, 7 s gives 5000 and 7000, and 1 ms gives 1 and 1.
  const Case cases[] = {
      {60s, 5000, 10000}, {10s, 5000, 10000}, {7s, 5000, 7000}, {3s, 3000, 3000}, {1ms, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left.count());
    const auto limits = timeLimitsFor(now + c.left, now);
    ASSERT_TRUE(limits.has_value());
    EXPECT_EQ(limits->connectMilliseconds, c.connect);
    EXPECT_EQ(limits->totalMilliseconds, c.total);
  }
  // A deadline that is now, or already past, gives no limits at all.
  EXPECT_FALSE(timeLimitsFor(now, now).has_value());
  EXPECT_FALSE(timeLimitsFor(now - 1s, now).has_value());
}

}  // namespace
}  // namespace vardel
