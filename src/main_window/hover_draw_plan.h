#pragma once
// One redraw of a hover-effect button as data: which blocks of the skin picture go where
// inside the button, and where and how its caption is written. Working it out needs no
// toolkit; the windowed program paints the plan over what the button has painted itself.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace vardel {

// Numbered as the frames of the skin picture, left to right.
enum class HoverState { Normal = 1, Pressed = 2, Disabled = 3, Hot = 4, Focused = 5 };

// The skin picture holds five square frames side by side; anything right of them is unused.
inline constexpr int kHoverFrameSize = 21;
inline constexpr int kHoverSkinWidth = 5 * kHoverFrameSize;
// Longer captions are cut to this many bytes before they are measured and drawn.
inline constexpr std::size_t kHoverCaptionLimit = 255;

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
  bool operator==(const Rgb&) const = default;
};

// A Windows colour value, 0x00BBGGRR.
Rgb rgbFromColourValue(std::uint32_t value);

// width x height pixels from (sourceX, sourceY) of the skin picture to (x, y) of the button.
struct BlockCopy {
  int sourceX = 0;
  int sourceY = 0;
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;
  bool operator==(const BlockCopy&) const = default;
};

// Edges as the platform's text drawing takes them: right and bottom lie just outside.
struct CaptionRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const CaptionRect&) const = default;
};

struct HoverDrawPlan {
  HoverState state = HoverState::Normal;
  // In painting order: later copies cover earlier ones. Copies reach past the button's
  // right and bottom edges; the painter clips them to the button.
  std::vector<BlockCopy> copies;
  // The caption goes in this rectangle on a transparent background, centred horizontally
  // and broken at words.
  CaptionRect rect;
  Rgb textColour;
  Text caption;   // GBK, at most kHoverCaptionLimit bytes
  int lines = 0;  // the estimate that placed the rectangle
};

// The caption cut to kHoverCaptionLimit bytes, never inside a two-byte character.
Text hoverCaptionText(std::string_view caption);

// How many lines the caption takes in `budget` pixels, counting 12 pixels for a two-byte
// character and 7 for any other byte.
int estimateCaptionLines(std::string_view caption, int budget);

// The plan for a button of width x height pixels in the given state. captionColour is the
// button's own; the Disabled state writes grey whatever it is.
HoverDrawPlan makeHoverDrawPlan(int width, int height, HoverState state, Rgb captionColour, std::string_view caption);

}  // namespace vardel
