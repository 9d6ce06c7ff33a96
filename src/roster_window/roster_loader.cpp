#include "roster_window/roster_loader.h"

#include <chrono>

#include "roster/roster_assessor.h"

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
  RosterAssessor assessor(*read, directory);
  std::vector<RosterRow> batch;
  auto lastSent = std::chrono::steady_clock::now();
  for (int i = 0; i < total && !cancelled(); ++i) {
    assessor.assess(rows[static_cast<std::size_t>(i)]);
    batch.push_back(std::move(rows[static_cast<std::size_t>(i)]));
    const auto now = std::chrono::steady_clock::now();
    if (i + 1 == total || now - lastSent >= kBatchInterval) {
      lastSent = now;
      post([this, sent = std::move(batch), done = i + 1, total]() mutable {
        emit rowsReady(std::move(sent));
        emit progress(done, total);
      });
      batch.clear();
    }
  }
  post([this] {
    finished_ = true;
    emit finished(true, QString());
  });
}

}  // namespace vardel
