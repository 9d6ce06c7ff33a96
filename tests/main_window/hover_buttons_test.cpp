/*
 * Tests the hover-button skin in two layers: the pure drawing plan built by makeHoverDrawPlan and
 * its helpers, and HoverButtons, which keeps attached buttons in numbered slots and reacts to
 * control and parent-window events. The button tests run HoverButtons against FakeHost, which
 * answers state queries from a per-handle FakeControl map and records every draw, posted leave,
 * repaint request and skin load or release. Each handler gets a pass-on callback that logs
 * "previous" and returns kPrevious, so a test can check both the result and whether drawing came
 * before or after the previous handler. The fixture attaches kButton to kWindow with colour 15
 * before each test and discards that attach's draws.
 */
#include "main_window/hover_buttons.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "main_window/hover_draw_plan.h"

namespace vardel {
namespace {

// ---------------------------------------------------------------------------------------
// The drawing plan

TEST(HoverDrawPlan, ReadButtonExample) {
  // A 60 x 22 button with a four-character caption fits on one line: the caption rect is inset 3
  // pixels at each side (3 to 57) and runs from 5 to 17 vertically.
  const HoverDrawPlan plan = makeHoverDrawPlan(60, 22, HoverState::Normal, rgbFromColourValue(15), "读取信息");
  EXPECT_EQ(plan.state, HoverState::Normal);
  EXPECT_EQ(plan.lines, 1);
  EXPECT_EQ(plan.rect, (CaptionRect{3, 5, 57, 17}));
  EXPECT_EQ(plan.textColour, (Rgb{15, 0, 0}));
  EXPECT_EQ(plan.caption, "读取信息");
}

TEST(HoverDrawPlan, ColourValueIsBlueGreenRed) {
  // Red sits in the lowest byte, then green, then blue; the top byte plays no part, so 0xFF000000
  // still gives black.
  EXPECT_EQ(rgbFromColourValue(0x00332211), (Rgb{0x11, 0x22, 0x33}));
  EXPECT_EQ(rgbFromColourValue(0xFF000000), (Rgb{0, 0, 0}));
}

TEST(HoverDrawPlan, CaptionWiderThanBudgetTakesTwoLinesEightPixelsHigher) {
  // Six two-byte characters: 72 pixels against a budget of 58.
  const HoverDrawPlan plan = makeHoverDrawPlan(60, 22, HoverState::Normal, rgbFromColourValue(15), "读取信息读取");
  EXPECT_EQ(plan.lines, 2);
  // Only the top moves, 8 pixels up; left, right and bottom stay as in the one-line case.
  EXPECT_EQ(plan.rect, (CaptionRect{3, 5 - 8, 57, 17}));
}

TEST(HoverDrawPlan, PressedMovesTheCaptionOnePixelRightAndDown) {
  const HoverDrawPlan plan = makeHoverDrawPlan(60, 22, HoverState::Pressed, rgbFromColourValue(15), "读取信息");
  // Pressed shifts every edge by one pixel, {3, 5, 57, 17} becoming {4, 6, 58, 18}, and keeps the
  // caption colour.
  EXPECT_EQ(plan.rect, (CaptionRect{4, 6, 58, 18}));
  EXPECT_EQ(plan.textColour, (Rgb{15, 0, 0}));
}

TEST(HoverDrawPlan, DisabledWritesGrey) {
  const HoverDrawPlan plan = makeHoverDrawPlan(60, 22, HoverState::Disabled, rgbFromColourValue(15), "读取信息");
  // Disabled ignores the given colour and uses mid grey, without moving the rect.
  EXPECT_EQ(plan.textColour, (Rgb{128, 128, 128}));
  EXPECT_EQ(plan.rect, (CaptionRect{3, 5, 57, 17}));
}

// With height 22 the top is 13 for no line, 5 for one line and -3 for two, so each line of caption
// raises the top by 8 while the bottom stays put.
TEST(HoverDrawPlan, OddHeightTruncatesTowardZero) {
  // 23 / 2 - 14 = -2.5: the top is -2, not -3.
  EXPECT_EQ(makeHoverDrawPlan(60, 23, HoverState::Normal, {}, "读取信息读取").rect.top, -2);
  // An empty caption counts no line at all and sits 8 pixels lower than one line.
  EXPECT_EQ(makeHoverDrawPlan(60, 22, HoverState::Normal, {}, "").rect.top, 13);
}

TEST(HoverDrawPlan, BlockCopiesOfTheHotState) {
  const HoverDrawPlan plan = makeHoverDrawPlan(60, 22, HoverState::Hot, {}, "");
  const int d = 63;  // the Hot frame's left edge in the skin
  // Face: 5 columns x 11 rows of 13 x 2 strips, then top 5, bottom 5, sides 2 x 2, corners 4.
  ASSERT_EQ(plan.copies.size(), 55u + 5 + 5 + 4 + 4);
  for (int k = 0; k < 55; ++k) {
    SCOPED_TRACE(k);
    // Copy k lands at column k % 5 and row k / 5, so k = 12 lands at (26, 4); every face copy
    // reads the same 13 x 2 block at d + 4, 4.
    EXPECT_EQ(plan.copies[k], (BlockCopy{d + 4, 4, 13, 2, (k % 5) * 13, (k / 5) * 2}));
  }
  const std::vector<BlockCopy> frame(plan.copies.begin() + 55, plan.copies.end());
  // Order: five top strips at y 0, five 14-high bottom strips at y 8 ending at 22, the 1-wide left
  // and 3-wide right sides twice each at y 0 and 13, then four corners; x 57 plus 3 and y 19 plus
  // 3 put the right and bottom edges flush with the 60 x 22 button.
  const std::vector<BlockCopy> expected = {
      {d + 4, 1, 13, 3, 0, 0},   {d + 4, 1, 13, 3, 13, 0},   {d + 4, 1, 13, 3, 26, 0},  {d + 4, 1, 13, 3, 39, 0},
      {d + 4, 1, 13, 3, 52, 0},  {d + 4, 6, 13, 14, 0, 8},   {d + 4, 6, 13, 14, 13, 8}, {d + 4, 6, 13, 14, 26, 8},
      {d + 4, 6, 13, 14, 39, 8}, {d + 4, 6, 13, 14, 52, 8},  {d + 1, 4, 1, 13, 0, 0},   {d + 17, 4, 3, 13, 57, 0},
      {d + 1, 4, 1, 13, 0, 13},  {d + 17, 4, 3, 13, 57, 13}, {d + 1, 1, 3, 3, 0, 0},    {d + 17, 1, 3, 3, 57, 0},
      {d + 1, 17, 3, 3, 0, 19},  {d + 17, 17, 3, 3, 57, 19},
  };
  EXPECT_EQ(frame, expected);
}

TEST(HoverDrawPlan, EachStateCopiesFromItsOwnFrame) {
  for (int number = 1; number <= 5; ++number) {
    SCOPED_TRACE(number);
    // States are numbered 1 to 5; state n reads only inside the kHoverFrameSize square starting at
    // x (n - 1) * kHoverFrameSize.
    const HoverDrawPlan plan = makeHoverDrawPlan(30, 20, static_cast<HoverState>(number), {}, "");
    const int d = (number - 1) * kHoverFrameSize;
    for (const BlockCopy& copy : plan.copies) {
      EXPECT_GE(copy.sourceX, d);
      EXPECT_LE(copy.sourceX + copy.width, d + kHoverFrameSize);
      EXPECT_LE(copy.sourceY + copy.height, kHoverFrameSize);
    }
  }
}

TEST(HoverDrawPlan, LongCaptionIsCutAtACharacterBoundary) {
  // Captions keep at most 255 bytes: plain bytes are cut at exactly 255, a two-byte character that
  // would cross the limit is dropped whole, and the plan carries the cut caption.
  Text caption(254, 'a');
  caption += "读";  // would end at byte 256
  EXPECT_EQ(hoverCaptionText(caption), Text(254, 'a'));
  EXPECT_EQ(hoverCaptionText(Text(300, 'b')), Text(255, 'b'));
  EXPECT_EQ(makeHoverDrawPlan(60, 22, HoverState::Normal, {}, caption).caption, Text(254, 'a'));
}

struct LineCase {
  const char* name;
  Text caption;
  int budget;
  int lines;
};

TEST(HoverDrawPlan, LineEstimate) {
  // Wide two-byte characters count 12 pixels and single bytes 7: eight bytes take 56 of 58 and a
  // ninth makes 63; "ab读取cd" is 7 + 7 + 12 + 12 + 7 + 7 = 52, one line.
  const LineCase cases[] = {
      {"empty", "", 58, 0},
      {"four wide characters fit", "读取信息", 58, 1},
      {"exactly the budget fits", "读取信息", 48, 1},
      {"last character overflows", "读取信息", 47, 2},
      {"wide characters over two lines", "读取信息读取", 58, 2},
      {"twelve wide characters, three lines", "一二三四五六七八九十百千", 58, 3},
      {"bytes of 7 pixels", "abcdefgh", 58, 1},
      {"ninth byte overflows as the last", "abcdefghi", 58, 2},
      {"mixed widths", "ab读取cd", 58, 1},
      {"wide last character overflows after bytes", "abcdefgh读", 58, 2},
      // The new line starts at 1 pixel: four wide characters no longer fit in 48.
      {"a new line starts at one pixel", "一二三四五六七八", 48, 3},
      // Narrower than one character: each takes a line of its own, and the estimate ends.
      {"narrow button", "读取信息", 5, 4},
      {"narrow button, bytes", "abc", 3, 3},
      {"lone lead byte ends the text", "ab\x81", 58, 1},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(estimateCaptionLines(c.caption, c.budget), c.lines);
  }
}

// ---------------------------------------------------------------------------------------
// The buttons and their window

struct FakeControl {
  // Defaults match the plan tests' 60 x 22 read button, so a control the test never set up still
  // draws with the rects checked above.
  bool focus = false;
  bool enabled = true;
  HoverSize size{60, 22};
  Text caption = "读取信息";
  bool mouseInside = false;
};

// Only the parts of each plan that the button tests compare are kept.
struct Draw {
  HoverHandle control;
  HoverState state;
  CaptionRect rect;
  Rgb colour;
};

class FakeHost : public HoverHost {
 public:
  bool hasFocus(HoverHandle control) override { return controls[control].focus; }
  bool isEnabled(HoverHandle control) override { return controls[control].enabled; }
  HoverSize size(HoverHandle control) override { return controls[control].size; }
  Text caption(HoverHandle control) override { return controls[control].caption; }
  bool isMouseInside(HoverHandle control) override { return controls[control].mouseInside; }
  void postMouseLeave(HoverHandle control) override { posted.push_back(control); }
  void requestRepaint(HoverHandle control) override { repaints.push_back(control); }
  // Logging "draw" into the same log as the pass-on's "previous" lets tests check which came
  // first.
  void draw(HoverHandle control, const HoverDrawPlan& plan) override {
    draws.push_back(Draw{control, plan.state, plan.rect, plan.textColour});
    log.push_back("draw");
  }
  void loadSkin() override { ++loads; }
  void releaseSkin() override { ++releases; }

