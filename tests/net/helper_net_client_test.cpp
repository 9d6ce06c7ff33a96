/*
 * Tests HelperNetClient, which hands HTTP GETs and SMTP mail to a separate helper program and
 * turns its answer, or its failure, into an HttpResult or MailResult. GETs are compared field by
 * field with the in-process httpFetch, and each failed GET must also be written to stderr as one
 * line. The other tests cover a silent server and the request deadline, mail with awkward bytes,
 * helpers that are missing or misbehave, the helper ending when its parent is killed, and the
 * order of places searched for the helper.
 */
#include "net/helper_net_client.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "addresses.h"
#include "net_curl/http_client.h"
#include "support/test_servers.h"

namespace vardel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

// The helper as built beside the program.
const HelperNetClient kNet(VARDEL_NET_HELPER, "http://127.0.0.1:9/");

// WebServerTest supplies root_, the folder the local server serves from, and server_, whose port
// makes the URLs.
class HelperNetClientTest : public testing::WebServerTest {};

TEST_F(HelperNetClientTest, AnswersAsTheRequestRunInTheProgramWouldAndLogsTheSameLines) {
  // A zero byte and a high byte in the body check that the helper passes it on byte for byte.
  testing::writeFile(root_->path() / "version.txt", std::string("1.0\0\xff", 5));
  // These are a file that exists, a missing one and a redirect, so that success and two kinds of
  // failure are compared.
  for (const char* path : {"/version.txt", "/absent.txt", "/status/302"}) {
    SCOPED_TRACE(path);
    const std::string url = testing::localUrl(server_->port(), path);
    const HttpResult here = httpFetch(url, Clock::now() + 5s);
    CaptureStderr();
    const HttpResult there = kNet.httpGet(url, Clock::now() + 5s);
    const std::string log = GetCapturedStderr();
    EXPECT_EQ(there.ok, here.ok);
    EXPECT_EQ(there.status, here.status);
    EXPECT_EQ(there.body, here.body);
    EXPECT_EQ(there.failure, here.failure);
    // A successful request logs nothing; a failed one logs exactly its failure text followed by a
    // line break.
    EXPECT_EQ(log, here.ok ? "" : here.failure + "\n");
  }
}

TEST_F(HelperNetClientTest, ASilentServerEndsTheRequestAtItsDeadline) {
  const auto start = Clock::now();
  // The silent path never answers, so the result has to come from the one-second deadline, and the
  // bounds of 900 ms to 2 s allow for start-up.
  const HttpResult result = kNet.httpGet(testing::localUrl(server_->port(), "/silent/"), start + 1s);
  const auto took = Clock::now() - start;
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.failure.find("timed out"), std::string::npos) << result.failure;
  EXPECT_GE(took, 900ms);
  EXPECT_LT(took, 2s);
}

TEST(HelperNetClientMailTest, TheMailIsSentOnceWithEveryByteOfIt) {
  testing::TempDir maildir;
  testing::ServerProcess server(
      "smtp_server.py", {"--maildir", maildir.path().string(), "--user", kSmtpUser, "--password", kSmtpPassword});
  ASSERT_NE(server.port(), 0);
  // The lines "." and ".." would end or be changed by the SMTP data phase if the dots were not
  // escaped on the way and restored on arrival, and the non-ASCII bytes check that nothing is
  // recoded.
  const std::string message = "Subject: x\r\n\r\n\xd2\xe2\xbc\xfb\r\n.\r\n..\r\n";
  const MailResult result = kNet.sendMail(
      SmtpRequest{"127.0.0.1", server.port(), kSmtpUser, kSmtpPassword, kSenderAddress, kAuthorMailAddress, message});
  EXPECT_TRUE(result.ok) << result.failure;
  const auto mails = testing::receivedMails(maildir.path());
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].raw, message);
}

