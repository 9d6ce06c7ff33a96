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
    {"note", "备注", ColumnOrder::Text, [](const RosterRow& r) { return r.note(); }},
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
  // Each row's key is worked out once, and the order is found for the rows' places first: the
  // rows themselves are moved once, into their places, so a long roster is never held twice.
  std::vector<std::size_t> order(rows.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  if (column.order == ColumnOrder::Text) {
    std::vector<Text> cells;
    cells.reserve(rows.size());
    for (const RosterRow& row : rows) cells.push_back(column.cell(row));
    // Rows without a value go last.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      const Text &x = cells[a], &y = cells[b];
      if (x.empty() || y.empty()) return !x.empty() && y.empty();
      return x < y;
    });
  } else {
    auto keyOf = [&](const RosterRow& row) -> std::optional<double> {
      const Text cell = column.cell(row);
      if (column.order == ColumnOrder::Number) return numberIn(cell);
      const std::vector<Text>& titles = rankTitlesBestFirst();
      auto found = std::find(titles.begin(), titles.end(), cell);
      if (found == titles.end()) return std::nullopt;
      return -static_cast<double>(found - titles.begin());
    };
    std::vector<std::optional<double>> keys;
    keys.reserve(rows.size());
    for (const RosterRow& row : rows) keys.push_back(keyOf(row));
    // Rows without a value go last.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      if (!keys[a] || !keys[b]) return keys[a].has_value() && !keys[b].has_value();
      return *keys[a] > *keys[b];
    });
  }
  // order[i] is the row that belongs at i: each cycle of places is followed once.
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] == i) continue;
    RosterRow held = std::move(rows[i]);
    std::size_t at = i;
    while (order[at] != i) {
      const std::size_t from = order[at];
      rows[at] = std::move(rows[from]);
      order[at] = at;
      at = from;
    }
    rows[at] = std::move(held);
    order[at] = at;
  }
}

}  // namespace vardel