  // Every query uses operator[], which inserts a default FakeControl for a handle never named, so
  // kOther, 9 or 500 answer without setup.
  std::map<HoverHandle, FakeControl> controls;
  std::vector<Draw> draws;
  std::vector<HoverHandle> posted;
  std::vector<HoverHandle> repaints;
  std::vector<std::string> log;
  int loads = 0;
  int releases = 0;
};

constexpr HoverHandle kWindow = 1000;
constexpr HoverHandle kButton = 3;
constexpr HoverHandle kOther = 4;
// The value every pass-on returns, so a handler's result shows whether it came from the previous
// handler.
constexpr HoverResult kPrevious = 77;

class HoverButtonsTest : public ::testing::Test {
 protected:
  // Each test starts with kButton in slot 1, the skin loaded once and one repaint request; only
  // draws are cleared, so loads and repaints still show this attach.
  HoverButtonsTest() {
    EXPECT_TRUE(buttons.ApplyHoverEffect(kWindow, kButton, 15));
    host.draws.clear();
  }

  // on carries the flag for PressedChange and Enable events and is ignored by the other kinds
  // here.
  HoverResult control(HoverHandle c, HoverControlEvent::Kind kind, bool on = false) {
    return buttons.handleControlEvent(c, HoverControlEvent{kind, on}, passOn());
  }
  HoverResult parent(HoverHandle w, HoverParentEvent event) { return buttons.handleParentEvent(w, event, passOn()); }
  // The callback logs before returning so ordering tests can see where the previous handler ran.
  HoverPassOn passOn() {
    return [this] {
      host.log.push_back("previous");
      return kPrevious;
    };
  }
  // The host reports focus before the event arrives, so the button is both told of it and can
  // query it.
  void focus(HoverHandle c) {
    host.controls[c].focus = true;
    control(c, HoverControlEvent::Kind::FocusGained);
  }
  // The state of the single draw since the last call, or none when nothing was drawn.
  std::optional<HoverState> drawnOnce(HoverHandle c) {
    // Swapping empties host.draws, so the next call sees only newer draws; more than one draw, or
    // one for another control, fails the test while the last state is still returned.
    std::vector<Draw> draws;
    draws.swap(host.draws);
    if (draws.empty()) return std::nullopt;
    EXPECT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws.back().control, c);
    return draws.back().state;
  }

