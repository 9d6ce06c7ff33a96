/*
 * Turns a hero's six attribute texts and 49 flags into a prefixed base64url code, and turns a code
 * back into them. Encoding builds a byte payload: the length-prefixed texts, a mode byte, the
 * flags, then a CRC-32 seeded with the prefix. It checks the payload's size and converts it to
 * letters. Decoding undoes each step in reverse and refuses unknown letters, non-zero leftover
 * bits, overlong numbers, a wrong checksum and trailing bytes. The window functions at the end
 * read the form into these values, fill the form from them, and show a message box when copying or
 * reading fails.
 */
#include "hero/hero_code.h"

#include <algorithm>

#include "form/message_box.h"
#include "hero/reactions.h"
#include "text/values.h"

namespace vardel {

namespace {

struct CodeAttribute {
  const char* key;
  Attribute attribute;
};
// The order a first save writes them; the code keeps it for good.
constexpr CodeAttribute kCodeAttributes[kHeroCodeAttributes] = {
    {"英雄名称", Attribute::HeroName}, {"自身血量", Attribute::Life}, {"强壮", Attribute::Strength},
    {"敏捷", Attribute::Agility},      {"速度", Attribute::Speed},    {"等级", Attribute::Level},
};

constexpr std::uint8_t kFlagBits = 0;
constexpr std::uint8_t kFlagNumbers = 1;
// (49 + 7) / 8 = 7 bytes, one bit per flag, rounded up.
constexpr std::size_t kFlagBitBytes = (kFlagCount + 7) / 8;
constexpr std::size_t kChecksumBytes = 4;
// The longest payload whose code still fits: every four letters hold three bytes.
constexpr std::size_t kMaxPayload = (kMaxHeroCodeLength - 4) / 4 * 3 + ((kMaxHeroCodeLength - 4) % 4 * 3) / 4;

// A letter's position is its 6-bit value; letterValue is the inverse lookup and gives -1 for any
// other character.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int letterValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

// Bitwise reflected CRC-32 with polynomial 0xEDB88320. Because of the inversion on entry and exit,
// passing an earlier result as crc continues it: crc32(b, crc32(a)) equals the CRC of a followed
// by b.
std::uint32_t crc32(std::string_view bytes, std::uint32_t crc = 0) {
  crc = ~crc;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Unsigned LEB128: seven bits per byte, low group first, with the high bit set on every byte but
// the last. 300 gives 0xAC 0x02, and 0 gives a single 0x00.
void putNumber(std::string& out, std::uint32_t value) {
  do {
    std::uint8_t byte = value & 0x7F;
    value >>= 7;
    out += static_cast<char>(value ? byte | 0x80 : byte);
  } while (value);
}

// Three bytes make four letters, and a final one or two bytes make two or three letters, with no
// padding. For example, 5 bytes give 4 + 3 = 7 letters.
std::string base64url(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() * 4 + 2) / 3);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::uint32_t group = static_cast<std::uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) group |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) group |= static_cast<std::uint8_t>(bytes[i + 2]);
    const std::size_t letters = std::min<std::size_t>(bytes.size() - i, 3) + 1;
    for (std::size_t k = 0; k < letters; ++k) out += kAlphabet[(group >> (18 - 6 * k)) & 0x3F];
  }
  return out;
}

