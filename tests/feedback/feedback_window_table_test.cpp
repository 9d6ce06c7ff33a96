#include "feedback/feedback_window_table.h"

#include <gtest/gtest.h>

#include <string_view>

#include "feedback/feedback_window_controls.h"
#include "text/gbk.h"

namespace vardel {
namespace {

const ControlRow* find(std::string_view name) {
  for (const ControlRow& control : feedbackWindowTable().controls)
    if (name == control.name) return &control;
  return nullptr;
}

// The player types freely everywhere; the opinion may run to several paragraphs, the name
// and the address are one line each.
TEST(FeedbackWindowTable, BoxesTakeAnyTextAndOnlyTheOpinionSeveralLines) {
  for (const ControlRow& control : feedbackWindowTable().controls) {
    SCOPED_TRACE(gbkToUtf8(control.name));
    EXPECT_FALSE(control.digitsOnly);
    EXPECT_EQ(control.maxLength, 0);
    EXPECT_FALSE(control.readOnly);
  }
  EXPECT_TRUE(find(kFeedbackOpinionBox)->multiLine);
  EXPECT_TRUE(find(kFeedbackOpinionBox)->verticalScroll);
  EXPECT_FALSE(find(kFeedbackNameBox)->multiLine);
  EXPECT_FALSE(find(kFeedbackMailBox)->multiLine);
}

}  // namespace
}  // namespace vardel
