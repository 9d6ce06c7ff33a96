// The roster on a configuration file of 10,000 heroes as the planner writes it (about 6 MB):
// the whole file assessed on one core, and the advice for one hero.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "hero/catalog.h"
#include "roster/advice.h"
#include "roster/roster.h"

namespace {

constexpr int kHeroes = 10000;

// A small fixed pseudo-random sequence, so every run measures the same file.
class Dice {
 public:
  int roll(int from, int to) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return from + static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(to - from + 1));
  }

 private:
  std::uint64_t state_ = 20261212;
};

// Heroes of every kind a guild keeps: levels 20 to 55, a handful of skills and weapons each,
// the keys in the order and spelling of a first save.
std::string heroFile() {
  Dice dice;
  std::string bytes;
  for (int hero = 0; hero < kHeroes; ++hero) {
    const std::string name = "英雄" + std::to_string(hero);
    bytes += "[英雄名称:" + name + "]\r\n";
    bytes += "英雄名称=" + name + "\r\n";
    bytes += "自身血量=" + std::to_string(dice.roll(150, 500)) + "\r\n";
    bytes += "强壮=" + std::to_string(dice.roll(20, 120)) + "\r\n";
    bytes += "敏捷=" + std::to_string(dice.roll(20, 120)) + "\r\n";
    bytes += "速度=" + std::to_string(dice.roll(20, 120)) + "\r\n";
    bytes += "等级=" + std::to_string(dice.roll(20, 55)) + "\r\n";
    const auto& entries = vardel::SelectionCatalog::entries();
    for (int i = 0; i < vardel::kFlagCount; ++i) {
      const int chance = entries[i].kind == vardel::EntryKind::Weapon ? 4 : 2;
      bytes += std::string(entries[i].key()) + "=" + (dice.roll(1, 10) <= chance ? "1" : "0") + "\r\n";
    }
  }
  return bytes;
}

struct Setup {
  std::filesystem::path folder;

  Setup() {
    folder = std::filesystem::temp_directory_path() / ("roster_bench." + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "vardel.sch", std::ios::binary) << heroFile();
  }
  ~Setup() { std::filesystem::remove_all(folder); }
};

Setup& setup() {
  static Setup instance;
  return instance;
}

void BM_RosterOfTenThousandHeroes(benchmark::State& state) {
  const std::string folder = setup().folder.string();
  for (auto _ : state) {
    std::string reason;
    std::optional<vardel::ProfileFile> file = vardel::readRosterFile(folder, reason);
    benchmark::DoNotOptimize(vardel::readRoster(*file, folder));
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(setup().folder / "vardel.sch"));
}

void BM_AdviceForOneHero(benchmark::State& state) {
  const std::string folder = setup().folder.string();
  std::string reason;
  const vardel::ProfileFile file = *vardel::readRosterFile(folder, reason);
  for (auto _ : state) benchmark::DoNotOptimize(vardel::adviseHero(file, folder, "英雄5000"));
}

}  // namespace

BENCHMARK(BM_RosterOfTenThousandHeroes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdviceForOneHero)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
