/*
 * Checks the style a message box gets from its flags, and that ShowMessage passes text, flags and
 * title to the platform, using a default title when none is given.
 */
#include "form/message_box.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/recording_platform.h"

namespace vardel {
namespace {

using testing::RecordingPlatform;
using testing::ShownMessage;

// 0x2000 is added to the given flags unless they hold 4096, which is kept on its own: 16 gives
// 0x2010, and 4096 gives 0x1000.
TEST(MessageBoxStyle, TaskModalUnlessSystemModal) {
  EXPECT_EQ(messageBoxStyle(0), 0x2000);
  EXPECT_EQ(messageBoxStyle(16), 0x2010);
  EXPECT_EQ(messageBoxStyle(48), 0x2030);
  EXPECT_EQ(messageBoxStyle(4096), 0x1000);
}

TEST(ShowMessage, PassesFlagsAndTitleThrough) {
  RecordingPlatform platform;
  ShowMessage(platform, "请输入等级", 48, "错误");
  // No title is passed here, so the default one is recorded.
  ShowMessage(platform, "完成", 0);
  ASSERT_EQ(platform.messages.size(), 2u);
  EXPECT_EQ(platform.messages[0].text, "请输入等级");
  EXPECT_EQ(platform.messages[0].flags, 48);
  EXPECT_EQ(platform.messages[0].title, "错误");
  EXPECT_EQ(platform.messages[1].flags, 0);
  EXPECT_EQ(platform.messages[1].title, "信息：");  // the default title, in GBK
}

}  // namespace
}  // namespace vardel