// Stand-ins for a helper that is missing or goes wrong; each gets the program's id as its
// one argument, as the helper does (so sleep sleeps for that many seconds).
TEST(HelperNetClientFailureTest, AHelperThatFailsIsAFailureThatSaysWhyAndIsNeverWaitedForLong) {
  testing::TempDir scripts;
  // Takes the whole request, closes its end of the socket and stays.
  const std::string silent = (scripts.path() / "silent-helper").string();
  // cat drains the request, then exec replaces the shell with sleep with stdin and stdout closed,
  // so the client sees the pipe close while the process still lives.
  testing::writeFile(silent, "#!/bin/sh\ncat >/dev/null\nexec sleep 30 <&- >&-\n");
  // The script has to be executable for the client to start it.
  std::filesystem::permissions(silent, std::filesystem::perms::owner_all);
  struct Case {
    const char* what;
    std::string helper;
    std::string why;  // after "GET URL: "
  };
  const Case cases[] = {
      {"missing", "/nonexistent/vardel-net",
       "the network helper /nonexistent/vardel-net could not be started: No such file or directory"},
      {"ends at once with a failure", "/bin/false", "the network helper ended with code 1"},
      {"ends at once without a word", "/bin/true", "the network helper's answer is garbled"},
      {"answers with anything", "/bin/echo", "the network helper's answer is garbled"},
      {"never answers", "/bin/sleep", "the network helper gave no answer in time"},
      {"goes silent without ending", silent, "the network helper gave no answer in time"},
  };
  const std::string url = "http://127.0.0.1:9/";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own client with that case's helper path.
    const HelperNetClient net(c.helper, url);
    const auto start = Clock::now();
    CaptureStderr();
    const HttpResult result = net.httpGet(url, start + 500ms);
    const std::string log = GetCapturedStderr();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failure, "GET " + url + ": " + c.why);
    EXPECT_EQ(log, result.failure + "\n");
    // The helper's own deadline and the grace it has after it.
    EXPECT_LT(Clock::now() - start, 3s);
  }
  // Mail failures carry the host and port instead of the URL as their prefix.
  const MailResult mail =
      HelperNetClient("/bin/false", url).sendMail(SmtpRequest{"h", 25, "u", "p", "s@x", "r@x", "m"});
  EXPECT_EQ(mail.failure, "mail through h:25: the network helper ended with code 1");
}

// Scans every /proc entry's stat file for the pid, name, state and parent pid fields and returns
// the first process whose parent is the given one; entries that are not processes fail to read and
// are skipped.
std::optional<pid_t> childOf(pid_t parent) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string pid, name, state;
    pid_t ppid = 0;
    // The name is in parentheses and has no spaces here: the helper's is vardel-net.
    if (stat >> pid >> name >> state >> ppid && ppid == parent) return std::stoi(pid);
  }
  return std::nullopt;
}

// A zombie counts as gone, since it has ended and is only waiting to be reaped.
bool exists(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string ignored, name, state;
  return stat >> ignored >> name >> state && state != "Z";
}

TEST_F(HelperNetClientTest, TheHelperEndsWithTheProgramThatWaitsForIt) {
  const std::string silent = testing::localUrl(server_->port(), "/silent/");
  // The forked child plays the program: it waits on the silent server with a long deadline, so
  // only its death can end the helper early.
  const pid_t program = fork();
  ASSERT_GE(program, 0);
  if (program == 0) {
    kNet.httpGet(silent, Clock::now() + 30s);
    _exit(0);
  }
  std::optional<pid_t> helper;
  // Polls for up to five seconds, 500 rounds of 10 ms, for the helper to appear.
  for (int i = 0; i < 500 && !helper; ++i) {
    std::this_thread::sleep_for(10ms);
    helper = childOf(program);
  }
  ASSERT_TRUE(helper) << "no helper started";
  // SIGKILL gives the program no chance to stop the helper itself, so the helper must notice on
  // its own that its parent has gone.
  kill(program, SIGKILL);
  waitpid(program, nullptr, 0);
  bool gone = false;
  // Allows the helper up to two seconds, 200 rounds of 10 ms, to end.
  for (int i = 0; i < 200 && !gone; ++i) {
    std::this_thread::sleep_for(10ms);
    gone = !exists(*helper);
  }
  EXPECT_TRUE(gone) << "the helper outlived the program";
}

TEST(NetHelperLocationTest, BesideTheProgramFirstThenTheInstalledLibexecFolder) {
  // First comes the program's own folder, then the libexec/vardel folder beside it, reached
  // through "..".
  EXPECT_EQ(netHelperCandidates("/opt/v/bin"),
            (std::vector<std::string>{"/opt/v/bin/vardel-net", "/opt/v/bin/../libexec/vardel/vardel-net"}));
  testing::TempDir tree;
  std::filesystem::create_directories(tree.path() / "bin");
  EXPECT_EQ(findNetHelper((tree.path() / "bin").string()), (tree.path() / "bin/vardel-net").string())
      << "none found: the first place is named";
  const std::filesystem::path installed = tree.path() / "libexec/vardel/vardel-net";
  std::filesystem::create_directories(installed.parent_path());
  // Any existing file will do at the installed place; with nothing beside the program, the second
  // place is now the one found.
  std::filesystem::copy_file("/bin/true", installed);
  EXPECT_EQ(findNetHelper((tree.path() / "bin").string()), (tree.path() / "bin/../libexec/vardel/vardel-net").string());
}

}  // namespace
}  // namespace vardel
