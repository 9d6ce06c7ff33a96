// Every tests/scripts/NAME.txt runs through the driver in a fresh program directory and must
// print NAME.expected byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "addresses.h"
#include "script/script_runner.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Reads a whole file as raw bytes so the comparison below is byte for byte, with line endings
// kept.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Collects the stem of every .txt file, sorted because directory iteration order is unspecified
// and test names should keep a stable order.
std::vector<std::string> scriptNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(VARDEL_SOURCE_DIR) / "tests" / "scripts"))
    if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The expected outputs hold the default addresses; a build given addresses of its own prints
// those in their place.
std::string withBuiltInAddresses(std::string text) {
  // Each pair maps a default address, as written in the expected files, to the address this build
  // carries.
  const std::pair<std::string, std::string> addresses[] = {
      {VARDEL_FORUM_URL_DEFAULT, vardel::kForumAddress},
      {VARDEL_SECOND_FORUM_URL_DEFAULT, vardel::kSecondForumAddress},
      {VARDEL_AUTHOR_MAIL_DEFAULT, vardel::kAuthorMailAddress},
  };
  for (const auto& [placeholder, address] : addresses) {
    // When the build uses the default, the expected text already matches and nothing is replaced.
    if (placeholder == address) continue;
    // Searching resumes just past the inserted address, so an address that contains its own
    // placeholder is not replaced again; e.g. placeholder "a" and address "ab" in "a" give "ab"
    // and the next search starts at 2.
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + address.size()))
      text.replace(at, placeholder.size(), address);
  }
  return text;
}

class GoldenScript : public testing::TestWithParam<std::string> {};

TEST_P(GoldenScript, PrintsItsExpectedOutput) {
  fs::path folder = fs::path(VARDEL_SOURCE_DIR) / "tests" / "scripts";
  // A fresh directory per script, so files one script saves cannot change another script's output.
  const vardel::testing::TempDir directory;

  std::istringstream script(readFile(folder / (GetParam() + ".txt")));
  std::ostringstream out, err;
  vardel::ScriptOptions options;
  options.directory = directory.string();
  int status = vardel::runScript(script, out, err, options);

  // On failure the driver's error stream is shown to explain the status.
  EXPECT_EQ(status, 0) << err.str();
  EXPECT_EQ(out.str(), withBuiltInAddresses(readFile(folder / (GetParam() + ".expected"))));
}

// Names each instance after its script; gtest accepts only letters, digits and underscores, so
// e.g. "save-load" becomes "save_load".
INSTANTIATE_TEST_SUITE_P(Scripts, GoldenScript, testing::ValuesIn(scriptNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           // The cast keeps bytes above 127, such as UTF-8 in a name, from
                           // reaching isalnum as negative values, which it does not accept.
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
