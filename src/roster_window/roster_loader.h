#pragma once
// Reads and assesses the roster on a thread of its own and hands the rows over in batches,
// so that the window stays responsive with a file of thousands of heroes.
#include <QObject>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "roster/roster.h"

namespace vardel {

class RosterLoader : public QObject {
  Q_OBJECT

 public:
  explicit RosterLoader(QObject* parent = nullptr);
  ~RosterLoader() override;

  // Stops a load under way (its rows are dropped) and starts reading the folder afresh.
  void start(const std::string& directory);
  void stop();
  bool running() const { return thread_.joinable() && !finished_; }

 signals:
  // The file as read, for the advice; sent before any rows of this load.
  void fileRead(std::shared_ptr<const ProfileFile> file);
  void rowsReady(std::vector<vardel::RosterRow> rows);
  void progress(int done, int total);
  // ok false: the file could not be read; reason in the system's words.
  void finished(bool ok, QString reason);

 private:
  void run(const std::string& directory, unsigned generation);

  std::thread thread_;
  std::atomic<unsigned> generation_{0};
  bool finished_ = true;
};

}  // namespace vardel
