// Files of 20 MB in the shapes that once made reading them cost far more than their size: a
// million empty headers, random section names, hero names built to collide in an unkeyed
// hash, and one huge line. Each is listed and assessed by the roster, and loaded as the window
// and the driver load a hero (a name that is not in the file: every section is looked at).
// The goal is 5 s each at most; the peak memory of the process is printed as a counter.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "roster/roster.h"
#include "roster/roster_output.h"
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
    char pad[8];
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

void roster(benchmark::State& state, std::string (*shape)()) {
  const Folder folder(shape());
  const std::string directory = folder.path.string();
  for (auto _ : state) {
    std::string reason;
    std::optional<vardel::ProfileFile> file = vardel::readRosterFile(directory, reason);
    std::vector<vardel::RosterRow> rows = vardel::readRoster(*file, directory);
    benchmark::DoNotOptimize(vardel::rosterJson(rows));
    state.counters["rows"] = static_cast<double>(rows.size());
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
BENCHMARK_CAPTURE(roster, empty_headers, emptyHeaders)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(roster, random_names, randomNames)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(roster, one_huge_line, oneHugeLine)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(roster, colliding_heroes, collidingHeroes)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
