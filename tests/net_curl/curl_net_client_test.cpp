/*
 * Tests what CurlNetClient writes to standard error. A failed request or internet check writes
 * exactly one line, and a success writes none. googletest's internal capture functions collect
 * standard error around each call. The internet check depends on systemIsOnline: without a usable
 * default route, the check stops before any page is requested.
 */
#include "net_curl/curl_net_client.h"

#include <gtest/gtest.h>

#include <chrono>

#include "addresses.h"
#include "net/default_route.h"
#include "support/test_servers.h"

namespace vardel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

class CurlNetClientTest : public testing::WebServerTest {};

TEST_F(CurlNetClientTest, AFailedRequestWritesOneLineAndASuccessNone) {
  testing::writeFile(root_->path() / "up.txt", "10");
  // The constructor's address is the page canReachInternet checks. This test never calls that
  // check, so port 9 only fills the argument.
  const CurlNetClient net("http://127.0.0.1:9/");
  const std::string missing = testing::localUrl(server_->port(), "/absent.txt");
  // Capture begins only after the URLs are built, so the log holds only what the two requests
  // wrote.
  CaptureStderr();
  const HttpResult found = net.httpGet(testing::localUrl(server_->port(), "/up.txt"), Clock::now() + 5s);
  const HttpResult absent = net.httpGet(missing, Clock::now() + 5s);
  const std::string log = GetCapturedStderr();
  EXPECT_EQ(found.body, "10");
  EXPECT_FALSE(absent.ok);
  // Only the 404 writes a line, and the successful fetch adds nothing.
  EXPECT_EQ(log, "GET " + missing + ": the server answered 404\n");
}

// The probe the two clients share: the route, then the page, which must answer with success.
TEST_F(CurlNetClientTest, ThePageMustAnswerWithSuccessAndAFailureIsOneLine) {
  testing::writeFile(root_->path() / "index.html", "<html></html>");
  struct Case {
    const char* path;
    bool reached;
  };
  const Case cases[] = {
      {"/index.html", true},
      {"/status/302", false},  // a portal that sends every page elsewhere is not the internet
      {"/absent.html", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const CurlNetClient net(testing::localUrl(server_->port(), c.path));
    CaptureStderr();
    const bool reached = net.canReachInternet();
    const std::string log = GetCapturedStderr();
    // Without a usable route, the check fails at the route step whatever the page is, and writes
    // that fixed line.
    if (!systemIsOnline()) {
      EXPECT_FALSE(reached);
      EXPECT_EQ(log, "internet check: no usable default route\n");
      continue;
    }
    EXPECT_EQ(reached, c.reached);
    // The log is empty exactly when the page was reached.
    EXPECT_EQ(log.empty(), c.reached) << log;
    if (!c.reached) {
      // rfind at position 0 checks that the line starts with the prefix.
      EXPECT_EQ(log.rfind("internet check: GET ", 0), 0u) << log;
    }
  }
}

// sendMail takes no deadline here, so its own limit applies. The test expects that limit to end
// the send between 9.5 s and 10.5 s.
TEST(CurlNetClientMailTest, AHeldReplyEndsTheSendAfterTenSecondsWithOneLineWithoutThePassword) {
  testing::TempDir folder;
  testing::ServerProcess stalling("stalling_smtp_server.py",
                                  {"--stall", "end-of-data", "--log", (folder.path() / "log").string()});
  ASSERT_NE(stalling.port(), 0);
  const CurlNetClient net("http://127.0.0.1:9/");
  CaptureStderr();
  const auto start = Clock::now();
  const MailResult result = net.sendMail(SmtpRequest{"127.0.0.1", stalling.port(), kSmtpUser, kSmtpPassword,
                                                     kSenderAddress, kAuthorMailAddress, "Subject: x\r\n\r\nx\r\n"});
  const auto took = Clock::now() - start;
  const std::string log = GetCapturedStderr();
  EXPECT_FALSE(result.ok);
  EXPECT_GE(took, 9500ms);
  EXPECT_LT(took, 10s + 500ms);
  // The single line written is the failure text followed by a newline.
  EXPECT_EQ(log, result.failure + "\n");
  EXPECT_NE(log.find(": end of DATA: no answer within the time limit"), std::string::npos) << log;
  // The password must not appear anywhere in the log.
  EXPECT_EQ(log.find(kSmtpPassword), std::string::npos);
}

}  // namespace
}  // namespace vardel
