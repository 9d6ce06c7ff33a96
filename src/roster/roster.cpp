#include "roster/roster.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "form/form.h"
#include "hero/hero_config.h"
#include "ini/profile_syntax.h"
#include "main_window/main_window_controls.h"
#include "main_window/main_window_table.h"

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

// Loads and outcomes remembered at most; then they are forgotten all at once.
constexpr std::size_t kRemembered = 4096;

// The file's keyed hash, but telling capitals apart: nameHash ignores the case of letters, and
// a file of values that differ only in it would pile them all into one bucket. Where the
// capitals are goes through it a second time, as bytes 0 and 1, which no folding touches.
std::size_t keyedHash(std::string_view bytes) {
  std::string capitals(bytes.size(), '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) capitals[i] = bytes[i] >= 'A' && bytes[i] <= 'Z' ? '\1' : '\0';
  return static_cast<std::size_t>(profile::nameHash(bytes) ^ (profile::nameHash(capitals) * 0x9E3779B97F4A7C15u));
}

// The text with its length before it, so that no two lists of texts join to the same bytes.
void appendSized(std::string& bytes, std::string_view text) {
  const auto length = static_cast<std::uint32_t>(text.size());
  bytes.append(reinterpret_cast<const char*>(&length), sizeof length).append(text);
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

std::size_t RosterAssessor::KeyHash::operator()(const std::string& key) const { return keyedHash(key); }

std::size_t RosterAssessor::TextsHash::operator()(const Shared& texts) const {
  std::string bytes;
  auto add = [&](const Text& text) { appendSized(bytes, text); };
  for (const Text* text : {&texts->name, &texts->level, &texts->growth, &texts->overallStrength, &texts->school,
                           &texts->overallScore, &texts->job, &texts->pointReset, &texts->rank})
    add(*text);
  for (const Text& text : texts->schoolScores) add(text);
  for (const Text& text : texts->triggers) add(text);
  for (const Text& text : texts->messages) add(text);
  for (bool ticked : texts->ticked) bytes += ticked ? '1' : '0';
  return keyedHash(bytes);
}

RosterAssessor::RosterAssessor(const ProfileFile& file, std::string directory)
    : file_(file), directory_(std::move(directory)) {}

void RosterAssessor::assess(RosterRow& row) {
  if (!row.hero) return;
  // The load looks the name up as the name box holds it once typed.
  static const ControlSpec& nameBox =
      *std::find_if(MainWindowSpec().controls.begin(), MainWindowSpec().controls.end(),
                    [](const ControlSpec& control) { return std::string_view(control.name) == kHeroNameBox; });
  const Text typed = Form::filterTyped(nameBox, row.name);
  const std::optional<SavedHero> saved = typed.empty() ? std::nullopt : readSavedHero(file_, typed);
  // What the window holds after the load but for the name box; the empty key when the load
  // finds nothing and leaves the window as it was.
  std::string key;
  if (saved) {
    for (const Text& value : saved->attributes) appendSized(key, value);
    for (bool ticked : saved->ticked) key += ticked ? '1' : '0';
  }
  if (assessed_.size() >= kRemembered) assessed_.clear();
  auto [found, isNew] = assessed_.try_emplace(std::move(key));
  if (isNew) {
    std::optional<HeroTexts> texts = runHeroAssessment(file_, directory_, row.name);
    if (texts) {
      texts->name.clear();
      if (texts->messages.size() > 1) texts->messages.resize(1);
      if (outcomes_.size() >= kRemembered) outcomes_.clear();
      found->second = *outcomes_.insert(std::make_shared<const HeroTexts>(std::move(*texts))).first;
    }
  }
  if (!found->second) return;
  row.assessment = found->second;
  row.assessed = true;
}

void assessRosterRow(RosterRow& row, const ProfileFile& file, const std::string& directory) {
  RosterAssessor(file, directory).assess(row);
}

std::vector<RosterRow> readRoster(const ProfileFile& file, const std::string& directory,
                                  const std::function<void(std::size_t, std::size_t)>& progress) {
  std::vector<RosterRow> rows = listRoster(file);
  RosterAssessor assessor(file, directory);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    assessor.assess(rows[i]);
    if (progress) progress(i + 1, rows.size());
  }
  return rows;
}

}  // namespace vardel
