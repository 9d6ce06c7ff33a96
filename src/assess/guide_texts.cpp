/*
 * Writes the two guide texts of the school page into the school report box and toggles their
 * buttons. toggleGuide compares a button's caption with the guide's own caption and with the back
 * caption. The own caption writes the guide, the back caption reruns runSchoolAssessment and
 * restores the caption, and any other caption does nothing.
 */
#include "assess/guide_texts.h"

#include "assess/school.h"
#include "main_window/main_window_controls.h"

namespace vardel {

namespace {

constexpr const char* kBackCaption = "返回鉴定";

// A line set off from the left edge by blanks.
struct IndentedText {
  int blanks;
  const char* text;
};

// clang-format off
constexpr IndentedText kSchoolIntro[] = {
    {18, "流派特点介绍\r\n\r\n"},
    {18, "力敏流派特点:\r\n\r\n攻击高,反击几率大,反击伤害高,耐打,主要输出靠反击.缺点:如反击没有发动或者命中低很容易成肉靶子,适合后发制人控，喜欢看见自己反击，喜欢以静制动者.\r\n\r\n\r\n"},
    {18, "力速流派特点: \r\n\r\n攻击高,出手快,闪避几率高,连击可能大，高命中，防御低，适合喜欢占据战斗主动权，狂战士类选手。\r\n\r\n\r\n"},
    {18, "敏速流派特点:\r\n\r\n 牵制型选手, 非主流路线,需要拥有岚姑的自信才能在此道路勇往直前。  缺点:比较中庸,战斗缺乏激情.\r\n"},
    {18, "水桶流派特点:\r\n\r\n 特点：适合成长高，以及核心技能具备，同等条件下将优于其他几种流派   缺点：必要技能条件门槛高 对成长有一定要求 均衡。\r\n"},
};
// clang-format on

constexpr IndentedText kRatingTitles[] = {
    {14, "系统评价说明\r\n\r\n"},
    {12, "各流派内弟子级别\r\n\r\n"},
};

struct RankLine {
  const char* words[3];
  const char* ending;
};

// These are the fixed runs of blanks between the three columns of a rank line, e.g. 外门弟子, then 7
// blanks, 资质平庸, then 6 blanks, 门外汉.
constexpr int kBlanksAfterFirst = 7;
constexpr int kBlanksAfterSecond = 6;

// clang-format off
constexpr RankLine kRankLines[] = {
    {{"弟子级别", "天资成长", "修炼实力"}, "\r\n\r\n"},
    {{"外门弟子", "资质平庸", "门外汉"}, "\r\n"},
    {{"跟班学徒", "资质平庸", "初窥门庭"}, "\r\n"},
    {{"入门弟子", "资质平庸", "略知一二"}, "\r\n"},
    {{"内门弟子", "资质一般", "登堂入室"}, "\r\n"},
    {{"亲传弟子", "资质良好", "融会贯通"}, "\r\n"},
    {{"首席弟子", "资质优秀", "神乎其技"}, "\r\n"},
    {{"一代宗师", "天赋异禀", "登峰造极"}, "\r\n"},
};
// clang-format on

void appendIndented(FormAccess& form, const IndentedText& line) {
  // Prefixes line.blanks spaces to the text, e.g. 18 before each school paragraph.
  form.appendText(kMainWindow, kSchoolReportBox, Text(line.blanks, ' ') + line.text);
}

void writeSchoolIntro(FormAccess& form) {
  for (const IndentedText& part : kSchoolIntro) appendIndented(form, part);
}

void writeRatingGuide(FormAccess& form) {
  for (const IndentedText& title : kRatingTitles) appendIndented(form, title);
  // The rank lines follow the two title lines; the header row ends in a blank line, and each other
  // row ends in a single line break.
  for (const RankLine& line : kRankLines)
    form.appendText(kMainWindow, kSchoolReportBox,
                    line.words[0] + Text(kBlanksAfterFirst, ' ') + line.words[1] + Text(kBlanksAfterSecond, ' ') +
                        line.words[2] + line.ending);
}

struct GuideButton {
  const char* button;
  const char* caption;
  const char* otherButton;
  const char* otherCaption;
  // Fills the report after it has been emptied. Each of kSchoolIntroGuide and kRatingGuide names
  // the other's button, so opening one guide resets the other button's caption.
  void (*write)(FormAccess&);
};

constexpr GuideButton kSchoolIntroGuide{kSchoolIntroButton, "流派介绍", kRatingGuideButton, "评价说明",
                                        writeSchoolIntro};
constexpr GuideButton kRatingGuide{kRatingGuideButton, "评价说明", kSchoolIntroButton, "流派介绍", writeRatingGuide};

void toggleGuide(FormAccess& form, const HeroState& hero, AssessmentRecords& records, const GuideButton& guide) {
  const Text caption = form.getText(kMainWindow, guide.button);
  if (caption == guide.caption) {
    // The report is emptied first because both writers only append.
    form.setText(kMainWindow, kSchoolReportBox, "");
    guide.write(form);
    // Moves the caret to the top so the new text starts in view.
    form.setSelectionStart(kMainWindow, kSchoolReportBox, 0);
    form.setText(kMainWindow, guide.button, kBackCaption);
    // At most one of the two buttons offers the way back.
    form.setText(kMainWindow, guide.otherButton, guide.otherCaption);
  } else if (caption == kBackCaption) {
    // The assessment rewrites the report first, and only then is the caption restored.
    runSchoolAssessment(form, hero, records);
    form.setText(kMainWindow, guide.button, guide.caption);
  }
}

}  // namespace

void showSchoolIntro(FormAccess& form, const HeroState& hero, AssessmentRecords& records) {
  toggleGuide(form, hero, records, kSchoolIntroGuide);
}

void showRatingGuide(FormAccess& form, const HeroState& hero, AssessmentRecords& records) {
  toggleGuide(form, hero, records, kRatingGuide);
}

}  // namespace vardel
