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

// Builds the bindings afresh on each call; the handlers capture this planner's form, platform,
// hero and records, and those that read settings_ or state_ capture this, so they read those
// members when the event runs.
std::vector<EventBinding> Planner::eventTable() {
  Form& form = form_;
  Platform& platform = program_.platform();
  HeroState& hero = state_.hero;
  AssessmentRecords& records = state_.records;
  // Both helpers only fill in the window; an empty control name binds an event of the window
  // itself, as the Created rows do.
  auto main = [](const char* control, EventKind event, std::function<void()> handler) {
    return EventBinding{kMainWindow, control, event, std::move(handler)};
  };
  auto feedback = [](const char* control, EventKind event, std::function<void()> handler) {
    return EventBinding{kFeedbackWindow, control, event, std::move(handler)};
  };
  constexpr auto click = EventKind::Click;
  constexpr auto mouseDown = EventKind::MouseDown;
  // Shared by both load buttons: a hero file read beforehand is used when the settings carry one,
  // otherwise the hero is loaded the default way.
  auto load = [&, this] {
    if (settings_.heroFile)
      loadHero(form, platform, hero, *settings_.heroFile);
    else
      loadHero(form, platform, hero);
  };

  // The main window's save and load buttons and the weapon page's ones run the same handlers.
  std::vector<EventBinding> table = {
      main("", EventKind::Created,
           [&, this] { onMainWindowCreated(form, platform, settings_.updateServer, state_.update); }),
      main(kAlwaysOnTopButton, click, [&] { toggleAlwaysOnTop(form); }),
      main(kStatusBar, mouseDown, [&] { openForumPage(platform); }),
      main(kExitButton, click, [this] { program_.endProgram(0); }),
      main(kFeedbackButton, click, [&] { form.openModal(kFeedbackWindow); }),

      main(kGrowthAssessButton, click, [&] { runGrowthAssessment(form, platform, hero, records); }),
      main(kRecalculateButton, click, [&] { recalculate(form, hero, records); }),
      main(kSchoolAssessButton, click, [&] { runSchoolAssessment(form, hero, records); }),
      main(kSchoolIntroButton, click, [&] { showSchoolIntro(form, hero, records); }),
      main(kRatingGuideButton, click, [&] { showRatingGuide(form, hero, records); }),
      main(kWeaponAssessButton, click, [&] { runWeaponAssessment(form, platform, hero, records); }),
      main(kTriggerEstimateButton, click, [&] { runTriggerEstimate(form, platform, hero, records); }),

      main(kSaveHeroButton, click, [&] { saveHero(form, platform, hero); }),
      main(kWeaponPageSaveButton, click, [&] { saveHero(form, platform, hero); }),
      main(kLoadHeroButton, click, load),
      main(kWeaponPageLoadButton, click, load),

      main(kAddMemberButton, click, [&, this] { addMemberEntry(form, memberStore_); }),
      main(kShowSchemeButton, click, [&] { showScoringScheme(form); }),
      main(kConfirmSchemeButton, click, [&] { confirmScoringScheme(form, platform); }),
      main(kSaveTodaysPlanButton, click, [&] { saveTodaysPlan(form, platform); }),

      feedback("", EventKind::Created, [&] { feedbackWindowCreated(form, platform); }),
      feedback(kFeedbackNameBox, mouseDown, [&] { clearFeedbackNameBox(form, platform); }),
      feedback(kFeedbackMailBox, mouseDown, [&] { clearFeedbackMailBox(form, platform); }),
      feedback(kFeedbackSubmitButton, click,
               [&, this] {
                 // The server is read from the settings at each click, so a host and port given
                 // with --smtp are the ones mailed to.
                 submitFeedback(form, platform, MailServer{settings_.smtpHost, settings_.smtpPort}, state_.feedback);
               }),
      feedback(kFeedbackReturnButton, click, [&] { closeFeedbackWindow(form, platform); }),
  };

  // Every selection box with a click reaction runs it; 蛊惑宠物 reacts only in the sync pass.
  const auto& entries = SelectionCatalog::entries();
  // Only catalog entries whose reaction is Click get a binding here; the rest are left out of this
  // table.
  for (int i = 0; i < kCatalogSize; ++i) {
    if (entries[i].reaction != Reaction::Click) continue;
    // i is captured by value, so each binding applies its own entry; the binding is made with no
    // control and gets its check box's name right after.
    table.push_back(main("", click, [&, i] { applySelection(form, hero, i); }));
    table.back().control = entries[i].checkBox();
  }
  return table;
}

}  // namespace vardel
