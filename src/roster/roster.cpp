#include "roster/roster.h"

#include <unordered_map>

#include "ini/profile_syntax.h"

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
  std::vector<RosterRow> rows;
  // Folded hero names to their first spelling, hashed with the file's keyed hash: names made
  // to collide in an unkeyed one would make this quadratic.
  struct NameHash {
    std::size_t operator()(const std::string& folded) const { return profile::nameHash(folded); }
  };
  std::unordered_map<std::string, std::string_view, NameHash> firstOfName;
  std::size_t unlisted = 0;
  const std::string_view prefix = kHeroSectionPrefix;
  file.forEachSectionName([&](std::string_view name) {
    RosterRow row;
    if (name.substr(0, prefix.size()) != prefix) {
      row.name = Text(name);
      row.note = kNotAHeroNote;
    } else {
      row.name = Text(name.substr(prefix.size()));
      auto [first, isFirst] = firstOfName.emplace(profile::foldCase(name), name);
      if (row.name.empty())
        row.note = kEmptyNameNote;
      else if (isRefusedName(name))
        row.note = kUnsavableNameNote;
      else if (!isFirst)
        row.note = shadowedNote(row.name, first->second.substr(prefix.size()));
      else
        row.hero = true;
    }
    if (!row.hero && ++unlisted > kListedOtherSections) return;
    rows.push_back(std::move(row));
  });
  if (unlisted > kListedOtherSections) {
    RosterRow count;
    count.unlistedSections = unlisted - kListedOtherSections;
    count.note = "另有" + std::to_string(count.unlistedSections) + "个段不是英雄配置,未逐一列出";
    rows.push_back(std::move(count));
  }
  return rows;
}

void assessRosterRow(RosterRow& row, const ProfileFile& file, const std::string& directory) {
  if (!row.hero) return;
  std::optional<HeroTexts> texts = runHeroAssessment(file, directory, row.name);
  if (!texts) return;
  row.texts = std::move(*texts);
  row.note = row.texts.firstMessage();
  row.assessed = true;
}

std::vector<RosterRow> readRoster(const ProfileFile& file, const std::string& directory,
                                  const std::function<void(std::size_t, std::size_t)>& progress) {
  std::vector<RosterRow> rows = listRoster(file);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    assessRosterRow(rows[i], file, directory);
    if (progress) progress(i + 1, rows.size());
  }
  return rows;
}

}  // namespace vardel
