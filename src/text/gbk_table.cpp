/*
 * Unpacks the GBK table from gbk_table_data's deltas into code points indexed by (lead - 0x81) *
 * 190 + trail position. The reverse table is built from the forward one when first needed. Both
 * are built once and kept for the life of the process.
 */
#include "text/gbk_table.h"

#include <array>
#include <memory>

#include "text/gbk_table_data.h"

namespace vardel {
namespace {

constexpr unsigned kFirstLead = 0x81;
// 63 trails from 0x40 to 0x7E plus 127 trails from 0x80 to 0xFE.
constexpr unsigned kTrailsPerLead = 190;
constexpr std::size_t kPairs = std::size(gbk_table::kDeltas);

// 0x40..0x7E, 0x80..0xFE as 0..189; kTrailsPerLead for any other byte.
unsigned trailIndex(unsigned char trail) {
  if (trail >= 0x40 && trail <= 0x7E) return trail - 0x40u;
  // 0x7F is skipped, so 0x80 takes position 63.
  if (trail >= 0x80 && trail <= 0xFE) return trail - 0x41u;
  return kTrailsPerLead;
}

// Each direction is unpacked on its first use: a program that only shows texts never needs
// the larger table of the way back.
struct CodePoints {
  std::array<char16_t, kPairs> byPair{};
  CodePoints() {
    // Each delta is added to the previous code point with 16-bit wraparound, so the running value
    // can also step down. An entry of 0 means the pair has no character.
    std::uint16_t code = 0;
    for (std::size_t i = 0; i < kPairs; ++i) {
      code = static_cast<std::uint16_t>(code + gbk_table::kDeltas[i]);
      byPair[i] = code;
    }
  }
};

struct Pairs {
  std::array<std::uint16_t, 0x10000> byCodePoint{};
  explicit Pairs(const CodePoints& codePoints) {
    for (std::size_t i = 0; i < kPairs; ++i) {
      const char16_t code = codePoints.byPair[i];
      // Unmapped pairs are skipped. Where two pairs share a code point, the later index overwrites
      // the earlier one.
      if (code == 0) continue;
      const unsigned lead = kFirstLead + static_cast<unsigned>(i / kTrailsPerLead);
      const unsigned trailIndex = static_cast<unsigned>(i % kTrailsPerLead);
      // The inverse of trailIndex. For example, index 190 gives lead 0x82 and trail 0x40, and
      // position 63 gives trail 0x80.
      const unsigned trail = trailIndex + (trailIndex < 0x3F ? 0x40u : 0x41u);
      byCodePoint[code] = static_cast<std::uint16_t>(lead << 8 | trail);
    }
  }
};

const CodePoints& theCodePoints() {
  static const std::unique_ptr<const CodePoints> table = std::make_unique<const CodePoints>();
  return *table;
}

const Pairs& thePairs() {
  // Built from the forward table, so that one is unpacked first. The reverse array holds 0x10000
  // two-byte entries.
  static const std::unique_ptr<const Pairs> table = std::make_unique<const Pairs>(theCodePoints());
  return *table;
}

}  // namespace

char32_t gbkPairToCodePoint(unsigned char lead, unsigned char trail) {
  const unsigned trailPosition = trailIndex(trail);
  if (lead < kFirstLead || lead > 0xFE || trailPosition == kTrailsPerLead) return 0;
  return theCodePoints().byPair[(lead - kFirstLead) * kTrailsPerLead + trailPosition];
}

std::uint16_t codePointToGbkPair(char32_t codePoint) {
  // No pair holds a code point beyond U+FFFF.
  if (codePoint > 0xFFFF) return 0;
  return thePairs().byCodePoint[codePoint];
}

}  // namespace vardel
