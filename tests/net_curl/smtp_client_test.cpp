#include "net_curl/smtp_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>

#include "addresses.h"
#include "support/test_servers.h"

namespace vardel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::receivedMails;
using testing::ServerProcess;
using testing::TempDir;

// A line that begins with a dot must arrive as it was written, not end the message early.
constexpr const char* kMessage =
    "From: vardel_feedback@mail.example.net\r\n"
    "To: author@vardel.example.com\r\n"
    "Subject: test\r\n"
    "\r\n"
    "first line\r\n"
    ".\r\n"
    "..two dots\r\n";

// One mail server on 127.0.0.1 that takes the built-in account, with its own mail folder.
struct MailServerProcess {
  explicit MailServerProcess(std::vector<std::string> options = {}) {
    std::vector<std::string> arguments{"--maildir",  maildir.path().string(), "--user", kSmtpUser, "--password",
                                       kSmtpPassword};
    arguments.insert(arguments.end(), options.begin(), options.end());
    server = std::make_unique<ServerProcess>("smtp_server.py", arguments);
  }
  int port() const { return server->port(); }
  std::string commands() const { return testing::readFile(maildir.path() / "commands.log"); }

  TempDir maildir;
  std::unique_ptr<ServerProcess> server;
};

SmtpRequest mailTo(int port) {
  return SmtpRequest{"127.0.0.1", port, kSmtpUser, kSmtpPassword, kSenderAddress, kAuthorMailAddress, kMessage};
}

TEST(SmtpClientTest, LogsInAndSendsTheMessageAsItIsWhenNoTlsIsOffered) {
  MailServerProcess server;
  ASSERT_NE(server.port(), 0);
  ASSERT_TRUE(sendSmtp(mailTo(server.port())).ok);
  const auto mails = receivedMails(server.maildir.path());
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].raw, kMessage);
  EXPECT_EQ(mails[0].envelope, std::string("mail_from=") + kSenderAddress + "\nrcpt_to=" + kAuthorMailAddress +
                                   "\nlogin=" + kSmtpUser + "\ntls=0\n");
  EXPECT_EQ(server.commands(), "AUTH\n");
}

TEST(SmtpClientTest, EachCallSendsOneMoreMail) {
  MailServerProcess server;
  ASSERT_NE(server.port(), 0);
  EXPECT_TRUE(sendSmtp(mailTo(server.port())).ok);
  EXPECT_TRUE(sendSmtp(mailTo(server.port())).ok);
  EXPECT_EQ(receivedMails(server.maildir.path()).size(), 2u);
}

TEST(SmtpClientTest, EveryRefusalIsAFailureThatNamesItsPhaseAndTheReply) {
  struct Case {
    const char* what;
    std::vector<std::string> serverOptions;
    std::string password;
    std::string why;  // what the failure says after the server's address
  };
  const Case cases[] = {
      {"login refused",
       {},
       "00000000",
       "AUTH: Login denied (curl 67); the server's last reply: "
       "535 5.7.8 Authentication credentials invalid"},
      {"recipient refused",
       {"--refuse-rcpt"},
       kSmtpPassword,
       "RCPT: RCPT failed: 550 (curl 55); the server's last reply: 550 5.1.1 No such mailbox here"},
      {"message refused",
       {"--refuse-data"},
       kSmtpPassword,
       "end of DATA: Weird server reply (curl 8); the server's last reply: "
       "554 5.7.1 Message refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MailServerProcess server(c.serverOptions);
    ASSERT_NE(server.port(), 0);
    SmtpRequest request = mailTo(server.port());
    request.password = c.password;
    const MailResult result = sendSmtp(request);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failure, "mail through smtp://127.0.0.1:" + std::to_string(server.port()) + ": " + c.why);
    EXPECT_EQ(result.failure.find(c.password), std::string::npos);
    EXPECT_TRUE(receivedMails(server.maildir.path()).empty());
  }
}

