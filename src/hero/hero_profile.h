#pragma once
// The hero under assessment: six attribute texts, read from their edit boxes when needed, and
// one selection flag per flagged catalog entry, which follows its box only when the entry's
// reaction runs.
#include <array>
#include <cstdint>
#include <string_view>

#include "form/form_access.h"
#include "hero/catalog.h"

namespace vardel {

enum class Attribute { HeroName, Level, Life, Strength, Agility, Speed };

// The edit box that holds an attribute.
const char* attributeBox(Attribute attribute);

struct HeroProfile {
  std::array<std::int32_t, kFlagCount> flags{};

  std::int32_t flag(std::string_view caption) const { return flags[SelectionCatalog::flag(caption)]; }
  void setFlag(std::string_view caption, std::int32_t value) { flags[SelectionCatalog::flag(caption)] = value; }
  // The sum of the flags of these entries, as a number.
  template <typename Captions>
  double flagSum(const Captions& captions) const {
    double sum = 0;
    for (std::string_view caption : captions) sum += flag(caption);
    return sum;
  }

  static Text read(const FormAccess& form, Attribute attribute) {
    return form.getText(kMainWindow, attributeBox(attribute));
  }
};

}  // namespace vardel
