/*
 * Checks the school assessment against fixed report texts. runSchoolAssessment scores the hero for
 * 力敏, 力速, 敏速 and 水桶, then fills the four score boxes, the advice box, the chosen-school label, the
 * report and the overall score. evaluateSchool writes one school's main line, bonus line and rank
 * text. The fixture drives both through the shared form, hero and records, and writes group counts
 * straight into records.growth.ownedCount so that no growth run is needed. When a growth run is
 * made it must come first, because the school run reads its growth value and strength.
 */
#include "assess/school.h"

#include <gtest/gtest.h>

#include "assess/growth.h"
#include "assess_fixture.h"
#include "main_window/main_window_controls.h"
#include "main_window/main_window_table.h"

namespace vardel {
namespace {

using testing::AssessFixture;

const Text kSeparator = "\r\n-----------------------------------\r\n";
const Text kNoSchoolQualifies =
    "抱歉，你的号都不满足力敏、力速、水桶的最低主修技能，全力、全敏、全速号不在鉴定范围内，还有一种情况可能你不足30级，技能和成长都没成型，无法给出更好的建议。\r\n";
const Text kMinSuWarning = "敏速流派是网上部分人提出很极端的走法,未经实践,纯理论揣测,不建议走此路线\r\n";

class SchoolTest : public AssessFixture {
 protected:
  // Runs the whole school assessment in one call: scores, choice, report and overall score.
  void run() { runSchoolAssessment(form, hero, records); }
  Text report() const { return text(kSchoolReportBox); }
  // Writes a group's owned count directly, indexed by the enum's value, so a test can fix what a
  // growth run would otherwise have counted.
  void setOwned(OwnedGroup group, double count) { records.growth.ownedCount[static_cast<int>(group)] = count; }
  // Boxes ticked, then one sync pass, so that every missing text is filled as after a growth run.
  void tickAndSync(std::initializer_list<const char*> captions) {
    for (const char* caption : captions) form.setTicked(kMainWindow, Text(caption) + "1", true);
    syncSelections(form, hero);
  }
  // Empties the report box and sets the separator before evaluating, so the returned text holds
  // only what this one school appended, ending with that separator.
  Text evaluate(SchoolId school) {
    type(kSchoolReportBox, "");
    records.school.reportSeparator = kSeparator;
    evaluateSchool(form, hero, records, school);
    return report();
  }
  // Joins the four score boxes in the order 力敏/力速/敏速/水桶, which is the order the case comments
  // below use.
  Text scores() const {
    return text(kLiMinScoreBox) + "/" + text(kLiSuScoreBox) + "/" + text(kMinSuScoreBox) + "/" +
           text(kShuiTongScoreBox);
  }
};

// A full run after a growth run. Of the scores 68/91/71/59, 力速 is highest, so it fills both the
// advice box and the label, and its 91 enters the overall score.
TEST_F(SchoolTest, WorkedExample) {
  typeHero("41", "302", "31", "31", "31");
  for (const char* caption : {"连续攻击", "凌波微步", "重武之王", "致命一击", "刀剑天赋", "大难不死", "孤注一掷",
                              "先发制人", "盔甲护体", "天生神力", "舒经活络", "中庸之道"})
    tick(caption);
  runGrowthAssessment(form, platform, hero, records);
  ASSERT_TRUE(platform.messages.empty());
  ASSERT_EQ(records.growth.growthValue, 1.75);
  ASSERT_EQ(records.growth.overallStrength, 7);
  // Filled beforehand so the test can show that the school run empties the verdict box.
  type(kVerdictReportBox, "an earlier verdict");

  run();

  EXPECT_EQ(scores(), "68/91/71/59");
  EXPECT_EQ(text(kSchoolAdviceBox), "力速");
  EXPECT_EQ(text(kChosenSchoolLabel), "力速");
  EXPECT_EQ(records.school.chosenScore, 91);
  const Text missingBonus = Text("、") + "脚下生风" + "、" + "身手灵活" + "、" + "幻像攻击" + "、" + "盾牌防御" + "、" +
                            "天罗地网" + "、" + "猛虎一击";
  EXPECT_EQ(
      report(),
      Text("你完全符合力速流派主要技能\r\n") + "也满足力速流派加分技能的64%,要达到完美还应学习" + missingBonus + "," +
          " 该英雄本身资质（成长不错）," +
          ",后天技能组合达到了修炼力速流派的要求,在卧虎藏龙的江湖中,你的实力只能算力速流派（优秀内门弟子）的水平,本门精髓以你的资质（熟练有余）,技能组合虽不完美,但是RP爆发的时候,孰人能料？还需精心搭配适合自己特点的职业等.\r\n" +
          kSeparator);
  // 7 × 10 + 91 × 0.4 + 1.75 × 10 = 123.9
  EXPECT_EQ(text(kOverallScoreBox), "123");
  EXPECT_EQ(text(kVerdictReportBox), "");
  // After a run the assess button is disabled and the report caret sits at the start.
  EXPECT_FALSE(form.control(kMainWindow, kSchoolAssessButton).enabled);
  EXPECT_EQ(form.control(kMainWindow, kSchoolReportBox).selectionStart, 0);
  EXPECT_EQ(records.school.reportSeparator, kSeparator);

  // A second run on the same state must give the same report and score. The report is therefore
  // rewritten rather than appended to, and 123.9 is again cut to 123 rather than rounded.
  const Text first = report();
  run();
  EXPECT_EQ(report(), first);
  EXPECT_EQ(text(kOverallScoreBox), "123");
}

// With no ticks and every count zero no school qualifies, so nothing is chosen and the report is
// only the two fixed warnings.
TEST_F(SchoolTest, NothingTickedAndNoGrowthRunGivesTheBareFallback) {
  run();
  EXPECT_EQ(scores(), "0/0/0/0");
  EXPECT_EQ(text(kSchoolAdviceBox), "");
  EXPECT_EQ(text(kChosenSchoolLabel), "");
  EXPECT_EQ(report(), kNoSchoolQualifies + kMinSuWarning);
  EXPECT_EQ(text(kOverallScoreBox), "0");
}

TEST_F(SchoolTest, OnlyAStrictWinnerAmongLiMinLiSuShuiTongIsChosen) {
  struct Case {
    const char* skill;
    Text chosen;
  };
  const Case cases[] = {
      {"急救药水", "力敏"},  // 2 / 0 / 0 / 0
      {"天罗地网", "水桶"},  // 0 / 1 / 0 / 4
      {"幻像攻击", "力速"},  // 0 / 1 / 2 / 0: 敏速 leads but is never chosen
      {"中庸之道", ""},      // 5 / 3 / 5 / 5: a tie at the top
  };
  // Hero and records are reset for each case, but the form is shared, so each case unticks its box
  // before the next one starts.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skill);
    hero = HeroState();
    records = AssessmentRecords();
    // Both boxes start as 力敏, so the tie case, which expects an empty result, shows that a tie
    // clears an earlier choice instead of leaving it.
    type(kSchoolAdviceBox, "力敏");
    type(kChosenSchoolLabel, "力敏");
    tick(c.skill);
    run();
    EXPECT_EQ(text(kSchoolAdviceBox), c.chosen);
    EXPECT_EQ(text(kChosenSchoolLabel), c.chosen);
    EXPECT_EQ(records.school.chosenSchool, c.chosen);
    tick(c.skill, false);
  }
}

// Evaluates one school at a time. Partial lines need certain skills ticked as well as the count.
// For 水桶, seven core skills at 12 write nothing, while eight at 10 give 85%. For 力敏, 3 writes
// nothing without 盔甲护体. A count of 2.99999995 still gives the 60% row, just as 3 does.
TEST_F(SchoolTest, MainSkillLineIsTheFirstRowThatHolds) {
  struct Case {
    SchoolId school;
    double owned;  // of the school's main group
    std::vector<const char*> ticked;
    Text line;  // empty: the school writes nothing at all
  };
  const char* shuiTongCore[] = {"中庸之道", "舒经活络", "大难不死", "凌波微步", "盔甲护体", "有仇必报", "连续攻击"};
  std::vector<const char*> eight(std::begin(shuiTongCore), std::end(shuiTongCore));
  eight.push_back("格斗天赋");
  const std::vector<const char*> seven(std::begin(shuiTongCore), std::end(shuiTongCore));
  const Text shuiTongMissing = "、天生神力、脚下生风、身手灵活、刀剑天赋、重武之王";
  // clang-format off
  const Case cases[] = {
      {SchoolId::ShuiTong, 13, {}, "你完全符合水桶流派主要技能\r\n"},
      {SchoolId::ShuiTong, 10, eight, "你满足水桶流派85%的主要技能,要达到完美还应学习" + shuiTongMissing + "。\r\n"},
      {SchoolId::ShuiTong, 9, eight, "你满足水桶流派70%主要技能,要达到完美还应学习" + shuiTongMissing + "。\r\n"},
      {SchoolId::ShuiTong, 12, seven, ""},
      {SchoolId::LiMin, 5, {}, "你完全符合力敏流派主要技能\r\n"},
      {SchoolId::LiMin, 4, {"有仇必报", "盔甲护体", "致命一击", "刀剑天赋"}, ""},
      {SchoolId::LiMin, 3, {"有仇必报", "盔甲护体", "致命一击"}, "你满足力敏流派60%的主要技能,要达到完美还应学习" + Text("、刀剑天赋、重武之王") + "。\r\n"},
      {SchoolId::LiMin, 2.99999995, {"有仇必报", "盔甲护体", "致命一击"}, "你满足力敏流派60%的主要技能,要达到完美还应学习" + Text("、刀剑天赋、重武之王") + "。\r\n"},
      {SchoolId::LiMin, 3, {"有仇必报", "致命一击", "刀剑天赋"}, ""},
      {SchoolId::LiMin, 2, {"有仇必报", "盔甲护体"}, "你满足力敏流派40%的主要技能,要达到完美还应学习" + Text("、致命一击、刀剑天赋、重武之王") + "。\r\n"},
      {SchoolId::LiMin, 1, {"有仇必报"}, ""},
      {SchoolId::LiSu, 0, {"连续攻击", "凌波微步"}, "你完全符合力速流派主要技能\r\n"},
      {SchoolId::LiSu, 0, {"连续攻击"}, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(schoolName(c.school)) + " " + std::to_string(c.owned));
    hero = HeroState();
    // The form is rebuilt for each case so that ticks from earlier cases cannot add to this one.
    form = Form({&mainWindowTable()});
    records = AssessmentRecords();
    for (const char* caption : c.ticked) form.setTicked(kMainWindow, Text(caption) + "1", true);
    syncSelections(form, hero);
    // A count is set only when ownedGroupOf gives a group. In the 力速 cases the two ticks decide
    // instead: both give the full line, and one alone gives nothing.
    if (std::optional<OwnedGroup> group = ownedGroupOf(c.school, SchoolGroup::Main)) setOwned(*group, c.owned);
    const Text written = evaluate(c.school);
    // An empty expectation means the school writes nothing at all, not even the bonus or rank
    // text. Otherwise only the opening of the output is compared.
    if (c.line.empty())
      EXPECT_EQ(written, "");
    else
      EXPECT_EQ(written.substr(0, c.line.size()), c.line);
  }
}

// Bonus count against bonus line and skill grade, with every main line held full. Growth is never
// set, so the aptitude grade stays 0 and every case ends in the growth-too-low text.
TEST_F(SchoolTest, BonusCountSelectsTheLineAndTheSkillGrade) {
  struct Case {
    SchoolId school;
    double owned;  // of the school's bonus group
    Text line;
    std::int32_t grade;
    Text rank;  // with no aptitude every grade stays below 105
  };
  const Text pieces[] = {"也满足", "流派加分技能的", "%,要达到完美还应学习", ","};
  auto partial = [&](const char* school, const char* percent) {
    return pieces[0] + school + pieces[1] + percent + pieces[2] + pieces[3];
  };
  // clang-format off
  const Case cases[] = {
      {SchoolId::ShuiTong, 8, "你完全符合水桶流派加分技能", 100, "可以说先天发育不良,人家三拳打死一头牛,你三拳打不死一只鸡,虽然技能上达到修炼水桶派的要求但成长实在是太低,小生建议重生吧,N年后又是好汉一条\r\n"},
      {SchoolId::ShuiTong, 7, partial("水桶", "90"), 95, "可以说先天发育不良,人家三拳打死一头牛,你三拳打不死一只鸡,虽然技能上达到修炼水桶派的要求但成长实在是太低,小生建议重生吧,N年后又是好汉一条\r\n"},
      {SchoolId::ShuiTong, 1, partial("水桶", "30"), 65, "可以说先天发育不良,人家三拳打死一头牛,你三拳打不死一只鸡,虽然技能上达到修炼水桶派的要求但成长实在是太低,小生建议重生吧,N年后又是好汉一条\r\n"},
      {SchoolId::ShuiTong, 0, "", 0, "可以说先天发育不良,人家三拳打死一头牛,你三拳打不死一只鸡,虽然技能上达到修炼水桶派的要求但成长实在是太低,小生建议重生吧,N年后又是好汉一条\r\n"},
      {SchoolId::LiMin, 13, "也完全符合力敏流派加分技能,", 100, "可以说先天发育不良,人家三拳打死一头牛,你三拳打不死一只鸡,虽然技能上达到修炼力敏派的要求但成长实在是太低,小生建议重生吧,N年后又是好汉一条\r\n"},
      {SchoolId::LiMin, 12, partial("力敏", "90"), 95, "可以说先天发育不良,人家三拳打死一头牛,你三拳打不死一只鸡,虽然技能上达到修炼力敏派的要求但成长实在是太低,小生建议重生吧,N年后又是好汉一条\r\n"},
      {SchoolId::LiMin, 1, partial("力敏", "8"), 40, "可以说先天发育不良,人家三拳打死一头牛,你三拳打不死一只鸡,虽然技能上达到修炼力敏派的要求但成长实在是太低,小生建议重生吧,N年后又是好汉一条\r\n"},
      {SchoolId::LiSu, 16, "也完全符合力速流派加分技能,", 100, "可以说先天发育不良,人家三拳打死一头牛,你三拳打不死一只鸡,虽然技能上达到修炼力速派的要求但成长实在是太低,小生建议重生吧,N年后又是好汉一条\r\n"},
      {SchoolId::LiSu, 14, partial("力速", "88"), 90, "可以说先天发育不良,人家三拳打死一头牛,你三拳打不死一只鸡,虽然技能上达到修炼力速派的要求但成长实在是太低,小生建议重生吧,N年后又是好汉一条\r\n"},
      {SchoolId::LiSu, 13, partial("力速", "82"), 80, "可以说先天发育不良,人家三拳打死一头牛,你三拳打不死一只鸡,虽然技能上达到修炼力速派的要求但成长实在是太低,小生建议重生吧,N年后又是好汉一条\r\n"},
      {SchoolId::LiSu, 1, partial("力速", "7"), 20, "可以说先天发育不良,人家三拳打死一头牛,你三拳打不死一只鸡,虽然技能上达到修炼力速派的要求但成长实在是太低,小生建议重生吧,N年后又是好汉一条\r\n"},
  };
  // clang-format on
  const std::pair<SchoolId, Text> mainLines[] = {{SchoolId::ShuiTong, "你完全符合水桶流派主要技能\r\n"},
                                                 {SchoolId::LiMin, "你完全符合力敏流派主要技能\r\n"},
                                                 {SchoolId::LiSu, "你完全符合力速流派主要技能\r\n"}};
  // These two ticks give 力速 its full main line, and the two counts below do the same for 水桶 and
  // 力敏, so only the bonus line varies between cases.
  tick("连续攻击");
  tick("凌波微步");
  setOwned(OwnedGroup::ShuiTongMain, 13);
  setOwned(OwnedGroup::LiMinMain, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(schoolName(c.school)) + " " + std::to_string(c.owned));
    // The optional is dereferenced without a check, and each of the three schools here yields a
    // bonus group. Each case overwrites the bonus count of the case before it, while the main
    // counts stay as set.
    setOwned(*ownedGroupOf(c.school, SchoolGroup::Bonus), c.owned);
    Text mainLine;
    for (const auto& [school, line] : mainLines)
      if (school == c.school) mainLine = line;
    // Expected output is the main line, then the bonus line, then the rank text, then the
    // separator. A count of 0 leaves the bonus part empty.
    EXPECT_EQ(evaluate(c.school), mainLine + c.line + c.rank + kSeparator);
    EXPECT_EQ(records.school.skillGrade, c.grade);
    EXPECT_EQ(records.school.aptitudeGrade, 0);
  }
}

