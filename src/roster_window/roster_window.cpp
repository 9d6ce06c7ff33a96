/*
 * Builds the roster window and keeps it in step with the file on disk. The constructor wires the
 * loader's signals into the table model: fileRead keeps the parsed file for the advice, rowsReady
 * appends each batch, progress sizes the bar and reserves room for the rows, and finished sets the
 * status, re-arms the file watch and restores the selection. The watcher restarts a single-shot
 * timer, and the timer reloads only when the file's time-and-size stamp differs from the one taken
 * at the last reload. An overlaid second view repeats the name column and shares the main table's
 * selection and vertical scrolling, and the selection drives the advice pane, or a side-by-side
 * comparison when exactly two rows are selected.
 */
#include "roster_window/roster_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStyleFactory>
#include <QTableView>
#include <QVBoxLayout>

#include "gui/application_setup.h"
#include "gui/qt_text.h"
#include "roster/advice.h"
#include "roster/roster_output.h"
#include "roster_window/compare_panel.h"
#include "text/gbk.h"

namespace vardel {

namespace {

// A save writes a temporary file and renames it: wait for the folder to settle.
constexpr int kReloadDelayMs = 300;
// The size of the first window, before the player has chosen one; a smaller screen takes less.
constexpr QSize kFirstSize(1280, 640);
// What a window manager's frame takes, at most: borders and a title bar.
constexpr QSize kFrameAllowance(16, 48);
// The QSettings key for the window size: written by closeEvent and read back by fitToScreen at the
// next start.
constexpr const char* kSizeKey = "window/size";

QString utf8(const char* text) { return QString::fromUtf8(text); }

QString pathText(const std::string& path) { return QString::fromStdString(path); }

// The hero's name and saved state, a blank line, then one line per suggested change, or a fixed
// line when the advice holds no change at all.
QString adviceText(const Advice& advice, const RosterRow& row) {
  QString text = toQString(row.name + ": " + describeSaved(advice.saved)) + QStringLiteral("\n\n");
  for (const AdviceChange& change : advice.changes)
    text += toQString(describeChange(advice, change)) + QStringLiteral("\n");
  if (advice.changes.empty()) text += utf8("没有哪一步能提高综合得分、流派得分或流派级别\n");
  return text;
}

}  // namespace

// reload is called last, after every connection is made, so that the loader's first signals
// already reach the model and the progress bar.
RosterWindow::RosterWindow(std::string directory, const RosterColumn* sortColumn)
    : directory_(std::move(directory)), sorted_(this), loader_(this) {
  setWindowTitle(utf8("英雄名册 - ") + pathText(rosterFilePath(directory_)));

  filter_ = new QLineEdit(this);
  filter_->setObjectName(QStringLiteral("filter"));
  filter_->setPlaceholderText(utf8("按英雄名称筛选"));
  filter_->setClearButtonEnabled(true);
  exportButton_ = new QPushButton(utf8("导出CSV..."), this);
  exportButton_->setObjectName(QStringLiteral("exportButton"));
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("progress"));
  progress_->setTextVisible(true);
  progress_->hide();
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("status"));

  // Column 0 is the name column; the filter text is matched as a fixed string, ignoring case.
  sorted_.setSourceModel(&model_);
  sorted_.setFilterKeyColumn(0);
  sorted_.setFilterCaseSensitivity(Qt::CaseInsensitive);
  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("rosterTable"));
  table_->setModel(&sorted_);
  table_->setSortingEnabled(true);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  // The frozen name view copies this height in setUpFrozenNames, so that its rows line up with the
  // table's rows.
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  // Column widths follow a sample of the rows: measuring every cell of thousands of heroes
  // would hold the window up.
  table_->horizontalHeader()->setResizeContentsPrecision(200);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  setUpFrozenNames();
  if (sortColumn) {
    const auto columns = rosterColumns();
    // The section is sortColumn's position among the roster columns, found by its offset from the
    // start of the column list.
    const int section = static_cast<int>(sortColumn - columns.data());
    table_->sortByColumn(section, Qt::AscendingOrder);  // numbers highest first, texts A to Z
  }

  advice_ = new QPlainTextEdit(this);
  advice_->setObjectName(QStringLiteral("advice"));
  advice_->setReadOnly(true);
  advice_->setPlaceholderText(utf8("选中一位英雄,这里列出能提高他的下一步"));

  auto* top = new QHBoxLayout;
  top->addWidget(filter_, 1);
  top->addWidget(exportButton_);
  comparison_ = new ComparePanel(this);
  comparison_->hide();
  auto* side = new QSplitter(Qt::Vertical, this);
  side->addWidget(comparison_);
  side->addWidget(advice_);
  auto* splitter = new QSplitter(this);
  splitter->addWidget(table_);
  splitter->addWidget(side);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(status_, 1);
  bottom->addWidget(progress_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(splitter, 1);
  layout->addLayout(bottom);

  connect(filter_, &QLineEdit::textChanged, &sorted_, &QSortFilterProxyModel::setFilterFixedString);
  // While a load runs, the status line shows the reading message, and the count is written once
  // the load finishes.
  connect(filter_, &QLineEdit::textChanged, this, [this] {
    if (!loader_.running()) showRowCount();
  });
  connect(exportButton_, &QPushButton::clicked, this, &RosterWindow::exportCsv);
  // Both signals are needed: a change of the current row alone, or a selection grown to two rows,
  // each has to refresh the advice.
  connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &RosterWindow::showSelectedAdvice);
  connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &RosterWindow::showSelectedAdvice);

  connect(&loader_, &RosterLoader::fileRead, this,
          [this](std::shared_ptr<const ProfileFile> file) { file_ = std::move(file); });
  connect(&loader_, &RosterLoader::rowsReady, this,
          [this](std::vector<RosterRow> rows) { model_.append(std::move(rows)); });
  // Every progress report reserves room for the whole total; once the capacity is reached, a
  // repeated reserve of the same size leaves the vector as it is.
  connect(&loader_, &RosterLoader::progress, this, [this](int done, int total) {
    model_.reserve(static_cast<std::size_t>(total));
    progress_->setMaximum(total);
    progress_->setValue(done);
  });
  // The order counts here: the file is watched again only after the load, rows must be in the
  // model before selectAfterLoad picks one, and loaded is sent last, when the table is complete.
  connect(&loader_, &RosterLoader::finished, this, [this](bool ok, const QString& reason) {
    progress_->hide();
    if (ok)
      showRowCount();
    else
      status_->setText(utf8("无法读取 ") + pathText(rosterFilePath(directory_)) + QStringLiteral(": ") + reason);
    table_->resizeColumnsToContents();
    watchFile();
    selectAfterLoad();
    emit loaded();
  });

  // Being single-shot, the timer is restarted by each watcher event, so a burst of changes leads
  // to one check: three events 100 ms apart give a single check 300 ms after the last one.
  reloadTimer_.setSingleShot(true);
  reloadTimer_.setInterval(kReloadDelayMs);
  connect(&reloadTimer_, &QTimer::timeout, this, [this] {
    if (fileStamp() != loadedStamp_) reload();
  });
  // Other files of the folder change too (the guild's plans, a save's temporary file): only a
  // file that is no longer the one loaded is read again.
  connect(&watcher_, &QFileSystemWatcher::fileChanged, &reloadTimer_, qOverload<>(&QTimer::start));
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, &reloadTimer_, qOverload<>(&QTimer::start));

  // The default chooser proposes roster.csv in the roster's folder; setExportPathChooser can
  // replace it.
  chooseExportPath_ = [this] {
    return QFileDialog::getSaveFileName(this, utf8("导出CSV"), pathText(directory_ + "/roster.csv"),
                                        utf8("CSV 文件 (*.csv)"));
  };
  fitToScreen();
  reload();
}

