// The undo history of a long session: every step ticks or unticks one box and runs all four
// assessments again, the heaviest step a player takes (every report box rewritten). Reports
// what 200 such steps hold and what marking one action costs.
#include <benchmark/benchmark.h>

#include "hero/catalog.h"
#include "main_window/main_window_controls.h"
#include "planner/planner.h"
#include "roster/quiet_platform.h"

namespace {

constexpr const char* kAssessments[] = {vardel::kGrowthAssessButton, vardel::kSchoolAssessButton,
                                        vardel::kWeaponAssessButton, vardel::kTriggerEstimateButton};

void startHero(vardel::Planner& planner) {
  using namespace vardel;
  for (auto [box, text] :
       {std::pair{kLevelBox, "41"}, {kStrengthBox, "31"}, {kAgilityBox, "31"}, {kSpeedBox, "31"}, {kLifeBox, "300"}}) {
    ActionStep step(&planner.history());
    planner.form().typeText(kMainWindow, box, text);
  }
}

// One step: a box flipped, then every assessment, as one action.
void heavyStep(vardel::Planner& planner, int round) {
  using namespace vardel;
  const auto& entries = SelectionCatalog::entries();
  ActionStep step(&planner.history());
  planner.program().click(kMainWindow, entries[round % kCatalogSize].checkBox());
  for (const char* button : kAssessments) planner.program().click(kMainWindow, button);
}

void BM_TwoHundredHeavySteps(benchmark::State& state) {
  std::size_t bytes = 0, steps = 0;
  for (auto _ : state) {
    vardel::QuietPlatform platform("/nonexistent");
    vardel::Planner planner(platform);
    planner.start();
    startHero(planner);
    for (int round = 0; planner.history().steps() < 205 && round < 2000; ++round) heavyStep(planner, round);
    bytes = planner.history().bytes();
    steps = planner.history().steps();
  }
  state.counters["steps"] = static_cast<double>(steps);
  state.counters["history_bytes"] = static_cast<double>(bytes);
  state.counters["bytes_per_step"] = static_cast<double>(bytes) / static_cast<double>(steps);
}
BENCHMARK(BM_TwoHundredHeavySteps)->Unit(benchmark::kMillisecond);

// Marking one keystroke (the snapshot before, the comparison after) in a window full of reports.
void BM_OneKeystroke(benchmark::State& state) {
  vardel::QuietPlatform platform("/nonexistent");
  vardel::Planner planner(platform);
  planner.start();
  startHero(planner);
  heavyStep(planner, 0);
  int digit = 0;
  for (auto _ : state) {
    vardel::ActionStep step(&planner.history(), vardel::kLevelBox);
    planner.form().typeText(vardel::kMainWindow, vardel::kLevelBox, std::to_string(10 + digit++ % 50));
  }
}
BENCHMARK(BM_OneKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
