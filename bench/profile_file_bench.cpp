// The costs that matter for a configuration file of 10,000 heroes with 55 keys each: loading
// one hero (read + parse + 55 reads) and saving one (read + parse + 55 writes + atomic save),
// against the plain cost of reading and writing a file of that size once.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <iconv.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ini/profile_file.h"

namespace {

using vardel::ProfileFile;

// The keys of a hero section in the order a first save writes them, as UTF-8.
// clang-format off
constexpr const char* kKeysUtf8[] = {
    "英雄名称", "自身血量", "强壮", "敏捷", "速度", "等级", "力量手套", "灵魂腰带",
    "速度之靴", "生命精元", "天生神力", "身手灵活", "脚下生风", "中庸之道", "有仇必报", "刀剑天赋",
    "先发制人", "连续攻击", "大难不死", "空手夺刃", "盔甲护体", "天罗地网", "幻像攻击", "急救药水",
    "致命一击", "重武之王", "凌波微步", "孤注一掷", "盾牌防御", "舒经活络", "皮糙肉厚", "格斗天赋",
    "猛虎一击", "青龙刀", "混天锤", "飞刃", "强力叉", "无敌网球拍", "金牌平底锅", "战斗鸡加强版",
    "大杀器", "赤炎鞭", "鬼手", "金箍棒", "赤炎剑", "裂痕", "毁灭", "战神刀",
    "寒光斧", "海神戟", "憾天枪", "宽剑", "断骨刃", "恐惧咆哮", "蛊惑宠物",
};
// clang-format on
constexpr int kHeroes = 10000;
constexpr int kAttributeKeys = 6;

std::string toGbk(const std::string& utf8) {
  iconv_t cd = iconv_open("CP936", "UTF-8");
  std::string out(utf8.size() * 2, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* outPtr = out.data();
  std::size_t outLeft = out.size();
  iconv(cd, &in, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

struct Setup {
  std::vector<std::string> keys;
  std::string folder;
  std::string path;
  std::string bytes;

  Setup() {
    for (const char* key : kKeysUtf8) keys.push_back(toGbk(key));
    char pattern[] = "/tmp/profile_file_bench.XXXXXX";
    folder = mkdtemp(pattern);
    path = folder + "/vardel.sch";
    for (int hero = 0; hero < kHeroes; ++hero) {
      const std::string name = heroName(hero);
      bytes.append("[").append(section(hero)).append("]\r\n");
      for (std::size_t k = 0; k < keys.size(); ++k) {
        bytes.append(keys[k]).append("=").append(value(k, name, hero)).append("\r\n");
      }
    }
    writeFile(path, bytes, false);
  }
  ~Setup() { std::filesystem::remove_all(folder); }

  static std::string heroName(int hero) { return toGbk("英雄") + std::to_string(hero); }
  static std::string section(int hero) { return toGbk("英雄名称:") + heroName(hero); }
  // Attribute texts as typed, then the selection flags.
  static std::string value(std::size_t key, const std::string& name, int salt) {
    if (key == 0) return name;
    if (key < kAttributeKeys) return std::to_string(100 + (salt * 7 + key * 13) % 900);
    return (salt + key) % 3 == 0 ? "1" : "0";
  }

  static void writeFile(const std::string& path, const std::string& data, bool sync) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::size_t done = 0;
    while (done < data.size()) {
      const ssize_t put = ::write(fd, data.data() + done, data.size() - done);
      if (put <= 0) break;
      done += static_cast<std::size_t>(put);
    }
    if (sync) ::fsync(fd);
    ::close(fd);
  }
  // Through a small buffer into a string reserved at the file's size, the cheapest whole-file
  // read measured here (cheaper than zero-filling a string first and reading into it).
  static std::string readFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    ::fstat(fd, &status);
    std::string data;
    data.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) data.append(buffer, got);
    ::close(fd);
    return data;
  }
};

Setup& setup() {
  static Setup instance;
  return instance;
}

constexpr int kMiddleHero = kHeroes / 2;

void BM_ReadFile(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Setup::readFile(setup().path));
  state.SetBytesProcessed(state.iterations() * setup().bytes.size());
}

void BM_WriteFile(benchmark::State& state) {
  const std::string path = setup().folder + "/plain.sch";
  for (auto _ : state) Setup::writeFile(path, setup().bytes, false);
  state.SetBytesProcessed(state.iterations() * setup().bytes.size());
}

void BM_WriteFileSynced(benchmark::State& state) {
  const std::string path = setup().folder + "/synced.sch";
  for (auto _ : state) Setup::writeFile(path, setup().bytes, true);
  state.SetBytesProcessed(state.iterations() * setup().bytes.size());
}

// Parsing bytes already in memory (the copy handed over is made outside the timing).
void BM_Parse(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::string bytes = setup().bytes;
    state.ResumeTiming();
    benchmark::DoNotOptimize(ProfileFile::parse(std::move(bytes)));
  }
}

void BM_LoadHero(benchmark::State& state) {
  const std::string section = Setup::section(kMiddleHero);
  for (auto _ : state) {
    const std::optional<ProfileFile> file = vardel::loadProfileFile(setup().path);
    for (const std::string& key : setup().keys) benchmark::DoNotOptimize(file->read(section, key));
  }
}

// Each round stores other values than the last, so all 55 lines really change.
void BM_SaveHero(benchmark::State& state) {
  const std::string section = Setup::section(kMiddleHero);
  const std::string name = Setup::heroName(kMiddleHero);
  int round = 0;
  for (auto _ : state) {
    std::optional<ProfileFile> file = vardel::loadProfileFile(setup().path);
    ++round;
    for (std::size_t k = 0; k < setup().keys.size(); ++k) {
      file->write(section, setup().keys[k], Setup::value(k, name, round));
    }
    if (!vardel::saveProfileFileAtomically(setup().path, *file)) state.SkipWithError("save failed");
  }
}

// The in-memory part of a save alone: 55 writes into a parsed file, and the pieces to store.
void BM_WriteHeroInMemory(benchmark::State& state) {
  const std::string section = Setup::section(kMiddleHero);
  const std::string name = Setup::heroName(kMiddleHero);
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ProfileFile file = ProfileFile::parse(setup().bytes);
    state.ResumeTiming();
    ++round;
    for (std::size_t k = 0; k < setup().keys.size(); ++k) {
      file.write(section, setup().keys[k], Setup::value(k, name, round));
    }
    benchmark::DoNotOptimize(file.pieces());
  }
}

}  // namespace

BENCHMARK(BM_ReadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFileSynced)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadHero)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveHero)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteHeroInMemory)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