// Takes the saved size, or 1280 by 640 when none is saved, and limits it to the available screen
// area less the frame allowance, but never below the minimum size hint, which is itself limited to
// that room. For example, on an available area of 1024 by 600 the room is 1008 by 552, the window
// becomes 1008 by 552, and it is placed at (1024 − 1008 − 16) / 2 = 0 and (600 − 552 − 48) / 2 =
// 0.
void RosterWindow::fitToScreen() {
  const QSettings settings(QString::fromUtf8(kSettingsOrganisation), QString::fromUtf8(kSettingsApplication));
  QSize size = settings.value(QString::fromUtf8(kSizeKey)).toSize();
  if (!size.isValid()) size = kFirstSize;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) {
    resize(size);
    return;
  }
  // The window manager's frame is not known before the window is shown: room is left for it,
  // so that the title bar's close box is on the screen too.
  const QRect available = screen->availableGeometry();
  const QSize room = available.size() - kFrameAllowance;
  resize(size.boundedTo(room).expandedTo(minimumSizeHint().boundedTo(room)));
  move(available.x() + (available.width() - width() - kFrameAllowance.width()) / 2,
       available.y() + (available.height() - height() - kFrameAllowance.height()) / 2);
}

void RosterWindow::closeEvent(QCloseEvent* event) {
  QSettings settings(QString::fromUtf8(kSettingsOrganisation), QString::fromUtf8(kSettingsApplication));
  // For a maximized or full-screen window, the normal size is stored, so that the next start does
  // not open at the screen's full size.
  settings.setValue(QString::fromUtf8(kSizeKey), isMaximized() || isFullScreen() ? normalGeometry().size() : size());
  QWidget::closeEvent(event);
}

