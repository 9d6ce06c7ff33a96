#pragma once
// The four training schools and the two skill groups of each.
#include <array>

namespace vardel {

enum class SchoolId { LiMin, LiSu, MinSu, ShuiTong };  // 力敏, 力速, 敏速, 水桶
enum class SchoolGroup { Main, Bonus };

inline constexpr std::array<SchoolId, 4> kSchools{SchoolId::LiMin, SchoolId::LiSu, SchoolId::MinSu, SchoolId::ShuiTong};

// "力敏", "力速", "敏速", "水桶" (GBK).
const char* schoolName(SchoolId school);

}  // namespace vardel
