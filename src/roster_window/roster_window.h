#pragma once
// The roster window: every hero of the planner's file in a sortable table, a filter by name,
// the CSV export, and beside the table the advice for the hero selected, or for two heroes
// selected the two side by side with the advice for each. It reads the file
// again whenever the planner saves it.
#include <QFileSystemWatcher>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "roster/roster.h"
#include "roster/roster_columns.h"
#include "roster_window/roster_loader.h"
#include "roster_window/roster_table_model.h"

class QApplication;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace vardel {

class ComparePanel;

class RosterWindow : public QWidget {
  Q_OBJECT

 public:
  // The folder that holds vardel.sch; the table starts sorted by this column (null: none).
  RosterWindow(std::string directory, const RosterColumn* sortColumn);

  // Where the export goes; by default a file dialog asks. An empty path cancels.
  void setExportPathChooser(std::function<QString()> chooser) { chooseExportPath_ = std::move(chooser); }

  // Reads the file again (also when it changes on disk).
  void reload();
  bool loading() const { return loader_.running(); }

 signals:
  // A load has finished and the table holds every row.
  void loaded();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fitToScreen();
  void setUpFrozenNames();
  void placeFrozenNames();
  void showRowCount();
  void showSelectedAdvice();
  void selectAfterLoad();
  void exportCsv();
  void watchFile();
  // The file's time and size as last loaded; empty when there was no file.
  QString fileStamp() const;
  std::vector<RosterRow> rowsInViewOrder() const;

  std::string directory_;
  RosterTableModel model_;
  RosterSortModel sorted_;
  RosterLoader loader_;
  std::shared_ptr<const ProfileFile> file_;
  QFileSystemWatcher watcher_;
  QTimer reloadTimer_;
  QString loadedStamp_;
  Text selectedName_;
  std::function<QString()> chooseExportPath_;

  QLineEdit* filter_ = nullptr;
  QPushButton* exportButton_ = nullptr;
  QTableView* table_ = nullptr;
  QTableView* names_ = nullptr;  // the name column again, over the table's left edge
  QPlainTextEdit* advice_ = nullptr;
  ComparePanel* comparison_ = nullptr;  // shown while two rows are selected
  QProgressBar* progress_ = nullptr;
  QLabel* status_ = nullptr;
};

// Where the window remembers its size: QSettings' file for the organisation "vardel" and
// the application "vardel-roster" ($XDG_CONFIG_HOME/vardel/vardel-roster.conf).
inline constexpr const char* kSettingsOrganisation = "vardel";
inline constexpr const char* kSettingsApplication = "vardel-roster";

// The font, the style and the language the window is drawn for.
void setUpRosterApplication(QApplication& application);

// The window on a QApplication of its own; returns the exit status of its event loop.
int openRosterWindow(const std::string& directory, const RosterColumn* sortColumn);

}  // namespace vardel
