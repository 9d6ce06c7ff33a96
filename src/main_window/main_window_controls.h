#pragma once
// The controls of the main window that the program reads or writes, named by what they do.
// The names on the right are the form's own (the rows of the window table); a test holds
// every name here against the table, so a misspelt name fails there and not at a click.
//
// The names are GBK literals: include this only from code compiled with the GBK literal flag.
// The static checks run under clang, which keeps literals in UTF-8 (scripts/check-tidy.sh).
#ifndef VARDEL_STATIC_ANALYSIS
static_assert(sizeof("按钮") == 5, "compile with GBK literals: the control names must be GBK bytes");
#endif

namespace vardel {

// --- The window's frame.
inline constexpr const char* kStatusBar = "状态条1";

// --- Page 1: the hero's attributes, the buttons of the control area, the growth results.
inline constexpr const char* kHeroNameBox = "编辑框2";
inline constexpr const char* kLevelBox = "编辑框7";
inline constexpr const char* kLifeBox = "编辑框1";
inline constexpr const char* kStrengthBox = "编辑框4";
inline constexpr const char* kAgilityBox = "编辑框5";
inline constexpr const char* kSpeedBox = "编辑框6";

inline constexpr const char* kGrowthAssessButton = "按钮1";  // "开始鉴定" of page 1
inline constexpr const char* kRecalculateButton = "按钮2";
inline constexpr const char* kSaveHeroButton = "按钮4";
inline constexpr const char* kLoadHeroButton = "按钮3";
inline constexpr const char* kAlwaysOnTopButton = "按钮5";
inline constexpr const char* kFeedbackButton = "按钮10";
inline constexpr const char* kExitButton = "按钮11";

inline constexpr const char* kGrowthValueBox = "编辑框3";
inline constexpr const char* kOverallStrengthBox = "编辑框8";
inline constexpr const char* kDivineSkillCountLabel = "标签11";
inline constexpr const char* kStrongSkillCountLabel = "标签10";

// --- Page 2: the school assessment.
inline constexpr const char* kChosenSchoolLabel = "标签16";
inline constexpr const char* kSchoolIntroButton = "按钮14";
inline constexpr const char* kRatingGuideButton = "按钮15";
inline constexpr const char* kSchoolAssessButton = "按钮13";  // "开始鉴定" of page 2
inline constexpr const char* kLiMinScoreBox = "编辑框10";
inline constexpr const char* kLiSuScoreBox = "编辑框11";
inline constexpr const char* kMinSuScoreBox = "编辑框12";
inline constexpr const char* kShuiTongScoreBox = "编辑框34";
inline constexpr const char* kSchoolReportBox = "编辑框9";

// --- Page 3: the weapons.
inline constexpr const char* kWeaponRackPicture = "图片框5";
inline constexpr const char* kWeaponReportBox = "编辑框14";
inline constexpr const char* kWeaponAssessButton = "按钮16";
inline constexpr const char* kTriggerEstimateButton = "按钮17";
// The weapon page repeats the save and load of page 1.
inline constexpr const char* kWeaponPageSaveButton = "按钮19";
inline constexpr const char* kWeaponPageLoadButton = "按钮18";

// --- Page 4: the overall verdict.
inline constexpr const char* kOverallScoreBox = "编辑框30";
inline constexpr const char* kSchoolAdviceBox = "编辑框31";
inline constexpr const char* kJobAdviceBox = "编辑框33";
inline constexpr const char* kPointResetBox = "编辑框32";
inline constexpr const char* kVerdictReportBox = "编辑框13";

// --- Page 5: the guild.
inline constexpr const char* kMemberNumberBox = "编辑框35";
inline constexpr const char* kGuildNameBox = "组合框1";
inline constexpr const char* kMemberNameBox = "组合框4";
inline constexpr const char* kMemberRankBox = "组合框2";
inline constexpr const char* kMemberStrengthBox = "编辑框17";
inline constexpr const char* kMemberRingBox = "组合框5";
inline constexpr const char* kAddMemberButton = "按钮21";
inline constexpr const char* kShowSchemeButton = "按钮22";
inline constexpr const char* kSaveTodaysPlanButton = "按钮31";
inline constexpr const char* kChangeSchemeButton = "按钮24";
inline constexpr const char* kConfirmSchemeButton = "按钮25";

// Every name above, for the test that holds them against the table.
// clang-format off
inline constexpr const char* kNamedMainWindowControls[] = {
    kStatusBar,
    kHeroNameBox, kLevelBox, kLifeBox, kStrengthBox, kAgilityBox, kSpeedBox,
    kGrowthAssessButton, kRecalculateButton, kSaveHeroButton, kLoadHeroButton,
    kAlwaysOnTopButton, kFeedbackButton, kExitButton,
    kGrowthValueBox, kOverallStrengthBox, kDivineSkillCountLabel, kStrongSkillCountLabel,
    kChosenSchoolLabel, kSchoolIntroButton, kRatingGuideButton, kSchoolAssessButton,
    kLiMinScoreBox, kLiSuScoreBox, kMinSuScoreBox, kShuiTongScoreBox, kSchoolReportBox,
    kWeaponRackPicture, kWeaponReportBox, kWeaponAssessButton, kTriggerEstimateButton,
    kWeaponPageSaveButton, kWeaponPageLoadButton,
    kOverallScoreBox, kSchoolAdviceBox, kJobAdviceBox, kPointResetBox, kVerdictReportBox,
    kMemberNumberBox, kGuildNameBox, kMemberNameBox, kMemberRankBox, kMemberStrengthBox,
    kMemberRingBox, kAddMemberButton, kShowSchemeButton, kSaveTodaysPlanButton,
    kChangeSchemeButton, kConfirmSchemeButton,
};
// clang-format on

// A picture that belongs to a selection box, by the box's caption.
struct SelectionPicture {
  const char* caption;
  const char* box;
};

// clang-format off
// The picture beside each light: lit or unlit as its box is ticked.
inline constexpr SelectionPicture kLightPictures[] = {
    {"力量手套", "图片框1"}, {"灵魂腰带", "图片框2"}, {"速度之靴", "图片框3"}, {"生命精元", "图片框4"},
};

// Each weapon's picture on the rack, shown while its box is ticked.
inline constexpr SelectionPicture kWeaponPictures[] = {
    {"青龙刀", "图片框6"},        {"混天锤", "图片框7"},      {"飞刃", "图片框8"},
    {"强力叉", "图片框9"},        {"无敌山寨球拍", "图片框10"}, {"金牌平底锅", "图片框11"},
    {"战斗鸡加强版", "图片框12"}, {"大杀器", "图片框13"},     {"赤炎鞭", "图片框14"},
    {"鬼手", "图片框15"},         {"赤炎剑", "图片框16"},     {"金箍棒", "图片框17"},
    {"海神戟", "图片框18"},       {"裂痕", "图片框19"},       {"毁灭", "图片框20"},
    {"撼天枪", "图片框21"},       {"战神刀", "图片框22"},     {"寒光斧", "图片框23"},
    {"宽剑", "图片框24"},         {"断骨刃", "图片框25"},
};

// The ten slots of the scoring scheme over the plan box: a check box and its points.
struct SchemeSlot {
  const char* box;
  const char* points;
};

inline constexpr SchemeSlot kSchemeSlots[] = {
    {"选择框21", "编辑框19"}, {"选择框22", "编辑框20"}, {"选择框23", "编辑框21"},
    {"选择框24", "编辑框22"}, {"选择框29", "编辑框27"}, {"选择框28", "编辑框26"},
    {"选择框27", "编辑框25"}, {"选择框25", "编辑框23"}, {"选择框26", "编辑框24"},
    {"选择框30", "编辑框28"},
};
// clang-format on

}  // namespace vardel
