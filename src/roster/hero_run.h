#pragma once
// One hero assessed the way a player does it right after starting the planner: type the name,
// 读取信息, 开始鉴定, on page 2 开始鉴定, 武器鉴定, 综合鉴定 (a click on a disabled button does
// nothing, as on the screen). What comes out are the texts the window then shows.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hero/catalog.h"
#include "hero/school_id.h"
#include "ini/profile_file.h"
#include "text/text.h"

namespace vardel {

struct HeroTexts {
  Text name;  // the name box after the load
  Text level;
  Text growth;
  Text overallStrength;
  std::array<Text, 4> schoolScores;  // in the order of kSchools
  Text school;                       // the suggested school
  Text overallScore;
  Text job;
  Text pointReset;
  Text rank;                                // the rank title the report gives in the suggested school
  std::array<Text, 4> triggers;             // 连续攻击, 格挡, 反击, 阻击; empty when no estimate ran
  std::vector<Text> messages;               // every message box shown after the load, in order
  std::array<bool, kCatalogSize> ticked{};  // the selection boxes right after the load

  bool operator==(const HeroTexts&) const = default;

  // The first message box a check showed: the roster's note.
  Text firstMessage() const { return messages.empty() ? Text() : messages.front(); }
  // The score box of a school ("力速"); the empty text for a name that is no school.
  Text scoreOf(std::string_view school) const;
};

class Planner;
struct SavedHero;
class QuietPlatform;
struct WindowState;
struct ProgramState;

// directory is the planner's folder; file is the hero configuration file read from it.
// extraClick names a selection box clicked right after the load (a change the advice tries);
// nullopt when that box could not be clicked.
std::optional<HeroTexts> runHeroAssessment(const ProfileFile& file, const std::string& directory, const Text& typedName,
                                           const Text& extraClick = Text());

// The same assessment, hero after hero, from one planner started once: before each hero the
// windows and the program's state are put back as they were right after the start, which is
// where a planner of its own would begin.
class HeroRunner {
 public:
  HeroRunner(const ProfileFile& file, const std::string& directory);
  ~HeroRunner();
  // saved: what the load finds for typedName (readSavedHero), when it finds something.
  HeroTexts assess(const Text& typedName, const SavedHero* saved = nullptr);

 private:
  std::unique_ptr<QuietPlatform> platform_;
  std::unique_ptr<Planner> planner_;
  std::unique_ptr<const std::vector<WindowState>> startedWindows_;
  std::unique_ptr<const ProgramState> startedState_;
};

}  // namespace vardel
