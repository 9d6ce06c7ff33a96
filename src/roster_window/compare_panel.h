#pragma once
// Two heroes of the roster side by side in the window: every roster column with both values
// and, for numbers, the difference; the better value of a row stands out.
#include <QTableWidget>

#include "roster/roster.h"

namespace vardel {

class ComparePanel : public QTableWidget {
  Q_OBJECT

 public:
  explicit ComparePanel(QWidget* parent = nullptr);

  void compare(const RosterRow& first, const RosterRow& second);

  // The background of the better value's cell.
  static QColor betterColour();
};

}  // namespace vardel