  FakeHost host;
  HoverButtons buttons{host};
};

using Kind = HoverControlEvent::Kind;

TEST_F(HoverButtonsTest, ApplyLoadsTheSkinOnceAndAsksForARepaint) {
  EXPECT_EQ(host.loads, 1);
  EXPECT_EQ(host.repaints, (std::vector<HoverHandle>{kButton}));
  EXPECT_TRUE(buttons.isAttached(kButton));
  EXPECT_EQ(buttons.slot(1).control, kButton);
  EXPECT_EQ(buttons.slot(1).colour, 15u);
  EXPECT_EQ(buttons.slot(1).parent, kWindow);

  // A disabled control is drawn Disabled in grey at once on attach, whatever colour it was given,
  // and the skin is not loaded again.
  host.controls[kOther].enabled = false;
  EXPECT_TRUE(buttons.ApplyHoverEffect(kWindow, kOther, 0x0000FF00));
  EXPECT_EQ(host.loads, 1);
  ASSERT_EQ(host.draws.size(), 1u);
  EXPECT_EQ(host.draws[0].state, HoverState::Disabled);
  EXPECT_EQ(host.draws[0].colour, (Rgb{128, 128, 128}));
  EXPECT_EQ(buttons.slot(2).control, kOther);
}

TEST_F(HoverButtonsTest, AttachingAgainKeepsTheSlotAndTakesTheNewColour) {
  EXPECT_TRUE(buttons.ApplyHoverEffect(kWindow, kButton, 0x00FF0000));
  EXPECT_EQ(buttons.attachedCount(), 1);
  EXPECT_EQ(buttons.slot(1).colour, 0x00FF0000u);
  EXPECT_EQ(buttons.slot(2).control, kNoHoverHandle);
}

TEST_F(HoverButtonsTest, TheFiftyFirstAttachFails) {
  // Handles 100 to 148 plus kButton fill 50 slots.
  for (HoverHandle c = 100; c < 149; ++c) ASSERT_TRUE(buttons.ApplyHoverEffect(kWindow, c, 0));
  EXPECT_EQ(buttons.attachedCount(), 50);
  host.repaints.clear();

  EXPECT_FALSE(buttons.ApplyHoverEffect(kWindow, 500, 0));
  EXPECT_EQ(buttons.attachedCount(), 50);
  EXPECT_FALSE(buttons.isAttached(500));
  EXPECT_TRUE(host.repaints.empty());
  // Drawing a handle that holds no slot does nothing, and a refused attach asks for no repaint.
  buttons.DrawHoverState(500, HoverState::Hot);
  EXPECT_TRUE(host.draws.empty());
  // Its events only pass on.
  EXPECT_EQ(control(500, Kind::Paint), kPrevious);
  EXPECT_TRUE(host.draws.empty());
}

TEST_F(HoverButtonsTest, DestroyingTheWindowEmptiesItsSlotsAndReleasesTheSkin) {
  constexpr HoverHandle kSecondWindow = 2000;
  ASSERT_TRUE(buttons.ApplyHoverEffect(kWindow, kOther, 0));
  ASSERT_TRUE(buttons.ApplyHoverEffect(kSecondWindow, 9, 0));

  // Destroy still passes on; the second window's button keeps its slot, and the skin is released
  // only when that last slot empties.
  EXPECT_EQ(parent(kWindow, HoverParentEvent::Destroy), kPrevious);
  EXPECT_FALSE(buttons.isAttached(kButton));
  EXPECT_FALSE(buttons.isAttached(kOther));
  EXPECT_FALSE(buttons.isWatched(kWindow));
  EXPECT_EQ(buttons.attachedCount(), 1);
  EXPECT_EQ(host.releases, 0);

  parent(kSecondWindow, HoverParentEvent::Destroy);
  EXPECT_EQ(buttons.attachedCount(), 0);
  EXPECT_EQ(host.releases, 1);
  EXPECT_FALSE(buttons.skinLoaded());
  for (int n = 1; n <= HoverButtons::kSlotCount; ++n) {
    EXPECT_EQ(buttons.slot(n).control, kNoHoverHandle);
  }

  // The next button makes the skin again and takes the first slot.
  EXPECT_TRUE(buttons.ApplyHoverEffect(3000, 11, 0));
  EXPECT_EQ(host.loads, 2);
  EXPECT_EQ(buttons.slot(1).control, 11u);
}

TEST_F(HoverButtonsTest, DetachingTheLastButtonReleasesTheSkin) {
  buttons.detach(kButton);
  EXPECT_FALSE(buttons.isAttached(kButton));
  EXPECT_EQ(host.releases, 1);
  // A second detach finds nothing attached and releases nothing more.
  buttons.detach(kButton);
  EXPECT_EQ(host.releases, 1);
}

TEST_F(HoverButtonsTest, EnteringDrawsHotOnce) {
  control(kButton, Kind::MouseMove);
  EXPECT_EQ(drawnOnce(kButton), HoverState::Hot);
  // Further moves over the button already hovered draw nothing.
  control(kButton, Kind::MouseMove);
  control(kButton, Kind::MouseMove);
  EXPECT_EQ(drawnOnce(kButton), std::nullopt);
}

TEST_F(HoverButtonsTest, MovingOverTheWindowPostsOneLeave) {
  for (bool focused : {false, true}) {
    SCOPED_TRACE(focused);
    // Here focus comes from the host alone, with no FocusGained event, so the redraw on leave goes
    // by what the host reports.
    host.controls[kButton].focus = focused;
    control(kButton, Kind::MouseMove);
    host.draws.clear();

    parent(kWindow, HoverParentEvent::MouseMove);
    parent(kWindow, HoverParentEvent::MouseMove);
    EXPECT_EQ(host.posted, (std::vector<HoverHandle>{kButton}));
    EXPECT_TRUE(host.draws.empty());  // nothing happens until the leave arrives

    control(kButton, Kind::MouseLeave);
    EXPECT_EQ(drawnOnce(kButton), focused ? HoverState::Focused : HoverState::Normal);
    host.posted.clear();

    // Back onto the button: Hot again.
    control(kButton, Kind::MouseMove);
    EXPECT_EQ(drawnOnce(kButton), HoverState::Hot);
    // Leaving again makes each round start with no button hovered.
    parent(kWindow, HoverParentEvent::MouseMove);
    control(kButton, Kind::MouseLeave);
    host.draws.clear();
    host.posted.clear();
  }
}

TEST_F(HoverButtonsTest, MovingStraightToAnotherButtonRedrawsTheFirst) {
  ASSERT_TRUE(buttons.ApplyHoverEffect(kWindow, kOther, 0));
  control(kButton, Kind::MouseMove);
  host.draws.clear();

  // The previous button is redrawn Normal before the new one is drawn Hot, with no leave in
  // between.
  control(kOther, Kind::MouseMove);
  ASSERT_EQ(host.draws.size(), 2u);
  EXPECT_EQ(host.draws[0].control, kButton);
  EXPECT_EQ(host.draws[0].state, HoverState::Normal);
  EXPECT_EQ(host.draws[1].control, kOther);
  EXPECT_EQ(host.draws[1].state, HoverState::Hot);
}

TEST_F(HoverButtonsTest, PressDrawsPressedOnceWithTheCaptionOffset) {
  control(kButton, Kind::PressedChange, true);
  ASSERT_EQ(host.draws.size(), 1u);
  EXPECT_EQ(host.draws[0].state, HoverState::Pressed);
  EXPECT_EQ(host.draws[0].rect, (CaptionRect{4, 6, 58, 18}));
  host.draws.clear();
  // A second press while already pressed draws nothing.
  control(kButton, Kind::PressedChange, true);
  EXPECT_TRUE(host.draws.empty());
}

// Told sends FocusGained with the host focused; Unannounced only sets host focus, with no event.
enum class Focus { None, Told, Unannounced };

struct ReleaseCase {
  const char* name;
  Focus focus;
  bool inside;
  bool pressedBefore;
  std::optional<HoverState> drawn;
};

TEST_F(HoverButtonsTest, Release) {
  const ReleaseCase cases[] = {
      {"inside, not focused", Focus::None, true, true, HoverState::Normal},
      {"inside, focused", Focus::Told, true, true, HoverState::Hot},
      {"dragged out, focused", Focus::Told, false, true, HoverState::Focused},
      {"dragged out, not focused", Focus::None, false, true, HoverState::Normal},
      {"inside, never drawn pressed", Focus::Told, true, false, HoverState::Hot},
      {"outside, never drawn pressed", Focus::Told, false, false, std::nullopt},
      // The release goes by the focus the button was told of, not by asking the host.
      {"focus never announced", Focus::Unannounced, true, true, HoverState::Normal},
  };
  // Every case first sends FocusLost with the host unfocused, clearing the focus the button was
  // told of; a release then draws Hot inside only when told of focus, Focused or Normal outside,
  // and nothing outside if it was never drawn pressed.
  for (const ReleaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    host.controls[kButton].focus = false;
    control(kButton, Kind::FocusLost);
    if (c.focus == Focus::Told) focus(kButton);
    if (c.focus == Focus::Unannounced) host.controls[kButton].focus = true;
    if (c.pressedBefore) control(kButton, Kind::PressedChange, true);
    host.controls[kButton].mouseInside = c.inside;
    host.draws.clear();

    control(kButton, Kind::PressedChange, false);
    EXPECT_EQ(drawnOnce(kButton), c.drawn);
    // The pressed flag is clear: releasing again outside draws nothing.
    host.controls[kButton].mouseInside = false;
    control(kButton, Kind::PressedChange, false);
    EXPECT_EQ(drawnOnce(kButton), std::nullopt);
  }
}

TEST_F(HoverButtonsTest, LosingTheFocusDrawsNormalAndForgetsIt) {
  focus(kButton);
  // FocusGained alone draws nothing.
  EXPECT_EQ(drawnOnce(kButton), std::nullopt);
  host.controls[kButton].focus = false;
  control(kButton, Kind::FocusLost);
  EXPECT_EQ(drawnOnce(kButton), HoverState::Normal);

  control(kButton, Kind::PressedChange, true);
  host.controls[kButton].mouseInside = true;
  host.draws.clear();
  control(kButton, Kind::PressedChange, false);
  // After FocusLost a press and release inside draws Normal, not Hot: the focus was forgotten.
  EXPECT_EQ(drawnOnce(kButton), HoverState::Normal);
}

TEST_F(HoverButtonsTest, PaintDrawsAfterTheButtonsOwnPainting) {
  // Paint passes on first and draws over the button's own painting, taking Focused or Normal from
  // the host at paint time.
  EXPECT_EQ(control(kButton, Kind::Paint), kPrevious);
  EXPECT_EQ(host.log, (std::vector<std::string>{"previous", "draw"}));
  EXPECT_EQ(drawnOnce(kButton), HoverState::Normal);

  host.controls[kButton].focus = true;
  control(kButton, Kind::Paint);
  EXPECT_EQ(drawnOnce(kButton), HoverState::Focused);
}

TEST_F(HoverButtonsTest, DisabledButtonStaysPaleAfterEveryPaint) {
  host.controls[kButton].enabled = false;
  control(kButton, Kind::Enable, false);
  EXPECT_EQ(drawnOnce(kButton), HoverState::Disabled);

  for (int paint = 0; paint < 2; ++paint) {
    control(kButton, Kind::Paint);
    // Each paint of a disabled button draws twice, Normal first and then Disabled in grey over it.
    ASSERT_EQ(host.draws.size(), 2u);
    EXPECT_EQ(host.draws[0].state, HoverState::Normal);
    EXPECT_EQ(host.draws[1].state, HoverState::Disabled);
    EXPECT_EQ(host.draws[1].colour, (Rgb{128, 128, 128}));
    host.draws.clear();
  }

  host.controls[kButton].enabled = true;
  control(kButton, Kind::Enable, true);
  // Enabling again draws Normal once.
  EXPECT_EQ(drawnOnce(kButton), HoverState::Normal);
}

TEST_F(HoverButtonsTest, MouseEventsAreHandledBeforePassingOn) {
  EXPECT_EQ(control(kButton, Kind::MouseMove), kPrevious);
  // Mouse events draw first and pass on after, the reverse of Paint.
  EXPECT_EQ(host.log, (std::vector<std::string>{"draw", "previous"}));
  host.log.clear();
  EXPECT_EQ(control(kButton, Kind::MouseLeave), kPrevious);
  EXPECT_EQ(host.log, (std::vector<std::string>{"draw", "previous"}));
}

TEST_F(HoverButtonsTest, WindowDestroyedWhilePassingOnStopsTheHandling) {
  // When the parent is destroyed during the pass-on, the handler returns the pass-on's value and
  // draws nothing afterwards.
  const HoverResult result = buttons.handleControlEvent(kButton, HoverControlEvent{Kind::Paint, false}, [this] {
    parent(kWindow, HoverParentEvent::Destroy);
    return HoverResult{5};
  });
  EXPECT_EQ(result, 5);
  EXPECT_TRUE(host.draws.empty());
}

TEST_F(HoverButtonsTest, ForgetsDestroyedButtons) {
  // The handle of a destroyed button may come back as a new button: it is not "the
  // button last hovered", so entering it draws Hot and no leave goes to it.
  control(kButton, Kind::MouseMove);
  parent(kWindow, HoverParentEvent::Destroy);
  host.draws.clear();
  // The handle comes back attached after the destroy that happened while it was hovered.
  ASSERT_TRUE(buttons.ApplyHoverEffect(kWindow, kButton, 15));
  host.draws.clear();
  parent(kWindow, HoverParentEvent::MouseMove);
  // No leave is posted to the new button, as it is not taken for the one hovered before.
  EXPECT_TRUE(host.posted.empty());
  control(kButton, Kind::MouseMove);
  EXPECT_EQ(drawnOnce(kButton), HoverState::Hot);
}

TEST_F(HoverButtonsTest, UnwatchedWindowOnlyPassesOn) {
  control(kButton, Kind::MouseMove);
  // Window 4000 was never watched: its events only pass on, even with kButton hovered, and leave
  // kButton attached.
  EXPECT_EQ(parent(4000, HoverParentEvent::MouseMove), kPrevious);
  EXPECT_EQ(parent(4000, HoverParentEvent::Destroy), kPrevious);
  EXPECT_TRUE(host.posted.empty());
  EXPECT_TRUE(buttons.isAttached(kButton));
}

}  // namespace
}  // namespace vardel
