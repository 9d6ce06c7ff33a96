#pragma once
// Every hero of a hero configuration file, each assessed as a player would assess it, side by
// side. Nothing is written: the roster only reads the file.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ini/profile_file.h"
#include "roster/hero_run.h"

namespace vardel {

struct RosterRow {
  // The hero's name as the section header spells it; for a section that is no hero, the
  // whole section name.
  Text name;
  // A hero a load reaches; only these are assessed.
  bool hero = false;
  bool assessed = false;
  // The texts of the assessment, empty until there is one. Heroes whose loads fill the window
  // alike share them: their name is left empty, and of their messages only the first is kept.
  std::shared_ptr<const HeroTexts> assessment;
  const HeroTexts& texts() const;
  // Why a section is no hero, or why a hero has no assessment.
  Text reason;
  // The reason, or for an assessed hero the first message box a check showed.
  Text note() const { return assessment ? assessment->firstMessage() : reason; }
  // Nonzero only in the last row of a file with more sections that are no hero than are
  // listed one by one: how many more there are (the reason says so, the name is empty).
  std::size_t unlistedSections = 0;
};

// Sections that are no hero listed one by one, each with its note; the rest are counted in
// one row. A file of a million empty headers costs a count, not a million rows.
inline constexpr std::size_t kListedOtherSections = 100;

// The file "vardel.sch" in the planner's folder.
std::string rosterFilePath(const std::string& directory);

// The hero configuration file of the folder; a missing file reads as an empty one. nullopt
// when it exists but cannot be read, with the reason (the system's words) in reason.
std::optional<ProfileFile> readRosterFile(const std::string& directory, std::string& reason);

// One row per section in file order, not assessed yet. A section is a hero when its name is
// "英雄名称:" and a name a save accepts, and no earlier section has the same name but for the
// case of Latin letters (a load reaches only the first of those); every other section gets a
// note, up to kListedOtherSections of them, and any further ones are counted in a last row.
std::vector<RosterRow> listRoster(const ProfileFile& file);

// One hero row assessed on its own.
void assessRosterRow(RosterRow& row, const ProfileFile& file, const std::string& directory);

// listRoster, then every hero assessed. progress(done, total) is called each time the first
// done rows are all assessed.
std::vector<RosterRow> readRoster(const ProfileFile& file, const std::string& directory,
                                  const std::function<void(std::size_t, std::size_t)>& progress = {});

}  // namespace vardel
