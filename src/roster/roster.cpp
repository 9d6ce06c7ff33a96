#include "roster/roster.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "ini/profile_syntax.h"
#include "roster/roster_assessor.h"
#include "roster/roster_workers.h"

namespace vardel {

namespace {

constexpr const char* kHeroSectionPrefix = "英雄名称:";

constexpr const char* kNotAHeroNote = "不是英雄配置";
constexpr const char* kEmptyNameNote = "英雄名称为空,无法读取";
constexpr const char* kUnsavableNameNote = "英雄名称中含有无法保存的字符,无法读取";

Text shadowedNote(std::string_view name, std::string_view firstName) {
  const char* how = name == firstName ? ">重名" : ">只差英文字母大小写";
  return "与前面的<" + Text(firstName) + how + ",读取时读到的是前者";
}

// Names a save refuses could not have been saved by the planner, and typing them would not
// reach the section: a NUL byte ends the typed name.
bool isRefusedName(std::string_view sectionName) {
  return !isWritableSectionName(sectionName) || sectionName.find('\0') != std::string_view::npos;
}

}  // namespace

std::string rosterFilePath(const std::string& directory) { return directory + "/vardel.sch"; }

std::optional<ProfileFile> readRosterFile(const std::string& directory, std::string& reason) {
  const std::string path = rosterFilePath(directory);
  // The loader refuses what is no regular file (a FIFO would block a second open for ever)
  // and says why as "read PATH: REASON".
  std::string failure;
  std::optional<ProfileFile> file = loadProfileFile(path, &failure);
  if (file) return file;
  const std::string prefix = "read " + path + ": ";
  reason = failure.rfind(prefix, 0) == 0 ? failure.substr(prefix.size()) : failure;
  if (reason.empty()) reason = "read error";
  return std::nullopt;
}

std::vector<RosterRow> listRoster(const ProfileFile& file) {
  const std::string_view prefix = kHeroSectionPrefix;
  // Room for every hero and the listed others, reserved at once: growing a vector of a million
  // rows step by step would, at its last step, hold it three times over.
  std::size_t heroSections = 0;
  file.forEachSectionName([&](std::string_view name) { heroSections += name.substr(0, prefix.size()) == prefix; });
  std::vector<RosterRow> rows;
  rows.reserve(heroSections + kListedOtherSections + 1);
  // The first section of each hero name, matched as a load matches names (ignoring the case of
  // Latin letters): open addressing over views into the file, at most two thirds full, with the
  // file's keyed hash, for names made to collide in an unkeyed one would make this quadratic.
  std::vector<std::pair<std::uint64_t, std::string_view>> firstOfName(
      std::bit_ceil(std::max<std::size_t>(16, heroSections + heroSections / 2)));
  const std::size_t mask = firstOfName.size() - 1;
  auto firstSpelling = [&](std::string_view name) {
    const std::uint64_t hash = profile::nameHash(name);
    std::size_t slot = hash & mask;
    for (; firstOfName[slot].second.data() != nullptr; slot = (slot + 1) & mask) {
      if (firstOfName[slot].first == hash && profile::sameName(firstOfName[slot].second, name))
        return firstOfName[slot].second;
    }
    firstOfName[slot] = {hash, name};
    return name;
  };
  std::size_t unlisted = 0;
  file.forEachSectionName([&](std::string_view name) {
    RosterRow row;
    if (name.substr(0, prefix.size()) != prefix) {
      row.name = Text(name);
      row.reason = kNotAHeroNote;
    } else {
      row.name = Text(name.substr(prefix.size()));
      const std::string_view first = firstSpelling(name);
      if (row.name.empty())
        row.reason = kEmptyNameNote;
      else if (isRefusedName(name))
        row.reason = kUnsavableNameNote;
      else if (first.data() != name.data())
        row.reason = shadowedNote(row.name, first.substr(prefix.size()));
      else
        row.hero = true;
    }
    if (!row.hero && ++unlisted > kListedOtherSections) return;
    rows.push_back(std::move(row));
  });
  if (unlisted > kListedOtherSections) {
    RosterRow count;
    count.unlistedSections = unlisted - kListedOtherSections;
    count.reason = "另有" + std::to_string(count.unlistedSections) + "个段不是英雄配置,未逐一列出";
    rows.push_back(std::move(count));
  }
  return rows;
}

const HeroTexts& RosterRow::texts() const {
  static const HeroTexts none;
  return assessment ? *assessment : none;
}

void assessRosterRow(RosterRow& row, const ProfileFile& file, const std::string& directory) {
  RosterAssessor(file, directory).assess(row);
}

std::vector<RosterRow> readRoster(const ProfileFile& file, const std::string& directory,
                                  const std::function<void(std::size_t, std::size_t)>& progress) {
  std::vector<RosterRow> rows = listRoster(file);
  assessRosterRows(rows, file, directory, rosterWorkersFor(rows.size()), [&](std::size_t done) {
    if (progress) progress(done, rows.size());
    return true;
  });
  return rows;
}

}  // namespace vardel
