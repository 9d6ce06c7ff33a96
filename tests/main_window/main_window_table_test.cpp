#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "main_window/addresses.h"
#include "main_window/main_window_table.h"

namespace vardel {
namespace {

using Kind = ControlKind;

const ControlSpec* Find(std::string_view name) {
  for (const ControlSpec& control : MainWindowSpec().controls) {
    if (name == control.name) return &control;
  }
  return nullptr;
}

// 1 to 5 for a valid tab page parent such as "选择夹1:3", otherwise 0.
int TabPageOf(std::string_view parent) {
  const std::string_view prefix = TabPageParentPrefix();
  if (parent.substr(0, prefix.size()) != prefix || parent.size() != prefix.size() + 1) return 0;
  const char digit = parent.back();
  return digit >= '1' && digit <= '5' ? digit - '0' : 0;
}

// The page a control stands on, through its holders; 0 for the window's own controls.
int PageOf(const ControlSpec& control) {
  const ControlSpec* at = &control;
  while (const ControlSpec* holder = Find(at->parent)) at = holder;
  return TabPageOf(at->parent);
}

std::vector<std::string> Names(std::span<const char* const> names) {
  return {names.begin(), names.end()};
}

TEST(MainWindowTable, WindowFrameAndTexts) {
  const WindowSpec& window = MainWindowSpec();
  EXPECT_STREQ(window.name, "MainWindow");
  EXPECT_EQ(std::string(window.title),
            std::string("Vardel成长规划5.0内部测试版") + " " + kAuthorCredit);
  EXPECT_EQ((std::vector<int>{window.left, window.top, window.width, window.height}),
            (std::vector<int>{50, 50, 534, 359}));
  EXPECT_EQ(TabPageParentPrefix(), "选择夹1:");
  EXPECT_EQ(Names(TabPageCaptions()),
            (std::vector<std::string>{"基础值输入及成长鉴定", "流派鉴定", "武器鉴定", "综合评分",
                                      "公会管理版块"}));
  ASSERT_NE(Find("标签20"), nullptr);
  EXPECT_EQ(std::string(Find("标签20")->caption),
            std::string("有建议请到") + kForumAddress + "论坛");
}

// Every row can be built in one pass: unique names, and each parent is the window, a page of
// the tab control already built, or a holder (group box or the rack picture) built earlier.
TEST(MainWindowTable, NamesUniqueAndParentsComeFirst) {
  const WindowSpec& window = MainWindowSpec();
  std::map<std::string, Kind> built;
  for (const ControlSpec& control : window.controls) {
    SCOPED_TRACE(control.name);
    EXPECT_TRUE(built.emplace(control.name, control.kind).second) << "duplicate name";
    const std::string parent = control.parent;
    if (parent == window.name) continue;
    if (TabPageOf(parent) != 0) {
      ASSERT_TRUE(built.contains("选择夹1"));
      EXPECT_EQ(built["选择夹1"], Kind::Tab);
      continue;
    }
    ASSERT_TRUE(built.contains(parent)) << "parent missing or later";
    EXPECT_TRUE(built[parent] == Kind::Group || parent == "图片框5");
  }
}

TEST(MainWindowTable, DirectChildrenOfWindowAndPages) {
  const std::map<std::string, std::vector<std::string>> expected = {
      {"MainWindow", {"状态条1", "选择夹1"}},
      {"选择夹1:1", {"分组框6", "分组框1", "分组框5", "分组框3", "分组框2", "分组框4", "分组框8"}},
      {"选择夹1:2", {"标签15", "标签16", "按钮14", "按钮15", "按钮13", "分组框7"}},
      {"选择夹1:3", {"分组框9", "分组框10", "分组框11", "分组框12"}},
      {"选择夹1:4", {"分组框16"}},
      {"选择夹1:5", {"分组框13", "分组框15"}},
  };
  std::map<std::string, std::set<std::string>> actual;
  for (const ControlSpec& control : MainWindowSpec().controls) {
    if (std::string(control.parent) == "MainWindow" || TabPageOf(control.parent) != 0) {
      actual[control.parent].insert(control.name);
    }
  }
  for (const auto& [parent, children] : expected) {
    SCOPED_TRACE(parent);
    EXPECT_EQ(actual[parent], std::set<std::string>(children.begin(), children.end()));
  }
  EXPECT_EQ(actual.size(), expected.size());
}

TEST(MainWindowTable, ControlCountsPerPage) {
  std::map<int, int> counts;
  for (const ControlSpec& control : MainWindowSpec().controls) ++counts[PageOf(control)];
  // Page 1: 46 rows plus 30 skill boxes; page 3: 12 rows, 18 weapon pictures, 20 weapon
  // boxes; page 5: 27 rows plus the ten scheme slots of two controls each.
  EXPECT_EQ(counts, (std::map<int, int>{{0, 2}, {1, 76}, {2, 15}, {3, 50}, {4, 10}, {5, 47}}));
}

// The 54 entries a hero can tick, each box named after its caption with "1" appended.
TEST(MainWindowTable, SelectionBoxes) {
  struct Group {
    const char* holder;
    std::vector<std::string> captions;
  };
  const Group groups[] = {
      {"分组框1", {"力量手套", "灵魂腰带", "速度之靴", "生命精元"}},
      {"分组框2",
       {"凌波微步", "孤注一掷", "大难不死", "中庸之道", "有仇必报", "刀剑天赋", "重武之王",
        "先发制人", "连续攻击", "致命一击"}},
      {"分组框3",
       {"天生神力", "身手灵活", "脚下生风", "盾牌防御", "空手夺刃", "舒经活络", "皮糙肉厚",
        "格斗天赋", "盔甲护体", "天罗地网"}},
      {"分组框4",
       {"幻像攻击", "急救药水", "猛虎一击", "恐惧咆哮", "蛊惑宠物", "死亡之吻", "邪恶诅咒",
        "强效药水", "武神攻击", "黑龙波"}},
      {"分组框10",
       {"断骨刃", "宽剑", "撼天枪", "海神戟", "寒光斧", "战神刀", "毁灭", "裂痕", "金箍棒",
        "赤炎剑", "鬼手", "赤炎鞭", "大杀器", "战斗鸡加强版", "金牌平底锅", "无敌山寨球拍",
        "强力叉", "飞刃", "混天锤", "青龙刀"}},
  };
  int total = 0;
  for (const Group& group : groups) {
    int inGroup = 0;
    for (const ControlSpec& control : MainWindowSpec().controls) {
      if (control.kind == Kind::Check && group.holder == std::string_view(control.parent)) {
        ++inGroup;
      }
    }
    EXPECT_EQ(inGroup, static_cast<int>(group.captions.size())) << group.holder;
    for (const std::string& caption : group.captions) {
      SCOPED_TRACE(caption);
      const ControlSpec* box = Find(caption + "1");
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->kind, Kind::Check);
      EXPECT_STREQ(box->caption, caption.c_str());
      EXPECT_STREQ(box->parent, group.holder);
      ++total;
    }
  }
  EXPECT_EQ(total, 54);
}

// Sampled rows, at least one per page and per kind, held against the form's tables.
TEST(MainWindowTable, SampledRows) {
  struct Row {
    const char* name;
    Kind kind;
    const char* parent;
    const char* caption;
    int left, top, width, height;
  };
  const Row rows[] = {
      {"状态条1", Kind::StatusBar, "MainWindow", "", 0, 307, 528, 20},
      {"选择夹1", Kind::Tab, "MainWindow", "", 1, 1, 527, 314},
      {"分组框6", Kind::Group, "选择夹1:1", "英雄属性", 7, 20, 146, 100},
      {"标签2", Kind::Label, "分组框6", "英雄等级", 72, 14, 24, 24},
      {"编辑框5", Kind::Edit, "分组框6", "", 31, 72, 40, 24},
      {"图片框4", Kind::Picture, "分组框1", "", 72, 72, 25, 23},
      {"按钮3", Kind::Button, "分组框5", "读取信息", 195, 17, 60, 22},
      {"按钮11", Kind::Button, "分组框5", "退  出", 132, 44, 60, 22},
      {"标签7", Kind::Label, "分组框8", "小提示:用TAB键+键盘方向↑↓键可以控制选择", 7, 17, 248, 12},
      {"致命一击1", Kind::Check, "分组框2", "致命一击", 7, 169, 68, 13},
      {"盔甲护体1", Kind::Check, "分组框3", "盔甲护体", 84, 61, 68, 13},
      {"黑龙波1", Kind::Check, "分组框4", "黑龙波", 84, 76, 68, 13},
      {"标签15", Kind::Label, "选择夹1:2", "您的英雄技能得分最适合练：", 6, 23, 248, 24},
      {"按钮13", Kind::Button, "选择夹1:2", "开始鉴定", 454, 25, 64, 24},
      {"编辑框9", Kind::Edit, "分组框7", "", 152, 12, 355, 240},
      {"图片框5", Kind::Picture, "分组框9", "", 1, 14, 277, 197},
      {"图片框12", Kind::Picture, "分组框9", "", 240, 29, 26, 31},
      {"图片框19", Kind::Picture, "图片框5", "", 82, 112, 46, 78},
      {"图片框6", Kind::Picture, "图片框5", "", 239, 46, 34, 152},
      {"战斗鸡加强版1", Kind::Check, "分组框10", "战斗鸡加强版", 86, 94, 92, 16},
      {"金牌平底锅1", Kind::Check, "分组框10", "金牌平底锅", 86, 110, 80, 16},
      {"青龙刀1", Kind::Check, "分组框10", "青龙刀", 160, 62, 56, 16},
      {"按钮18", Kind::Button, "分组框12", "读取选择", 214, 19, 61, 27},
      {"标签26", Kind::Label, "分组框16", "洗点建议", 3, 221, 120, 57},
      {"编辑框32", Kind::Edit, "分组框16", "", 124, 222, 104, 57},
      {"组合框5", Kind::Combo, "分组框13", "", 169, 64, 72, 20},
      {"日期框2", Kind::Date, "分组框13", "", 61, 89, 104, 20},
      {"按钮25", Kind::Button, "分组框15", "确  定", 104, 175, 72, 24},
      {"选择框30", Kind::Check, "分组框15", "B10", 107, 146, 38, 17},
      {"编辑框28", Kind::Edit, "分组框15", "", 147, 145, 30, 20},
      {"选择框21", Kind::Check, "分组框15", "B1", 16, 48, 38, 17},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ControlSpec* control = Find(row.name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->kind, row.kind);
    EXPECT_STREQ(control->parent, row.parent);
    EXPECT_STREQ(control->caption, row.caption);
    EXPECT_EQ((std::vector<int>{control->left, control->top, control->width, control->height}),
              (std::vector<int>{row.left, row.top, row.width, row.height}));
  }
}

std::set<std::string> NamesWhere(bool (*test)(const ControlSpec&)) {
  std::set<std::string> names;
  for (const ControlSpec& control : MainWindowSpec().controls) {
    if (test(control)) names.insert(control.name);
  }
  return names;
}

TEST(MainWindowTable, HiddenAndDisabledAtStart) {
  std::set<std::string> hidden = {"按钮24", "按钮25"};
  for (int n = 6; n <= 25; ++n) hidden.insert("图片框" + std::to_string(n));
  for (int n = 21; n <= 30; ++n) hidden.insert("选择框" + std::to_string(n));
  for (int n = 19; n <= 28; ++n) hidden.insert("编辑框" + std::to_string(n));
  EXPECT_EQ(NamesWhere([](const ControlSpec& c) { return c.hidden; }), hidden);

  const std::set<std::string> disabled = {
      "按钮12", "按钮6", "按钮7", "按钮8", "按钮9", "死亡之吻1", "邪恶诅咒1", "强效药水1",
      "武神攻击1", "黑龙波1", "按钮17", "编辑框35", "组合框4", "组合框2", "编辑框17", "组合框5"};
  EXPECT_EQ(NamesWhere([](const ControlSpec& c) { return c.disabled; }), disabled);
}

// Every edit box with an input rule or a display mode; all other controls have none.
TEST(MainWindowTable, EditBoxModes) {
  struct Mode {
    const char* name;
    bool digitsOnly;
    int maxLength;
    bool readOnly, multiLine, verticalScroll, centred;
  };
  const Mode modes[] = {
      {"编辑框7", true, 2, false, false, false, false},
      {"编辑框1", true, 3, false, false, false, false},
      {"编辑框4", true, 3, false, false, false, false},
      {"编辑框5", true, 0, false, false, false, false},
      {"编辑框6", true, 3, false, false, false, false},
      {"编辑框3", false, 0, true, false, false, false},
      {"编辑框8", false, 0, true, false, false, false},
      {"编辑框10", false, 0, true, false, false, true},
      {"编辑框11", false, 0, true, false, false, true},
      {"编辑框12", false, 0, true, false, false, true},
      {"编辑框34", false, 0, true, false, false, true},
      {"编辑框9", false, 0, true, true, true, false},
      {"编辑框14", false, 0, true, true, false, false},
      {"编辑框30", false, 0, true, false, false, true},
      {"编辑框31", false, 0, true, false, false, true},
      {"编辑框33", false, 0, true, false, false, true},
      {"编辑框32", false, 0, true, true, false, true},
      {"编辑框13", false, 0, true, true, true, false},
  };
  for (const ControlSpec& control : MainWindowSpec().controls) {
    SCOPED_TRACE(control.name);
    const Mode* mode = std::find_if(std::begin(modes), std::end(modes), [&](const Mode& m) {
      return std::string_view(m.name) == control.name;
    });
    const Mode plain{control.name, false, 0, false, false, false, false};
    if (mode == std::end(modes)) {
      mode = &plain;
    } else {
      EXPECT_EQ(control.kind, Kind::Edit);
    }
    EXPECT_EQ(control.digitsOnly, mode->digitsOnly);
    EXPECT_EQ(control.maxLength, mode->maxLength);
    EXPECT_EQ(control.readOnly, mode->readOnly);
    EXPECT_EQ(control.multiLine, mode->multiLine);
    EXPECT_EQ(control.verticalScroll, mode->verticalScroll);
    EXPECT_EQ(control.centred, mode->centred);
  }
}

// Every control fits its holder: a group box or the rack inside its own size, a page inside
// the tab control. The one exception is in the form as drawn and is kept as it is.
TEST(MainWindowTable, ControlsFitTheirHolders) {
  const std::set<std::string> overhanging = {"图片框6"};  // one pixel below the rack's foot
  const ControlSpec* tab = Find("选择夹1");
  ASSERT_NE(tab, nullptr);
  std::set<std::string> found;
  for (const ControlSpec& control : MainWindowSpec().controls) {
    const ControlSpec* holder = Find(control.parent);
    if (holder == nullptr && TabPageOf(control.parent) != 0) holder = tab;
    if (holder == nullptr) continue;
    const bool fits = control.left >= 0 && control.top >= 0 &&
                      control.left + control.width <= holder->width &&
                      control.top + control.height <= holder->height;
    if (!fits) found.insert(control.name);
  }
  EXPECT_EQ(found, overhanging);
}

TEST(MainWindowTable, FocusOrder) {
  const std::vector<std::string> order = Names(MainWindowSpec().focusOrder);
  const std::vector<std::string> pageOneStart = {
      "编辑框2", "编辑框7", "编辑框1", "编辑框4", "编辑框5", "编辑框6",
      "力量手套1", "灵魂腰带1", "速度之靴1", "生命精元1",
      "凌波微步1", "孤注一掷1", "大难不死1", "中庸之道1", "有仇必报1",
      "刀剑天赋1", "重武之王1", "先发制人1", "连续攻击1", "致命一击1",
      "天生神力1", "舒经活络1", "身手灵活1", "皮糙肉厚1", "脚下生风1",
      "格斗天赋1", "盾牌防御1", "盔甲护体1", "空手夺刃1", "天罗地网1",
      "幻像攻击1", "急救药水1", "猛虎一击1"};
  const std::vector<std::string> pageOneButtons = {"按钮1", "按钮2", "按钮4", "按钮3", "按钮5",
                                                   "按钮10"};
  ASSERT_GE(order.size(), pageOneStart.size());
  EXPECT_TRUE(std::equal(pageOneStart.begin(), pageOneStart.end(), order.begin()));
  // The buttons follow in this order, with nothing of another page between them.
  auto at = order.begin();
  for (const std::string& button : pageOneButtons) {
    at = std::find(at, order.end(), button);
    ASSERT_NE(at, order.end()) << "out of order";
  }
  for (auto it = order.begin(); it != at; ++it) {
    SCOPED_TRACE(*it);
    const ControlSpec* control = Find(*it);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(PageOf(*control), 1);
  }

  // Each page is walked through in one go, and the focus lands only on things one can use.
  std::set<std::string> seen;
  int lastPage = 1;
  for (const std::string& name : order) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(seen.insert(name).second) << "twice in the focus order";
    const ControlSpec* control = Find(name);
    ASSERT_NE(control, nullptr);
    EXPECT_GE(PageOf(*control), lastPage);
    lastPage = PageOf(*control);
    EXPECT_TRUE(control->kind == Kind::Edit || control->kind == Kind::Check ||
                control->kind == Kind::Button || control->kind == Kind::Combo ||
                control->kind == Kind::Date);
    EXPECT_FALSE(control->readOnly);
  }
  // The three page-1 controls whose place was open are in the order too.
  for (const char* name : {"按钮11", "恐惧咆哮1", "蛊惑宠物1"}) EXPECT_TRUE(seen.contains(name));
}

TEST(MainWindowTable, RaisedOverlays) {
  const std::vector<std::string> raised = Names(MainWindowSpec().raised);
  const std::set<std::string> raisedSet(raised.begin(), raised.end());
  EXPECT_EQ(raisedSet.size(), raised.size());
  for (const std::string& name : raised) EXPECT_NE(Find(name), nullptr) << name;
  // Whatever lies on the rack or on the plan box must be drawn above it.
  for (const ControlSpec& control : MainWindowSpec().controls) {
    const std::string parent = control.parent;
    const bool onRack = parent == "图片框5" || (parent == "分组框9" && control.kind == Kind::Picture &&
                                                 std::string_view(control.name) != "图片框5");
    const bool onPlanBox = parent == "分组框15" && control.hidden;
    if (onRack || onPlanBox) {
      EXPECT_TRUE(raisedSet.contains(control.name)) << control.name;
    }
  }
}

}  // namespace
}  // namespace vardel
