#pragma once
// A hero of the file as a hero code: loaded in a fresh planner as a player loads it, then the
// code of what the window shows, as 复制英雄代码 would give it.
#include <optional>
#include <string>

#include "ini/profile_file.h"
#include "text/text.h"

namespace vardel {

// nullopt when the hero's values are too long for a code.
std::optional<std::string> rosterHeroCode(const ProfileFile& file, const std::string& directory, const Text& typedName);

}  // namespace vardel
