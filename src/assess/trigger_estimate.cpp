#include "assess/trigger_estimate.h"

#include <array>
#include <span>

#include "form/message_box.h"
#include "main_window/main_window_controls.h"
#include "text/values.h"

namespace vardel {

namespace {

constexpr std::array<const char*, 4> kComboWeapons{"强力叉", "断骨刃", "毁灭", "赤炎鞭"};
constexpr std::array<const char*, 4> kParryWeapons{"强力叉", "宽剑", "金牌平底锅", "金箍棒"};
constexpr std::array<const char*, 1> kCounterWeapons{"无敌山寨球拍"};
// clang-format off
constexpr std::array<const char*, 7> kBlockWeapons{"无敌山寨球拍", "寒光斧", "青龙刀", "赤炎鞭",
                                                   "金箍棒", "海神戟", "撼天枪"};
// clang-format on

// Each owned weapon of a row adds 30/16 percent; the skill adds its bonus. A complete row
// (all its weapons and its skill) comes to 35 percent.
struct TriggerRow {
  std::span<const char* const> weapons;
  const char* skill;
  double bonus;
  const char* lineEnd;
};

constexpr TriggerRow kTriggerRows[] = {
    {kComboWeapons, "连续攻击", 27.5, "%的可能触发连续攻击技能\r\n"},
    {kParryWeapons, "盾牌防御", 27.5, "%的可能触发格挡技能\r\n"},
    {kCounterWeapons, "有仇必报", 33.125, "%的可能触发反击技能\r\n"},
    {kBlockWeapons, "先发制人", 21.875, "%的可能触发阻击技能\r\n"},
};

}  // namespace

void runTriggerEstimate(FormAccess& form, Platform& platform, HeroState& hero, AssessmentRecords& records) {
  // Once per weapon assessment: only the next weapon assessment offers it again.
  form.setDisabled(kMainWindow, kTriggerEstimateButton, true);

  // The guard counts the weapons of the last weapon assessment, while the rows below count the
  // flags as they are now: a recalculation in between leaves an estimate of zeros.
  if (records.weapons.total < 1) {
    ShowMessage(platform, "你都没选择武器,这不扯蛋么,谁也不能测出结果来！！！", kSystemModal, "提示");
    return;
  }

  form.setText(kMainWindow, kWeaponReportBox, "");
  std::array<double, std::size(kTriggerRows)> owned{};
  for (std::size_t row = 0; row < owned.size(); ++row) owned[row] = hero.profile.flagSum(kTriggerRows[row].weapons);

  form.appendText(kMainWindow, kWeaponReportBox, "你的武器结合你现有技能有:\r\n");
  for (std::size_t row = 0; row < owned.size(); ++row) {
    const TriggerRow& trigger = kTriggerRows[row];
    double percent = owned[row] / 16 * 30;
    if (hero.profile.flag(trigger.skill) == 1) percent += trigger.bonus;
    form.appendText(kMainWindow, kWeaponReportBox, NumberToText(percent) + trigger.lineEnd);
  }
  form.appendText(kMainWindow, kWeaponReportBox,
                  "百分比只指机率,并不是打一百次就要出多少次,此功能根据部分玩家心得而编辑,仅供参考.");
}

}  // namespace vardel
