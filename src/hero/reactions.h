#pragma once
// The reactions of the selection check boxes: each keeps its entry's flag in step with the
// box and, by kind, lights or dims a light, shows or hides a weapon, or updates the skill's
// share of the school tallies. The sync pass runs all 49 in one fixed order.
#include <string_view>

#include "form/form_access.h"
#include "hero/hero_state.h"

namespace vardel {

// The picture box of a light or weapon caption, nullptr for any other entry.
const char* pictureBoxFor(std::string_view caption);

// The reaction of the entry at this catalog position; entries without a flag have none.
void applySelection(FormAccess& form, HeroState& hero, int catalogIndex);

// The reactions of all flagged entries, in their fixed order.
void syncSelections(FormAccess& form, HeroState& hero);

}  // namespace vardel
