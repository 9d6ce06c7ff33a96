#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "main_window/main_window_controls.h"
#include "main_window/main_window_table.h"
#include "text/gbk.h"

namespace vardel {
namespace {

using Kind = ControlKind;

const ControlRow* find(std::string_view name) {
  for (const ControlRow& control : mainWindowTable().controls) {
    if (name == control.name) return &control;
  }
  return nullptr;
}

// 1 to 5 for a valid tab page parent such as "选择夹1:3", otherwise 0.
int tabPageOf(std::string_view parent) {
  const std::string_view prefix = tabPageParentPrefix();
  if (parent.substr(0, prefix.size()) != prefix || parent.size() != prefix.size() + 1) return 0;
  const char digit = parent.back();
  return digit >= '1' && digit <= '5' ? digit - '0' : 0;
}

// The page a control stands on, through its holders; 0 for the window's own controls.
int pageOf(const ControlRow& control) {
  const ControlRow* at = &control;
  while (const ControlRow* holder = find(at->parent)) at = holder;
  return tabPageOf(at->parent);
}

std::vector<std::string> names(std::span<const char* const> names) { return {names.begin(), names.end()}; }

// What the player may type where: the attribute numbers take digits only, and no box the
// program writes a result into takes typing; reports written line by line are multi-line.
TEST(MainWindowTable, InputRulesFollowEachBoxsRole) {
  for (const char* name : {kLevelBox, kLifeBox, kStrengthBox, kAgilityBox, kSpeedBox}) {
    SCOPED_TRACE(gbkToUtf8(name));
    EXPECT_TRUE(find(name)->digitsOnly);
    EXPECT_FALSE(find(name)->readOnly);
  }
  EXPECT_FALSE(find(kHeroNameBox)->digitsOnly);
  EXPECT_FALSE(find(kHeroNameBox)->readOnly);

  for (const char* name : {kGrowthValueBox, kOverallStrengthBox, kLiMinScoreBox, kLiSuScoreBox, kMinSuScoreBox,
                           kShuiTongScoreBox, kSchoolReportBox, kWeaponReportBox, kOverallScoreBox, kSchoolAdviceBox,
                           kJobAdviceBox, kPointResetBox, kVerdictReportBox}) {
    SCOPED_TRACE(gbkToUtf8(name));
    EXPECT_EQ(find(name)->kind, Kind::Edit);
    EXPECT_TRUE(find(name)->readOnly);
  }
  for (const char* name : {kSchoolReportBox, kWeaponReportBox, kPointResetBox, kVerdictReportBox}) {
    SCOPED_TRACE(gbkToUtf8(name));
    EXPECT_TRUE(find(name)->multiLine);
  }
}

// Every control fits its holder: a group box or the rack inside its own size, a page inside
// the tab control. The one exception is in the form as drawn and is kept as it is.
TEST(MainWindowTable, ControlsFitTheirHolders) {
  const std::set<std::string> overhanging = {"图片框6"};  // one pixel below the rack's foot
  const ControlRow* tab = find("选择夹1");
  ASSERT_NE(tab, nullptr);
  std::set<std::string> found;
  for (const ControlRow& control : mainWindowTable().controls) {
    const ControlRow* holder = find(control.parent);
    if (holder == nullptr && tabPageOf(control.parent) != 0) holder = tab;
    if (holder == nullptr) continue;
    const bool fits = control.left >= 0 && control.top >= 0 && control.left + control.width <= holder->width &&
                      control.top + control.height <= holder->height;
    if (!fits) found.insert(control.name);
  }
  EXPECT_EQ(found, overhanging);
}

TEST(MainWindowTable, FocusOrder) {
  const std::vector<std::string> order = names(mainWindowTable().focusOrder);
  // Each page is walked through in one go, and the focus lands only on things one can use.
  std::set<std::string> seen;
  int lastPage = 1;
  for (const std::string& name : order) {
    SCOPED_TRACE(gbkToUtf8(name));
    EXPECT_TRUE(seen.insert(name).second) << "twice in the focus order";
    const ControlRow* control = find(name);
    ASSERT_NE(control, nullptr);
    EXPECT_GE(pageOf(*control), lastPage);
    lastPage = pageOf(*control);
    EXPECT_TRUE(control->kind == Kind::Edit || control->kind == Kind::Check || control->kind == Kind::Button ||
                control->kind == Kind::Combo || control->kind == Kind::Date);
    EXPECT_FALSE(control->readOnly);
  }
  // Every control the player can use from the start takes its turn.
  for (const ControlRow& control : mainWindowTable().controls) {
    const bool usable = (control.kind == Kind::Edit && !control.readOnly) || control.kind == Kind::Check ||
                        control.kind == Kind::Button || control.kind == Kind::Combo || control.kind == Kind::Date;
    if (usable && !control.disabled) {
      EXPECT_TRUE(seen.contains(control.name)) << gbkToUtf8(control.name);
    }
  }
}

TEST(MainWindowTable, RaisedOverlays) {
  const std::vector<std::string> raised = names(mainWindowTable().raised);
  const std::set<std::string> raisedSet(raised.begin(), raised.end());
  EXPECT_EQ(raisedSet.size(), raised.size());
  for (const std::string& name : raised) EXPECT_NE(find(name), nullptr) << name;
  // Whatever lies on the rack or on the plan box must be drawn above it.
  for (const ControlRow& control : mainWindowTable().controls) {
    const std::string parent = control.parent;
    const bool onRack = parent == "图片框5" || (parent == "分组框9" && control.kind == Kind::Picture &&
                                                std::string_view(control.name) != "图片框5");
    const bool onPlanBox = parent == "分组框15" && control.hidden;
    if (onRack || onPlanBox) {
      EXPECT_TRUE(raisedSet.contains(control.name)) << control.name;
    }
  }
}

}  // namespace
}  // namespace vardel
