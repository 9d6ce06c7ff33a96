// Where the heroes live: beside a copy run from anywhere, in the player's data folder when the
// program runs from the folder it was installed to, in the chosen folder above all.
#include "form/program_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include "support/temp_dir.h"

namespace vardel {
namespace {

namespace fs = std::filesystem;

// One row of the table below: its name becomes the test's suffix, its facts go to
// chooseProgramFolder, and expected holds the path and createOnSave flag the choice must give.
struct FolderCase {
  const char* name;
  ProgramFolderFacts facts;
  ProgramFolder expected;
};

// The base case is a copy running from the folder it was installed to, with no chosen folder and
// an empty XDG data home, so the default data folder under home is expected and is created on
// saving.
ProgramFolderFacts installed() {
  return {.chosen = std::nullopt,
          .runningFolder = "/usr/bin",
          .installedFolder = "/usr/bin",
          .portableFolder = "/usr/bin",
          .xdgDataHome = "",
          .home = "/home/li"};
}

// Copies the base facts and lets the lambda alter fields in place, so each case states only how it
// differs from the installed one.
template <typename Change>
ProgramFolderFacts installed(Change change) {
  ProgramFolderFacts facts = installed();
  change(facts);
  return facts;
}

class ChooseProgramFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ChooseProgramFolderTest, PicksTheFolderOfTheCase) {
  const ProgramFolder chosen = chooseProgramFolder(GetParam().facts);
  EXPECT_EQ(chosen.path, GetParam().expected.path);
  EXPECT_EQ(chosen.createOnSave, GetParam().expected.createOnSave);
}

// The last argument names each instance after FolderCase::name, so a failure reads as, for
// example, Cases/ChooseProgramFolderTest.InstalledUsesXdgDataHome.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseProgramFolderTest,
    ::testing::Values(
        FolderCase{"InstalledUsesTheDefaultDataFolder", installed(), {"/home/li/.local/share/vardel", true}},
        FolderCase{"InstalledUsesXdgDataHome",
                   installed([](auto& f) { f.xdgDataHome = "/data/li/"; }),
                   {"/data/li/vardel", true}},
        FolderCase{"ARelativeXdgDataHomeIsIgnored",
                   installed([](auto& f) { f.xdgDataHome = "data"; }),
                   {"/home/li/.local/share/vardel", true}},
        FolderCase{"TheInstalledFolderMatchesWhateverItsSpelling",
                   installed([](auto& f) { f.installedFolder = "/usr//lib/../bin/"; }),
                   {"/home/li/.local/share/vardel", true}},
        FolderCase{"ABuildFolderKeepsItsFilesBesideThePrograms",
                   installed([](auto& f) { f.runningFolder = f.portableFolder = "/home/li/vardel/build/src/gui"; }),
                   {"/home/li/vardel/build/src/gui", false}},
        FolderCase{"AFolderBelowTheInstalledOneIsNotIt",
                   installed([](auto& f) { f.runningFolder = f.portableFolder = "/usr/bin/old"; }),
                   {"/usr/bin/old", false}},
        FolderCase{"AFolderWhoseNameStartsLikeTheInstalledOneIsNotIt",
                   installed([](auto& f) { f.runningFolder = f.portableFolder = "/usr/bin2"; }),
                   {"/usr/bin2", false}},
        FolderCase{"ThePortableFolderMayBeTheCurrentOne",
                   installed([](auto& f) {
                     // The program runs outside the installed folder with "." as the portable
                     // folder, and the expected path stays "." as written, not resolved.
                     f.runningFolder = "/opt/vardel";
                     f.portableFolder = ".";
                   }),
                   {".", false}},
        FolderCase{"AnUnknownProgramFolderIsNotInstalled",
                   installed([](auto& f) { f.runningFolder = ""; }),
                   {"/usr/bin", false}},
        FolderCase{"InstalledWithoutAnyHomeStaysBesideTheProgram",
                   installed([](auto& f) { f.home = ""; }),
                   {"/usr/bin", false}},
        FolderCase{
            "AChosenFolderWinsOverTheDataFolder", installed([](auto& f) { f.chosen = "heroes"; }), {"heroes", false}},
        FolderCase{"AChosenFolderWinsOverThePortableOne",
                   installed([](auto& f) {
                     // Running from a folder that is not the installed one would pick the portable
                     // folder, but the chosen folder still wins and is not created on saving.
                     f.runningFolder = "/opt/vardel";
                     f.chosen = "/srv/heroes";
                   }),
                   {"/srv/heroes", false}}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

class MakeFolderForSavingTest : public ::testing::Test {
 protected:
  // Keeps the permission bits together with setuid, setgid and sticky (mask 07777), or gives 0
  // when stat fails, so a missing folder reads as mode 0.
  static unsigned mode(const fs::path& folder) {
    struct stat status {};
    return ::stat(folder.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
  }

  // temp is declared before root because members initialise in declaration order, and root reads
  // temp.path().
  testing::TempDir temp;
  fs::path root = temp.path();
};

TEST_F(MakeFolderForSavingTest, MakesEveryMissingFolderForTheOwnerOnly) {
  const unsigned rootMode = mode(root);
  // Under umask 022 a plain mkdir would give 0755, so expecting 0700 requires the function to set
  // owner-only modes itself. The previous mask is restored before any assertion, so a failure
  // cannot leave it changed.
  const mode_t previous = ::umask(022);
  const bool made = makeFolderForSaving((root / "home/.local/share/vardel").string());
  ::umask(previous);
  ASSERT_TRUE(made);
  EXPECT_EQ(mode(root / "home/.local/share/vardel"), 0700u);
  EXPECT_EQ(mode(root / "home/.local"), 0700u);
  // The root existed beforehand, so its mode must stay as it was; only the folders the call made
  // are restricted.
  EXPECT_EQ(mode(root), rootMode);
}

// An existing folder at 0755 must be accepted and left at 0755, not tightened to owner-only.
TEST_F(MakeFolderForSavingTest, LeavesAFolderThatExistsAsItIs) {
  fs::create_directory(root / "shared");
  fs::permissions(root / "shared", fs::perms(0755));
  EXPECT_TRUE(makeFolderForSaving((root / "shared").string()));
  EXPECT_EQ(mode(root / "shared"), 0755u);
}

TEST_F(MakeFolderForSavingTest, FailsWhereAFileStandsInTheWay) {
  std::FILE* file = std::fopen((root / "taken").c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  // "taken" is a regular file, so no folder can be made beneath it and the call must report false.
  EXPECT_FALSE(makeFolderForSaving((root / "taken/vardel").string()));
}

}  // namespace
}  // namespace vardel
