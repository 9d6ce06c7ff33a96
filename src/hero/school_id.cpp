/*
 * Turns a SchoolId into the school's name text, in the table's column order.
 */
#include "hero/school_id.h"

namespace vardel {

const char* schoolName(SchoolId school) {
  switch (school) {
    case SchoolId::LiMin: return "力敏";
    case SchoolId::LiSu: return "力速";
    case SchoolId::MinSu: return "敏速";
    case SchoolId::ShuiTong: return "水桶";
  }
  return "";
}

}  // namespace vardel