// 急救药水 gives only 力敏 a score (2), so 力敏 is chosen although it does not qualify. The fallback then
// lists its missing main and bonus skills, and the overall 0.8 is cut to 0.
TEST_F(SchoolTest, FallbackNamesWhatTheChosenSchoolLacks) {
  tickAndSync({"急救药水"});
  run();
  EXPECT_EQ(text(kSchoolAdviceBox), "力敏");
  EXPECT_EQ(report(), kNoSchoolQualifies + "虽然你力敏流派技能分数相对较高，但主技能差" +
                          "、有仇必报、致命一击、刀剑天赋、重武之王、盔甲护体" + "，加分技能还差" +
                          "、舒经活络、皮糙肉厚、孤注一掷、大难不死、空手夺刃、天生神力、中庸之道、脚下生风、身手灵活、"
                          "格斗天赋、盾牌防御、凌波微步" +
                          "\r\n\r\n" + kSeparator + kMinSuWarning);
  EXPECT_EQ(text(kOverallScoreBox), "0");  // 2 × 0.4
}

// 中庸之道 ties 力敏, 敏速 and 水桶 at 5, so nothing is chosen and the fallback has no missing-skills part.
TEST_F(SchoolTest, FallbackWithoutAChosenSchoolHasNoOpening) {
  tickAndSync({"中庸之道"});
  run();
  EXPECT_EQ(text(kSchoolAdviceBox), "");
  EXPECT_EQ(report(), kNoSchoolQualifies + kMinSuWarning);
}

