#include "main_window/hover_draw_plan.h"

#include <algorithm>

namespace vardel {

namespace {

constexpr int kWideCharWidth = 12;
constexpr int kNarrowCharWidth = 7;
constexpr Rgb kDisabledTextColour{128, 128, 128};

bool isLeadByte(char byte) { return static_cast<unsigned char>(byte) >= 0x80; }

}  // namespace

Rgb rgbFromColourValue(std::uint32_t value) {
  return Rgb{static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
             static_cast<int>((value >> 16) & 0xFF)};
}

Text hoverCaptionText(std::string_view caption) {
  std::size_t end = 0;
  while (end < caption.size()) {
    const std::size_t next = std::min(end + (isLeadByte(caption[end]) ? 2 : 1), caption.size());
    if (next > kHoverCaptionLimit) break;
    end = next;
  }
  return Text(caption.substr(0, end));
}

int estimateCaptionLines(std::string_view caption, int budget) {
  const std::size_t n = caption.size();
  int lines = 0;
  int width = 0;
  // A character too wide for a line of its own stays on that line: breaking before it
  // again would never end (buttons narrower than one character).
  bool lineEmpty = true;
  std::size_t i = 0;
  while (i < n) {
    const bool wide = isLeadByte(caption[i]);
    const std::size_t size = wide ? 2 : 1;
    width += wide ? kWideCharWidth : kNarrowCharWidth;
    const bool overflows = width > budget && !lineEmpty;
    // A lead byte without its second byte still ends the text as a character.
    const bool last = i + size >= n;
    if (!overflows && !last) {
      i += size;
      lineEmpty = false;
      continue;
    }
    ++lines;
    if (last) {
      if (overflows) ++lines;
      break;
    }
    // The same character is measured again at the start of the next line.
    width = 1;
    lineEmpty = true;
  }
  return lines;
}

HoverDrawPlan makeHoverDrawPlan(int width, int height, HoverState state, Rgb captionColour, std::string_view caption) {
  HoverDrawPlan plan;
  plan.state = state;
  const int d = (static_cast<int>(state) - 1) * kHoverFrameSize;
  const int w = width;
  const int h = height;
  auto copy = [&plan](int sourceX, int sourceY, int blockWidth, int blockHeight, int x, int y) {
    plan.copies.push_back(BlockCopy{sourceX, sourceY, blockWidth, blockHeight, x, y});
  };

  // The face is tiled from a 13 x 2 strip of the frame's inside.
  for (int y = 0; y < h; y += 2) {
    for (int x = 0; x < w; x += 13) copy(d + 4, 4, 13, 2, x, y);
  }
  for (int x = 0; x < w; x += 13) copy(d + 4, 1, 13, 3, x, 0);
  // The bottom strip carries the frame's last face rows too: the Hot and Focused bars.
  for (int x = 0; x < w; x += 13) copy(d + 4, 6, 13, 14, x, h - 14);
  for (int y = 0; y < h; y += 13) {
    copy(d + 1, 4, 1, 13, 0, y);
    copy(d + 17, 4, 3, 13, w - 3, y);
  }
  copy(d + 1, 1, 3, 3, 0, 0);
  copy(d + 17, 1, 3, 3, w - 3, 0);
  copy(d + 1, 17, 3, 3, 0, h - 3);
  copy(d + 17, 17, 3, 3, w - 3, h - 3);

  plan.textColour = state == HoverState::Disabled ? kDisabledTextColour : captionColour;
  plan.caption = hoverCaptionText(caption);
  plan.lines = estimateCaptionLines(plan.caption, w - 2);
  // Each line beyond the first lifts the caption by 8 pixels. Integer division truncates
  // toward zero, as the half-height minus the lift would be truncated.
  const int top = (h - 2 * (8 * (plan.lines - 1) + 6)) / 2;
  plan.rect = CaptionRect{3, top, w - 3, h - 5};
  if (state == HoverState::Pressed) {
    plan.rect.left += 1;
    plan.rect.top += 1;
    plan.rect.right += 1;
    plan.rect.bottom += 1;
  }
  return plan;
}

}  // namespace vardel
