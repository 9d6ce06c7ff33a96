/*
 * Builds the school page's report. runSchoolAssessment adds each school's main and bonus tally
 * points into four scores and picks the choosable school that strictly beats the other two. It
 * writes the scores to their boxes, then calls evaluateSchool for 水桶, 力敏 and 力速 in that order.
 * Each call appends to the one report box through append: first the first main-skill row that
 * holds, then, only if one held, the bonus line, aptitude grading and rank verdict. When all three
 * write nothing, the fallback replaces the report and evaluates 敏速. The overall score comes last
 * and reads records.growth as the growth assessment left it.
 */
#include "assess/school.h"

#include <array>
#include <cstdint>
#include <span>

#include "assess/growth.h"
#include "assess/rank_verdict.h"
#include "main_window/main_window_controls.h"
#include "text/values.h"

namespace vardel {

namespace {

// Stored in the records on every run. The fallback appends it after the chosen school's opening,
// and the weapon assessment passes it on to the job rules.
constexpr const char* kReportSeparator = "\r\n-----------------------------------\r\n";

// The schools that can be chosen, each against the other two; 敏速 is shown but never chosen.
constexpr std::array<SchoolId, 3> kChoosable{SchoolId::LiMin, SchoolId::LiSu, SchoolId::ShuiTong};

// Pairs a school with the text box that shows its summed score.
struct ScoreBox {
  SchoolId school;
  const char* box;
};

// In the order they are written.
constexpr ScoreBox kScoreBoxes[] = {
    {SchoolId::LiMin, kLiMinScoreBox},
    {SchoolId::LiSu, kLiSuScoreBox},
    {SchoolId::ShuiTong, kShuiTongScoreBox},
    {SchoolId::MinSu, kMinSuScoreBox},
};

// The report order of the schools that can qualify; 敏速 is judged only when none does.
constexpr SchoolId kEvaluated[] = {SchoolId::ShuiTong, SchoolId::LiMin, SchoolId::LiSu};

// --- Main-skill step: the first row of the school that holds writes its line.

enum class CountTest { None, Exactly, AtLeast };

// One candidate main-skill line. A row holds only when its count test on the school's main owned
// count passes and all its required flags are ticked. The rows are tried in table order, so for 水桶
// an owned count of exactly 13 takes the full-match row before the at-least-10 row is reached.
struct MainSkillRow {
  SchoolId school;
  CountTest countTest;  // on the owned count of the school's main group
  double count;
  // An empty span always passes, since a flag sum of 0 equals its size of 0.
  std::span<const char* const> requiredFlags;  // every one of them ticked
  const char* text;
  bool partial;  // followed by the main missing list and kPartialLineEnd
};

// Required by both partial 水桶 rows. The first needs 10 or more owned as well; the second has no
// count test, so lower counts still reach it if all eight flags are ticked.
constexpr const char* kShuiTongCore[] = {"中庸之道", "舒经活络", "大难不死", "凌波微步",
                                         "盔甲护体", "有仇必报", "连续攻击", "格斗天赋"};
// Needed by every partial 力敏 and 敏速 row: without both flags those rows fail, whatever the owned
// count.
constexpr const char* kRevengeAndArmour[] = {"有仇必报", "盔甲护体"};
// 力速 keeps no owned main count, so its only row rests on these two flags alone.
constexpr const char* kLiSuCore[] = {"连续攻击", "凌波微步"};

constexpr const char* kMinSuMain60 = "你满足敏速流派60%的主要技能,要达到完美还应学习";
constexpr const char* kMinSuMain40 = "你满足敏速流派40%的主要技能,要达到完美还应学习";

// 敏速 has six main skills: all six are a full match, 4 or 5 the 60% line and 2 or 3 the 40% line.
constexpr MainSkillRow kMainSkillRows[] = {
    {SchoolId::ShuiTong, CountTest::Exactly, 13, {}, "你完全符合水桶流派主要技能\r\n", false},
    {SchoolId::ShuiTong, CountTest::AtLeast, 10, kShuiTongCore, "你满足水桶流派85%的主要技能,要达到完美还应学习", true},
    {SchoolId::ShuiTong, CountTest::None, 0, kShuiTongCore, "你满足水桶流派70%主要技能,要达到完美还应学习", true},
    {SchoolId::LiMin, CountTest::Exactly, 5, {}, "你完全符合力敏流派主要技能\r\n", false},
    {SchoolId::LiMin, CountTest::Exactly, 3, kRevengeAndArmour, "你满足力敏流派60%的主要技能,要达到完美还应学习", true},
    {SchoolId::LiMin, CountTest::Exactly, 2, kRevengeAndArmour, "你满足力敏流派40%的主要技能,要达到完美还应学习", true},
    {SchoolId::LiSu, CountTest::None, 0, kLiSuCore, "你完全符合力速流派主要技能\r\n", false},
    {SchoolId::MinSu, CountTest::Exactly, 6, {}, "你完全符合敏速流派主要技能\r\n", false},
    {SchoolId::MinSu, CountTest::Exactly, 5, kRevengeAndArmour, kMinSuMain60, true},
    {SchoolId::MinSu, CountTest::Exactly, 4, kRevengeAndArmour, kMinSuMain60, true},
    {SchoolId::MinSu, CountTest::Exactly, 3, kRevengeAndArmour, kMinSuMain40, true},
    {SchoolId::MinSu, CountTest::Exactly, 2, kRevengeAndArmour, kMinSuMain40, true},
};
// Closes a partial main line after its missing list; full-match rows carry their own line break
// instead.
constexpr const char* kPartialLineEnd = "。\r\n";

// --- Bonus-skill step: the owned count of the bonus group selects a step.

constexpr int kFull = -1;

// A step matches only when the owned bonus count equals count exactly, and its grade becomes the
// skill grade. A count of 0, or any value missing from the table, matches no step. In that case no
// bonus line is written and no aptitude grading runs.
struct BonusStep {
  int count;
  int percent;  // kFull: the school's full-match line, without a list
  std::int32_t grade;
};

// For example, six owned 水桶 bonus skills give the 80% line and a skill grade of 90.
constexpr BonusStep kShuiTongBonus[] = {
    {8, kFull, 100}, {7, 90, 95}, {6, 80, 90}, {5, 70, 85}, {4, 60, 80}, {3, 50, 75}, {2, 40, 70}, {1, 30, 65},
};
constexpr BonusStep kLiMinBonus[] = {
    {13, kFull, 100}, {12, 90, 95}, {11, 83, 90}, {10, 75, 85}, {9, 68, 80}, {8, 60, 75}, {7, 53, 70},
    {6, 45, 65},      {5, 38, 60},  {4, 30, 55},  {3, 23, 50},  {2, 15, 45}, {1, 8, 40},
};
// clang-format off
constexpr BonusStep kLiSuBonus[] = {
    {16, kFull, 100}, {15, 94, 95}, {14, 88, 90}, {13, 82, 80}, {12, 76, 75}, {11, 70, 70},
    {10, 64, 65},     {9, 59, 60},  {8, 52, 55},  {7, 45, 50},  {6, 40, 45},  {5, 34, 40},
    {4, 27, 35},      {3, 22, 30},  {2, 15, 25},  {1, 7, 20},
};
// clang-format on
// Fourteen skills: all of them are a full match, and each skill less is one step down.
constexpr BonusStep kMinSuBonus[] = {
    {14, kFull, 100}, {13, 93, 95}, {12, 86, 91}, {11, 79, 87}, {10, 72, 83}, {9, 65, 79}, {8, 58, 75},
    {7, 51, 72},      {6, 44, 68},  {5, 37, 64},  {4, 30, 60},  {3, 23, 56},  {2, 16, 52}, {1, 9, 48},
};

// fullText is written for the kFull step; every other step writes the partial line built from the
// pieces below.
struct BonusRule {
  SchoolId school;
  const char* fullText;
  std::span<const BonusStep> steps;
};

// Searched by bonusRule; a school missing here would fall back to the first row, 水桶's.
constexpr BonusRule kBonusRules[] = {
    {SchoolId::ShuiTong, "你完全符合水桶流派加分技能", kShuiTongBonus},
    {SchoolId::LiMin, "也完全符合力敏流派加分技能,", kLiMinBonus},
    {SchoolId::LiSu, "也完全符合力速流派加分技能,", kLiSuBonus},
    {SchoolId::MinSu, "你完全符合敏速流派加分技能", kMinSuBonus},
};

// A partial bonus line: these pieces around the school name, the percentage and the missing list.
constexpr const char* kBonusPartialStart = "也满足";
constexpr const char* kBonusPartialMiddle = "流派加分技能的";
constexpr const char* kBonusPartialPercent = "%,要达到完美还应学习";
constexpr const char* kBonusPartialEnd = ",";

// --- Fallback, when no school's main skills are met.

constexpr const char* kNoSchoolQualifies =
    "抱歉，你的号都不满足力敏、力速、水桶的最低主修技能，全力、全敏、全速号不在鉴定范围内，还有一种情况可能你不足30级，技能和成长都没成型，无法给出更好的建议。\r\n";

// The fallback's opening for the chosen school; 敏速 has none, since chooseSchool never returns it.
struct ChosenOpening {
  SchoolId school;
  const char* text;
};

constexpr ChosenOpening kChosenOpenings[] = {
    {SchoolId::LiMin, "虽然你力敏流派技能分数相对较高，但主技能差"},
    {SchoolId::LiSu, "虽然你力速流派技能分数相对较高，但主技能差"},
    {SchoolId::ShuiTong, "虽然你水桶流派技能分数相对较高，但主技能差"},
};
constexpr const char* kChosenBonusLead = "，加分技能还差";
constexpr const char* kChosenEnd = "\r\n\r\n";

// Appended on every fallback, before 敏速 is evaluated, whether or not a school was chosen.
constexpr const char* kMinSuWarning = "敏速流派是网上部分人提出很极端的走法,未经实践,纯理论揣测,不建议走此路线\r\n";

// --- Overall score.

constexpr double kOverallStrengthWeight = 10;
constexpr double kChosenScoreWeight = 0.4;
constexpr double kGrowthWeight = 10;

// Every report piece goes through here, so pieces pile up in kSchoolReportBox in call order. Only
// runSchoolAssessment and appendFallback reset the box, both with setText.
void append(FormAccess& form, const Text& text) { form.appendText(kMainWindow, kSchoolReportBox, text); }

// Dereferences ownedGroupOf's result unchecked, so it may only be asked about groups that keep an
// owned count. Main counts are read only for rows with a count test, and the one 力速 row has none.
double ownedCount(const GrowthResult& growth, SchoolId school, SchoolGroup group) {
  return growth.owned(*ownedGroupOf(school, group));
}

// The flag sum must equal the number of required flags; for example, both of the two flags ticked
// gives 2 against 2.
bool holds(const MainSkillRow& row, const HeroProfile& profile, const GrowthResult& growth) {
  if (row.countTest != CountTest::None) {
    const double owned = ownedCount(growth, row.school, SchoolGroup::Main);
    if (row.countTest == CountTest::Exactly && !NumEq(owned, row.count)) return false;
    if (row.countTest == CountTest::AtLeast && !NumGe(owned, row.count)) return false;
  }
  return NumEq(profile.flagSum(row.requiredFlags), static_cast<double>(row.requiredFlags.size()));
}

// Returns whether any row held. False means this school writes nothing at all, which is what lets
// runSchoolAssessment detect an empty report.
bool appendMainSkillLine(FormAccess& form, const HeroState& hero, const GrowthResult& growth, SchoolId school) {
  for (const MainSkillRow& row : kMainSkillRows) {
    if (row.school != school || !holds(row, hero.profile, growth)) continue;
    append(form, row.text);
    if (row.partial) {
      append(form, hero.tallies.missingList(school, SchoolGroup::Main));
      append(form, kPartialLineEnd);
    }
    return true;
  }
  return false;
}

const BonusRule& bonusRule(SchoolId school) {
  for (const BonusRule& rule : kBonusRules)
    if (rule.school == school) return rule;
  return kBonusRules[0];
}

// Finds the step equal to the owned bonus count and writes its line. It then stores the step's
// grade as skillGrade before handing the school results and the growth value to gradeAptitude.
void appendBonusSkillLine(FormAccess& form, const HeroState& hero, AssessmentRecords& records, SchoolId school) {
  const BonusRule& rule = bonusRule(school);
  const double owned = ownedCount(records.growth, school, SchoolGroup::Bonus);
  for (const BonusStep& step : rule.steps) {
    if (!NumEq(owned, step.count)) continue;
    if (step.percent == kFull) {
      append(form, rule.fullText);
    } else {
      // For 力敏 with 8 owned bonus skills this writes 也满足, the school's name, 流派加分技能的, 60 and
      // %,要达到完美还应学习. The missing list and a comma follow.
      append(form, kBonusPartialStart + Text(schoolName(school)) + kBonusPartialMiddle + IntegerToText(step.percent) +
                       kBonusPartialPercent);
      append(form, hero.tallies.missingList(school, SchoolGroup::Bonus));
      append(form, kBonusPartialEnd);
    }
    records.school.skillGrade = step.grade;
    gradeAptitude(form, records.growth.growthValue, records.school);
    return;
  }
}

// Only a strict win over both other choosable schools counts; 敏速's score is never compared. A tie
// at the top, such as 力敏 40, 力速 40 and 水桶 30, leaves no school chosen.
std::optional<SchoolId> chooseSchool(const std::array<std::int32_t, 4>& scores) {
  auto score = [&](SchoolId school) { return scores[static_cast<int>(school)]; };
  for (SchoolId candidate : kChoosable) {
    bool beatsAll = true;
    for (SchoolId other : kChoosable)
      if (other != candidate && !(score(candidate) > score(other))) beatsAll = false;
    if (beatsAll) return candidate;
  }
  return std::nullopt;
}

// Replaces the empty report with the no-school text. When a school was chosen, it adds that
// school's main and bonus missing lists and the separator. It then always appends the 敏速 warning
// and a full 敏速 evaluation, which may itself write nothing.
void appendFallback(FormAccess& form, const HeroState& hero, AssessmentRecords& records,
                    std::optional<SchoolId> chosen) {
  form.setText(kMainWindow, kSchoolReportBox, kNoSchoolQualifies);
  if (chosen) {
    for (const ChosenOpening& opening : kChosenOpenings) {
      if (opening.school != *chosen) continue;
      append(form, opening.text);
      append(form, hero.tallies.missingList(*chosen, SchoolGroup::Main));
      append(form, kChosenBonusLead);
      append(form, hero.tallies.missingList(*chosen, SchoolGroup::Bonus));
      append(form, kChosenEnd);
      append(form, records.school.reportSeparator);
    }
  }
  append(form, kMinSuWarning);
  evaluateSchool(form, hero, records, SchoolId::MinSu);
}

}  // namespace

// Zeroing the grades first keeps one school's grades from carrying over into the next school,
// whose main line or bonus step may not match.
void evaluateSchool(FormAccess& form, const HeroState& hero, AssessmentRecords& records, SchoolId school) {
  records.school.skillGrade = 0;
  records.school.aptitudeGrade = 0;
  if (!appendMainSkillLine(form, hero, records.growth, school)) return;
  appendBonusSkillLine(form, hero, records, school);
  appendRankVerdict(form, records.school, school);
}

void runSchoolAssessment(FormAccess& form, const HeroState& hero, AssessmentRecords& records) {
  SchoolResults& results = records.school;
  // Stays disabled until recalculate enables it again.
  form.setDisabled(kMainWindow, kSchoolAssessButton, true);
  form.setText(kMainWindow, kSchoolReportBox, "");
  results.reportSeparator = kReportSeparator;

  // Each school's score is its main plus bonus tally points, stored by SchoolId index.
  for (SchoolId school : kSchools)
    results.scores[static_cast<int>(school)] =
        hero.tallies.points(school, SchoolGroup::Main) + hero.tallies.points(school, SchoolGroup::Bonus);

  const std::optional<SchoolId> chosen = chooseSchool(results.scores);
  // With no chosen school, both boxes get an empty name and the chosen score is 0, which adds
  // nothing to the overall score.
  results.chosenSchool = chosen ? schoolName(*chosen) : "";
  results.chosenScore = chosen ? results.scores[static_cast<int>(*chosen)] : 0;

  form.setText(kMainWindow, kSchoolAdviceBox, results.chosenSchool);
  form.setText(kMainWindow, kChosenSchoolLabel, results.chosenSchool);
  for (const ScoreBox& box : kScoreBoxes)
    form.setText(kMainWindow, box.box, IntegerToText(results.scores[static_cast<int>(box.school)]));
  form.setText(kMainWindow, kVerdictReportBox, "");

  // The order of kEvaluated is the order in which the schools' sections appear in the report.
  for (SchoolId school : kEvaluated) evaluateSchool(form, hero, records, school);
  // An empty box here means none of the three schools met any main-skill row.
  if (form.getText(kMainWindow, kSchoolReportBox).empty()) appendFallback(form, hero, records, chosen);

  const GrowthResult& growth = records.growth;
  // For example, overall strength 3.2, chosen score 50 and growth 2.5 give 32 + 20 + 25 = 77.
  const double overall = growth.overallStrength * kOverallStrengthWeight + results.chosenScore * kChosenScoreWeight +
                         growth.growthValue * kGrowthWeight;
  form.setText(kMainWindow, kOverallScoreBox, IntegerToText(NumberToInteger(overall)));

  form.setSelectionStart(kMainWindow, kSchoolReportBox, 0);
}

}  // namespace vardel
