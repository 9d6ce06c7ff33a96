#include "roster/roster_workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "roster/roster_assessor.h"

namespace vardel {

namespace {

// Rows a worker takes at a time: enough that taking them costs nothing beside assessing them,
// few enough that the rows come out soon and in order.
constexpr std::size_t kBlockRows = 64;
// The others start once the calling thread has run this many assessments: a file of copies of
// a few heroes is done in a few, and would only pay the others' copies of the file.
constexpr std::size_t kAssessmentsBeforeHelpers = 2 * kBlockRows;

// The blocks of rows handed out in file order, and how far from the first row all are done.
class Blocks {
 public:
  explicit Blocks(std::size_t rows) : rows_(rows), finished_((rows + kBlockRows - 1) / kBlockRows, false) {}

  // The next block to assess, or nullopt when none is left or the work stopped.
  std::optional<std::size_t> take() {
    if (stopped_) return std::nullopt;
    const std::size_t block = next_++;
    if (block >= finished_.size()) return std::nullopt;
    return block;
  }
  static std::size_t firstRow(std::size_t block) { return block * kBlockRows; }
  std::size_t endRow(std::size_t block) const { return std::min(rows_, firstRow(block) + kBlockRows); }

  void finish(std::size_t block) {
    {
      std::lock_guard lock(mutex_);
      finished_[block] = true;
      while (prefix_ < finished_.size() && finished_[prefix_]) ++prefix_;
    }
    changed_.notify_all();
  }
  // A worker failed or the caller wants no more: no block is handed out any longer.
  void stop() {
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    changed_.notify_all();
  }
  bool stopped() const { return stopped_; }

  // How many rows from the first on are all assessed.
  std::size_t doneRows() {
    std::lock_guard lock(mutex_);
    return doneRowsLocked();
  }
  // Waits until more than known rows are done, or the work stopped.
  void waitBeyond(std::size_t known) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return doneRowsLocked() > known || stopped_; });
  }

 private:
  std::size_t doneRowsLocked() const { return std::min(rows_, prefix_ * kBlockRows); }

  const std::size_t rows_;
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> stopped_{false};
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<bool> finished_;  // by block, under mutex_
  std::size_t prefix_ = 0;      // blocks finished from the first on, under mutex_
};

void assessBlocks(Blocks& blocks, std::vector<RosterRow>& rows, RosterAssessor& assessor,
                  const std::function<void()>& afterBlock) {
  while (std::optional<std::size_t> block = blocks.take()) {
    for (std::size_t i = Blocks::firstRow(*block); i < blocks.endRow(*block); ++i) assessor.assess(rows[i]);
    blocks.finish(*block);
    afterBlock();
  }
}

// The other workers: each assesses from a copy of its own, as reading a file moves its caches.
class Helpers {
 public:
  Helpers(Blocks& blocks, std::vector<RosterRow>& rows, const ProfileFile& file, const std::string& directory,
          unsigned count)
      : blocks_(blocks) {
    for (unsigned i = 0; i < count; ++i) {
      try {
        auto copy = std::make_shared<const ProfileFile>(file);
        threads_.emplace_back([this, copy, &rows, directory] { run(rows, *copy, directory); });
      } catch (const std::exception&) {
        break;  // out of threads or memory: the others share the work
      }
    }
  }
  ~Helpers() {
    blocks_.stop();
    for (std::thread& thread : threads_) thread.join();
  }
  // Ends the helpers; rethrows what stopped one of them.
  void join() {
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  void run(std::vector<RosterRow>& rows, const ProfileFile& file, const std::string& directory) {
    try {
      RosterAssessor assessor(file, directory);
      assessBlocks(blocks_, rows, assessor, [] {});
    } catch (...) {
      std::lock_guard lock(failureMutex_);
      if (!failure_) failure_ = std::current_exception();
      blocks_.stop();
    }
  }

  Blocks& blocks_;
  std::vector<std::thread> threads_;
  std::mutex failureMutex_;
  std::exception_ptr failure_;
};

}  // namespace

unsigned rosterWorkersFor(std::size_t rows) {
#ifdef __EMSCRIPTEN__
  (void)rows;
  return 1;  // the page's module is built without threads
#else
  constexpr unsigned kMostWorkers = 4;
  if (rows < 4 * kBlockRows) return 1;
  return std::clamp(std::thread::hardware_concurrency(), 1u, kMostWorkers);
#endif
}

void assessRosterRows(std::vector<RosterRow>& rows, const ProfileFile& file, const std::string& directory,
                      unsigned workers, const std::function<bool(std::size_t)>& done) {
  Blocks blocks(rows.size());
  std::size_t reported = 0;
  auto report = [&] {
    const std::size_t now = blocks.doneRows();
    if (now == reported) return;
    reported = now;
    if (!done(now)) blocks.stop();
  };
  RosterAssessor assessor(file, directory);
  std::optional<Helpers> helpers;
  assessBlocks(blocks, rows, assessor, [&] {
    if (!helpers && workers > 1 && assessor.assessments() >= kAssessmentsBeforeHelpers)
      helpers.emplace(blocks, rows, file, directory, workers - 1);
    report();
  });
  while (reported < rows.size() && !blocks.stopped()) {
    blocks.waitBeyond(reported);
    report();
  }
  if (helpers) helpers->join();
}

}  // namespace vardel
