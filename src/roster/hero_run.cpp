/*
 * Assesses one hero the way a player would. assessOn types the name and loads the hero, or shows a
 * given saved hero directly. It may click one extra selection box, then clicks the assessment
 * buttons in page order and reads the window's boxes into HeroTexts. runHeroAssessment starts a
 * new planner on each call. HeroRunner starts one planner once, keeps its windows and state, and
 * puts them back before each hero.
 */
#include "roster/hero_run.h"

#include "hero/hero_config.h"
#include "main_window/main_window_controls.h"
#include "planner/planner.h"
#include "roster/quiet_platform.h"
#include "roster/window_texts.h"

namespace vardel {

namespace {

// The page 1 and page 2 "开始鉴定", 武器鉴定, 综合鉴定: the order a player goes through the pages.
constexpr const char* kAssessmentButtons[] = {kGrowthAssessButton, kSchoolAssessButton, kWeaponAssessButton,
                                              kTriggerEstimateButton};
// Kept in kSchools order, so schoolScores[i] and scoreOf line up with kSchools[i].
constexpr const char* kSchoolScoreBoxes[] = {kLiMinScoreBox, kLiSuScoreBox, kMinSuScoreBox,
                                             kShuiTongScoreBox};  // kSchools order

}  // namespace

Text HeroTexts::scoreOf(std::string_view school) const {
  // A linear search by display name; an empty suggested school matches no name, so it gives the
  // empty text.
  for (std::size_t i = 0; i < kSchools.size(); ++i)
    if (school == schoolName(kSchools[i])) return schoolScores[i];
  return Text();
}

namespace {

// The player's clicks on a started planner; nullopt when extraClick could not be clicked. With
// saved, the hero the load would read, the load goes on from there instead of reading it again.
std::optional<HeroTexts> assessOn(Planner& planner, QuietPlatform& platform, const Text& typedName,
                                  const Text& extraClick, const SavedHero* saved = nullptr) {
  Form& form = planner.form();
  Program& program = planner.program();

  form.typeText(kMainWindow, kHeroNameBox, typedName);
  if (saved && form.canClick(kMainWindow, kLoadHeroButton))
    showSavedHero(form, platform, planner.state().hero, *saved);
  else
    program.click(kMainWindow, kLoadHeroButton);
  // Messages up to here came from the load. Only those shown later, by the extra click or the
  // assessments, go into texts.messages.
  std::size_t loadMessages = platform.messages().size();
  HeroTexts texts;
  const auto& entries = SelectionCatalog::entries();
  // Read before the extra click, so ticked holds the boxes as loaded; the advice skips boxes
  // already ticked.
  for (int i = 0; i < kCatalogSize; ++i) texts.ticked[i] = form.isTicked(kMainWindow, entries[i].checkBox());
  // A refused extra click ends the run before any assessment button is pressed.
  if (!extraClick.empty() && !program.click(kMainWindow, extraClick)) return std::nullopt;
  for (const char* button : kAssessmentButtons) program.click(kMainWindow, button);

  auto text = [&](const char* box) { return form.getText(kMainWindow, box); };
  texts.name = text(kHeroNameBox);
  texts.level = text(kLevelBox);
  texts.growth = text(kGrowthValueBox);
  texts.overallStrength = text(kOverallStrengthBox);
  for (std::size_t i = 0; i < texts.schoolScores.size(); ++i) texts.schoolScores[i] = text(kSchoolScoreBoxes[i]);
  texts.school = text(kSchoolAdviceBox);
  texts.overallScore = text(kOverallScoreBox);
  texts.job = text(kJobAdviceBox);
  texts.pointReset = text(kPointResetBox);
  // Needs texts.school, read above, to pick the rank title for the suggested school.
  texts.rank = rankTitleIn(text(kSchoolReportBox), texts.school);
  texts.triggers = triggerChancesIn(text(kWeaponReportBox));
  texts.messages.assign(platform.messages().begin() + static_cast<std::ptrdiff_t>(loadMessages),
                        platform.messages().end());
  return texts;
}

PlannerSettings settingsFor(const ProfileFile& file) {
  PlannerSettings settings;
  settings.heroFile = &file;
  return settings;
}

}  // namespace

std::optional<HeroTexts> runHeroAssessment(const ProfileFile& file, const std::string& directory, const Text& typedName,
                                           const Text& extraClick) {
  QuietPlatform platform(directory);
  Planner planner(platform, settingsFor(file));
  planner.start();
  return assessOn(planner, platform, typedName, extraClick);
}

HeroRunner::HeroRunner(const ProfileFile& file, const std::string& directory)
    : platform_(std::make_unique<QuietPlatform>(directory)),
      planner_(std::make_unique<Planner>(*platform_, settingsFor(file))) {
  planner_->start();
  // Taken right after start() so each assess can begin from the same point as a fresh planner.
  startedWindows_ = std::make_unique<const std::vector<WindowState>>(planner_->form().windowStates());
  startedState_ = std::make_unique<const ProgramState>(planner_->state());
}

HeroRunner::~HeroRunner() = default;

HeroTexts HeroRunner::assess(const Text& typedName, const SavedHero* saved) {
  planner_->form().restoreWindowStates(*startedWindows_);
  planner_->state() = *startedState_;
  // Cleared so the load's message count starts from this hero alone.
  platform_->clearMessages();
  // With no extra click, assessOn never returns nullopt, so this dereference always has a value.
  return *assessOn(*planner_, *platform_, typedName, Text(), saved);
}

}  // namespace vardel
