#pragma once
// Everything the player can tick: the 54 selection check boxes of the main window, in
// catalog order. The first 49 have a selection flag; that order is also the order of the
// selection keys in the hero configuration file.
#include <array>
#include <optional>
#include <string_view>

#include "text/text.h"

namespace vardel {

enum class EntryKind { Light, DivineSkill, StrongSkill, OtherSkill, Weapon };

// When the entry's reaction runs: on a click of its box and in the sync pass, only in the
// sync pass, or never.
enum class Reaction { Click, Sync, None };

struct CatalogEntry {
  const char* caption;
  EntryKind kind;
  Reaction reaction;
  const char* configKey = nullptr;  // key in the configuration file when it is not the caption

  bool hasFlag() const { return reaction != Reaction::None; }
  // Its check box: the caption and "1". Only for the catalog's own entries.
  const Text& checkBox() const;
  std::string_view key() const { return configKey ? configKey : caption; }
};

inline constexpr int kFlagCount = 49;
inline constexpr int kCatalogSize = 54;

class SelectionCatalog {
 public:
  static const std::array<CatalogEntry, kCatalogSize>& entries();
  // The catalog position (0-based; equal to the flag index for flagged entries).
  static std::optional<int> indexOfCaption(std::string_view caption);
  static std::optional<int> indexOfCheckBox(std::string_view checkBox);
  // The flag index of a flagged entry's caption; the caption must be in the catalog.
  static int flag(std::string_view caption);
  // The 23 skills that the growth assessment counts.
  static bool isCountedSkill(const CatalogEntry& entry);
};

}  // namespace vardel
