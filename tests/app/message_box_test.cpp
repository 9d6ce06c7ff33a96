/*
 * Checks the message-box helpers against a platform that only records what it is asked to show.
 * MessageBoxStyle adds 0x2000 to the flags it is given, except that 4096 comes back alone as
 * 0x1000. ShowMessage hands the text, flags and title on unchanged, and fills in a default title
 * when none is given.
 */
#include "app/message_box.h"

#include <gtest/gtest.h>

#include <vector>

namespace vardel {
namespace {

struct ShownMessage {
  Text text;
  int flags;
  Text title;
};

// Keeps every showMessage call in the order made; the other platform calls do nothing and answer
// empty, false or offline.
class RecordingPlatform : public Platform {
 public:
  void showMessage(const Text& text, int flags, const Text& title) override {
    shown.push_back({text, flags, title});
  }
  void openUrl(const Text&) override {}
  void setSkinStyle(int) override {}
  std::string programDirectory() override { return {}; }
  bool isOnline() override { return false; }
  bool canReachInternet() override { return false; }
  std::string httpGet(const std::string&, Deadline) override { return {}; }
  bool sendMail(const SmtpRequest&) override { return false; }
  void programEnded(int) override {}

  std::vector<ShownMessage> shown;
};

TEST(MessageBoxStyle, TaskModalUnlessSystemModal) {
  EXPECT_EQ(MessageBoxStyle(0), 0x2000);
  EXPECT_EQ(MessageBoxStyle(16), 0x2010);
  EXPECT_EQ(MessageBoxStyle(48), 0x2030);
  EXPECT_EQ(MessageBoxStyle(4096), 0x1000);
}

TEST(ShowMessage, PassesFlagsAndTitleThrough) {
  RecordingPlatform platform;
  ShowMessage(platform, "请输入等级", 48, "错误");
  ShowMessage(platform, "完成", 0);
  ASSERT_EQ(platform.shown.size(), 2u);
  EXPECT_EQ(platform.shown[0].text, "请输入等级");
  EXPECT_EQ(platform.shown[0].flags, 48);
  EXPECT_EQ(platform.shown[0].title, "错误");
  EXPECT_EQ(platform.shown[1].flags, 0);
  EXPECT_EQ(platform.shown[1].title, "信息：");  // the default title, in GBK
}

}  // namespace
}  // namespace vardel
