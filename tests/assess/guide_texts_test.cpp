/*
 * Checks the two guide buttons beside the school report. A first click puts a fixed text in the
 * report with the caret at its start and renames the button 返回鉴定. A second click on that caption
 * runs a fresh school assessment and restores the caption, and a button with any other caption
 * does nothing. The expected texts are built here from blanks and CRLF line ends.
 */
#include "assess/guide_texts.h"

#include <gtest/gtest.h>

#include "assess/school.h"
#include "assess_fixture.h"
#include "main_window/main_window_controls.h"
#include "main_window/main_window_table.h"

namespace vardel {
namespace {

using testing::AssessFixture;

const Text kBack = "返回鉴定";
const Text kIntroCaption = "流派介绍";
const Text kRatingCaption = "评价说明";

// Runs of ASCII spaces, which the guides use for indentation and column padding.
Text blanks(int count) { return Text(count, ' '); }

Text schoolIntro() {
  return blanks(18) + "流派特点介绍\r\n\r\n" + blanks(18) +
         "力敏流派特点:\r\n\r\n攻击高,反击几率大,反击伤害高,耐打,主要输出靠反击.缺点:如反击没有发动或者命中低很容易成肉靶子,适合后发制人控，喜欢看见自己反击，喜欢以静制动者.\r\n\r\n\r\n" +
         blanks(18) +
         "力速流派特点: \r\n\r\n攻击高,出手快,闪避几率高,连击可能大，高命中，防御低，适合喜欢占据战斗主动权，狂战士类选手。\r\n\r\n\r\n" +
         blanks(18) +
         "敏速流派特点:\r\n\r\n 牵制型选手, 非主流路线,需要拥有岚姑的自信才能在此道路勇往直前。  缺点:比较中庸,战斗缺乏激情.\r\n" +
         blanks(18) +
         "水桶流派特点:\r\n\r\n 特点：适合成长高，以及核心技能具备，同等条件下将优于其他几种流派   缺点：必要技能条件门槛高 对成长有一定要求 均衡。\r\n";
}

Text ratingGuide() {
  Text text = blanks(14) + "系统评价说明\r\n\r\n" + blanks(12) + "各流派内弟子级别\r\n\r\n";
  // Three words, 7 blanks after the first and 6 after the second.
  const char* lines[][4] = {
      {"弟子级别", "天资成长", "修炼实力", "\r\n\r\n"}, {"外门弟子", "资质平庸", "门外汉", "\r\n"},
      {"跟班学徒", "资质平庸", "初窥门庭", "\r\n"},     {"入门弟子", "资质平庸", "略知一二", "\r\n"},
      {"内门弟子", "资质一般", "登堂入室", "\r\n"},     {"亲传弟子", "资质良好", "融会贯通", "\r\n"},
      {"首席弟子", "资质优秀", "神乎其技", "\r\n"},     {"一代宗师", "天赋异禀", "登峰造极", "\r\n"},
  };
  // Each row carries its own line end, the heading row a doubled one, so the text ends in a single
  // CRLF after the last row.
  for (const auto& line : lines) text += line[0] + blanks(7) + line[1] + blanks(6) + line[2] + line[3];
  return text;
}

class GuideTextsTest : public AssessFixture {
 protected:
  void intro() { showSchoolIntro(form, hero, records); }
  void rating() { showRatingGuide(form, hero, records); }
  Text report() const { return text(kSchoolReportBox); }
  int caret() const { return form.control(kMainWindow, kSchoolReportBox).selectionStart; }
  // Runs the school assessment on a second form with a copy of the records, so the expected report
  // is known without touching the fixture's form, records or button.
  Text freshAssessment() {
    Form other({&mainWindowTable()});
    AssessmentRecords otherRecords = records;
    runSchoolAssessment(other, hero, otherRecords);
    return other.getText(kMainWindow, kSchoolReportBox);
  }
};

TEST_F(GuideTextsTest, SchoolIntroReplacesTheReportFromItsFirstLine) {
  type(kSchoolReportBox, "a report");
  form.setSelectionStart(kMainWindow, kSchoolReportBox, 5);
  intro();
  EXPECT_EQ(report(), schoolIntro());
  EXPECT_EQ(caret(), 0);
  EXPECT_EQ(text(kSchoolIntroButton), kBack);
  EXPECT_EQ(text(kRatingGuideButton), kRatingCaption);
}

TEST_F(GuideTextsTest, RatingGuideReplacesTheReportFromItsFirstLine) {
  type(kSchoolReportBox, "a report");
  rating();
  EXPECT_EQ(report(), ratingGuide());
  EXPECT_EQ(caret(), 0);
  EXPECT_EQ(text(kRatingGuideButton), kBack);
  EXPECT_EQ(text(kSchoolIntroButton), kIntroCaption);
}

TEST_F(GuideTextsTest, SecondClickBringsBackAFreshSchoolAssessment) {
  tick("幻像攻击");
  const Text fresh = freshAssessment();
  struct Guide {
    void (*click)(FormAccess&, const HeroState&, AssessmentRecords&);
    const char* button;
    Text caption;
  };
  for (const Guide& guide : {Guide{showSchoolIntro, kSchoolIntroButton, kIntroCaption},
                             Guide{showRatingGuide, kRatingGuideButton, kRatingCaption}}) {
    const auto [click, button, caption] = guide;
    SCOPED_TRACE(button);
    // Re-enabled before each pair of clicks, so a disabled button afterwards shows that the second
    // click really ran the assessment.
    form.setDisabled(kMainWindow, kSchoolAssessButton, false);
    click(form, hero, records);
    ASSERT_EQ(text(button), kBack);
    click(form, hero, records);
    EXPECT_EQ(report(), fresh);
    // The ticked 幻像攻击 shows up as a 力速 score of 1, more proof that the assessment ran on the
    // fixture's form.
    EXPECT_EQ(text(kLiSuScoreBox), "1");
    EXPECT_EQ(text(button), caption);
    EXPECT_FALSE(form.control(kMainWindow, kSchoolAssessButton).enabled);
  }
}

// Opening one guide while the other is shown swaps both captions, so only the button of the text
// on screen reads 返回鉴定.
TEST_F(GuideTextsTest, SwitchingStraightToTheOtherTextLeavesOneWayBack) {
  intro();
  rating();
  EXPECT_EQ(report(), ratingGuide());
  EXPECT_EQ(text(kRatingGuideButton), kBack);
  EXPECT_EQ(text(kSchoolIntroButton), kIntroCaption);
  intro();
  EXPECT_EQ(report(), schoolIntro());
  EXPECT_EQ(text(kSchoolIntroButton), kBack);
  EXPECT_EQ(text(kRatingGuideButton), kRatingCaption);
}

// Only the two known captions act: with other captions, neither click alters the report or the
// buttons.
TEST_F(GuideTextsTest, AnyOtherCaptionDoesNothing) {
  type(kSchoolIntroButton, "other");
  type(kRatingGuideButton, "other");
  type(kSchoolReportBox, "a report");
  intro();
  rating();
  EXPECT_EQ(report(), "a report");
  EXPECT_EQ(text(kSchoolIntroButton), "other");
  EXPECT_EQ(text(kRatingGuideButton), "other");
}

}  // namespace
}  // namespace vardel
