// Arbitrary bytes as a profile file, then a few reads and writes with names and values taken
// from the input. Checks beyond "no crash":
// - a parsed file gives back its bytes unchanged;
// - header lines found block by block, as the loader finds them while reading, are those of
//   one pass over the whole text;
// - the file in memory always answers like a fresh parse of its bytes, also after writes,
//   and the pieces a save writes join to those bytes;
// - a write whose names and value are plain (no line break, no ']' in the section, ...)
//   reads back as the Windows reader would see the value, before and after a re-parse.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ini/profile_file.h"
#include "ini/profile_syntax.h"

namespace {

using vardel::ProfileFile;

void check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "check failed: %s\n", what);
  std::abort();
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v'; }

std::string_view trim(std::string_view text, bool (*drop)(char)) {
  while (!text.empty() && drop(text.front())) text.remove_prefix(1);
  while (!text.empty() && drop(text.back())) text.remove_suffix(1);
  return text;
}

bool isSpace(char c) { return c == ' '; }

bool hasAny(std::string_view text, std::string_view bytes) {
  return text.find_first_of(bytes) != std::string_view::npos;
}

// Names and values the writer can store so that the reader finds them again, judged without
// the library's help.
bool plainSection(std::string_view name) {
  name = trim(name, isSpace);
  if (hasAny(name, std::string_view("\r\n\0", 3))) return false;
  if (!name.empty() && (isBlank(name.front()) || isBlank(name.back()))) return false;
  // No byte ']' at all and no byte that could pair with the closing ']' as a GBK character.
  return name.find(']') == std::string_view::npos && (name.empty() || static_cast<unsigned char>(name.back()) < 0x80);
}

bool plainKey(std::string_view name) {
  name = trim(name, isSpace);
  if (hasAny(name, std::string_view("\r\n\0=", 4))) return false;
  if (!name.empty() && (isBlank(name.front()) || isBlank(name.back()))) return false;
  return name.empty() || (name.front() != ';' && name.front() != '[');
}

bool plainValue(std::string_view value) { return !hasAny(value, std::string_view("\r\n\0", 3)); }

std::string expectedRead(std::string_view value) {
  value = trim(value, isBlank);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

// A name: random bytes, or a piece of the file so that sections and keys are hit often.
std::string pickName(FuzzedDataProvider& in, std::string_view file) {
  if (file.empty() || in.ConsumeBool()) return in.ConsumeRandomLengthString(16);
  std::size_t start = in.ConsumeIntegralInRange<std::size_t>(0, file.size() - 1);
  if (file[start] == '[' && start + 1 < file.size()) ++start;
  std::size_t end = start;
  while (end < file.size() && end - start < 24 && !hasAny(file.substr(end, 1), "]=\r\n")) ++end;
  return std::string(file.substr(start, end - start));
}

void expectSameAnswers(const ProfileFile& file, const std::vector<std::string>& names) {
  std::string joined;
  for (std::string_view piece : file.pieces()) joined += piece;
  check(joined == file.bytes(), "pieces differ from the bytes");
  const ProfileFile fresh = ProfileFile::parse(file.bytes());
  for (const std::string& section : names) {
    for (const std::string& key : names) {
      check(file.read(section, key) == fresh.read(section, key), "index differs from a re-parse");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string original = in.ConsumeBytesAsString(in.ConsumeIntegralInRange<std::size_t>(0, size));
  std::vector<std::string> names;
  for (int i = 0; i < 4; ++i) names.push_back(pickName(in, original));

  std::vector<std::size_t> whole;
  std::vector<std::size_t> blockwise;
  vardel::profile::forEachHeader(original, 0, [&](std::size_t line, std::size_t) { whole.push_back(line); });
  const std::size_t block = 1 + original.size() % 7;
  for (std::size_t from = 0; from < original.size(); from += block) {
    const std::string_view grown = std::string_view(original).substr(0, from + block);
    vardel::profile::forEachHeader(grown, from, [&](std::size_t line, std::size_t) { blockwise.push_back(line); });
  }
  check(whole == blockwise, "block-wise header scan differs");

  ProfileFile file = ProfileFile::parse(original);
  if (!file.isUtf16()) check(file.bytes() == original, "parse changed the bytes");
  expectSameAnswers(file, names);

  for (int i = 0; i < 3 && in.remaining_bytes() > 0; ++i) {
    const std::string& section = names[in.ConsumeIntegralInRange<std::size_t>(0, names.size() - 1)];
    const std::string& key = names[in.ConsumeIntegralInRange<std::size_t>(0, names.size() - 1)];
    const std::string value = in.ConsumeRandomLengthString(16);
    file.write(section, key, value);
    if (plainSection(section)) check(vardel::isWritableSectionName(section), "plain name refused");
    const bool plain = vardel::isWritableSectionName(section) && plainKey(key) && plainValue(value);
    if (!plain) continue;
    const std::string expected = expectedRead(value);
    check(file.read(section, key) == expected, "written value does not read back");
    check(ProfileFile::parse(file.bytes()).read(section, key) == expected,
          "written value does not read back after a re-parse");
    const std::optional<std::string> utf16 = file.isUtf16() ? file.utf16Bytes() : std::nullopt;
    if (utf16) {
      bool ascii = true;
      for (char c : section + key + value) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
      if (ascii) {
        check(ProfileFile::parse(*utf16).read(section, key) == expected,
              "written value does not read back from UTF-16");
      }
    }
  }
  expectSameAnswers(file, names);
  return 0;
}
