/*
 * Builds the form from both window tables and the program over that form and the platform, then
 * hands the program this planner's event table.
 */
#include "planner/planner.h"

#include "feedback/feedback_window_table.h"
#include "main_window/main_window_handlers.h"
#include "main_window/main_window_table.h"

namespace vardel {

Planner::Planner(Platform& platform, PlannerSettings settings)
    : settings_(std::move(settings)), form_({&mainWindowTable(), &feedbackWindowTable()}), program_(form_, platform) {
  program_.setBindings(eventTable());
}

}  // namespace vardel