// Counts written straight into the 敏速 groups let the fallback judge 敏速 after its warning. No other
// school scores, so the overall score is only 1.75 × 10 = 17.5, cut to 17.
TEST_F(SchoolTest, FallbackJudgesMinSu) {
  setOwned(OwnedGroup::MinSuMain, 6);
  setOwned(OwnedGroup::MinSuBonus, 8);
  records.growth.growthValue = 1.75;
  run();
  EXPECT_EQ(
      report(),
      kNoSchoolQualifies + kMinSuWarning + "你完全符合敏速流派主要技能\r\n" + "也满足" + "敏速" + "流派加分技能的" +
          "58" + "%,要达到完美还应学习" + "," + " 该英雄本身资质（成长不错）," +
          ",后天技能组合达到了修炼敏速流派的要求,在卧虎藏龙的江湖中,你的实力只能算敏速流派（平庸亲传弟子）的水平,本门精髓以你的资质（得心应手）, 因此在众多此流派弟子中,你（聪明才智）,江湖险恶,你总能逢凶化吉,但还需谨慎行事,需知人外有人天外有天！\r\n" +
          kSeparator);
  // Bonus 8 of 14 gives skill grade 75, and growth 1.75 gives aptitude grade 75. Their sum of 150
  // selects the rank text shown in the report.
  EXPECT_EQ(records.school.skillGrade, 75);
  EXPECT_EQ(records.school.aptitudeGrade, 75);
  EXPECT_EQ(text(kOverallScoreBox), "17");
}

