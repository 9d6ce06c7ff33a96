#include <gtest/gtest.h>

#include <map>
#include <string>

#include "feedback/feedback_window_table.h"
#include "form/window_table.h"
#include "main_window/main_window_table.h"

namespace vardel {
namespace {

using Kind = ControlKind;

// What every window table must satisfy for the form and the view to be built from it.
class EveryWindowTable : public ::testing::TestWithParam<const WindowTable*> {};

TEST_P(EveryWindowTable, BuildableInOnePass) {
  const WindowTable& window = *GetParam();
  const std::string prefix(tabPageParentPrefix());
  std::map<std::string, const ControlRow*> built;
  for (const ControlRow& control : window.controls) {
    SCOPED_TRACE(control.name);
    const std::string parent = control.parent;
    if (parent == window.name) {
      // placed in the window itself
    } else if (parent.starts_with(prefix)) {
      ASSERT_TRUE(built.contains("选择夹1"));
      EXPECT_EQ(built["选择夹1"]->kind, Kind::Tab);
    } else {
      ASSERT_TRUE(built.contains(parent)) << "parent missing or later";
      const ControlRow& holder = *built[parent];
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

INSTANTIATE_TEST_SUITE_P(BothWindows, EveryWindowTable, ::testing::Values(&mainWindowTable(), &feedbackWindowTable()));

}  // namespace
}  // namespace vardel
