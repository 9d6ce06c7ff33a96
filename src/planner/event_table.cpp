// Which handler runs for which event of which control. A control without a row has no event.
#include "main_window/main_window_handlers.h"
#include "assess/growth.h"
#include "assess/guide_texts.h"
#include "assess/recalculate.h"
#include "assess/school.h"
#include "assess/trigger_estimate.h"
#include "assess/weapons.h"
#include "feedback/feedback_handlers.h"
#include "guild/guild_page.h"
#include "hero/hero_config.h"
#include "hero/reactions.h"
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

  std::vector<EventBinding> table = {
      main("", EventKind::Created,
           [&, this] { onMainWindowCreated(form, platform, settings_.updateServer, state_.update); }),
      main("按钮5", Click, [&] { toggleAlwaysOnTop(form); }),
      main("状态条1", MouseDown, [&] { openForumPage(platform); }),
      main("按钮11", Click, [this] { program_.endProgram(0); }),
      main("按钮10", Click, [&] { form.openModal(kFeedbackWindow); }),

      main("按钮1", Click, [&] { runGrowthAssessment(form, platform, hero, records); }),
      main("按钮2", Click, [&] { recalculate(form, hero, records); }),
      main("按钮13", Click, [&] { runSchoolAssessment(form, hero, records); }),
      main("按钮14", Click, [&] { showSchoolIntro(form, hero, records); }),
      main("按钮15", Click, [&] { showRatingGuide(form, hero, records); }),
      main("按钮16", Click, [&] { runWeaponAssessment(form, platform, hero, records); }),
      main("按钮17", Click, [&] { runTriggerEstimate(form, platform, hero, records); }),

      // The buttons of page 3 repeat the save and load of page 1.
      main("按钮4", Click, [&] { saveHero(form, platform, hero); }),
      main("按钮19", Click, [&] { saveHero(form, platform, hero); }),
      main("按钮3", Click, [&] { loadHero(form, platform, hero); }),
      main("按钮18", Click, [&] { loadHero(form, platform, hero); }),

      main("按钮21", Click, [&, this] { addMemberEntry(form, memberStore_); }),
      main("按钮22", Click, [&] { showScoringScheme(form); }),
      main("按钮25", Click, [&] { confirmScoringScheme(form, platform); }),
      main("按钮31", Click, [&] { saveTodaysPlan(form, platform); }),

      feedback("", EventKind::Created, [&] { feedbackWindowCreated(form, platform); }),
      feedback("编辑框1", MouseDown, [&] { clearFeedbackNameBox(form, platform); }),
      feedback("编辑框2", MouseDown, [&] { clearFeedbackMailBox(form, platform); }),
      feedback("按钮5", Click,
               [&, this] { submitFeedback(form, platform, MailServer{settings_.smtpHost, settings_.smtpPort}); }),
      feedback("按钮6", Click, [&] { closeFeedbackWindow(form, platform); }),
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
