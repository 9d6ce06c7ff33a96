#include "roster_window/roster_loader.h"

#include <chrono>
#include <iterator>

#include "roster/roster_workers.h"

namespace vardel {

namespace {

// Rows go to the window at least this often, so the table fills while the rest is assessed.
constexpr auto kBatchInterval = std::chrono::milliseconds(100);

}  // namespace

RosterLoader::RosterLoader(QObject* parent) : QObject(parent) {}

RosterLoader::~RosterLoader() { stop(); }

void RosterLoader::stop() {
  ++generation_;
  if (thread_.joinable()) thread_.join();
  finished_ = true;
}

void RosterLoader::start(const std::string& directory) {
  stop();
  finished_ = false;
  thread_ = std::thread(&RosterLoader::run, this, directory, generation_.load());
}

void RosterLoader::run(const std::string& directory, unsigned generation) {
  // Everything is handed over through queued calls on this object, which run in its thread
  // (the window's) and are dropped with it; a newer load makes the older one's calls no-ops.
  auto post = [this, generation](auto call) {
    QMetaObject::invokeMethod(
        this,
        [this, generation, call = std::move(call)]() mutable {
          if (generation_ == generation) call();
        },
        Qt::QueuedConnection);
  };
  auto cancelled = [&] { return generation_ != generation; };

  std::string reason;
  std::optional<ProfileFile> read = readRosterFile(directory, reason);
  if (!read) {
    post([this, reason] {
      finished_ = true;
      emit finished(false, QString::fromLocal8Bit(reason.c_str()));
    });
    return;
  }
  // The window's copy serves the advice while this thread still reads its own.
  auto forWindow = std::make_shared<const ProfileFile>(*read);
  post([this, forWindow] { emit fileRead(forWindow); });

  std::vector<RosterRow> rows = listRoster(*read);
  const int total = static_cast<int>(rows.size());
  std::size_t sent = 0;
  auto lastSent = std::chrono::steady_clock::now();
  assessRosterRows(rows, *read, directory, rosterWorkersFor(rows.size()), [&](std::size_t done) {
    if (cancelled()) return false;
    const auto now = std::chrono::steady_clock::now();
    if (done == rows.size() || now - lastSent >= kBatchInterval) {
      lastSent = now;
      std::vector<RosterRow> batch(std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(sent)),
                                   std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(done)));
      sent = done;
      post([this, batch = std::move(batch), done = static_cast<int>(done), total]() mutable {
        emit rowsReady(std::move(batch));
        emit progress(done, total);
      });
    }
    return true;
  });
  post([this] {
    finished_ = true;
    emit finished(true, QString());
  });
}

}  // namespace vardel
