/*
 * Checks runTriggerEstimate, which prints four trigger chances after a weapon assessment. The
 * weapon assessment must run first: it stores the weapon count and enables the estimate button,
 * and the estimate disables the button again. Whether the estimate runs at all depends on the
 * stored count. Each chance, however, is worked from the flags as they stand when the estimate
 * runs. With no weapon counted, a message is shown and the report box keeps the class report.
 */
#include "assess/trigger_estimate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assess/recalculate.h"
#include "assess/weapons.h"
#include "main_window/main_window_controls.h"
#include "weapons_fixture.h"

namespace vardel {
namespace {

using testing::kSeparator;
using testing::WeaponsFixture;

const Text kNoWeapons = "你都没选择武器,这不扯蛋么,谁也不能测出结果来！！！";

// Builds the expected report from four percent strings, placed in the report's fixed order and
// followed by its closing note.
Text estimate(const char* combo, const char* parry, const char* counter, const char* block) {
  return Text("你的武器结合你现有技能有:\r\n") + combo + "%的可能触发连续攻击技能\r\n" + parry +
         "%的可能触发格挡技能\r\n" + counter + "%的可能触发反击技能\r\n" + block + "%的可能触发阻击技能\r\n" +
         "百分比只指机率,并不是打一百次就要出多少次,此功能根据部分玩家心得而编辑,仅供参考.";
}

struct EstimateCase {
  const char* name;
  std::vector<const char*> owned;
  const char* percents[4];  // 连续攻击, 格挡, 反击, 阻击
};

const EstimateCase kEstimateCases[] = {
    {"ForkStaffAndShield", {"强力叉", "金箍棒", "盾牌防御"}, {"1.875", "31.25", "0", "1.875"}},
    {"AvengerWithoutRacket", {"青龙刀", "有仇必报"}, {"0", "0", "33.125", "1.875"}},
    {"TwoAndFourWeapons", {"强力叉", "断骨刃", "宽剑", "金牌平底锅", "金箍棒"}, {"3.75", "7.5", "0", "1.875"}},
    {"EveryRowComplete",
     {"强力叉", "断骨刃", "毁灭", "赤炎鞭", "宽剑", "金牌平底锅", "金箍棒", "无敌山寨球拍", "寒光斧", "青龙刀",
      "海神戟", "撼天枪", "连续攻击", "盾牌防御", "有仇必报", "先发制人"},
     {"35", "35", "35", "35"}},
};

class TriggerEstimateTest : public WeaponsFixture, public ::testing::WithParamInterface<EstimateCase> {};

// Each case owns its captions, assesses, then estimates. No message is expected, and the button
// must end disabled.
TEST_P(TriggerEstimateTest, PrintsTheFourChances) {
  const EstimateCase& c = GetParam();
  for (const char* caption : c.owned) own(caption);
  runWeaponAssessment(form, platform, hero, records);
  ASSERT_TRUE(enabled(kTriggerEstimateButton));

  runTriggerEstimate(form, platform, hero, records);

  EXPECT_EQ(text(kWeaponReportBox), estimate(c.percents[0], c.percents[1], c.percents[2], c.percents[3]));
  EXPECT_FALSE(enabled(kTriggerEstimateButton));
  EXPECT_TRUE(platform.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Estimates, TriggerEstimateTest, ::testing::ValuesIn(kEstimateCases),
                         [](const auto& info) { return std::string(info.param.name); });

class TriggerGuardTest : public WeaponsFixture {};

// 连续攻击 alone leaves the weapon count at 0, so the guard shows its message and the class report
// stays in the box.
TEST_F(TriggerGuardTest, NoWeaponCountedShowsTheMessageAndKeepsTheReport) {
  own("连续攻击");
  runWeaponAssessment(form, platform, hero, records);
  const Text report = text(kWeaponReportBox);
  ASSERT_TRUE(enabled(kTriggerEstimateButton));

  runTriggerEstimate(form, platform, hero, records);

  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text, kNoWeapons);
  EXPECT_EQ(platform.messages[0].flags, 4096);
  EXPECT_EQ(platform.messages[0].title, "提示");
  EXPECT_EQ(text(kWeaponReportBox), report);
  EXPECT_FALSE(enabled(kTriggerEstimateButton));
}

// 强力叉 was counted, so the guard passes even after its flag is cleared. The chances come from 断骨刃,
// now flagged, and give only 1.875 for 连续攻击.
TEST_F(TriggerGuardTest, GuardUsesTheLastCountWhileTheRowsUseTheFlagsNow) {
  own("强力叉");
  runWeaponAssessment(form, platform, hero, records);
  hero.profile.setFlag("强力叉", 0);
  hero.profile.setFlag("断骨刃", 1);

  runTriggerEstimate(form, platform, hero, records);

  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(text(kWeaponReportBox), estimate("1.875", "0", "0", "0"));
}

// Seventeen weapons make the assessment stop with its one message. The count is stored before that
// stop, so the estimate still runs and adds no message.
TEST_F(TriggerGuardTest, RunsAfterAnAssessmentStoppedAtTheLimit) {
  for (const char* weapon :
       {"青龙刀", "混天锤", "飞刃", "强力叉", "无敌山寨球拍", "金牌平底锅", "战斗鸡加强版", "大杀器", "赤炎鞭", "鬼手",
        "金箍棒", "赤炎剑", "裂痕", "毁灭", "战神刀", "寒光斧", "海神戟"})
    own(weapon);
  runWeaponAssessment(form, platform, hero, records);
  ASSERT_EQ(platform.messages.size(), 1u);

  runTriggerEstimate(form, platform, hero, records);

  EXPECT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(text(kWeaponReportBox), estimate("5.625", "5.625", "1.875", "11.25"));
}

// After recalculate the button stays enabled and no message appears, so the guard still passes,
// yet every row gives 0.
TEST_F(TriggerGuardTest, AfterARecalculationEveryChanceIsZero) {
  for (const char* caption : {"强力叉", "金箍棒", "盾牌防御", "先发制人"}) own(caption);
  runWeaponAssessment(form, platform, hero, records);

  recalculate(form, hero, records);
  EXPECT_TRUE(enabled(kTriggerEstimateButton));
  runTriggerEstimate(form, platform, hero, records);

  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(text(kWeaponReportBox), estimate("0", "0", "0", "0"));
}

}  // namespace
}  // namespace vardel