// Only the one spelling base64url gives: the unused low bits of the last letter must be zero,
// so that no two codes read as the same bytes.
std::optional<std::string> unbase64url(std::string_view letters) {
  // A single leftover letter carries only 6 bits, less than a byte, so base64url never ends with
  // one.
  if (letters.size() % 4 == 1) return std::nullopt;
  std::string bytes;
  bytes.reserve(letters.size() * 3 / 4);
  std::uint32_t bits = 0;
  int count = 0;
  for (char c : letters) {
    int value = letterValue(c);
    if (value < 0) return std::nullopt;
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  // count is what is left over from the last letter (0, 2 or 4 bits), and those bits must be zero.
  if (bits & ((1u << count) - 1)) return std::nullopt;
  return bytes;
}

// Reads the payload front to back; any read past its end or a number written longer than it
// need be fails the whole code.
class PayloadReader {
 public:
  explicit PayloadReader(std::string_view bytes) : bytes_(bytes) {}

  // At most five groups, since 5 × 7 covers 32 bits. In the fifth group only the low four bits may
  // be set. A zero final byte after the first byte is refused, so 0x80 0x00 cannot stand for 0.
  bool number(std::uint32_t& value) {
    value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
      if (at_ >= bytes_.size()) return false;
      const std::uint8_t byte = static_cast<std::uint8_t>(bytes_[at_++]);
      if (shift == 28 && (byte & 0x70)) return false;  // beyond 32 bits
      value |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
      if (!(byte & 0x80)) return byte != 0 || shift == 0;  // no trailing zero groups
    }
    return false;
  }
  bool text(Text& out) {
    std::uint32_t length = 0;
    // length is compared with the bytes still unread instead of adding it to at_, so a huge length
    // cannot wrap around.
    if (!number(length) || length > bytes_.size() - at_) return false;
    out.assign(bytes_.substr(at_, length));
    at_ += length;
    return out.find('\0') == Text::npos;
  }
  bool byte(std::uint8_t& out) {
    if (at_ >= bytes_.size()) return false;
    out = static_cast<std::uint8_t>(bytes_[at_++]);
    return true;
  }
  bool atEnd() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// All-blank text gives an empty view, which then fails the prefix check.
std::string_view trimmed(std::string_view text) {
  const char* space = " \t\r\n";
  const std::size_t begin = text.find_first_not_of(space);
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(space) - begin + 1);
}

}  // namespace

// attribute must be below kHeroCodeAttributes; no check is made here.
const char* heroCodeKey(std::size_t attribute) { return kCodeAttributes[attribute].key; }

std::optional<std::string> encodeHeroCode(const HeroCodeValues& values) {
  std::string payload;
  for (const Text& text : values.attributes) {
    // A text longer than kMaxPayload could never fit, and this check also keeps the cast to uint32
    // below from cutting the length.
    if (text.size() > kMaxPayload) return std::nullopt;
    putNumber(payload, static_cast<std::uint32_t>(text.size()));
    payload += text;
  }
  bool bitsOnly = true;
  // When every flag is 0 or 1, they take the fixed seven bytes of bit mode; any other value
  // switches all 49 flags to zigzag numbers.
  for (std::int32_t flag : values.flags) bitsOnly = bitsOnly && (flag == 0 || flag == 1);
  if (bitsOnly) {
    payload += static_cast<char>(kFlagBits);
    std::string bits(kFlagBitBytes, '\0');
    for (std::size_t i = 0; i < values.flags.size(); ++i)
      if (values.flags[i]) bits[i / 8] = static_cast<char>(bits[i / 8] | (1 << (i % 8)));
    payload += bits;
  } else {
    payload += static_cast<char>(kFlagNumbers);
    for (std::int32_t flag : values.flags) {
      const std::uint32_t value = static_cast<std::uint32_t>(flag);
      // Zigzag keeps small negatives short. For -1, value is 0xFFFFFFFF; shifted left it is
      // 0xFFFFFFFE, and XOR with all ones gives 1.
      putNumber(payload, (value << 1) ^ (0u - (value >> 31)));
    }
  }
  // The prefix is folded into the checksum, so the same payload under another prefix fails to
  // decode.
  const std::uint32_t checksum = crc32(payload, crc32(kHeroCodePrefix));
  for (int shift = 24; shift >= 0; shift -= 8) payload += static_cast<char>((checksum >> shift) & 0xFF);
  // kMaxPayload is 447: the 596 letters after the four-letter prefix, three bytes per four
  // letters, so the code stays within 600 characters.
  if (payload.size() > kMaxPayload) return std::nullopt;
  return kHeroCodePrefix + base64url(payload);
}