// 敏速 is judged only in the fallback; its lines follow its group sizes (six main, fourteen bonus).
// A growth of 1.35 adds the aptitude grade 50, so the grade sum picks a rank text, the verdict that
// the growth is too low, or (not a multiple of 5) no verdict at all.
const Text kMinSuAptitude = "哎呀,先天的发育不良！夭折了！,";
const Text kMinSuRank150 =
    ",后天技能组合达到了修炼敏速流派的要求,在卧虎藏龙的江湖中,你的实力只能算敏速流派（平庸亲传弟子）的水平,本门精髓以你的资质（得心应手）, 因此在众多此流派弟子中,你（聪明才智）,江湖险恶,你总能逢凶化吉,但还需谨慎行事,需知人外有人天外有天！\r\n";
const Text kMinSuRank145 =
    ",后天技能组合达到了修炼敏速流派的要求,在卧虎藏龙的江湖中,你的实力只能算敏速流派（巅峰内门弟子）的水平,本门精髓以你的资质（熟练灵活）,纵观武林,现在奇才也不少了,运气好的话还是能够,杀杀人,放放火滴！\r\n";
const Text kMinSuRank125 =
    ",后天技能组合达到了修炼敏速流派的要求,在卧虎藏龙的江湖中,你的实力只能算敏速流派（平庸入门弟子）的水平,本门精髓以你的资质只能（略知一二）,因此在众多此流派弟子中,你（资质太平庸）,江湖险恶,要谨慎行事！做人要懂得知足常乐,安分守己。做一个低阶杀戮者吧\r\n";