TEST(SmtpClientTest, NoServerIsAFailure) {
  const int port = testing::closedPort();
  const MailResult refused = sendSmtp(mailTo(port));
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.failure.rfind("mail through smtp://127.0.0.1:" + std::to_string(port) + ": connect: ", 0), 0u)
      << refused.failure;
  SmtpRequest noHost = mailTo(25);
  noHost.host = "";
  EXPECT_EQ(sendSmtp(noHost).failure, "mail through smtp://:25: not a usable server address");
}

TEST(SmtpClientTest, AServerThatNeverGreetsIsLeftAtTheDeadline) {
  // The web server's silent side: it takes the connection and never says a word.
  TempDir root;
  ServerProcess silent("http_server.py", {root.path().string()});
  ASSERT_NE(silent.port(), 0);
  const auto start = Clock::now();
  EXPECT_FALSE(sendSmtp(mailTo(silent.port()), start + 1500ms).ok);
  EXPECT_LT(Clock::now() - start, 3s);
}

// A server that holds its reply in one phase, and what it saw of the client.
struct StallingServer {
  explicit StallingServer(const std::string& phase)
      : server("stalling_smtp_server.py", {"--stall", phase, "--log", (folder.path() / "log").string()}) {}
  // Lines of the log that equal line.
  int count(const std::string& line) const {
    std::istringstream log(testing::readFile(folder.path() / "log"));
    int n = 0;
    for (std::string entry; std::getline(log, entry);) n += entry == line ? 1 : 0;
    return n;
  }

  TempDir folder;
  ServerProcess server;
};

TEST(SmtpClientTest, EveryPhaseTheServerHoldsEndsAtTheDeadlineWithOneAttempt) {
  struct Case {
    const char* stall;        // the phase the server holds
    const char* failedPhase;  // as the failure names it; none when the mail went through
    int connections;
    int messages;  // messages that reached the server whole
  };
  const Case cases[] = {
      {"connect", "connect", 0, 0},
      {"greeting", "greeting", 1, 0},
      {"ehlo", "EHLO", 1, 0},
      {"starttls", "STARTTLS", 1, 0},
      {"auth", "AUTH", 1, 0},
      {"mail", "MAIL", 1, 0},
      {"rcpt", "RCPT", 1, 0},
      {"data", "DATA", 1, 0},
      // The server has the message but never says so: the send is not known to be done.
      {"end-of-data", "end of DATA", 1, 1},
      // The server took the message: it is sent, whether or not QUIT is answered.
      {"quit", nullptr, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stall);
    StallingServer stalling(c.stall);
    ASSERT_NE(stalling.server.port(), 0);
    const auto start = Clock::now();
    const MailResult result = sendSmtp(mailTo(stalling.server.port()), start + 1s);
    const auto took = Clock::now() - start;
    EXPECT_LT(took, 1s + 500ms);  // the deadline, and time for a busy machine to notice it
    EXPECT_EQ(result.ok, c.failedPhase == nullptr) << result.failure;
    if (c.failedPhase != nullptr) {
      const std::string prefix = "mail through smtp://127.0.0.1:" + std::to_string(stalling.server.port()) + ": " +
                                 c.failedPhase + ": no answer within the time limit";
      EXPECT_EQ(result.failure.rfind(prefix, 0), 0u) << result.failure;
      EXPECT_GE(took, 900ms);
    }
    EXPECT_EQ(stalling.count("connection"), c.connections);
    EXPECT_EQ(stalling.count("message"), c.messages);
  }
}

TEST(SmtpClientTest, TheLoginNeverTravelsInClearWhenTlsIsOfferedButFails) {
  // The server's certificate is its own: the client trusts no such certificate, so the
  // exchange ends after STARTTLS instead of going on in clear.
  MailServerProcess server({"--starttls"});
  ASSERT_NE(server.port(), 0);
  EXPECT_FALSE(sendSmtp(mailTo(server.port())).ok);
  EXPECT_EQ(server.commands(), "STARTTLS\n");
  EXPECT_TRUE(receivedMails(server.maildir.path()).empty());
}

}  // namespace
}  // namespace vardel
