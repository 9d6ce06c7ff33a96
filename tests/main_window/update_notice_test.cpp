/*
 * Tests runUpdateNotice and isSafeDownloadAddress against a RecordingPlatform that serves pages
 * from a table and records the URLs asked for, their deadlines, message boxes, opened addresses
 * and any work held aside. Each run asks for the version, address and notice files in that order
 * under one shared deadline and copies their texts into UpdateTexts. The notice box and the
 * opening of the address follow only when the version reads as a number above 9, and the address
 * is opened only if it passes isSafeDownloadAddress. Offline, nothing is asked at all.
 */
#include "main_window/update_notice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "form/message_box.h"
#include "support/recording_platform.h"

namespace vardel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::RecordingPlatform;
using testing::ShownMessage;

constexpr const char* kServer = "http://update.example";

class UpdateNoticeTest : public ::testing::Test {
 protected:
  // Every test starts online, because runUpdateNotice asks for nothing when the platform is
  // offline.
  UpdateNoticeTest() { platform.online = true; }

  // The three files as the server publishes them; a file left out is missing.
  void publish(std::optional<std::string> version, std::optional<std::string> address,
               std::optional<std::string> notice) {
    // Clearing first means that any file passed as nullopt is truly absent, so a missing version
    // file can be modelled.
    platform.pages.clear();
    if (version) platform.pages[base("/gg/up.txt")] = *version;
    if (address) platform.pages[base("/gg/down.txt")] = *address;
    if (notice) platform.pages[base("/gg/gg.txt")] = *notice;
  }
  // With no argument this gives the server root handed to runUpdateNotice; with a path it gives
  // the exact key of the page table, which is also what requestedUrls records.
  static std::string base(const std::string& under = "") { return kServer + under; }

  RecordingPlatform platform;
};

