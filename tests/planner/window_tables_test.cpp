#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "form/window_table.h"
#include "feedback/feedback_window_table.h"
#include "main_window/main_window_table.h"

namespace vardel {
namespace {

using Kind = ControlKind;

const ControlSpec* Find(const WindowSpec& window, std::string_view name) {
  for (const ControlSpec& control : window.controls) {
    if (name == control.name) return &control;
  }
  return nullptr;
}

TEST(FeedbackWindowTable, RowsAsInTheForm) {
  const WindowSpec& window = FeedbackWindowSpec();
  EXPECT_STREQ(window.name, "FeedbackWindow");
  EXPECT_STREQ(window.title, "Vardel成长规划工具意见收集");
  EXPECT_EQ((std::vector<int>{window.left, window.top, window.width, window.height}),
            (std::vector<int>{50, 50, 330, 361}));

  struct Row {
    const char* name;
    Kind kind;
    const char* parent;
    const char* caption;
    int left, top, width, height;
  };
  const Row rows[] = {
      {"分组框1", Kind::Group, "FeedbackWindow", "意见提取窗口", 0, 0, 328, 352},
      {"编辑框12", Kind::Edit, "分组框1", "", 10, 17, 306, 218},
      {"编辑框1", Kind::Edit, "分组框1", "请填写您的称呼", 30, 242, 120, 30},
      {"编辑框2", Kind::Edit, "分组框1", "请填写您的邮箱", 172, 242, 120, 30},
      {"按钮5", Kind::Button, "分组框1", "提出意见", 30, 281, 120, 40},
      {"按钮6", Kind::Button, "分组框1", "返回主程序", 172, 281, 120, 40},
  };
  ASSERT_EQ(window.controls.size(), std::size(rows));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ControlSpec* control = Find(window, row.name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->kind, row.kind);
    EXPECT_STREQ(control->parent, row.parent);
    EXPECT_STREQ(control->caption, row.caption);
    EXPECT_EQ((std::vector<int>{control->left, control->top, control->width, control->height}),
              (std::vector<int>{row.left, row.top, row.width, row.height}));
    EXPECT_FALSE(control->hidden);
    EXPECT_FALSE(control->disabled);
    EXPECT_FALSE(control->digitsOnly);
    EXPECT_EQ(control->maxLength, 0);
    EXPECT_FALSE(control->readOnly);
  }
  // The opinion takes several lines; the name and the address are one line each.
  EXPECT_TRUE(Find(window, "编辑框12")->multiLine);
  EXPECT_TRUE(Find(window, "编辑框12")->verticalScroll);
  EXPECT_FALSE(Find(window, "编辑框1")->multiLine);
  EXPECT_FALSE(Find(window, "编辑框2")->multiLine);

  EXPECT_EQ(std::vector<std::string>(window.focusOrder.begin(), window.focusOrder.end()),
            (std::vector<std::string>{"编辑框12", "编辑框1", "编辑框2", "按钮5", "按钮6"}));
  EXPECT_TRUE(window.raised.empty());
}

// What every window table must satisfy for the form and the view to be built from it.
class WindowTable : public ::testing::TestWithParam<const WindowSpec*> {};

TEST_P(WindowTable, BuildableInOnePass) {
  const WindowSpec& window = *GetParam();
  const std::string prefix(TabPageParentPrefix());
  std::map<std::string, const ControlSpec*> built;
  for (const ControlSpec& control : window.controls) {
    SCOPED_TRACE(control.name);
    const std::string parent = control.parent;
    if (parent == window.name) {
      // placed in the window itself
    } else if (parent.starts_with(prefix)) {
      EXPECT_TRUE(built.contains("选择夹1"));
    } else {
      ASSERT_TRUE(built.contains(parent)) << "parent missing or later";
      const ControlSpec& holder = *built[parent];
      EXPECT_TRUE(holder.kind == Kind::Group || holder.kind == Kind::Picture);
      // One pixel of slack: a weapon picture reaches one pixel below the rack as drawn.
      EXPECT_LE(control.left + control.width, holder.width + 1);
      EXPECT_LE(control.top + control.height, holder.height + 1);
    }
    EXPECT_TRUE(built.emplace(control.name, &control).second) << "duplicate name";
  }
  for (const char* name : window.focusOrder) EXPECT_TRUE(built.contains(name)) << name;
  for (const char* name : window.raised) EXPECT_TRUE(built.contains(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(BothWindows, WindowTable,
                         ::testing::Values(&MainWindowSpec(), &FeedbackWindowSpec()));

}  // namespace
}  // namespace vardel
