#include "hero/reactions.h"

#include <array>
#include <initializer_list>
#include <span>

#include "main_window/main_window_controls.h"
#include "text/name_index.h"

namespace vardel {

namespace {

// Not the catalog order: the order the pass has always run in.
// clang-format off
constexpr const char* kSyncOrder[kFlagCount] = {
    "力量手套", "大难不死", "刀剑天赋", "盾牌防御", "格斗天赋", "孤注一掷", "幻像攻击",
    "急救药水", "脚下生风", "空手夺刃", "盔甲护体", "灵魂腰带", "连续攻击", "凌波微步",
    "皮糙肉厚", "身手灵活", "生命精元", "舒经活络", "速度之靴", "天罗地网", "天生神力",
    "先发制人", "有仇必报", "致命一击", "中庸之道", "重武之王", "猛虎一击", "青龙刀",
    "混天锤", "飞刃", "强力叉", "无敌山寨球拍", "金牌平底锅", "战斗鸡加强版", "大杀器",
    "赤炎鞭", "鬼手", "金箍棒", "赤炎剑", "裂痕", "毁灭", "战神刀",
    "寒光斧", "海神戟", "撼天枪", "宽剑", "断骨刃", "蛊惑宠物", "恐惧咆哮",
};
// clang-format on

}  // namespace

const char* pictureBoxFor(std::string_view caption) {
  // Every reaction of a light or weapon asks: by hash rather than down the tables.
  static const NameIndex<const char*> index = [] {
    NameIndex<const char*> map;
    for (std::span<const SelectionPicture> pictures :
         {std::span<const SelectionPicture>(kLightPictures), std::span<const SelectionPicture>(kWeaponPictures)})
      for (const SelectionPicture& row : pictures) map.add(row.caption, row.box);
    return map;
  }();
  const char* const* found = index.find(caption);
  return found ? *found : nullptr;
}

void applySelection(FormAccess& form, HeroState& hero, int catalogIndex) {
  const CatalogEntry& entry = SelectionCatalog::entries()[catalogIndex];
  if (!entry.hasFlag()) return;
  const std::string_view caption = entry.caption;
  const bool ticked = form.isTicked(kMainWindow, entry.checkBox());
  hero.profile.flags[catalogIndex] = ticked ? 1 : 0;

  switch (entry.kind) {
    case EntryKind::Light:
      form.setPicture(kMainWindow, pictureBoxFor(caption), Text(ticked ? "lit-" : "unlit-").append(caption));
      break;
    case EntryKind::Weapon:
      // An unticked weapon keeps its image, so a later tick shows the same picture again.
      form.setVisible(kMainWindow, pictureBoxFor(caption), ticked);
      if (ticked) form.setPicture(kMainWindow, pictureBoxFor(caption), Text("weapon-").append(caption));
      break;
    default:
      // 恐惧咆哮 and 蛊惑宠物 have no school cells: their flag is all they keep.
      if (std::optional<int> row = SchoolSkillTable::rowOf(caption)) hero.tallies.applySkill(*row, ticked);
      break;
  }
}

void syncSelections(FormAccess& form, HeroState& hero) {
  // Every load and assessment runs the pass: the captions are looked up once.
  static const std::array<int, kFlagCount> order = [] {
    std::array<int, kFlagCount> indexes{};
    for (int i = 0; i < kFlagCount; ++i) indexes[i] = *SelectionCatalog::indexOfCaption(kSyncOrder[i]);
    return indexes;
  }();
  for (int index : order) applySelection(form, hero, index);
}

}  // namespace vardel
