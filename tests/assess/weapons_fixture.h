#pragma once
// The shared assessment fixture with what the weapon, estimate and recalculation tests add:
// ways to make a box and its flag disagree.
#include <string>
#include <vector>

#include "assess_fixture.h"

namespace vardel::testing {

// What the school assessment leaves between the report pieces.
inline const Text kSeparator = "\r\n-----------------------------------\r\n";

class WeaponsFixture : public AssessFixture {
 protected:
  LoggingForm logged{form};

  bool enabled(const Text& control) const { return form.control(kMainWindow, control).enabled; }

  // Box ticked and reaction run: a click, and for 蛊惑宠物 also the sync pass that follows.
  void own(const Text& caption) { tick(caption); }
  // A box whose reaction has not run since it was ticked (蛊惑宠物 before the next sync pass).
  void tickBoxOnly(const Text& caption) { form.setTicked(kMainWindow, caption + "1", true); }
  // A flag that outlives its box's untick until the next sync pass.
  void setFlagOnly(const Text& caption) { hero.profile.setFlag(caption, 1); }
};

}  // namespace vardel::testing
