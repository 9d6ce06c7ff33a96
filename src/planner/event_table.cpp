// Which handler runs for which event of which control. A control without a row has no event.
#include "assess/growth.h"
#include "assess/guide_texts.h"
#include "assess/recalculate.h"
#include "assess/school.h"
#include "assess/trigger_estimate.h"
#include "assess/weapons.h"
#include "feedback/feedback_handlers.h"
#include "feedback/feedback_window_controls.h"
#include "guild/guild_page.h"
#include "hero/hero_config.h"
#include "hero/reactions.h"
#include "main_window/main_window_controls.h"
#include "main_window/main_window_handlers.h"
#include "planner/planner.h"

namespace vardel {

std::vector<EventBinding> Planner::eventTable() {
  Form& form = form_;
  Platform& platform = program_.platform();
  HeroState& hero = state_.hero;
  AssessmentRecords& records = state_.records;
  auto main = [](const char* control, EventKind event, std::function<void()> handler) {
    return EventBinding{kMainWindow, control, event, std::move(handler)};
  };
  auto feedback = [](const char* control, EventKind event, std::function<void()> handler) {
    return EventBinding{kFeedbackWindow, control, event, std::move(handler)};
  };
  constexpr auto Click = EventKind::Click;
  constexpr auto MouseDown = EventKind::MouseDown;
  auto load = [&, this] {
    if (settings_.heroFile)
      loadHero(form, platform, hero, *settings_.heroFile);
    else
      loadHero(form, platform, hero);
  };

  std::vector<EventBinding> table = {
      main("", EventKind::Created,
           [&, this] { onMainWindowCreated(form, platform, settings_.updateServer, state_.update); }),
      main(kAlwaysOnTopButton, Click, [&] { toggleAlwaysOnTop(form); }),
      main(kStatusBar, MouseDown, [&] { openForumPage(platform); }),
      main(kExitButton, Click, [this] { program_.endProgram(0); }),
      main(kFeedbackButton, Click, [&] { form.openModal(kFeedbackWindow); }),

      main(kGrowthAssessButton, Click, [&] { runGrowthAssessment(form, platform, hero, records); }),
      main(kRecalculateButton, Click, [&] { recalculate(form, hero, records); }),
      main(kSchoolAssessButton, Click, [&] { runSchoolAssessment(form, hero, records); }),
      main(kSchoolIntroButton, Click, [&] { showSchoolIntro(form, hero, records); }),
      main(kRatingGuideButton, Click, [&] { showRatingGuide(form, hero, records); }),
      main(kWeaponAssessButton, Click, [&] { runWeaponAssessment(form, platform, hero, records); }),
      main(kTriggerEstimateButton, Click, [&] { runTriggerEstimate(form, platform, hero, records); }),

      main(kSaveHeroButton, Click, [&] { saveHero(form, platform, hero); }),
      main(kWeaponPageSaveButton, Click, [&] { saveHero(form, platform, hero); }),
      main(kLoadHeroButton, Click, load),
      main(kWeaponPageLoadButton, Click, load),

      main(kAddMemberButton, Click, [&, this] { addMemberEntry(form, memberStore_); }),
      main(kShowSchemeButton, Click, [&] { showScoringScheme(form); }),
      main(kConfirmSchemeButton, Click, [&] { confirmScoringScheme(form, platform); }),
      main(kSaveTodaysPlanButton, Click, [&] { saveTodaysPlan(form, platform); }),

      feedback("", EventKind::Created, [&] { feedbackWindowCreated(form, platform); }),
      feedback(kFeedbackNameBox, MouseDown, [&] { clearFeedbackNameBox(form, platform); }),
      feedback(kFeedbackMailBox, MouseDown, [&] { clearFeedbackMailBox(form, platform); }),
      feedback(kFeedbackSubmitButton, Click,
               [&, this] {
                 submitFeedback(form, platform, MailServer{settings_.smtpHost, settings_.smtpPort}, state_.feedback);
               }),
      feedback(kFeedbackReturnButton, Click, [&] { closeFeedbackWindow(form, platform); }),
  };

  // Every selection box with a click reaction runs it; 蛊惑宠物 reacts only in the sync pass.
  const auto& entries = SelectionCatalog::entries();
  for (int i = 0; i < kCatalogSize; ++i) {
    if (entries[i].reaction != Reaction::Click) continue;
    table.push_back(main("", Click, [&, i] { applySelection(form, hero, i); }));
    table.back().control = entries[i].checkBox();
  }
  return table;
}

}  // namespace vardel
