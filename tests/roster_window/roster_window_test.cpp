// The roster window offscreen: it loads the fixture, sorts, filters, exports what it shows,
// advises the selected hero and reads the file again when it changes.
#include "roster_window/roster_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <fstream>

#include "gui/qt_text.h"
#include "roster/roster_fixture.h"
#include "roster_test_application.h"

namespace vardel {
namespace {

using namespace vardel::testing;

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
  rosterTestApplication();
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
  ASSERT_TRUE(processEventsUntil([&] { return !window.loading() && table->model()->rowCount() == 9; }, 10000));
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

  // The filter keeps the heroes whose name holds the text, in the same order; the status line
  // counts both.
  auto* status = window.findChild<QLabel*>(QStringLiteral("status"));
  EXPECT_TRUE(status->text().startsWith(QStringLiteral("共 9 行 - "))) << status->text().toStdString();
  filter->setText(QStringLiteral("阿"));
  EXPECT_EQ(names(table), (QStringList{QStringLiteral("阿桶"), QStringLiteral("阿速"), QStringLiteral("阿敏")}));
  EXPECT_TRUE(status->text().startsWith(QStringLiteral("筛选出 3 行,共 9 行 - "))) << status->text().toStdString();

  // The export writes what the table shows, as CSV that reads back.
  QTemporaryDir exportFolder;
  QString exported = exportFolder.filePath(QStringLiteral("heroes.csv"));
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
  EXPECT_EQ(records[3][2], "4.172413793103");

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
  ASSERT_TRUE(processEventsUntil([&] { return !window.loading() && table->model()->rowCount() == 10; }, 10000));
  // Still the hero selected before.
  EXPECT_TRUE(advice->toPlainText().startsWith(QStringLiteral("阿速: "))) << advice->toPlainText().toStdString();
}

// The row's cell of the view's column, as shown.
QString shown(QTableView* table, int row, int column) { return table->model()->index(row, column).data().toString(); }

TEST(RosterWindow, ShowsTwoDecimalsAndSortsNamesAsTheCommandDoes) {
  rosterTestApplication();
  RosterFolder folder;
  RosterWindow window(folder.path(), findRosterColumn(kDefaultSortColumn));
  window.show();
  auto* table = window.findChild<QTableView*>(QStringLiteral("rosterTable"));
  ASSERT_TRUE(processEventsUntil([&] { return !window.loading() && table->model()->rowCount() == 9; }, 10000));

  // 阿敏 on top: growth 4.172413793103, trigger chance 1.875.
  EXPECT_EQ(shown(table, 0, 2), QStringLiteral("4.17"));
  EXPECT_EQ(shown(table, 0, 13), QStringLiteral("1.88"));
  EXPECT_EQ(table->model()->index(0, 2).data(Qt::ToolTipRole).toString(), QStringLiteral("4.172413793103"));

  std::string reason;
  std::vector<RosterRow> rows = readRoster(*readRosterFile(folder.path(), reason), folder.path());
  sortRoster(rows, *findRosterColumn("name"));
  QStringList expected;
  for (const RosterRow& row : rows) expected << toQString(row.name);
  table->sortByColumn(0, Qt::AscendingOrder);
  EXPECT_EQ(names(table), expected);
  EXPECT_LT(expected.indexOf(QStringLiteral("阿敏")), expected.indexOf(QStringLiteral("空速")));  // pinyin
}

TEST(RosterWindow, FitsASmallScreenRemembersItsSizeAndKeepsTheNamesInView) {
  rosterTestApplication();
  QSettings(QString::fromUtf8(kSettingsOrganisation), QString::fromUtf8(kSettingsApplication)).clear();
  RosterFolder folder;
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_EQ(screen.size(), QSize(1024, 768));
  {
    RosterWindow window(folder.path(), findRosterColumn(kDefaultSortColumn));
    window.show();
    auto* table = window.findChild<QTableView*>(QStringLiteral("rosterTable"));
    ASSERT_TRUE(processEventsUntil([&] { return !window.loading() && table->model()->rowCount() == 9; }, 10000));
    EXPECT_TRUE(screen.contains(window.geometry())) << window.geometry().width();
    for (const char* name : {"exportButton", "advice", "status"}) {
      auto* widget = window.findChild<QWidget*>(QString::fromUtf8(name));
      const QRect where(widget->mapToGlobal(QPoint(0, 0)), widget->size());
      EXPECT_TRUE(widget->isVisible() && screen.contains(where)) << name;
    }

    // Scrolled to the far right, the names still show over the table's left edge.
    auto* names = window.findChild<QTableView*>(QStringLiteral("frozenNames"));
    ASSERT_NE(names, nullptr);
    table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    ASSERT_GT(table->horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(names->isVisible());
    EXPECT_EQ(names->geometry().left(), table->viewport()->geometry().left());
    EXPECT_EQ(names->width(), table->columnWidth(0));
    const QPoint firstRow(5, table->rowViewportPosition(0) + 5);
    EXPECT_EQ(names->indexAt(firstRow).data().toString(), QStringLiteral("阿敏"));
    EXPECT_NE(table->indexAt(firstRow).column(), 0) << "the table itself has scrolled";

    window.resize(900, 500);
    window.close();
  }
  RosterWindow again(folder.path(), nullptr);
  EXPECT_EQ(again.size(), QSize(900, 500));

  // A size remembered on a larger screen is cut to this one.
  QSettings(QString::fromUtf8(kSettingsOrganisation), QString::fromUtf8(kSettingsApplication))
      .setValue(QStringLiteral("window/size"), QSize(2500, 2000));
  RosterWindow large(folder.path(), nullptr);
  EXPECT_LE(large.width(), 1024);
  EXPECT_LE(large.height(), 768 - 24);
}

// The system's language here is C: the window's file dialog and calendar speak Chinese all the same.
TEST(RosterWindow, QtsOwnTextsAreChinese) {
  rosterTestApplication();
  QFileDialog dialog(nullptr, QStringLiteral("导出CSV"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  QStringList buttons;
  for (const QPushButton* button : dialog.findChildren<QPushButton*>()) buttons << button->text();
  EXPECT_TRUE(buttons.contains(QStringLiteral("保存(&S)")) || buttons.contains(QStringLiteral("保存")))
      << buttons.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(QLocale().standaloneMonthName(1), QStringLiteral("一月"));
}

}  // namespace
}  // namespace vardel
