#pragma once
// The roster's rows as a Qt table: one column per roster column, the window's texts (numbers
// with two decimals, the full text in the tooltip), and a sort key per cell that orders the
// rows as vardel-roster --sort does.
#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <vector>

#include "roster/roster.h"

namespace vardel {

class RosterTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The cell's sort key: a number (higher first), or invalid for a cell that sorts last.
  static constexpr int kSortKeyRole = Qt::UserRole + 1;
  // The cell's text as GBK bytes, which text columns sort by.
  static constexpr int kGbkTextRole = Qt::UserRole + 2;

  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  void clear();
  void append(std::vector<RosterRow> rows);
  // Room for this many rows at once: a roster of a million rows grown batch by batch would at
  // its last step hold it three times over.
  void reserve(std::size_t rows) { rows_.reserve(rows); }
  const RosterRow& row(int row) const { return rows_[static_cast<std::size_t>(row)]; }

 private:
  std::vector<RosterRow> rows_;
};

// Sorts by the model's sort keys with the cells that have none last, whichever the direction,
// and filters on the name column.
class RosterSortModel : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

}  // namespace vardel
