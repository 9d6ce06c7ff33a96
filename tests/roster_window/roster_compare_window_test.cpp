// Two rows selected in the roster window: the two heroes side by side, the better value of
// each row marked, and each hero's advice below.
#include <gtest/gtest.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QTableView>

#include "roster/roster_fixture.h"
#include "roster_test_application.h"
#include "roster_window/compare_panel.h"
#include "roster_window/roster_window.h"

namespace vardel {
namespace {

using namespace vardel::testing;

// The row of the comparison whose header is this.
int rowTitled(QTableWidget* table, const QString& header) {
  // The comparison's rows are found by their vertical header text, because their positions are not
  // checked here.
  for (int row = 0; row < table->rowCount(); ++row)
    if (table->verticalHeaderItem(row)->text() == header) return row;
  // A missing header records a failure that does not stop the test, and 0 is returned so the
  // checks that follow can still run.
  ADD_FAILURE() << "no row " << header.toStdString();
  return 0;
}

TEST(RosterCompareWindow, TwoSelectedRowsShowSideBySideWithBothAdvices) {
  rosterTestApplication();
  RosterFolder folder;
  RosterWindow window(folder.path(), findRosterColumn(kDefaultSortColumn));
  window.show();
  auto* table = window.findChild<QTableView*>(QStringLiteral("rosterTable"));
  auto* advice = window.findChild<QPlainTextEdit*>(QStringLiteral("advice"));
  auto* comparison = window.findChild<ComparePanel*>(QStringLiteral("comparison"));
  ASSERT_TRUE(table && advice && comparison);
  // Loading runs while events are processed, so the test waits up to 10000 ms for it to end with
  // the fixture's nine rows in the table.
  ASSERT_TRUE(processEventsUntil([&] { return !window.loading() && table->model()->rowCount() == 9; }, 10000));
  EXPECT_FALSE(comparison->isVisible());

  // 阿敏 and 阿速, the upper of the two rows (by overall score, 阿敏) on the left.
  auto rowOf = [&](const QString& name) {
    // This scans column 0 of the view's model, so it gives the row as shown in the current sort
    // order, or -1.
    for (int row = 0; row < table->model()->rowCount(); ++row)
      if (table->model()->index(row, 0).data().toString() == name) return row;
    return -1;
  };
  const int amin = rowOf(QStringLiteral("阿敏")), asu = rowOf(QStringLiteral("阿速"));
  // In the default order, highest overall score first, 阿敏 (163) is above 阿速 (123).
  ASSERT_TRUE(amin >= 0 && asu > amin);
  // selectRow replaces the selection with one row; the Select | Rows call then adds a second row,
  // and two selected rows make the panel appear.
  table->selectRow(amin);
  table->selectionModel()->select(table->model()->index(asu, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
  ASSERT_TRUE(comparison->isVisible());
  EXPECT_EQ(comparison->horizontalHeaderItem(0)->text(), QStringLiteral("阿敏"));
  EXPECT_EQ(comparison->horizontalHeaderItem(1)->text(), QStringLiteral("阿速"));

  const int score = rowTitled(comparison, QStringLiteral("综合得分"));
  EXPECT_EQ(comparison->item(score, 0)->text(), QStringLiteral("163"));
  EXPECT_EQ(comparison->item(score, 1)->text(), QStringLiteral("123"));
  // Right minus left: 123 - 163 = -40, so the left cell (163) gets the better colour.
  EXPECT_EQ(comparison->item(score, 2)->text(), QStringLiteral("-40"));
  EXPECT_EQ(comparison->item(score, 0)->background().color(), ComparePanel::betterColour());
  EXPECT_NE(comparison->item(score, 1)->background().color(), ComparePanel::betterColour());
  const int lisu = rowTitled(comparison, QStringLiteral("力速得分"));
  EXPECT_EQ(comparison->item(lisu, 2)->text(), QStringLiteral("+75"));
  EXPECT_EQ(comparison->item(lisu, 1)->background().color(), ComparePanel::betterColour());
  const int school = rowTitled(comparison, QStringLiteral("流派建议"));
  // Differing texts get ≠ and neither side is marked better.
  EXPECT_EQ(comparison->item(school, 2)->text(), QStringLiteral("≠"));
  EXPECT_NE(comparison->item(school, 0)->background().color(), ComparePanel::betterColour());
  EXPECT_NE(comparison->item(school, 1)->background().color(), ComparePanel::betterColour());

  // The advice holds one line per hero, upper row first, each beginning with the name, then 综合得分
  // and the score.
  const QString both = advice->toPlainText();
  EXPECT_TRUE(both.startsWith(QStringLiteral("阿敏: 综合得分 163"))) << both.toStdString();
  EXPECT_TRUE(both.contains(QStringLiteral("\n阿速: 综合得分 123, 力速 91, 优秀内门弟子\n"))) << both.toStdString();

  // Back to one row: its advice alone, no comparison.
  table->selectRow(asu);
  // Selecting a single row again replaces the two-row selection, which hides the panel and leaves
  // that hero's advice alone.
  EXPECT_FALSE(comparison->isVisible());
  EXPECT_TRUE(advice->toPlainText().startsWith(QStringLiteral("阿速: "))) << advice->toPlainText().toStdString();
}

}  // namespace
}  // namespace vardel
