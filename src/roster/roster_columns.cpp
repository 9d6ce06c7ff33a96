#include "roster/roster_columns.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "roster/window_texts.h"
#include "text/values.h"

namespace vardel {

namespace {

Text school(const RosterRow& row, std::size_t i) { return row.texts().schoolScores[i]; }

constexpr RosterColumn kColumns[] = {
    {"name", "英雄名称", ColumnOrder::Text, [](const RosterRow& r) { return r.name; }},
    {"level", "等级", ColumnOrder::Number, [](const RosterRow& r) { return r.texts().level; }},
    {"growth", "成长值", ColumnOrder::Number, [](const RosterRow& r) { return r.texts().growth; }},
    {"overall_strength", "综合实力值", ColumnOrder::Number,
     [](const RosterRow& r) { return r.texts().overallStrength; }},
    {"score_limin", "力敏得分", ColumnOrder::Number, [](const RosterRow& r) { return school(r, 0); }},
    {"score_lisu", "力速得分", ColumnOrder::Number, [](const RosterRow& r) { return school(r, 1); }},
    {"score_minsu", "敏速得分", ColumnOrder::Number, [](const RosterRow& r) { return school(r, 2); }},
    {"score_shuitong", "水桶得分", ColumnOrder::Number, [](const RosterRow& r) { return school(r, 3); }},
    {"school", "流派建议", ColumnOrder::Text, [](const RosterRow& r) { return r.texts().school; }},
    {"overall_score", "综合得分", ColumnOrder::Number, [](const RosterRow& r) { return r.texts().overallScore; }},
    {"job", "职业建议", ColumnOrder::Text, [](const RosterRow& r) { return r.texts().job; }},
    {"point_reset", "洗点建议", ColumnOrder::Text, [](const RosterRow& r) { return r.texts().pointReset; }},
    {"rank", "流派级别", ColumnOrder::Rank, [](const RosterRow& r) { return r.texts().rank; }},
    {"trigger_combo", "连续攻击%", ColumnOrder::Number, [](const RosterRow& r) { return r.texts().triggers[0]; }, 0},
    {"trigger_parry", "格挡%", ColumnOrder::Number, [](const RosterRow& r) { return r.texts().triggers[1]; }, 1},
    {"trigger_counter", "反击%", ColumnOrder::Number, [](const RosterRow& r) { return r.texts().triggers[2]; }, 2},
    {"trigger_block", "阻击%", ColumnOrder::Number, [](const RosterRow& r) { return r.texts().triggers[3]; }, 3},
    {"note", "备注", ColumnOrder::Text, [](const RosterRow& r) { return r.note; }},
};

// The number a box shows, read the way the program reads numbers; nothing for a text that
// does not start with one (an empty box).
std::optional<double> numberIn(const Text& text) {
  Text folded = FoldFullWidth(text);
  const char* begin = folded.c_str();
  char* end = nullptr;
  std::strtod(begin, &end);
  if (end == begin) return std::nullopt;
  double number = TextToNumber(text);
  if (std::isnan(number)) return std::nullopt;  // it would break the order
  return number;
}

}  // namespace

std::span<const RosterColumn> rosterColumns() { return kColumns; }

const RosterColumn* findRosterColumn(std::string_view key) {
  for (const RosterColumn& column : kColumns)
    if (key == column.key) return &column;
  return nullptr;
}

Text rosterColumnKeys() {
  Text keys;
  for (const RosterColumn& column : kColumns) keys += (keys.empty() ? "" : ", ") + Text(column.key);
  return keys;
}

void sortRoster(std::vector<RosterRow>& rows, const RosterColumn& column) {
  // Each row's key is worked out once; rows without one go last.
  auto keyOf = [&](const RosterRow& row) -> std::optional<double> {
    const Text cell = column.cell(row);
    switch (column.order) {
      case ColumnOrder::Number: return numberIn(cell);
      case ColumnOrder::Rank: {
        const std::vector<Text>& titles = rankTitlesBestFirst();
        auto found = std::find(titles.begin(), titles.end(), cell);
        if (found == titles.end()) return std::nullopt;
        return -static_cast<double>(found - titles.begin());
      }
      case ColumnOrder::Text: break;
    }
    return std::nullopt;
  };
  if (column.order == ColumnOrder::Text) {
    std::stable_sort(rows.begin(), rows.end(), [&](const RosterRow& a, const RosterRow& b) {
      Text x = column.cell(a), y = column.cell(b);
      if (x.empty() || y.empty()) return !x.empty() && y.empty();
      return x < y;
    });
    return;
  }
  std::vector<std::pair<std::optional<double>, RosterRow>> keyed;
  keyed.reserve(rows.size());
  for (RosterRow& row : rows) {
    std::optional<double> key = keyOf(row);
    keyed.emplace_back(key, std::move(row));
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (!a.first || !b.first) return a.first.has_value() && !b.first.has_value();
    return *a.first > *b.first;
  });
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = std::move(keyed[i].second);
}

}  // namespace vardel
