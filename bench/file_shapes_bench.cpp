// Files of 20 MB in the shapes that once made reading them cost far more than their size: a
// million empty headers, random section names, hero names built to collide in an unkeyed
// hash, one huge line, a million heroes without values, and heroes of values of their own.
// Each goes through vardel-roster --json, and is loaded as the window and the driver load a
// hero (a name that is not in the file: every section is looked at). The goal is 5 s each at
// most; the peak memory of the process is printed as a counter (it only grows from one
// benchmark to the next: run one at a time with --benchmark_filter to see each).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "roster/roster_command.h"
#include "script/script_runner.h"

namespace {

constexpr std::size_t kFileSize = 20 << 20;

std::string emptyHeaders() {
  std::string bytes;
  bytes.reserve(kFileSize);
  while (bytes.size() < kFileSize) bytes += "[\n";
  return bytes;
}

std::string randomNames() {
  std::string bytes;
  bytes.reserve(kFileSize);
  unsigned state = 7;
  while (bytes.size() < kFileSize) {
    bytes += '[';
    for (int i = 0; i < 12; ++i) bytes += static_cast<char>('a' + ((state = state * 1103515245u + 12345u) >> 16) % 26);
    bytes += "]\r\n";
  }
  return bytes;
}

// Eleven blocks of two words each; in a block either both words are "0000000000000000" or
// the first has its top bit flipped and the second the flip that undoes it in a hash of the
// kind (hash ^ word) * odd, then hash ^ hash >> 31: 2,048 names per family with one such hash.
std::string collidingHeroes() {
  std::string bytes;
  bytes.reserve(kFileSize + 4096);
  for (int family = 0; bytes.size() < kFileSize; ++family) {
    char pad[16];
    std::snprintf(pad, sizeof pad, "%07d", family);
    for (int i = 0; i < 2048 && bytes.size() < kFileSize; ++i) {
      bytes += "[英雄名称:";
      bytes += pad;
      for (int block = 0; block < 11; ++block) {
        std::string words = "0000000000000000";
        if ((i >> block) & 1) {
          words[7] = '\xB0';
          words[15] = '\xB0';
          words[12] = '1';
        }
        bytes += words;
      }
      bytes += "]\r\n";
    }
  }
  return bytes;
}

std::string heroes(std::string (*section)(const std::string& number)) {
  std::string bytes;
  bytes.reserve(kFileSize + 256);
  for (int i = 0; bytes.size() < kFileSize; ++i) bytes += section(std::to_string(i));
  return bytes;
}

// A million heroes of their own names and no values.
std::string tinyHeroes() {
  return heroes([](const std::string& n) { return "[英雄名称:h" + n + "]\r\n"; });
}

// Heroes that each load a value of their own, which the first check refuses alike.
std::string distinctValues() {
  return heroes(
      [](const std::string& n) { return "[英雄名称:h" + n + "]\r\n英雄名称=h" + n + "\r\n速度=" + n + "\r\n"; });
}

// Heroes that each pass every check with values of their own: each is a real assessment.
std::string distinctFullHeroes() {
  return heroes([](const std::string& n) {
    const int i = std::stoi(n);
    return "[英雄名称:h" + n + "]\r\n英雄名称=h" + n + "\r\n自身血量=" + std::to_string(200 + i % 300) +
           "\r\n强壮=" + std::to_string(10 + i % 40) + "\r\n敏捷=" + std::to_string(10 + i / 40 % 40) +
           "\r\n速度=" + std::to_string(10 + i / 1600 % 40) + "\r\n等级=" + std::to_string(1 + i / 64000 % 55) + "\r\n";
  });
}

std::string oneHugeLine() { return "[英雄名称:" + std::string(kFileSize, 'x') + "]\r\n"; }

struct Folder {
  std::filesystem::path path;
  explicit Folder(const std::string& bytes) {
    static int counter = 0;
    path = std::filesystem::temp_directory_path() /
           ("file_shapes_bench." + std::to_string(::getpid()) + "." + std::to_string(counter++));
    std::filesystem::create_directories(path);
    std::ofstream(path / "vardel.sch", std::ios::binary) << bytes;
  }
  ~Folder() { std::filesystem::remove_all(path); }
};

double peakMegabytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// vardel-roster --json as a whole, the output going where a pipe would take it.
void roster(benchmark::State& state, std::string (*shape)()) {
  const Folder folder(shape());
  const std::string directory = folder.path.string();
  for (auto _ : state) {
    std::ofstream out("/dev/null", std::ios::binary);
    std::ostringstream err;
    benchmark::DoNotOptimize(vardel::runRosterCommand({"--dir", directory, "--json"}, directory, out, err));
  }
  state.counters["peak_MB"] = peakMegabytes();
}

void load(benchmark::State& state, std::string (*shape)()) {
  const Folder folder(shape());
  vardel::ScriptOptions options;
  options.directory = folder.path.string();
  for (auto _ : state) {
    std::istringstream script(reinterpret_cast<const char*>(u8"type 编辑框2 不在文件里\nclick 按钮3\n"));
    std::ostringstream out, err;
    benchmark::DoNotOptimize(vardel::runScript(script, out, err, options));
  }
  state.counters["peak_MB"] = peakMegabytes();
}

}  // namespace

BENCHMARK_CAPTURE(load, empty_headers, emptyHeaders)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(load, random_names, randomNames)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(load, colliding_heroes, collidingHeroes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(load, one_huge_line, oneHugeLine)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(load, tiny_heroes, tinyHeroes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(roster, empty_headers, emptyHeaders)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(roster, random_names, randomNames)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(roster, one_huge_line, oneHugeLine)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(roster, colliding_heroes, collidingHeroes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(roster, tiny_heroes, tinyHeroes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(roster, distinct_values, distinctValues)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(roster, distinct_full_heroes, distinctFullHeroes)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
