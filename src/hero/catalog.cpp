/*
 * Holds the fixed table of 54 selectable entries and answers lookups by caption, by check-box name
 * and by flag. The caption hash index and the check-box names are function-local statics, built on
 * first use. An entry's position is its identity: flag() returns the position itself as the flag
 * index, which holds only while the 49 flagged entries come first in the table.
 */
#include "hero/catalog.h"

#include <cassert>
#include <stdexcept>

#include "text/name_index.h"

namespace vardel {

namespace {

// A fourth value is the configuration key used instead of the caption (see key()). The last five
// entries have Reaction::None, so hasFlag() is false for them and flag() throws for their
// captions.
constexpr std::array<CatalogEntry, kCatalogSize> kEntries{{
    {"力量手套", EntryKind::Light, Reaction::Click},
    {"灵魂腰带", EntryKind::Light, Reaction::Click},
    {"速度之靴", EntryKind::Light, Reaction::Click},
    {"生命精元", EntryKind::Light, Reaction::Click},
    {"天生神力", EntryKind::StrongSkill, Reaction::Click},
    {"身手灵活", EntryKind::StrongSkill, Reaction::Click},
    {"脚下生风", EntryKind::StrongSkill, Reaction::Click},
    {"中庸之道", EntryKind::DivineSkill, Reaction::Click},
    {"有仇必报", EntryKind::DivineSkill, Reaction::Click},
    {"刀剑天赋", EntryKind::DivineSkill, Reaction::Click},
    {"先发制人", EntryKind::DivineSkill, Reaction::Click},
    {"连续攻击", EntryKind::DivineSkill, Reaction::Click},
    {"大难不死", EntryKind::DivineSkill, Reaction::Click},
    {"空手夺刃", EntryKind::StrongSkill, Reaction::Click},
    {"盔甲护体", EntryKind::StrongSkill, Reaction::Click},
    {"天罗地网", EntryKind::StrongSkill, Reaction::Click},
    {"幻像攻击", EntryKind::OtherSkill, Reaction::Click},
    {"急救药水", EntryKind::OtherSkill, Reaction::Click},
    {"致命一击", EntryKind::DivineSkill, Reaction::Click},
    {"重武之王", EntryKind::DivineSkill, Reaction::Click},
    {"凌波微步", EntryKind::DivineSkill, Reaction::Click},
    {"孤注一掷", EntryKind::DivineSkill, Reaction::Click},
    {"盾牌防御", EntryKind::StrongSkill, Reaction::Click},
    {"舒经活络", EntryKind::StrongSkill, Reaction::Click},
    {"皮糙肉厚", EntryKind::StrongSkill, Reaction::Click},
    {"格斗天赋", EntryKind::StrongSkill, Reaction::Click},
    {"猛虎一击", EntryKind::OtherSkill, Reaction::Click},
    {"青龙刀", EntryKind::Weapon, Reaction::Click},
    {"混天锤", EntryKind::Weapon, Reaction::Click},
    {"飞刃", EntryKind::Weapon, Reaction::Click},
    {"强力叉", EntryKind::Weapon, Reaction::Click},
    {"无敌山寨球拍", EntryKind::Weapon, Reaction::Click, "无敌网球拍"},
    {"金牌平底锅", EntryKind::Weapon, Reaction::Click},
    {"战斗鸡加强版", EntryKind::Weapon, Reaction::Click},
    {"大杀器", EntryKind::Weapon, Reaction::Click},
    {"赤炎鞭", EntryKind::Weapon, Reaction::Click},
    {"鬼手", EntryKind::Weapon, Reaction::Click},
    {"金箍棒", EntryKind::Weapon, Reaction::Click},
    {"赤炎剑", EntryKind::Weapon, Reaction::Click},
    {"裂痕", EntryKind::Weapon, Reaction::Click},
    {"毁灭", EntryKind::Weapon, Reaction::Click},
    {"战神刀", EntryKind::Weapon, Reaction::Click},
    {"寒光斧", EntryKind::Weapon, Reaction::Click},
    {"海神戟", EntryKind::Weapon, Reaction::Click},
    {"撼天枪", EntryKind::Weapon, Reaction::Click, "憾天枪"},
    {"宽剑", EntryKind::Weapon, Reaction::Click},
    {"断骨刃", EntryKind::Weapon, Reaction::Click},
    {"恐惧咆哮", EntryKind::OtherSkill, Reaction::Click},
    {"蛊惑宠物", EntryKind::OtherSkill, Reaction::Sync},
    // Disabled in the window: no flag, no reaction, never saved or read.
    {"死亡之吻", EntryKind::OtherSkill, Reaction::None},
    {"邪恶诅咒", EntryKind::OtherSkill, Reaction::None},
    {"强效药水", EntryKind::OtherSkill, Reaction::None},
    {"武神攻击", EntryKind::OtherSkill, Reaction::None},
    {"黑龙波", EntryKind::OtherSkill, Reaction::None},
}};

}  // namespace

const std::array<CatalogEntry, kCatalogSize>& SelectionCatalog::entries() { return kEntries; }

// Handlers look entries up by caption at every step of every assessment: by hash, not by
// comparing texts down the table.
std::optional<int> SelectionCatalog::indexOfCaption(std::string_view caption) {
  // Built from every caption on the first call; a caption not in the table makes find return null,
  // which becomes nullopt.
  static const auto index = NameIndex<int>::positions(kCatalogSize, [](std::size_t i) { return kEntries[i].caption; });
  const int* found = index.find(caption);
  if (!found) return std::nullopt;
  return *found;
}

// Every load and reaction names the boxes: their names are made once.
const Text& CatalogEntry::checkBox() const {
  // Each name is the caption plus "1", for example "力量手套" gives "力量手套1".
  static const std::array<Text, kCatalogSize> names = [] {
    std::array<Text, kCatalogSize> made;
    for (int i = 0; i < kCatalogSize; ++i) made[i] = Text(kEntries[i].caption) + "1";
    return made;
  }();
  // The name is picked by this entry's offset in kEntries, so the entry must be one of the table's
  // own, not a copy of it; the assert checks this in debug builds.
  assert(this >= kEntries.data() && this < kEntries.data() + kCatalogSize);
  return names[static_cast<std::size_t>(this - kEntries.data())];
}

std::optional<int> SelectionCatalog::indexOfCheckBox(std::string_view checkBox) {
  // Reverses checkBox(): "飞刃1" loses its last character and looks up "飞刃", which gives 29. An
  // empty name, or one not ending in '1', gives nullopt.
  if (checkBox.empty() || checkBox.back() != '1') return std::nullopt;
  checkBox.remove_suffix(1);
  return indexOfCaption(checkBox);
}

int SelectionCatalog::flag(std::string_view caption) {
  std::optional<int> index = indexOfCaption(caption);
  // Throws std::out_of_range both for a caption not in the table and for one of the five unflagged
  // entries.
  if (!index || !kEntries[*index].hasFlag()) throw std::out_of_range("no flag for " + Text(caption));
  return *index;
}

bool SelectionCatalog::isCountedSkill(const CatalogEntry& entry) {
  // There are 10 divine and 10 strong skills; the three captions below bring the count to 23.
  if (entry.kind == EntryKind::DivineSkill || entry.kind == EntryKind::StrongSkill) return true;
  Text caption = entry.caption;
  // These captions must match the table's spelling exactly; other OtherSkill entries, such as
  // 恐惧咆哮, are not counted.
  return caption == "幻像攻击" || caption == "急救药水" || caption == "猛虎一击";
}

}  // namespace vardel
