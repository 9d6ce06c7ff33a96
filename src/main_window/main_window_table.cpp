// The main window declared as data. Rows are in creation order: every parent comes before
// the controls it holds, so a view can build the widgets in one pass.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>

#include "main_window/main_window_table.h"

#include "addresses.h"

namespace vardel {
namespace {

using enum ControlKind;

// Captions are plain pointers, so texts made of several constants are joined once, at
// compile time, into arrays that live as long as the program.
constexpr std::size_t JoinedLength(std::initializer_list<const char*> parts) {
  // Counts the bytes of all parts, stopping each at its terminating null, so the total leaves out
  // every terminator; Join adds one element for the single null at the end. For the parts "ab", ""
  // and "c" the length is 3 and the array holds 4 chars.
  std::size_t length = 0;
  for (const char* part : parts) {
    // Bytes, not characters, are counted: a GBK character adds 2, which is exactly the room the
    // joined array needs for it. Every part must end in a null.
    for (std::size_t i = 0; part[i] != '\0'; ++i) ++length;
  }
  // The sum becomes the template argument of Join, so it has to come out at compile time; a part
  // that is not a constant expression stops the build here.
  return length;
}

// Length must be the byte count JoinedLength gives for the same parts; the array is one element
// longer to hold the terminator.
template <std::size_t Length>
constexpr std::array<char, Length + 1> Join(std::initializer_list<const char*> parts) {
  // The braces zero every element, so joined[Length], the element after the last copied byte,
  // stays the terminating null without being written.
  std::array<char, Length + 1> joined{};
  // at is where the next byte goes; it ends at Length when the parts are the ones that were
  // counted.
  std::size_t at = 0;
  for (const char* part : parts) {
    // Because the results initialise constexpr variables, a write past the end here would fail to
    // compile rather than run.
    for (std::size_t i = 0; part[i] != '\0'; ++i) joined[at++] = part[i];
  }
  // Returned by value: each constexpr variable holding a result owns its bytes, which therefore
  // last as long as the program.
  return joined;
}

// The macro writes the argument list twice, once to count and once to copy, so the two lists can
// never differ; each argument must be a constant expression, such as a literal or a constexpr
// pointer from addresses.h.
#define VARDEL_JOIN(...) Join<JoinedLength({__VA_ARGS__})>({__VA_ARGS__})

// Joined onto the end of the window title after a single space.
constexpr const char* kAuthorCredit = "作者:江湖小生";
// Two literals and the credit with one space between each pair; kMainWindow takes kTitle.data() as
// its title.
constexpr auto kTitle = VARDEL_JOIN("Vardel成长规划5.0内部测试版", " ", kAuthorCredit);
// Three parts with kForumAddress in the middle and nothing put between them: any spacing has to
// come from the parts themselves.
constexpr auto kLabel20 = VARDEL_JOIN("有建议请到", kForumAddress, "论坛");
// kControls holds plain pointers, so the caption of 标签20 points into kLabel20, which lasts as long
// as the program.
constexpr const char* kLabel20Caption = kLabel20.data();

#undef VARDEL_JOIN

// The row helpers take a row by value, set a field and hand back the copy, so they nest around a
// row literal inside kControls; each sets different fields, so centred(readOnly(row)) and
// readOnly(centred(row)) give the same row.
constexpr ControlRow hidden(ControlRow control) {
  control.hidden = true;
  return control;
}

// Wraps the placeholder buttons of 分组框5, the right-hand skill boxes of 分组框4, 按钮17 and five of the
// member-entry fields of page 5.
constexpr ControlRow disabled(ControlRow control) {
  control.disabled = true;
  return control;
}

// Sets the digit flag and the length limit together; the rows pass 2 for the level, 3 for life,
// strength and speed, and 0 for agility, which is stored as given.
constexpr ControlRow digitsOnly(ControlRow control, int maxLength) {
  control.digitsOnly = true;
  control.maxLength = maxLength;
  return control;
}

// Every read-only box in the table is one the program writes: the result and report boxes of pages
// 1 to 4.
constexpr ControlRow readOnly(ControlRow control) {
  control.readOnly = true;
  return control;
}

// Applied to the weapon report, to 编辑框32 and, through scrollingReport, to the two long reports.
constexpr ControlRow multiLine(ControlRow control) {
  control.multiLine = true;
  return control;
}

// Wraps the four score boxes of page 2 and the four verdict boxes of page 4.
constexpr ControlRow centred(ControlRow control) {
  control.centred = true;
  return control;
}

// A long report the program writes and the player scrolls through.
constexpr ControlRow scrollingReport(ControlRow control) {
  // A report is multi-line and read-only as well as scrolled, so a change to either helper reaches
  // 编辑框9 and 编辑框13 too.
  control = multiLine(readOnly(control));
  control.verticalScroll = true;
  return control;
}

// Each row gives a control's name, its kind, its parent, its caption and four numbers for its
// place and size. A parent is MainWindow, another row's name, or 选择夹1 with a colon and a page
// number from 1 to 5. Rows come after their parents: the weapon pictures follow 图片框5, which holds
// them, while 图片框15 and 图片框12 hang from 分组框9, so their positions count from that group. The hidden
// check boxes B1 to B10 appear in kSchemeSlots order, each followed by its points box.
constexpr ControlRow kControls[] = {
    {"状态条1", StatusBar, "MainWindow", "", 0, 307, 528, 20},
    {"选择夹1", Tab, "MainWindow", "", 1, 1, 527, 314},
    {"分组框6", Group, "选择夹1:1", "英雄属性", 7, 20, 146, 100},
    {"标签1", Label, "分组框6", "英雄名称", 2, 16, 24, 24},
    {"编辑框2", Edit, "分组框6", "", 31, 16, 40, 24},
    {"标签2", Label, "分组框6", "英雄等级", 72, 14, 24, 24},
    digitsOnly({"编辑框7", Edit, "分组框6", "", 102, 16, 40, 24}, 2),
    {"标签4", Label, "分组框6", "英雄生命", 2, 43, 24, 24},
    digitsOnly({"编辑框1", Edit, "分组框6", "", 31, 44, 40, 24}, 3),
    {"标签3", Label, "分组框6", "英雄强壮", 72, 43, 24, 24},
    digitsOnly({"编辑框4", Edit, "分组框6", "", 102, 44, 40, 24}, 3),
    {"标签6", Label, "分组框6", "英雄敏捷", 2, 71, 24, 24},
    digitsOnly({"编辑框5", Edit, "分组框6", "", 31, 72, 40, 24}, 0),
    {"标签5", Label, "分组框6", "英雄速度", 72, 71, 24, 24},
    digitsOnly({"编辑框6", Edit, "分组框6", "", 102, 72, 40, 24}, 3),
    {"分组框1", Group, "选择夹1:1", "点灯区域", 155, 20, 99, 100},
    {"力量手套1", Check, "分组框1", "力量手套", 5, 18, 68, 13},
    {"灵魂腰带1", Check, "分组框1", "灵魂腰带", 5, 39, 68, 13},
    {"速度之靴1", Check, "分组框1", "速度之靴", 5, 59, 68, 13},
    {"生命精元1", Check, "分组框1", "生命精元", 5, 80, 68, 13},
    {"图片框1", Picture, "分组框1", "", 72, 8, 25, 23},
    {"图片框2", Picture, "分组框1", "", 72, 29, 25, 23},
    {"图片框3", Picture, "分组框1", "", 72, 50, 25, 23},
    {"图片框4", Picture, "分组框1", "", 72, 72, 25, 23},
    {"分组框5", Group, "选择夹1:1", "控制区域", 255, 20, 263, 100},
    {"按钮1", Button, "分组框5", "开始鉴定", 6, 17, 60, 22},
    {"按钮2", Button, "分组框5", "返回重算", 69, 17, 60, 22},
    {"按钮4", Button, "分组框5", "保存信息", 132, 17, 60, 22},
    {"按钮3", Button, "分组框5", "读取信息", 195, 17, 60, 22},
    {"按钮5", Button, "分组框5", "总在最前", 6, 44, 60, 22},
    {"按钮10", Button, "分组框5", "反馈意见", 69, 44, 60, 22},
    {"按钮11", Button, "分组框5", "退  出", 132, 44, 60, 22},
    disabled({"按钮12", Button, "分组框5", "待开发", 195, 44, 60, 22}),
    disabled({"按钮6", Button, "分组框5", "待开发", 6, 72, 60, 22}),
    disabled({"按钮7", Button, "分组框5", "待开发", 69, 72, 60, 22}),
    disabled({"按钮8", Button, "分组框5", "待开发", 132, 72, 60, 22}),
    disabled({"按钮9", Button, "分组框5", "待开发", 195, 72, 60, 22}),
    {"分组框2", Group, "选择夹1:1", "十大神技", 167, 120, 80, 186},
    {"分组框3", Group, "选择夹1:1", "十大强技", 7, 120, 156, 93},
    {"分组框4", Group, "选择夹1:1", "其它技能", 7, 213, 156, 93},
    {"分组框8", Group, "选择夹1:1", "英雄成长情况", 252, 120, 266, 186},
    {"标签7", Label, "分组框8", "小提示:用TAB键+键盘方向↑↓键可以控制选择", 7, 17, 248, 12},
    {"标签8", Label, "分组框8", "您的成长值为：", 4, 40, 96, 24},
    readOnly({"编辑框3", Edit, "分组框8", "", 103, 39, 157, 24}),
    {"标签9", Label, "分组框8", "综合实力值为：", 4, 78, 96, 24},
    readOnly({"编辑框8", Edit, "分组框8", "", 103, 78, 157, 24}),
    {"标签11", Label, "分组框8", "您拥有十大神技中的？项神技", 4, 116, 255, 24},
    {"标签10", Label, "分组框8", "您拥有十大强技中的？项强技", 4, 148, 255, 24},
    // The skill boxes: four ranks of ten; the right column of 其它技能 is not in play yet.
    {"凌波微步1", Check, "分组框2", "凌波微步", 7, 15, 68, 13},
    {"孤注一掷1", Check, "分组框2", "孤注一掷", 7, 32, 68, 13},
    {"大难不死1", Check, "分组框2", "大难不死", 7, 49, 68, 13},
    {"中庸之道1", Check, "分组框2", "中庸之道", 7, 66, 68, 13},
    {"有仇必报1", Check, "分组框2", "有仇必报", 7, 83, 68, 13},
    {"刀剑天赋1", Check, "分组框2", "刀剑天赋", 7, 100, 68, 13},
    {"重武之王1", Check, "分组框2", "重武之王", 7, 117, 68, 13},
    {"先发制人1", Check, "分组框2", "先发制人", 7, 134, 68, 13},
    {"连续攻击1", Check, "分组框2", "连续攻击", 7, 151, 68, 13},
    {"致命一击1", Check, "分组框2", "致命一击", 7, 169, 68, 13},
    {"天生神力1", Check, "分组框3", "天生神力", 8, 16, 68, 13},
    {"身手灵活1", Check, "分组框3", "身手灵活", 8, 31, 68, 13},
    {"脚下生风1", Check, "分组框3", "脚下生风", 8, 46, 68, 13},
    {"盾牌防御1", Check, "分组框3", "盾牌防御", 8, 61, 68, 13},
    {"空手夺刃1", Check, "分组框3", "空手夺刃", 8, 76, 68, 13},
    {"舒经活络1", Check, "分组框3", "舒经活络", 84, 16, 68, 13},
    {"皮糙肉厚1", Check, "分组框3", "皮糙肉厚", 84, 31, 68, 13},
    {"格斗天赋1", Check, "分组框3", "格斗天赋", 84, 46, 68, 13},
    {"盔甲护体1", Check, "分组框3", "盔甲护体", 84, 61, 68, 13},
    {"天罗地网1", Check, "分组框3", "天罗地网", 84, 76, 68, 13},
    {"幻像攻击1", Check, "分组框4", "幻像攻击", 8, 16, 68, 13},
    {"急救药水1", Check, "分组框4", "急救药水", 8, 31, 68, 13},
    {"猛虎一击1", Check, "分组框4", "猛虎一击", 8, 46, 68, 13},
    {"恐惧咆哮1", Check, "分组框4", "恐惧咆哮", 8, 61, 68, 13},
    {"蛊惑宠物1", Check, "分组框4", "蛊惑宠物", 8, 76, 68, 13},
    disabled({"死亡之吻1", Check, "分组框4", "死亡之吻", 84, 16, 68, 13}),
    disabled({"邪恶诅咒1", Check, "分组框4", "邪恶诅咒", 84, 31, 68, 13}),
    disabled({"强效药水1", Check, "分组框4", "强效药水", 84, 46, 68, 13}),
    disabled({"武神攻击1", Check, "分组框4", "武神攻击", 84, 61, 68, 13}),
    disabled({"黑龙波1", Check, "分组框4", "黑龙波", 84, 76, 68, 13}),
    {"标签15", Label, "选择夹1:2", "您的英雄技能得分最适合练：", 6, 23, 248, 24},
    {"标签16", Label, "选择夹1:2", "", 258, 21, 49, 27},
    {"按钮14", Button, "选择夹1:2", "流派介绍", 314, 25, 64, 24},
    {"按钮15", Button, "选择夹1:2", "评价说明", 384, 25, 64, 24},
    {"按钮13", Button, "选择夹1:2", "开始鉴定", 454, 25, 64, 24},
    {"分组框7", Group, "选择夹1:2", "评分表", 7, 47, 512, 260},
    {"标签12", Label, "分组框7", "力敏得分", 3, 17, 46, 45},
    centred(readOnly({"编辑框10", Edit, "分组框7", "", 52, 11, 94, 59})),
    {"标签13", Label, "分组框7", "力速得分", 3, 77, 46, 47},
    centred(readOnly({"编辑框11", Edit, "分组框7", "", 52, 72, 94, 59})),
    {"标签14", Label, "分组框7", "敏速得分", 3, 137, 46, 45},
    centred(readOnly({"编辑框12", Edit, "分组框7", "", 52, 133, 94, 59})),
    {"标签30", Label, "分组框7", "水桶得分", 3, 200, 46, 45},
    centred(readOnly({"编辑框34", Edit, "分组框7", "", 52, 194, 94, 59})),
    scrollingReport({"编辑框9", Edit, "分组框7", "", 152, 12, 355, 240}),
    {"分组框9", Group, "选择夹1:3", "武器窗口", 7, 21, 280, 229},
    {"图片框5", Picture, "分组框9", "", 1, 14, 277, 197},
    hidden({"图片框15", Picture, "分组框9", "", 120, 123, 64, 40}),
    hidden({"图片框12", Picture, "分组框9", "", 240, 29, 26, 31}),
    {"分组框10", Group, "选择夹1:3", "武器选择窗口", 292, 21, 229, 144},
    {"分组框11", Group, "选择夹1:3", "武器鉴定窗口", 291, 167, 230, 140},
    multiLine(readOnly({"编辑框14", Edit, "分组框11", "", 3, 15, 224, 121})),
    {"分组框12", Group, "选择夹1:3", "控制窗口", 7, 253, 280, 54},
    {"按钮16", Button, "分组框12", "武器鉴定", 4, 19, 61, 27},
    disabled({"按钮17", Button, "分组框12", "综合鉴定", 74, 19, 61, 27}),
    {"按钮19", Button, "分组框12", "保存选择", 144, 19, 61, 27},
    {"按钮18", Button, "分组框12", "读取选择", 214, 19, 61, 27},
    // The weapon pictures over the rack.
    hidden({"图片框25", Picture, "图片框5", "", 27, 7, 18, 47}),
    hidden({"图片框24", Picture, "图片框5", "", 47, 7, 24, 64}),
    hidden({"图片框23", Picture, "图片框5", "", 21, 71, 51, 24}),
    hidden({"图片框22", Picture, "图片框5", "", 12, 95, 78, 32}),
    hidden({"图片框21", Picture, "图片框5", "", 71, 8, 16, 102}),
    hidden({"图片框20", Picture, "图片框5", "", 12, 121, 70, 72}),
    hidden({"图片框19", Picture, "图片框5", "", 82, 112, 46, 78}),
    hidden({"图片框18", Picture, "图片框5", "", 87, 11, 32, 96}),
    hidden({"图片框17", Picture, "图片框5", "", 122, 10, 13, 94}),
    hidden({"图片框16", Picture, "图片框5", "", 139, 8, 16, 103}),
    hidden({"图片框14", Picture, "图片框5", "", 129, 140, 56, 47}),
    hidden({"图片框11", Picture, "图片框5", "", 182, 110, 53, 40}),
    hidden({"图片框10", Picture, "图片框5", "", 175, 73, 56, 43}),
    hidden({"图片框13", Picture, "图片框5", "", 184, 145, 64, 40}),
    hidden({"图片框9", Picture, "图片框5", "", 154, 9, 52, 40}),
    hidden({"图片框8", Picture, "图片框5", "", 202, 8, 32, 30}),
    hidden({"图片框7", Picture, "图片框5", "", 182, 39, 57, 42}),
    hidden({"图片框6", Picture, "图片框5", "", 239, 46, 34, 152}),
    // The weapon boxes, column by column.
    {"断骨刃1", Check, "分组框10", "断骨刃", 12, 14, 56, 16},
    {"宽剑1", Check, "分组框10", "宽剑", 12, 30, 56, 16},
    {"撼天枪1", Check, "分组框10", "撼天枪", 12, 46, 56, 16},
    {"海神戟1", Check, "分组框10", "海神戟", 12, 62, 56, 16},
    {"寒光斧1", Check, "分组框10", "寒光斧", 12, 78, 56, 16},
    {"战神刀1", Check, "分组框10", "战神刀", 12, 94, 56, 16},
    {"毁灭1", Check, "分组框10", "毁灭", 12, 110, 56, 16},
    {"裂痕1", Check, "分组框10", "裂痕", 12, 126, 56, 16},
    {"金箍棒1", Check, "分组框10", "金箍棒", 86, 14, 56, 16},
    {"赤炎剑1", Check, "分组框10", "赤炎剑", 86, 30, 56, 16},
    {"鬼手1", Check, "分组框10", "鬼手", 86, 46, 56, 16},
    {"赤炎鞭1", Check, "分组框10", "赤炎鞭", 86, 62, 56, 16},
    {"大杀器1", Check, "分组框10", "大杀器", 86, 78, 56, 16},
    {"战斗鸡加强版1", Check, "分组框10", "战斗鸡加强版", 86, 94, 92, 16},
    {"金牌平底锅1", Check, "分组框10", "金牌平底锅", 86, 110, 80, 16},
    {"无敌山寨球拍1", Check, "分组框10", "无敌山寨球拍", 86, 126, 92, 16},
    {"强力叉1", Check, "分组框10", "强力叉", 160, 14, 56, 16},
    {"飞刃1", Check, "分组框10", "飞刃", 160, 30, 56, 16},
    {"混天锤1", Check, "分组框10", "混天锤", 160, 46, 56, 16},
    {"青龙刀1", Check, "分组框10", "青龙刀", 160, 62, 56, 16},
    {"分组框16", Group, "选择夹1:4", "终审判决区域", 4, 22, 518, 285},
    {"标签25", Label, "分组框16", "综合得分", 3, 21, 120, 47},
    centred(readOnly({"编辑框30", Edit, "分组框16", "", 124, 17, 104, 56})),
    {"标签27", Label, "分组框16", "流派建议", 3, 84, 120, 57},
    centred(readOnly({"编辑框31", Edit, "分组框16", "", 124, 85, 104, 57})),
    {"标签28", Label, "分组框16", "职业建议", 3, 154, 120, 57},
    centred(readOnly({"编辑框33", Edit, "分组框16", "", 124, 154, 104, 57})),
    {"标签26", Label, "分组框16", "洗点建议", 3, 221, 120, 57},
    centred(multiLine(readOnly({"编辑框32", Edit, "分组框16", "", 124, 222, 104, 57}))),
    scrollingReport({"编辑框13", Edit, "分组框16", "", 230, 15, 284, 266}),
    {"分组框13", Group, "选择夹1:5", "会员资料录入区", 6, 23, 245, 280},
    disabled({"编辑框35", Edit, "分组框13", "", 10, 17, 39, 19}),
    {"标签24", Label, "分组框13", "公会名称", 67, 18, 52, 14},
    {"组合框1", Combo, "分组框13", "", 128, 15, 110, 20},
    {"标签17", Label, "分组框13", "会员名称", 5, 42, 52, 14},
    disabled({"组合框4", Combo, "分组框13", "", 60, 40, 63, 20}),
    {"标签19", Label, "分组框13", "会员级别", 127, 42, 52, 14},
    disabled({"组合框2", Combo, "分组框13", "", 185, 40, 52, 20}),
    {"标签18", Label, "分组框13", "综合实力", 6, 66, 52, 14},
    disabled({"编辑框17", Edit, "分组框13", "", 60, 65, 50, 19}),
    {"标签31", Label, "分组框13", "得到戒子", 113, 65, 56, 16},
    disabled({"组合框5", Combo, "分组框13", "", 169, 64, 72, 20}),
    {"标签32", Label, "分组框13", "选择日期", 5, 91, 56, 16},
    {"日期框2", Date, "分组框13", "", 61, 89, 104, 20},
    {"标签21", Label, "分组框13", "暂不开放...", 17, 128, 200, 80},
    {"按钮30", Button, "分组框13", "读取公会", 5, 253, 58, 20},
    {"按钮21", Button, "分组框13", "添加录入", 64, 253, 58, 20},
    {"按钮20", Button, "分组框13", "修改会员", 123, 253, 58, 20},
    {"按钮26", Button, "分组框13", "删除会员", 182, 253, 58, 20},
    {"分组框15", Group, "选择夹1:5", "会员日程安排区", 255, 23, 264, 280},
    {"标签20", Label, "分组框15", kLabel20Caption, 14, 14, 242, 23},
    {"编辑框18", Edit, "分组框15", "", 4, 40, 256, 208},
    hidden({"按钮24", Button, "分组框15", "修  改", 16, 175, 72, 24}),
    hidden({"按钮25", Button, "分组框15", "确  定", 104, 175, 72, 24}),
    {"按钮22", Button, "分组框15", "选择得分方案", 4, 251, 82, 24},
    {"按钮31", Button, "分组框15", "保存今日方案", 90, 251, 82, 24},
    {"按钮23", Button, "分组框15", "开始安排", 176, 251, 82, 24},
    // The scoring scheme over 编辑框18: ten slots, each a box and its points.
    hidden({"选择框21", Check, "分组框15", "B1", 16, 48, 38, 17}),
    hidden({"编辑框19", Edit, "分组框15", "", 56, 47, 30, 20}),
    hidden({"选择框22", Check, "分组框15", "B2", 16, 73, 38, 17}),
    hidden({"编辑框20", Edit, "分组框15", "", 56, 72, 30, 20}),
    hidden({"选择框23", Check, "分组框15", "B3", 16, 97, 38, 17}),
    hidden({"编辑框21", Edit, "分组框15", "", 56, 96, 30, 20}),
    hidden({"选择框24", Check, "分组框15", "B4", 16, 122, 38, 17}),
    hidden({"编辑框22", Edit, "分组框15", "", 56, 121, 30, 20}),
    hidden({"选择框29", Check, "分组框15", "B5", 16, 146, 38, 17}),
    hidden({"编辑框27", Edit, "分组框15", "", 56, 145, 30, 20}),
    hidden({"选择框28", Check, "分组框15", "B6", 107, 48, 38, 17}),
    hidden({"编辑框26", Edit, "分组框15", "", 147, 47, 30, 20}),
    hidden({"选择框27", Check, "分组框15", "B7", 107, 73, 38, 17}),
    hidden({"编辑框25", Edit, "分组框15", "", 147, 72, 30, 20}),
    hidden({"选择框25", Check, "分组框15", "B8", 107, 97, 38, 17}),
    hidden({"编辑框23", Edit, "分组框15", "", 147, 96, 30, 20}),
    hidden({"选择框26", Check, "分组框15", "B9", 107, 122, 38, 17}),
    hidden({"编辑框24", Edit, "分组框15", "", 147, 121, 30, 20}),
    hidden({"选择框30", Check, "分组框15", "B10", 107, 146, 38, 17}),
    hidden({"编辑框28", Edit, "分组框15", "", 147, 145, 30, 20}),
};

// Five captions, one for each page number the 选择夹1 parents use, in page order.
constexpr const char* kTabPageCaptions[] = {
    "基础值输入及成长鉴定", "流派鉴定", "武器鉴定", "综合评分", "公会管理版块",
};

// Page 1 follows the hint of 标签7: attributes, lights, skills, then the buttons in reading
// order. Read-only boxes and controls that never become usable take no focus.
// clang-format off
constexpr const char* kFocusOrder[] = {
    // Page 1.
    "编辑框2", "编辑框7", "编辑框1", "编辑框4", "编辑框5", "编辑框6",
    "力量手套1", "灵魂腰带1", "速度之靴1", "生命精元1",
    "凌波微步1", "孤注一掷1", "大难不死1", "中庸之道1", "有仇必报1",
    "刀剑天赋1", "重武之王1", "先发制人1", "连续攻击1", "致命一击1",
    "天生神力1", "舒经活络1", "身手灵活1", "皮糙肉厚1", "脚下生风1",
    "格斗天赋1", "盾牌防御1", "盔甲护体1", "空手夺刃1", "天罗地网1",
    "幻像攻击1", "急救药水1", "猛虎一击1", "恐惧咆哮1", "蛊惑宠物1",
    "按钮1", "按钮2", "按钮4", "按钮3", "按钮5", "按钮10", "按钮11",
    // Page 2.
    "按钮14", "按钮15", "按钮13",
    // Page 3: the weapon boxes column by column, then the control buttons.
    "断骨刃1", "宽剑1", "撼天枪1", "海神戟1", "寒光斧1", "战神刀1", "毁灭1", "裂痕1",
    "金箍棒1", "赤炎剑1", "鬼手1", "赤炎鞭1", "大杀器1", "战斗鸡加强版1", "金牌平底锅1",
    "无敌山寨球拍1",
    "强力叉1", "飞刃1", "混天锤1", "青龙刀1",
    "按钮16", "按钮17", "按钮19", "按钮18",
    // Page 4 holds only read-only results. Page 5: member entry, then the plan area with its
    // scheme slots (visible only after 按钮22) before the buttons below them.
    "组合框1", "日期框2", "按钮30", "按钮21", "按钮20", "按钮26",
    "编辑框18",
    "选择框21", "编辑框19", "选择框22", "编辑框20", "选择框23", "编辑框21",
    "选择框24", "编辑框22", "选择框29", "编辑框27", "选择框28", "编辑框26",
    "选择框27", "编辑框25", "选择框25", "编辑框23", "选择框26", "编辑框24",
    "选择框30", "编辑框28",
    "按钮24", "按钮25", "按钮22", "按钮31", "按钮23",
};
// clang-format on

// The status bar overlaps the foot of the tab control; the weapon pictures lie on the rack;
// the scheme slots and their two buttons lie on 编辑框18.
// clang-format off
constexpr const char* kRaised[] = {
    "状态条1",
    "图片框15", "图片框12",
    "图片框25", "图片框24", "图片框23", "图片框22", "图片框21", "图片框20",
    "图片框19", "图片框18", "图片框17", "图片框16", "图片框14", "图片框11",
    "图片框10", "图片框13", "图片框9", "图片框8", "图片框7", "图片框6",
    "按钮24", "按钮25",
    "选择框21", "编辑框19", "选择框22", "编辑框20", "选择框23", "编辑框21",
    "选择框24", "编辑框22", "选择框29", "编辑框27", "选择框28", "编辑框26",
    "选择框27", "编辑框25", "选择框25", "编辑框23", "选择框26", "编辑框24",
    "选择框30", "编辑框28",
};
// clang-format on

constexpr WindowTable kMainWindow{
    "MainWindow", kTitle.data(), 50, 50, 534, 359, kControls, kFocusOrder, kRaised,
};

}  // namespace

// The span views the namespace-scope array itself, so it stays valid for the whole run and holds
// the five captions in page order.
std::span<const char* const> tabPageCaptions() { return kTabPageCaptions; }

// Callers share the one constant table by reference; every pointer in it leads to literals or
// namespace-scope arrays, so nothing in it needs freeing.
const WindowTable& mainWindowTable() { return kMainWindow; }

}  // namespace vardel
