/*
 * Turns one hero into a hero code the way a player gets it: a fresh planner over the file, the
 * name typed, the load button clicked, then the values the window shows encoded.
 */
#include "roster/roster_code.h"

#include "hero/hero_code.h"
#include "main_window/main_window_controls.h"
#include "planner/planner.h"
#include "roster/quiet_platform.h"

namespace vardel {

std::optional<std::string> rosterHeroCode(const ProfileFile& file, const std::string& directory,
                                          const Text& typedName) {
  QuietPlatform platform(directory);
  PlannerSettings settings;
  settings.heroFile = &file;
  Planner planner(platform, settings);
  planner.start();
  planner.form().typeText(kMainWindow, kHeroNameBox, typedName);
  planner.program().click(kMainWindow, kLoadHeroButton);
  return encodeHeroCode(heroCodeValues(planner.form(), planner.state().hero));
}

}  // namespace vardel
