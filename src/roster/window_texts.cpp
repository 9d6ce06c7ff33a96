#include "roster/window_texts.h"

#include "assess/rank_verdict.h"
#include "hero/school_id.h"
#include "text/gbk.h"

namespace vardel {

namespace {

constexpr const char* kTooLowTitle = "先天发育不良";
constexpr const char* kTitleOpen = "流派（";
constexpr const char* kTitleClose = "）";

// The line endings of the trigger estimate, in the order of its lines.
constexpr const char* kTriggerLineEnds[4] = {"%的可能触发连续攻击技能", "%的可能触发格挡技能", "%的可能触发反击技能",
                                             "%的可能触发阻击技能"};

// The rank texts of the verdict table from the best grade sum down; the last is the verdict
// for a sum below 105.
constexpr std::int32_t kLowestSum = 0;
std::vector<std::int32_t> rankSumsBestFirst() {
  std::vector<std::int32_t> sums;
  for (std::int32_t sum = 200; sum >= 110; sum -= 5) sums.push_back(sum);
  sums.push_back(kLowestSum);
  return sums;
}

}  // namespace

std::size_t findGbk(std::string_view text, std::string_view needle, std::size_t from) {
  // Byte matches are rare: find each, then check that it starts a character by walking the
  // characters up to it from the last place known to start one.
  std::size_t boundary = from;
  for (std::size_t at = text.find(needle, from); at != std::string_view::npos; at = text.find(needle, at + 1)) {
    while (boundary < at) {
      std::size_t length = gbkCharLength(text.substr(boundary));
      boundary += length ? length : 1;
    }
    if (boundary == at) return at;
  }
  return std::string_view::npos;
}

Text rankTitleIn(std::string_view report, std::string_view school) {
  Text open = Text(school) + kTitleOpen;
  std::size_t at = findGbk(report, open);
  if (at != std::string_view::npos) {
    std::size_t begin = at + open.size();
    std::size_t end = findGbk(report, kTitleClose, begin);
    if (end != std::string_view::npos) return Text(report.substr(begin, end - begin));
  }
  for (SchoolId id : kSchools) {
    if (school != schoolName(id)) continue;
    std::optional<Text> tooLow = rankText(id, kLowestSum);
    if (tooLow && findGbk(report, *tooLow) != std::string_view::npos) return kTooLowTitle;
  }
  return Text();
}

const std::vector<Text>& rankTitlesBestFirst() {
  static const std::vector<Text> titles = [] {
    std::vector<Text> list;
    for (std::int32_t sum : rankSumsBestFirst()) {
      Text title = rankTitleIn(rankText(SchoolId::LiMin, sum).value_or(Text()), "力敏");
      if (!title.empty() && (list.empty() || list.back() != title)) list.push_back(title);
    }
    return list;
  }();
  return titles;
}

std::array<Text, 4> triggerChancesIn(std::string_view weaponReport) {
  std::array<Text, 4> chances;
  for (std::size_t row = 0; row < chances.size(); ++row) {
    std::size_t end = findGbk(weaponReport, kTriggerLineEnds[row]);
    if (end == std::string_view::npos) continue;
    std::size_t lineStart = weaponReport.rfind('\n', end);
    std::size_t begin = lineStart == std::string_view::npos ? 0 : lineStart + 1;
    chances[row] = Text(weaponReport.substr(begin, end - begin));
  }
  return chances;
}

}  // namespace vardel