// The overlay is a child of the table and uses the same proxy model and selection model, so a
// selection made in either view is shown in both. Each view follows the other's vertical scroll
// bar, and the overlay's sort indicator follows the table's header.
void RosterWindow::setUpFrozenNames() {
  // A second view of the same rows that shows only the name column, laid over the table's
  // left edge: the table's other columns scroll beneath it.
  names_ = new QTableView(table_);
  names_->setObjectName(QStringLiteral("frozenNames"));
  names_->setModel(&sorted_);
  names_->setSelectionModel(table_->selectionModel());
  names_->setFocusPolicy(Qt::NoFocus);
  names_->setSelectionBehavior(QAbstractItemView::SelectRows);
  names_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  names_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  names_->setFrameShape(QFrame::NoFrame);
  names_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  names_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  names_->verticalHeader()->hide();
  names_->verticalHeader()->setDefaultSectionSize(table_->verticalHeader()->defaultSectionSize());
  names_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  names_->horizontalHeader()->setSortIndicatorShown(true);
  // Every column after the name is hidden in the overlay, which leaves only column 0 visible.
  for (int column = 1; column < sorted_.columnCount(); ++column) names_->setColumnHidden(column, true);
  // The table's viewport is put below the overlay, so that the overlay is drawn on top of the
  // table's cells.
  table_->viewport()->stackUnder(names_);

  connect(table_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section) {
    if (section == 0) placeFrozenNames();
  });
  connect(table_->verticalScrollBar(), &QScrollBar::valueChanged, names_->verticalScrollBar(), &QScrollBar::setValue);
  connect(names_->verticalScrollBar(), &QScrollBar::valueChanged, table_->verticalScrollBar(), &QScrollBar::setValue);
  connect(table_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, names_->horizontalHeader(),
          &QHeaderView::setSortIndicator);
  // Its header sorts the table by name, as the header beneath it would.
  connect(names_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] {
    const QHeaderView* header = table_->horizontalHeader();
    const bool again = header->sortIndicatorSection() == 0 && header->sortIndicatorOrder() == Qt::AscendingOrder;
    table_->sortByColumn(0, again ? Qt::DescendingOrder : Qt::AscendingOrder);
  });
  // The table's resize and layout events come through eventFilter, which keeps the overlay's size
  // and position matched to the table.
  table_->installEventFilter(this);
  placeFrozenNames();
}

// The overlay starts at the viewport's left edge, inside the table's frame, and runs from the top
// of the header to the bottom of the viewport, as wide as the name column.
void RosterWindow::placeFrozenNames() {
  names_->setColumnWidth(0, table_->columnWidth(0));
  const QHeaderView* header = table_->horizontalHeader();
  names_->setGeometry(table_->viewport()->x(), header->y(), table_->columnWidth(0),
                      header->height() + table_->viewport()->height());
}

bool RosterWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
    placeFrozenNames();
  return QWidget::eventFilter(watched, event);
}

void RosterWindow::showRowCount() {
  const int all = model_.rowCount();
  const int shown = sorted_.rowCount();
  // With no filter in effect, only the total is shown; with a filter that leaves 35 of 1200 rows,
  // both numbers appear.
  const QString count = shown == all ? utf8("共 %1 行").arg(all) : utf8("筛选出 %1 行,共 %2 行").arg(shown).arg(all);
  status_->setText(count + QStringLiteral(" - ") + pathText(rosterFilePath(directory_)));
}

// An absent file gives an empty stamp, so the removal of a file that was loaded also differs from
// the stamp and leads to a reload.
QString RosterWindow::fileStamp() const {
  const QFileInfo info(pathText(rosterFilePath(directory_)));
  if (!info.exists()) return {};
  return QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char(':') + QString::number(info.size());
}

void RosterWindow::reload() {
  // The stamp is taken before the read starts, so a save made during the load gives a different
  // stamp and a further reload.
  loadedStamp_ = fileStamp();
  advice_->clear();
  model_.clear();
  // The old file is dropped along with the rows, so no advice can be given from the old contents
  // while the new ones load.
  file_.reset();
  progress_->setValue(0);
  progress_->show();
  status_->setText(utf8("正在读取 ") + pathText(rosterFilePath(directory_)));
  loader_.start(directory_);
}