const Text kMinSuRank110 =
    ",后天技能组合达到了修炼敏速流派的要求,在卧虎藏龙的江湖中,你的实力只能算敏速流派（平庸外门弟子）的水平,本门精髓以你的资质只能（似懂非懂）不求闻达于诸侯,但求休闲耍功夫。\r\n";
const Text kMinSuGrowthTooLow =
    "可以说先天发育不良,人家三拳打死一头牛,你三拳打不死一只鸡,虽然技能上达到修炼敏速派的要求但成长实在是太低,小生建议重生吧,N年后又是好汉一条\r\n";
const Text kMinSuMainFull = "你完全符合敏速流派主要技能\r\n";
const Text kMinSuMain60 = "你满足敏速流派60%的主要技能,要达到完美还应学习";
const Text kMinSuMain40 = "你满足敏速流派40%的主要技能,要达到完美还应学习";
const Text kMinSuBonusFull = "你完全符合敏速流派加分技能";

// Every 敏速 case starts with growth 1.35, set in SetUp so the parameter tables need not repeat it.
class MinSuFixture : public SchoolTest {
 protected:
  void SetUp() override { records.growth.growthValue = 1.35; }
};

// One main-count case. The flag says whether the two skills that the partial 敏速 lines depend on
// are ticked.
struct MinSuMainCase {
  const char* name;
  double owned;           // of the six main skills
  bool revengeAndArmour;  // 有仇必报 and 盔甲护体 both ticked
  const Text* line;       // nullptr: no main line, and so nothing at all
};

