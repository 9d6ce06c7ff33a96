// Which handler runs for which event of which control. A control without a row has no event.
#include "app/main_window_handlers.h"
#include "planner/planner.h"

namespace vardel {

std::vector<EventBinding> Planner::eventTable() {
  Form& form = form_;
  Platform& platform = program_.platform();
  ProgramState& state = state_;
  auto main = [](const char* control, EventKind event, std::function<void()> handler) {
    return EventBinding{kMainWindow, control, event, std::move(handler)};
  };

  std::vector<EventBinding> table = {
      EventBinding{kMainWindow, "", EventKind::Created,
                   [&, this] { onMainWindowCreated(form, platform, settings_.updateServer, state.update); }},
      main("按钮5", EventKind::Click, [&] { toggleAlwaysOnTop(form); }),
      main("状态条1", EventKind::MouseDown, [&] { openForumPage(platform); }),
      main("按钮11", EventKind::Click, [this] { program_.endProgram(0); }),
      main("按钮10", EventKind::Click, [&] { form.openModal(kFeedbackWindow); }),
  };

  // Every selection box with a click reaction runs it.
  const auto& entries = SelectionCatalog::entries();
  for (int i = 0; i < kCatalogSize; ++i) {
    if (entries[i].reaction != Reaction::Click) continue;
    table.push_back(EventBinding{kMainWindow, entries[i].checkBox(), EventKind::Click,
                                 [&, i] { applySelection(form, state.hero, i); }});
  }
  return table;
}

}  // namespace vardel
