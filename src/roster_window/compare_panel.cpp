/*
 * Fills a read-only three-column table from compareRoster: each compared column becomes a row
 * labelled with its header, holding the first hero's value, the second's and the difference, with
 * the better side shaded and bolded.
 */
#include "roster_window/compare_panel.h"

#include <QHeaderView>

#include "gui/qt_text.h"
#include "roster/roster_compare.h"

namespace vardel {

namespace {

QString oneLine(const Text& text) {
  QString line = toQString(text);
  // CR LF is replaced before lone LF so the pair yields one space; the unflattened text stays in
  // each cell's tooltip.
  line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return line;
}

}  // namespace

ComparePanel::ComparePanel(QWidget* parent) : QTableWidget(parent) {
  setObjectName(QStringLiteral("comparison"));
  setColumnCount(3);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::NoSelection);
  horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  horizontalHeader()->setStretchLastSection(true);
}

QColor ComparePanel::betterColour() { return QColor(0xC8, 0xF0, 0xC8); }

void ComparePanel::compare(const RosterRow& first, const RosterRow& second) {
  const std::vector<CompareRow> rows = compareRoster(first, second);
  // Items from the previous pair are removed before the new row count is set.
  clearContents();
  setRowCount(static_cast<int>(rows.size()));
  setHorizontalHeaderLabels({toQString(first.name), toQString(second.name), QString::fromUtf8("差")});
  QStringList headers;
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const CompareRow& row = rows[static_cast<std::size_t>(r)];
    headers << toQString(row.column->header);
    // A row that differs but has no difference text shows the mark instead of an empty cell.
    const Text mark = row.difference.empty() && row.differs ? Text("\xA1\xD9") : row.difference;  // ≠ in GBK
    const Text values[3] = {row.first, row.second, mark};
    for (int c = 0; c < 3; ++c) {
      auto* item = new QTableWidgetItem(oneLine(values[c]));
      item->setToolTip(toQString(values[c]));
      // Only the two value columns can be highlighted; the difference column never is.
      const bool better = (c == 0 && row.better == Better::First) || (c == 1 && row.better == Better::Second);
      if (better) {
        item->setBackground(betterColour());
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
      }
      setItem(r, c, item);
    }
  }
  setVerticalHeaderLabels(headers);
}

}  // namespace vardel