void RosterWindow::watchFile() {
  // A save replaces the file by a rename, after which the old file is no longer watched:
  // the folder is watched too, and the file added again after each load.
  const QString file = pathText(rosterFilePath(directory_));
  const QString folder = pathText(directory_);
  // A path that is missing or already watched is not added again.
  if (QFileInfo::exists(folder) && !watcher_.directories().contains(folder)) watcher_.addPath(folder);
  if (QFileInfo::exists(file) && !watcher_.files().contains(file)) watcher_.addPath(file);
}

void RosterWindow::showSelectedAdvice() {
  // The selected rows are proxy indices, one per row, in the view's sort and filter order.
  const QModelIndexList selected = table_->selectionModel()->selectedRows();
  if (selected.size() == 2) {
    // In the table's order, the upper row first.
    int rows[2] = {selected[0].row(), selected[1].row()};
    if (rows[0] > rows[1]) std::swap(rows[0], rows[1]);
    QString text;
    const RosterRow* heroes[2];
    for (int i = 0; i < 2; ++i) {
      // Each proxy row is mapped back to the source model to reach the hero's row.
      heroes[i] = &model_.row(sorted_.mapToSource(sorted_.index(rows[i], 0)).row());
      const RosterRow& row = *heroes[i];
      text += (i ? QStringLiteral("\n") : QString()) +
              (row.hero && file_ ? adviceText(adviseHero(*file_, directory_, row.name), row)
                                 : toQString(row.name + ": " + row.note()) + QStringLiteral("\n"));
    }
    comparison_->compare(*heroes[0], *heroes[1]);
    comparison_->show();
    advice_->setPlainText(text);
    return;
  }
  comparison_->hide();
  const QModelIndex current = sorted_.mapToSource(table_->currentIndex());
  if (!current.isValid()) {
    advice_->clear();
    return;
  }
  const RosterRow& row = model_.row(current.row());
  // The name is kept so that selectAfterLoad can find the same hero after a reload; the two-row
  // path leaves it as it was.
  selectedName_ = row.name;
  if (!row.hero || !file_) {
    advice_->setPlainText(toQString(row.name + ": " + row.note()));
    return;
  }
  advice_->setPlainText(adviceText(adviseHero(*file_, directory_, row.name), row));
}

// When names repeat, the last matching row is chosen, and with no match row 0 is used. selectRow
// changes the selection, which runs showSelectedAdvice.
void RosterWindow::selectAfterLoad() {
  // The hero selected before the file changed, or else the first row: the advice beside the
  // table is never empty while there are heroes.
  int select = 0;
  for (int i = 0; i < sorted_.rowCount(); ++i)
    if (model_.row(sorted_.mapToSource(sorted_.index(i, 0)).row()).name == selectedName_) select = i;
  if (sorted_.rowCount() > 0) table_->selectRow(select);
}

// The rows are copied in the view's sort and filter order, so the export holds exactly what the
// table shows, in the same order.
std::vector<RosterRow> RosterWindow::rowsInViewOrder() const {
  std::vector<RosterRow> rows;
  for (int i = 0; i < sorted_.rowCount(); ++i)
    rows.push_back(model_.row(sorted_.mapToSource(sorted_.index(i, 0)).row()));
  return rows;
}

void RosterWindow::exportCsv() {
  const QString path = chooseExportPath_();
  if (path.isEmpty()) return;
  const std::string csv = rosterCsv(rowsInViewOrder(), OutputEncoding::Utf8);
  // QSaveFile writes to a temporary file and replaces the target only on commit, so an open error,
  // a short write or a failed commit leaves any existing file untouched.
  QSaveFile out(path);
  if (out.open(QIODevice::WriteOnly) &&
      out.write(csv.data(), static_cast<qint64>(csv.size())) == static_cast<qint64>(csv.size()) && out.commit()) {
    status_->setText(utf8("已导出到 ") + path);
  } else {
    status_->setText(utf8("无法写入 ") + path + QStringLiteral(": ") + out.errorString());
  }
}

void setUpRosterApplication(QApplication& application) {
  useChineseTexts(application);
  QFont font(QString::fromUtf8(kProgramFontFamily));
  font.setPixelSize(kProgramFontPixelSize);
  QApplication::setFont(font);
  // Fusion is used when the style factory can create it; otherwise the platform's default style
  // remains.
  if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(style);
}

int openRosterWindow(const std::string& directory, const RosterColumn* sortColumn) {
  // QApplication keeps references to argc and argv for its whole life, so they are static rather
  // than local.
  static int argc = 1;
  static char name[] = "vardel-roster";
  static char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  setUpRosterApplication(application);
  RosterWindow window(directory, sortColumn);
  window.show();
  return QApplication::exec();
}

}  // namespace vardel