// clang-format off
const MinSuMainCase kMinSuMainCases[] = {
    {"None", 0, false, nullptr},         {"NoneWithFlags", 0, true, nullptr},
    {"One", 1, false, nullptr},          {"OneWithFlags", 1, true, nullptr},
    {"Two", 2, false, nullptr},          {"TwoWithFlags", 2, true, &kMinSuMain40},
    {"Three", 3, false, nullptr},        {"ThreeWithFlags", 3, true, &kMinSuMain40},
    {"Four", 4, false, nullptr},         {"FourWithFlags", 4, true, &kMinSuMain60},
    {"Five", 5, false, nullptr},         {"FiveWithFlags", 5, true, &kMinSuMain60},
    {"Six", 6, false, &kMinSuMainFull},  {"SixWithFlags", 6, true, &kMinSuMainFull},
};
// clang-format on

void PrintTo(const MinSuMainCase& c, std::ostream* os) { *os << c.name; }

class MinSuMainTest : public MinSuFixture, public ::testing::WithParamInterface<MinSuMainCase> {};

// With all fourteen bonus skills owned, a main line brings the full bonus line and the rank 150.
TEST_P(MinSuMainTest, OwnedCountSelectsTheMainLine) {
  // Below six main skills, a line appears only when both flagged skills are ticked: 2 or 3 give
  // 40%, and 4 or 5 give 60%.
  const MinSuMainCase& c = GetParam();
  if (c.revengeAndArmour) tickAndSync({"有仇必报", "盔甲护体"});
  setOwned(OwnedGroup::MinSuMain, c.owned);
  setOwned(OwnedGroup::MinSuBonus, 14);

  const Text written = evaluate(SchoolId::MinSu);

  // Without a main line nothing at all is written for 敏速 and the skill grade stays 0, even with
  // all fourteen bonus skills owned.
  if (!c.line) {
    EXPECT_EQ(written, "");
    EXPECT_EQ(records.school.skillGrade, 0);
    return;
  }
  // A partial line names the four main skills that are not ticked; the two ticked ones drop out of
  // the list.
  const bool partial = *c.line != kMinSuMainFull;
  const Text main = partial ? *c.line + "、致命一击、先发制人、凌波微步、连续攻击" + "。\r\n" : kMinSuMainFull;
  EXPECT_EQ(written, main + kMinSuBonusFull + kMinSuAptitude + kMinSuRank150 + kSeparator);
  EXPECT_EQ(records.school.skillGrade, 100);
}

