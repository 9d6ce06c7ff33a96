#include "roster_window/roster_table_model.h"

#include <algorithm>

#include "gui/qt_text.h"
#include "roster/roster_columns.h"
#include "roster/two_decimals.h"
#include "roster/window_texts.h"
#include "text/values.h"

namespace vardel {

namespace {

// The rows' order of vardel-roster --sort, as a number where higher comes first.
QVariant sortKey(const RosterColumn& column, const Text& cell) {
  if (cell.empty()) return {};
  switch (column.order) {
    case ColumnOrder::Number: return TextToNumber(cell);
    case ColumnOrder::Rank: {
      const std::vector<Text>& titles = rankTitlesBestFirst();
      auto found = std::find(titles.begin(), titles.end(), cell);
      if (found == titles.end()) return {};
      return -static_cast<double>(found - titles.begin());
    }
    case ColumnOrder::Text: break;
  }
  return {};
}

}  // namespace

int RosterTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RosterTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rosterColumns().size());
}

QVariant RosterTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const RosterColumn& column = rosterColumns()[static_cast<std::size_t>(index.column())];
  const Text cell = column.cell(rows_[static_cast<std::size_t>(index.row())]);
  switch (role) {
    case Qt::DisplayRole: {
      // A cell shows on one line (the point-reset suggestion has three), a number with two
      // decimals; the tooltip holds the full text.
      const Text shown = column.order == ColumnOrder::Number ? twoDecimals(cell) : cell;
      return toQString(shown).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    }
    case Qt::ToolTipRole: return toDisplayLines(cell);
    case kGbkTextRole: return QByteArray::fromStdString(cell);
    case kSortKeyRole: return sortKey(column, cell);
    case Qt::TextAlignmentRole:
      return column.order == ColumnOrder::Number ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default: return {};
  }
}

QVariant RosterTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
    return QAbstractTableModel::headerData(section, orientation, role);
  return toQString(rosterColumns()[static_cast<std::size_t>(section)].header);
}

void RosterTableModel::clear() {
  beginResetModel();
  rows_.clear();
  endResetModel();
}

void RosterTableModel::append(std::vector<RosterRow> rows) {
  if (rows.empty()) return;
  const int first = static_cast<int>(rows_.size());
  beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
  for (RosterRow& row : rows) rows_.push_back(std::move(row));
  endInsertRows();
}

bool RosterSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const QVariant a = left.data(RosterTableModel::kSortKeyRole);
  const QVariant b = right.data(RosterTableModel::kSortKeyRole);
  const RosterColumn& column = rosterColumns()[static_cast<std::size_t>(left.column())];
  const bool ascending = sortOrder() == Qt::AscendingOrder;
  if (column.order == ColumnOrder::Text) {
    // GBK's byte order, as vardel-roster --sort name: Chinese names in pinyin order.
    const QByteArray x = left.data(RosterTableModel::kGbkTextRole).toByteArray();
    const QByteArray y = right.data(RosterTableModel::kGbkTextRole).toByteArray();
    if (x.isEmpty() || y.isEmpty()) return ascending ? !x.isEmpty() && y.isEmpty() : x.isEmpty() && !y.isEmpty();
    return x < y;
  }
  // Empty cells last in either direction: Qt reverses the comparison for a descending sort.
  if (!a.isValid() || !b.isValid()) return ascending ? a.isValid() && !b.isValid() : !a.isValid() && b.isValid();
  // Higher numbers are the "first" ones: ascending order here lists them from the top.
  return a.toDouble() > b.toDouble();
}

}  // namespace vardel
