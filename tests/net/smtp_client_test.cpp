#include "net/smtp_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "main_window/addresses.h"
#include "support/test_servers.h"

namespace vardel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::ReceivedMails;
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
    std::vector<std::string> arguments{"--maildir", maildir.path().string(), "--user", kSmtpUser,
                                       "--password", kSmtpPassword};
    arguments.insert(arguments.end(), options.begin(), options.end());
    server = std::make_unique<ServerProcess>("smtp_server.py", arguments);
  }
  int port() const { return server->port(); }
  std::string commands() const { return testing::ReadFile(maildir.path() / "commands.log"); }

  TempDir maildir;
  std::unique_ptr<ServerProcess> server;
};

SmtpRequest Request(int port) {
  return SmtpRequest{"127.0.0.1", port, kSmtpUser, kSmtpPassword,
                     kSenderAddress, kAuthorMailAddress, kMessage};
}

TEST(SmtpClientTest, LogsInAndSendsTheMessageAsItIsWhenNoTlsIsOffered) {
  MailServerProcess server;
  ASSERT_NE(server.port(), 0);
  ASSERT_TRUE(SendSmtp(Request(server.port())));
  const auto mails = ReceivedMails(server.maildir.path());
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].raw, kMessage);
  EXPECT_EQ(mails[0].envelope, std::string("mail_from=") + kSenderAddress + "\nrcpt_to=" +
                                   kAuthorMailAddress + "\nlogin=" + kSmtpUser + "\ntls=0\n");
  EXPECT_EQ(server.commands(), "AUTH\n");
}

TEST(SmtpClientTest, EachCallSendsOneMoreMail) {
  MailServerProcess server;
  ASSERT_NE(server.port(), 0);
  EXPECT_TRUE(SendSmtp(Request(server.port())));
  EXPECT_TRUE(SendSmtp(Request(server.port())));
  EXPECT_EQ(ReceivedMails(server.maildir.path()).size(), 2u);
}

TEST(SmtpClientTest, EveryRefusalIsAFailure) {
  struct Case {
    const char* what;
    std::vector<std::string> serverOptions;
    std::string password;
  };
  const Case cases[] = {
      {"login refused", {}, "00000000"},
      {"recipient refused", {"--refuse-rcpt"}, kSmtpPassword},
      {"message refused", {"--refuse-data"}, kSmtpPassword},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MailServerProcess server(c.serverOptions);
    ASSERT_NE(server.port(), 0);
    SmtpRequest request = Request(server.port());
    request.password = c.password;
    EXPECT_FALSE(SendSmtp(request));
    EXPECT_TRUE(ReceivedMails(server.maildir.path()).empty());
  }
}

TEST(SmtpClientTest, NoServerIsAFailure) {
  EXPECT_FALSE(SendSmtp(Request(testing::ClosedPort())));
  SmtpRequest noHost = Request(25);
  noHost.host = "";
  EXPECT_FALSE(SendSmtp(noHost));
}

TEST(SmtpClientTest, AServerThatNeverGreetsIsLeftAtTheDeadline) {
  // The web server's silent side: it takes the connection and never says a word.
  TempDir root;
  ServerProcess silent("http_server.py", {root.path().string()});
  ASSERT_NE(silent.port(), 0);
  const auto start = Clock::now();
  EXPECT_FALSE(SendSmtp(Request(silent.port()), start + 1500ms));
  EXPECT_LT(Clock::now() - start, 3s);
}

TEST(SmtpClientTest, TheLoginNeverTravelsInClearWhenTlsIsOfferedButFails) {
  // The server's certificate is its own: the client trusts no such certificate, so the
  // exchange ends after STARTTLS instead of going on in clear.
  MailServerProcess server({"--starttls"});
  ASSERT_NE(server.port(), 0);
  EXPECT_FALSE(SendSmtp(Request(server.port())));
  EXPECT_EQ(server.commands(), "STARTTLS\n");
  EXPECT_TRUE(ReceivedMails(server.maildir.path()).empty());
}

}  // namespace
}  // namespace vardel
