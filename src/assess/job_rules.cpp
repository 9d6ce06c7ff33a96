/*
 * Decides which jobs the hero qualifies for. gatherJobFacts reads the check boxes, the selection
 * flags and the school suggestion once into JobFacts. applyJobRules then walks kJobRules for pass
 * 1 and, only if the verdict box is still empty, for pass 2. Every rule of the pass that applies,
 * in table order, overwrites the job advice box with its label and appends three lines to the
 * verdict box. Several verdicts can therefore stack, and the advice box ends with the last one.
 */
#include "assess/job_rules.h"

#include <array>
#include <initializer_list>

#include "addresses.h"
#include "main_window/main_window_controls.h"

namespace vardel {

namespace {

// Its values index kJobs, so the two must keep the same order.
enum class Job { WeaponMaster, PetMaster, SurvivalMaster, NinjaMaster };

struct JobText {
  const char* label;        // what the job advice box shows
  const char* description;  // the job's line in the verdict text
};

// By Job.
constexpr JobText kJobs[] = {
    {"武器", "武器大师适合HP<180贫血 高度力速 追求高度暴力 速战速决\r\n"},
    {"宠物", "宠物大师适合无大难凌波或神技少的悲剧号<前提是你有三个较好的宠物>\r\n"},
    {"生存", "生存大师适合大部分号，如果你不具备其他职业技能武器，就选他绝对没错\r\n"},
    {"忍者", "忍者大师适合追求高躲避 致命伤害的力速号\r\n"},
};

// The forum address goes between the two parts; a recommendation without afterAddress
// names no forum.
struct Recommendation {
  const char* beforeAddress;
  // Left null only by kPetMasterAdvice, whose text then ends without the forum address.
  const char* afterAddress = nullptr;
};

constexpr Recommendation kWeaponMasterAdvice{"职业推荐：力速为主推，水桶其次，如果你是力敏建议请到论坛", "鉴定版块"};
constexpr Recommendation kPetMasterAdvice{"职业推荐：力速主选  水桶力敏次之"};
// The full survival verdict ends in 鉴定版块定 and the partial one in 鉴定版块, as players have
// always seen them.
constexpr Recommendation kFullSurvivalAdvice{"职业推荐：力敏主选 水桶次之，如果你是力速号建议请到论坛", "鉴定版块定"};
constexpr Recommendation kPartSurvivalAdvice{"职业推荐：力敏主选 水桶次之，如果你是力速号建议请到论坛", "鉴定版块"};
constexpr Recommendation kNinjaMasterAdvice{"职业推荐：力速主选 水桶次之，如果你是力敏建议请到论坛", "鉴定版块"};
constexpr Recommendation kBarelyNinjaAdvice{"建议请到论坛", "鉴定版块"};
constexpr Recommendation kSecondLookAdvice{"建议请人工再鉴定或到论坛", "鉴定版块"};

using Condition = bool (*)(const JobFacts&);

struct JobRule {
  // Either 1 or 2: the pass of applyJobRules in which the rule is tried.
  int pass;
  Job job;
  const char* blockedSchool;  // the rule never applies to this school; nullptr: any school
  Condition holds;
  const char* firstLine;
  Recommendation recommendation;
};

// Both pass-1 ninja rules share this gate of at least four blades and exactly two specials. They
// split n4 into exactly 4 versus 2 or 3, so at most one of them fires. The survival rules split s4
// by exact value the same way.
constexpr bool ninjaGate(const JobFacts& f) { return f.weapons.bladeCount >= 4 && f.weapons.specialCount == 2; }

// clang-format off
constexpr JobRule kJobRules[] = {
    {1, Job::WeaponMaster, "力敏", +[](const JobFacts& f) { return f.polearmBoxes && f.strikeBoxes; },
     "你满足武器大师的所有武器及技能要求\r\n", kWeaponMasterAdvice},
    {1, Job::PetMaster, nullptr, +[](const JobFacts& f) { return f.petBoxes; },
     "你满足宠物大师的所有武器及技能要求\r\n", kPetMasterAdvice},
    {1, Job::SurvivalMaster, "力速", +[](const JobFacts& f) { return f.s4 == 4 && f.avenger; },
     "你完全满足生存大师的所有武器及技能要求\r\n", kFullSurvivalAdvice},
    {1, Job::SurvivalMaster, "力速", +[](const JobFacts& f) { return f.s4 == 3 && f.avenger; },
     "你满足部分生存大师的武器及技能要求\r\n", kPartSurvivalAdvice},
    {1, Job::NinjaMaster, "力敏", +[](const JobFacts& f) { return ninjaGate(f) && f.n4 == 4; },
     "你完全满足忍者大师的武器及技能要求\r\n", kNinjaMasterAdvice},
    {1, Job::NinjaMaster, "力敏",
     +[](const JobFacts& f) { return ninjaGate(f) && (f.n4 == 2 || f.n4 == 3); },
     "你基本满足忍者大师的武器及技能要求\r\n", kNinjaMasterAdvice},

    {2, Job::NinjaMaster, "力敏",
     +[](const JobFacts& f) {
       const WeaponCounts& w = f.weapons;
       // Pass 2 accepts one special with four or more blades, or two specials with two or more
       // blades, as long as n4 is at least 2. For example, 3 blades, 2 specials and n4 = 2
       // qualify.
       return ((w.bladeCount >= 4 && w.specialCount == 1) || (w.bladeCount >= 2 && w.specialCount == 2)) &&
              f.n4 >= 2;
     },
     "你勉强满足忍者大师的武器及技能要求\r\n", kBarelyNinjaAdvice},
    {2, Job::SurvivalMaster, "力速", +[](const JobFacts& f) { return f.s4 == 2 && f.avenger; },
     "你勉强满足生存大师的武器及技能要求\r\n", kSecondLookAdvice},
    {2, Job::SurvivalMaster, "力速", +[](const JobFacts& f) { return f.s4 == 1 && f.avenger; },
     "你较为勉强的满足生存大师武器及技能要求\r\n", kSecondLookAdvice},
    {2, Job::PetMaster, nullptr, +[](const JobFacts& f) { return f.p3 == 2; },
     "你勉强满足宠物大师的所有武器及技能要求\r\n", kSecondLookAdvice},
    {2, Job::WeaponMaster, "力敏", +[](const JobFacts& f) { return f.w4 >= 2 && f.strikeBoxes; },
     "你勉强满足武器大师的所有武器及技能要求\r\n", kSecondLookAdvice},
};
// clang-format on

bool allTicked(const FormAccess& form, std::initializer_list<const char*> boxes) {
  // Stops at the first unticked box; each box is read from the form at call time.
  for (const char* box : boxes)
    if (!form.isTicked(kMainWindow, box)) return false;
  return true;
}

template <std::size_t N>
int flagSum(const HeroProfile& profile, const std::array<const char*, N>& captions) {
  // The flag sum is a double, and static_cast drops any fraction.
  return static_cast<int>(profile.flagSum(captions));
}

bool ruleApplies(const JobRule& rule, const JobFacts& facts) {
  // Any school text other than the blocked name passes, the empty text included.
  if (rule.blockedSchool != nullptr && facts.school == rule.blockedSchool) return false;
  return rule.holds(facts);
}

Text recommendationText(const Recommendation& recommendation) {
  Text text = recommendation.beforeAddress;
  if (recommendation.afterAddress != nullptr) {
    text += kForumAddress;
    text += recommendation.afterAddress;
  }
  return text;
}

// Walks the whole table and skips rules of the other pass, so a rule earlier in kJobRules writes
// first. Example: a 水桶 hero with all pet boxes ticked, s4 = 4 and 有仇必报 gets the pet verdict and
// then the full survival verdict, and the advice box shows 生存.
void applyPass(FormAccess& form, const JobFacts& facts, int pass, const Text& reportSeparator) {
  for (const JobRule& rule : kJobRules) {
    if (rule.pass != pass || !ruleApplies(rule, facts)) continue;
    const JobText& job = kJobs[static_cast<int>(rule.job)];
    form.setText(kMainWindow, kJobAdviceBox, job.label);
    form.appendText(kMainWindow, kVerdictReportBox, rule.firstLine);
    form.appendText(kMainWindow, kVerdictReportBox, job.description);
    // reportSeparator closes every verdict, including the last.
    form.appendText(kMainWindow, kVerdictReportBox, recommendationText(rule.recommendation) + reportSeparator);
  }
}

}  // namespace

JobFacts gatherJobFacts(const FormAccess& form, const HeroProfile& profile, const WeaponCounts& weapons) {
  JobFacts facts;
  facts.school = form.getText(kMainWindow, kSchoolAdviceBox);
  facts.weapons = weapons;
  facts.polearmBoxes = allTicked(form, {"赤炎鞭1", "金箍棒1", "青龙刀1", "撼天枪1"});
  facts.strikeBoxes = allTicked(form, {"先发制人1", "连续攻击1", "致命一击1"});
  facts.petBoxes = allTicked(form, {"天罗地网1", "蛊惑宠物1", "恐惧咆哮1"});
  facts.s4 = flagSum(profile, std::array{"盔甲护体", "舒经活络", "盾牌防御", "急救药水"});
  facts.n4 = flagSum(profile, std::array{"格斗天赋", "刀剑天赋", "凌波微步", "连续攻击"});
  facts.p3 = flagSum(profile, std::array{"天罗地网", "蛊惑宠物", "恐惧咆哮"});
  facts.w4 = flagSum(profile, std::array{"赤炎鞭", "金箍棒", "青龙刀", "撼天枪"});
  // Only a flag of exactly 1 counts as having 有仇必报.
  facts.avenger = profile.flag("有仇必报") == 1;
  return facts;
}

void applyJobRules(FormAccess& form, const JobFacts& facts, const Text& reportSeparator) {
  applyPass(form, facts, 1, reportSeparator);
  // The weaker second-pass verdicts are only offered to a hero the first pass said nothing about.
  if (form.getText(kMainWindow, kVerdictReportBox).empty()) applyPass(form, facts, 2, reportSeparator);
  form.setSelectionStart(kMainWindow, kVerdictReportBox, 0);
}

}  // namespace vardel
