#include "feedback/feedback_window_table.h"

#include <gtest/gtest.h>

#include <string_view>

#include "feedback/feedback_window_controls.h"
#include "text/gbk.h"

namespace vardel {
namespace {

const ControlSpec* Find(std::string_view name) {
  for (const ControlSpec& control : FeedbackWindowSpec().controls)
    if (name == control.name) return &control;
  return nullptr;
}

// The player types freely everywhere; the opinion may run to several paragraphs, the name
// and the address are one line each.
TEST(FeedbackWindowTable, BoxesTakeAnyTextAndOnlyTheOpinionSeveralLines) {
  for (const ControlSpec& control : FeedbackWindowSpec().controls) {
    SCOPED_TRACE(GbkToUtf8(control.name));
    EXPECT_FALSE(control.digitsOnly);
    EXPECT_EQ(control.maxLength, 0);
    EXPECT_FALSE(control.readOnly);
  }
  EXPECT_TRUE(Find(kFeedbackOpinionBox)->multiLine);
  EXPECT_TRUE(Find(kFeedbackOpinionBox)->verticalScroll);
  EXPECT_FALSE(Find(kFeedbackNameBox)->multiLine);
  EXPECT_FALSE(Find(kFeedbackMailBox)->multiLine);
}

}  // namespace
}  // namespace vardel