std::optional<HeroCodeValues> decodeHeroCode(std::string_view code) {
  const std::string_view prefix = kHeroCodePrefix;
  // The length is checked before any decoding, so an overlong paste is refused at once.
  if (code.size() > kMaxHeroCodeLength || code.substr(0, prefix.size()) != prefix) return std::nullopt;
  std::optional<std::string> payload = unbase64url(code.substr(prefix.size()));
  if (!payload || payload->size() < kChecksumBytes) return std::nullopt;
  const std::string_view body = std::string_view(*payload).substr(0, payload->size() - kChecksumBytes);
  std::uint32_t written = 0;
  for (std::size_t i = body.size(); i < payload->size(); ++i)
    written = (written << 8) | static_cast<std::uint8_t>((*payload)[i]);
  if (written != crc32(body, crc32(prefix))) return std::nullopt;

  HeroCodeValues values;
  PayloadReader reader(body);
  for (Text& text : values.attributes)
    if (!reader.text(text)) return std::nullopt;
  std::uint8_t mode = 0;
  if (!reader.byte(mode)) return std::nullopt;
  if (mode == kFlagBits) {
    for (std::size_t byte = 0; byte < kFlagBitBytes; ++byte) {
      std::uint8_t bits = 0;
      if (!reader.byte(bits)) return std::nullopt;
      for (std::size_t bit = 0; bit < 8; ++bit) {
        const std::size_t flag = byte * 8 + bit;
        const bool set = bits & (1u << bit);
        // Flags 49 to 55 would fall in the seven high bits of the last byte, and those bits must
        // be clear.
        if (flag >= values.flags.size()) {
          if (set) return std::nullopt;  // bits past the last flag stay clear
          continue;
        }
        values.flags[flag] = set ? 1 : 0;
      }
    }
  } else if (mode == kFlagNumbers) {
    for (std::int32_t& flag : values.flags) {
      std::uint32_t value = 0;
      if (!reader.number(value)) return std::nullopt;
      // Inverse zigzag: 1 becomes 0 XOR all ones, which reads back as -1.
      flag = static_cast<std::int32_t>((value >> 1) ^ (0u - (value & 1)));
    }
  } else {
    return std::nullopt;
  }
  // Bytes left after the flags make the whole code invalid.
  if (!reader.atEnd()) return std::nullopt;
  return values;
}

HeroCodeValues heroCodeValues(const FormAccess& form, const HeroState& hero) {
  HeroCodeValues values;
  for (std::size_t i = 0; i < kHeroCodeAttributes; ++i)
    values.attributes[i] = HeroProfile::read(form, kCodeAttributes[i].attribute);
  // The flags come from hero.profile, not from the window's ticks; the attributes come from the
  // boxes.
  for (int i = 0; i < kFlagCount; ++i) values.flags[i] = hero.profile.flags[i];
  return values;
}

void fillFromHeroCode(FormAccess& form, HeroState& hero, const HeroCodeValues& values) {
  for (std::size_t i = 0; i < kHeroCodeAttributes; ++i)
    form.setText(kMainWindow, attributeBox(kCodeAttributes[i].attribute), values.attributes[i]);
  // A load ticks a box when its value reads as the number 1.
  const auto& entries = SelectionCatalog::entries();
  for (int i = 0; i < kFlagCount; ++i) form.setTicked(kMainWindow, entries[i].checkBox(), values.flags[i] == 1);
  syncSelections(form, hero);
}

std::optional<std::string> copyHeroCode(const FormAccess& form, Platform& platform, const HeroState& hero) {
  std::optional<std::string> code = encodeHeroCode(heroCodeValues(form, hero));
  // The nullopt is still returned, so the caller copies nothing.
  if (!code) ShowMessage(platform, "英雄配置过长,无法生成英雄代码,请缩短英雄名称后再复制!", kErrorIcon, "复制失败");
  return code;
}

bool pasteHeroCode(FormAccess& form, Platform& platform, HeroState& hero, std::string_view text) {
  std::string_view code = trimmed(text);
  const std::string_view link = "#hero=";
  // rfind takes the last "#hero=". Trimming happens before this cut, so a space after "#hero="
  // stays and the prefix check then fails.
  if (std::size_t at = code.rfind(link); at != std::string_view::npos) code = code.substr(at + link.size());
  std::optional<HeroCodeValues> values = decodeHeroCode(code);
  if (!values) {
    // Nothing has been written to the form yet, so the window keeps its hero.
    ShowMessage(platform, "英雄代码不完整或有误,无法读取,请重新复制完整的英雄代码后再读取!", kErrorIcon, "读取失败");
    return false;
  }
  fillFromHeroCode(form, hero, *values);
  return true;
}

}  // namespace vardel
