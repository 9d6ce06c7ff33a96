// The roster window offscreen: it loads the fixture, sorts, filters, exports what it shows,
// advises the selected hero and reads the file again when it changes.
#include "roster_window/roster_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <fstream>

#include "roster/roster_fixture.h"

namespace vardel {
namespace {

using namespace vardel::testing;

QApplication& application() {
  static int argc = 1;
  static char name[] = "roster-window-test";
  static char* argv[] = {name, nullptr};
  static QApplication* made = new QApplication(argc, argv);
  return *made;
}

// Runs the event loop until the condition holds; false after ten seconds.
template <class Condition>
bool waitFor(Condition condition) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > 10000) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

void clickHeader(QHeaderView* header, int section) {
  const QPointF at(header->sectionViewportPosition(section) + 5, 5);
  const QPointF global = header->viewport()->mapToGlobal(at.toPoint());
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(header->viewport(), &press);
  QApplication::sendEvent(header->viewport(), &release);
}

QString cell(QTableView* table, int row, int column) { return table->model()->index(row, column).data().toString(); }

QStringList names(QTableView* table) {
  QStringList list;
  for (int row = 0; row < table->model()->rowCount(); ++row) list << cell(table, row, 0);
  return list;
}

TEST(RosterWindow, SortFilterExportAdviseAndReload) {
  application();
  RosterFolder folder;
  ::chmod(folder.file().c_str(), 0644);  // the test plays the planner saving a hero
  RosterWindow window(folder.path(), findRosterColumn(kDefaultSortColumn));
  window.show();
  auto* table = window.findChild<QTableView*>(QStringLiteral("rosterTable"));
  auto* filter = window.findChild<QLineEdit*>(QStringLiteral("filter"));
  auto* exportButton = window.findChild<QPushButton*>(QStringLiteral("exportButton"));
  auto* advice = window.findChild<QPlainTextEdit*>(QStringLiteral("advice"));
  auto* progress = window.findChild<QProgressBar*>(QStringLiteral("progress"));
  ASSERT_TRUE(table && filter && exportButton && advice && progress);
  ASSERT_TRUE(waitFor([&] { return !window.loading() && table->model()->rowCount() == 9; }));
  EXPECT_FALSE(progress->isVisible());
  // The top hero is selected and advised at once.
  EXPECT_TRUE(advice->toPlainText().startsWith(QStringLiteral("阿敏: 综合得分 163")))
      << advice->toPlainText().toStdString();

  // Chinese headers; the default order is the overall score, highest first.
  EXPECT_EQ(table->model()->headerData(9, Qt::Horizontal).toString(), QStringLiteral("综合得分"));
  EXPECT_EQ(names(table).mid(0, 3),
            (QStringList{QStringLiteral("阿敏"), QStringLiteral("武器库"), QStringLiteral("Abc")}));

  // A click on the level's header: highest level first, rows without one last.
  clickHeader(table->horizontalHeader(), 1);
  ASSERT_EQ(table->horizontalHeader()->sortIndicatorSection(), 1);
  EXPECT_EQ(names(table).mid(0, 3),
            (QStringList{QStringLiteral("阿桶"), QStringLiteral("武器库"), QStringLiteral("阿速")}));
  EXPECT_EQ(cell(table, 0, 1), QStringLiteral("50"));
  EXPECT_EQ(cell(table, 8, 1), QString());

  // The filter keeps the heroes whose name holds the text, in the same order.
  filter->setText(QStringLiteral("阿"));
  EXPECT_EQ(names(table), (QStringList{QStringLiteral("阿桶"), QStringLiteral("阿速"), QStringLiteral("阿敏")}));

  // The export writes what the table shows, as CSV that reads back.
  QTemporaryDir exportFolder;
  const QString exported = exportFolder.filePath(QStringLiteral("heroes.csv"));
  window.setExportPathChooser([&] { return exported; });
  exportButton->click();
  std::ifstream in(exported.toStdString(), std::ios::binary);
  std::string csv((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(csv.rfind("\xEF\xBB\xBF", 0), 0u);
  std::vector<std::vector<std::string>> records = readCsv(csv.substr(3));
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0][1], "等级");
  EXPECT_EQ(records[1][0], "阿桶");
  EXPECT_EQ(records[3][0], "阿敏");
  EXPECT_EQ(records[2][11], "力量比例5\r\n敏捷比例2\r\n速度比例6");

  // The advice for the selected hero.
  table->selectRow(1);
  EXPECT_TRUE(advice->toPlainText().startsWith(QStringLiteral("阿速: 综合得分 123, 力速 91, 优秀内门弟子\n")))
      << advice->toPlainText().toStdString();

  // The planner saves another hero: the window reads the file again.
  filter->clear();
  {
    std::ofstream out(folder.file(), std::ios::binary | std::ios::app);
    out << "[\xD3\xA2\xD0\xDB\xC3\xFB\xB3\xC6:\xD0\xC2]\r\n";  // [英雄名称:新] in GBK
  }
  ASSERT_TRUE(waitFor([&] { return !window.loading() && table->model()->rowCount() == 10; }));
  // Still the hero selected before.
  EXPECT_TRUE(advice->toPlainText().startsWith(QStringLiteral("阿速: "))) << advice->toPlainText().toStdString();
}

}  // namespace
}  // namespace vardel
