#pragma once
// A hero as one line of text that anyone can paste: the 55 values a save writes for the hero
// (the name first), packed, with a checksum, in the letters of a URL. The same code in every
// program: the window copies and reads it, vardel-script prints and reads it, vardel-roster
// prints it for a hero of the file.
//
//   "VD1." base64url(payload) without padding
//   payload: the six attribute texts in the order a save writes them (英雄名称, 自身血量, 强壮,
//            敏捷, 速度, 等级), each as its length (LEB128) and its GBK bytes; then a byte
//            saying how the 49 flags follow: 0, seven bytes with one bit per flag (flag i is
//            bit i % 8 of byte i / 8), or 1, each flag as a zigzag LEB128 number; then the
//            CRC-32 of "VD1." and everything before it, four bytes, most significant first.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "form/form_access.h"
#include "form/platform.h"
#include "hero/hero_state.h"

namespace vardel {

inline constexpr std::size_t kHeroCodeAttributes = 6;
inline constexpr std::size_t kMaxHeroCodeLength = 600;
inline constexpr const char* kHeroCodePrefix = "VD1.";

// What a save writes for one hero: the attribute texts in the save's order, then the flags.
struct HeroCodeValues {
  std::array<Text, kHeroCodeAttributes> attributes;
  std::array<std::int32_t, kFlagCount> flags{};

  bool operator==(const HeroCodeValues&) const = default;
};

// The file key of each attribute, in the order of HeroCodeValues::attributes.
const char* heroCodeKey(std::size_t attribute);

// nullopt when the code would be longer than kMaxHeroCodeLength (a very long name).
std::optional<std::string> encodeHeroCode(const HeroCodeValues& values);
// nullopt for anything but a code encodeHeroCode writes: another version, a wrong checksum,
// a cut or lengthened code, a letter outside base64url, a text holding a zero byte.
std::optional<HeroCodeValues> decodeHeroCode(std::string_view code);

// The values a save of the window's hero would write.
HeroCodeValues heroCodeValues(const FormAccess& form, const HeroState& hero);
// Fills the window as a load of these values from the file does: the boxes, the ticks, the
// reactions of the ticked entries. Nothing is saved and no box is shown.
void fillFromHeroCode(FormAccess& form, HeroState& hero, const HeroCodeValues& values);

// The window's hero as a code; a box says so when it is too long for one.
std::optional<std::string> copyHeroCode(const FormAccess& form, Platform& platform, const HeroState& hero);
// Reads a code (a link ending in "#hero=CODE" also does; spaces and line breaks around it are
// dropped) into the window. A code that does not read shows a box and changes nothing.
bool pasteHeroCode(FormAccess& form, Platform& platform, HeroState& hero, std::string_view text);

}  // namespace vardel