INSTANTIATE_TEST_SUITE_P(OwnedCounts, MinSuMainTest, ::testing::ValuesIn(kMinSuMainCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One bonus-count case: the percent shown, the skill grade, and the text the grade sum selects.
struct MinSuBonusCase {
  const char* name;
  double owned;         // of the fourteen bonus skills
  const char* percent;  // "full": the full line; nullptr: no bonus line
  std::int32_t grade;
  const Text* rank;  // nullptr: the grade sum selects no verdict
};

// clang-format off
const MinSuBonusCase kMinSuBonusCases[] = {
    {"All14", 14, "full", 100, &kMinSuRank150},
    {"Own13", 13, "93", 95, &kMinSuRank145},
    {"Own12", 12, "86", 91, nullptr},
    {"Own11", 11, "79", 87, nullptr},
    {"Own10", 10, "72", 83, nullptr},
    {"Own9", 9, "65", 79, nullptr},
    {"Own8", 8, "58", 75, &kMinSuRank125},
    {"Own7", 7, "51", 72, nullptr},
    {"Own6", 6, "44", 68, nullptr},
    {"Own5", 5, "37", 64, nullptr},
    {"Own4", 4, "30", 60, &kMinSuRank110},
    {"Own3", 3, "23", 56, nullptr},
    {"Own2", 2, "16", 52, &kMinSuGrowthTooLow},
    {"Own1", 1, "9", 48, &kMinSuGrowthTooLow},
    {"None", 0, nullptr, 0, &kMinSuGrowthTooLow},
};
// clang-format on

void PrintTo(const MinSuBonusCase& c, std::ostream* os) { *os << c.name; }

class MinSuBonusTest : public MinSuFixture, public ::testing::WithParamInterface<MinSuBonusCase> {
 protected:
  // With nothing ticked the list holds every bonus skill the report names.
  static Text bonusLine(const char* percent) {
    // Builds the expected bonus part: nothing, the full line, or the partial line with its percent
    // and the complete bonus list. The aptitude text for growth 1.35 follows the full or partial
    // line.
    if (!percent) return "";
    if (percent == std::string_view("full")) return kMinSuBonusFull + kMinSuAptitude;
    return Text("也满足敏速流派加分技能的") + percent + "%,要达到完美还应学习" +
           "、舒经活络、皮糙肉厚、孤注一掷、大难不死、空手夺刃、天生神力、中庸之道、脚下生风、身手灵活、刀剑天赋、"
           "格斗天赋、盾牌防御、幻像攻击" +
           "," + kMinSuAptitude;
  }
};

// Main is fixed at six. Worked sums with aptitude 50: 13 owned gives 95 + 50 = 145 and that rank.
// 12 gives 91 + 50 = 141, not a multiple of 5, so no verdict. 2 gives 52 + 50 = 102, which already
// gets the growth-too-low text.
TEST_P(MinSuBonusTest, OwnedCountSelectsTheBonusLineAndGrade) {
  const MinSuBonusCase& c = GetParam();
  tickAndSync({});
  setOwned(OwnedGroup::MinSuMain, 6);
  setOwned(OwnedGroup::MinSuBonus, c.owned);

  Text expected = kMinSuMainFull + bonusLine(c.percent);
  // With no rank text the separator is absent too, so a grade sum with no verdict ends the output
  // at the bonus line.
  if (c.rank) expected += *c.rank + kSeparator;

  EXPECT_EQ(evaluate(SchoolId::MinSu), expected);
  EXPECT_EQ(records.school.skillGrade, c.grade);
}

INSTANTIATE_TEST_SUITE_P(OwnedCounts, MinSuBonusTest, ::testing::ValuesIn(kMinSuBonusCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vardel