TEST_F(UpdateNoticeTest, ANewerVersionShowsTheNoticeThenOpensASafeAddress) {
  const std::string notice = "新版本已发布，请下载！\r\n";
  struct Case {
    const char* what;
    std::optional<std::string> version;
    std::string address;
    bool noticeShown;
    bool addressOpened;
  };
  // The version text is read as a leading integer: "10.5" counts as 10, a leading blank is
  // skipped, a trailing line break is ignored, and "v10" or a missing file shows nothing. The
  // notice is shown whatever the address is, but the address is opened only when it is a web
  // address starting at its first character.
  const Case cases[] = {
      {"the same version", "9", "http://dl.example.com/", false, false},
      {"the next version", "10", "http://dl.example.com/", true, true},
      {"a fraction is cut", "10.5", "https://dl.example.com/new", true, true},
      {"a leading blank is skipped", " 12", "http://dl.example.com/", true, true},
      {"a version file ending in a line break", "10\r\n", "http://dl.example.com/", true, true},
      {"no version file", std::nullopt, "http://dl.example.com/", false, false},
      {"a version that is not a number", "v10", "http://dl.example.com/", false, false},
      {"the scheme in capitals", "10", "HTTPS://DL.EXAMPLE.COM/", true, true},
      {"no address", "10", "", true, false},
      {"a local file", "10", "file:///etc/passwd", true, false},
      {"a program", "10", "C:\\Windows\\system32\\calc.exe", true, false},
      {"an address after a blank", "10", " http://dl.example.com/", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh platform per case keeps the requests, messages and opened addresses of earlier cases
    // out of the comparisons, so it has to be put online again.
    platform = RecordingPlatform();
    platform.online = true;
    publish(c.version, c.address, notice);
    UpdateTexts texts;
    runUpdateNotice(platform, base(), texts);

    // All three files are asked for in every case, even when the version is missing or not newer.
    EXPECT_EQ(platform.requestedUrls,
              (std::vector<std::string>{base("/gg/up.txt"), base("/gg/down.txt"), base("/gg/gg.txt")}));
    // The address and the notice are stored whether or not anything is shown.
    EXPECT_EQ(texts.downloadAddress, c.address);
    EXPECT_EQ(texts.noticeText, notice);
    const std::vector<ShownMessage> shown{{notice, 0, kDefaultMessageTitle}};
    EXPECT_EQ(platform.messages, c.noticeShown ? shown : std::vector<ShownMessage>{});
    EXPECT_EQ(platform.openedAddresses, c.addressOpened ? std::vector<Text>{c.address} : std::vector<Text>{});
  }
}

// In the window the check runs aside: nothing is asked or shown until it is let go, and then
// everything comes in the same order.
TEST_F(UpdateNoticeTest, TheCheckRunsAsideAndTellsItsResultAfterwards) {
  publish("10", "http://dl.example.com/", "新版本");
  // Holding aside work queues it in heldAsideWork instead of running it, so the state before the
  // check finishes can be inspected.
  platform.holdAsideWork = true;
  UpdateTexts texts;
  runUpdateNotice(platform, base(), texts);
  ASSERT_EQ(platform.heldAsideWork.size(), 1u);
  EXPECT_EQ(platform.heldAsideWork[0].look, WhileWaiting::Unchanged);
  EXPECT_TRUE(platform.requestedUrls.empty());
  EXPECT_EQ(texts.latestVersionText, "");

  // Running the held work is what makes the requests and fills the texts.
  platform.finishAsideWork();
  EXPECT_EQ(platform.requestedUrls.size(), 3u);
  EXPECT_EQ(texts.latestVersionText, "10");
  EXPECT_EQ(platform.messages, (std::vector<ShownMessage>{{"新版本", 0, kDefaultMessageTitle}}));
  EXPECT_EQ(platform.openedAddresses, std::vector<Text>{"http://dl.example.com/"});
}

TEST_F(UpdateNoticeTest, AnEmptyNoticeStillShowsItsBox) {
  publish("10", "http://dl.example.com/", "");
  UpdateTexts texts;
  runUpdateNotice(platform, base(), texts);
  EXPECT_EQ(platform.messages, (std::vector<ShownMessage>{{"", 0, kDefaultMessageTitle}}));
  EXPECT_EQ(platform.openedAddresses, std::vector<Text>{"http://dl.example.com/"});
}

TEST_F(UpdateNoticeTest, TheTextsEndAtTheirFirstZeroByte) {
  // The literal is split so that the zero byte is not read together with the 5 as one octal
  // escape; the version then ends as "1", which is not newer, so no box appears.
  publish(std::string("1\0"
                      "5",
                      3),
          "http://dl.example.com/", std::string("a\0b", 3));
  UpdateTexts texts;
  runUpdateNotice(platform, base(), texts);
  EXPECT_EQ(texts.latestVersionText, "1");
  EXPECT_EQ(texts.noticeText, "a");
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(UpdateNoticeTest, OfflineNothingIsAsked) {
  publish("10", "http://dl.example.com/", "notice");
  // The pages are published but must never be asked for once the platform is offline.
  platform.online = false;
  UpdateTexts texts;
  runUpdateNotice(platform, base(), texts);
  EXPECT_TRUE(platform.requestedUrls.empty());
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(platform.openedAddresses.empty());
}

// One deadline ten seconds after the start for the three files together, so that a silent
// server holds up the start for ten seconds at most.
TEST_F(UpdateNoticeTest, TheThreeFilesShareOneDeadlineTenSecondsAway) {
  // Nothing is published, so all three files are missing and no box or address follows.
  UpdateTexts texts;
  const auto start = Clock::now();
  runUpdateNotice(platform, base(), texts);

  ASSERT_EQ(platform.deadlines.size(), 3u);
  EXPECT_EQ(platform.deadlines[0], platform.deadlines[1]);
  EXPECT_EQ(platform.deadlines[1], platform.deadlines[2]);
  // A window of a tenth of a second either side of ten seconds allows for the time the call itself
  // takes.
  EXPECT_GE(platform.deadlines[0] - start, 9900ms);
  EXPECT_LT(platform.deadlines[0] - start, 10100ms);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(platform.openedAddresses.empty());
}

TEST(SafeDownloadAddressTest, OnlyWebAddressesAreSafe) {
  const std::pair<const char*, bool> cases[] = {
      {"http://a", true},
      {"https://a", true},
      {"HtTpS://a", true},
      {"http://", true},
      {"", false},
      {"http:/a", false},
      {"httpx://a", false},
      {"ftp://a", false},
      {"file:///a", false},
      {" http://a", false},
      {"javascript:alert(1)", false},
      {"\xA3\xE8ttp://a", false},  // a full-width h
  };
  for (const auto& [address, safe] : cases) {
    SCOPED_TRACE(address);
    EXPECT_EQ(isSafeDownloadAddress(address), safe);
  }
}

}  // namespace
}  // namespace vardel
