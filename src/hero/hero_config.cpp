#include "hero/hero_config.h"

#include <iterator>
#include <utility>

#include "form/failure_log.h"
#include "form/message_box.h"
#include "hero/reactions.h"
#include "ini/profile_file.h"
#include "text/values.h"

namespace vardel {

namespace {

constexpr const char* kSectionPrefix = "英雄名称:";

// The attribute keys, in the order a first save writes them; SavedHero holds the others in this order.
struct AttributeKey {
  const char* key;
  Attribute attribute;
};
// clang-format off
constexpr AttributeKey kAttributeKeys[] = {
    {"英雄名称", Attribute::HeroName}, {"自身血量", Attribute::Life},    {"强壮", Attribute::Strength},
    {"敏捷", Attribute::Agility},      {"速度", Attribute::Speed},       {"等级", Attribute::Level},
};
// clang-format on
static_assert(kAttributeKeys[0].attribute == Attribute::HeroName);
static_assert(std::size(kAttributeKeys) == std::tuple_size_v<decltype(SavedHero::attributes)> + 1);

Text nameBox(const FormAccess& form) { return HeroProfile::read(form, Attribute::HeroName); }

bool containsCloseBracket(const Text& text) {
  for (std::size_t i = 0; i < text.size();) {
    unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte == ']') return true;
    i += byte >= 0x81 && byte <= 0xFE && i + 1 < text.size() ? 2 : 1;
  }
  return false;
}

// A name under which the saved section could never be found again is refused before
// anything is written: otherwise every later save would append another lost copy.
bool refuseUnsavableName(Platform& platform, const Text& name) {
  if (isWritableSectionName(kSectionPrefix + name)) return false;
  if (containsCloseBracket(name))
    ShowMessage(platform, "英雄名称中含有字符],无法保存,请修改英雄名称后再保存!", kErrorIcon, "保存失败");
  else
    ShowMessage(platform, "英雄名称中含有无法保存的字符,请修改英雄名称后再保存!", kErrorIcon, "保存失败");
  return true;
}

// The reason the player can act on: wait, keep the file from being destroyed, or fix the folder.
Text saveFailureText(const Text& name, SaveFailure cause) {
  switch (cause) {
    case SaveFailure::Busy: return "以<" + name + ">为英雄名称的配置未能保存,另一个程序正在保存英雄配置,请稍后再保存!";
    case SaveFailure::NotGbkText:
      return "以<" + name + ">为英雄名称的配置未能保存,vardel.sch中有无法转换为GBK的字符,保存会损坏这些字符!";
    case SaveFailure::Other: break;
  }
  return "以<" + name + ">为英雄名称的配置未能保存,请检查程序所在的文件夹是否可以写入!";
}

}  // namespace

std::string heroConfigPath(Platform& platform) { return platform.programDirectory() + "/vardel.sch"; }

void saveHero(FormAccess& form, Platform& platform, const HeroState& hero) {
  Text name = nameBox(form);
  if (name.empty()) {
    ShowMessage(platform, "请在英雄名称处填写你要保存的英雄名称才能保存英雄配置!!", kSystemModal, "请填写英雄名称");
    return;
  }
  if (refuseUnsavableName(platform, name)) return;

  // All 55 keys go into the file in memory, then the file is replaced once: a crash or a full
  // disk half way can no longer leave a cut file behind.
  platform.prepareProgramDirectory();
  const FileResult saved = updateProfileFile(heroConfigPath(platform), [&](ProfileFile& file) {
    const Text section = kSectionPrefix + name;
    for (const AttributeKey& key : kAttributeKeys) file.write(section, key.key, HeroProfile::read(form, key.attribute));
    const auto& entries = SelectionCatalog::entries();
    for (int i = 0; i < kFlagCount; ++i) file.write(section, entries[i].key(), IntegerToText(hero.profile.flags[i]));
  });
  if (!saved) {
    logFailure("hero not saved: " + saved.failure);
    ShowMessage(platform, saveFailureText(name, saved.cause), kErrorIcon, "保存失败");
    return;
  }
  ShowMessage(platform, "以<" + name + ">为英雄名称的配置已保存好,请记住" + name + "配置文件!", kSystemModal,
              "保存成功");
}

void loadHero(FormAccess& form, Platform& platform, HeroState& hero) {
  // An empty name is told without touching the file. A file that cannot be read holds no hero,
  // like a missing one.
  if (nameBox(form).empty()) return loadHero(form, platform, hero, ProfileFile());
  std::string failure;
  std::optional<ProfileFile> file = loadProfileFile(heroConfigPath(platform), &failure);
  if (!file) logFailure("hero not loaded: " + failure);
  loadHero(form, platform, hero, std::move(file).value_or(ProfileFile()));
}

std::optional<SavedHero> readSavedHero(const ProfileFile& file, const Text& typedName) {
  if (!file.hasSection(kSectionPrefix + typedName)) return std::nullopt;
  SavedHero saved;
  saved.name = file.read(kSectionPrefix + typedName, "英雄名称").value_or(Text());
  // From here on the section is the one of the name just read back; when there is none, every
  // key reads empty (looked up once, not once per key).
  const Text section = kSectionPrefix + saved.name;
  const bool found = file.hasSection(section);
  auto read = [&](std::string_view key) { return found ? file.read(section, key).value_or(Text()) : Text(); };
  for (std::size_t i = 1; i < std::size(kAttributeKeys); ++i) saved.attributes[i - 1] = read(kAttributeKeys[i].key);
  const auto& entries = SelectionCatalog::entries();
  for (int i = 0; i < kFlagCount; ++i)
    saved.ticked[i] = NumEq(TextToNumber(found ? read(entries[i].key()) : Text()), 1);
  return saved;
}

void loadHero(FormAccess& form, Platform& platform, HeroState& hero, const ProfileFile& file) {
  Text typed = nameBox(form);
  if (typed.empty()) {
    ShowMessage(platform, "请在英雄名称处填写你要读取的英雄名称后才能成功读取英雄配置!!", kSystemModal,
                "请填写英雄名称");
    return;
  }
  // A typo must not wipe the hero in the window, which may not be saved yet: nothing changes.
  std::optional<SavedHero> saved = readSavedHero(file, typed);
  if (!saved) {
    ShowMessage(platform, "没有找到以<" + typed + ">为英雄名称的配置,请检查英雄名称!", kWarningIcon, "读取失败");
    return;
  }
  showSavedHero(form, platform, hero, *saved);
}

void showSavedHero(FormAccess& form, Platform& platform, HeroState& hero, const SavedHero& saved) {
  form.setText(kMainWindow, attributeBox(Attribute::HeroName), saved.name);
  for (std::size_t i = 1; i < std::size(kAttributeKeys); ++i)
    form.setText(kMainWindow, attributeBox(kAttributeKeys[i].attribute), saved.attributes[i - 1]);
  const auto& entries = SelectionCatalog::entries();
  for (int i = 0; i < kFlagCount; ++i) form.setTicked(kMainWindow, entries[i].checkBox(), saved.ticked[i]);
  syncSelections(form, hero);

  Text name = nameBox(form);
  ShowMessage(platform, "以<" + name + ">为英雄名称的配置已读取成功<" + name + ">配置文件!", kSystemModal, "读取成功");
}

}  // namespace vardel
