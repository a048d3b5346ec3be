// Which shape a screen is, and the part of it the app draws in.
#include "platform/ui/ScreenShape.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"

namespace eng {

namespace {
Letterbox& Current() {
  static Letterbox l;
  return l;
}
}  // namespace

ScreenShape ShapeOf(int width, int height) { return width > height ? ScreenShape::Landscape : ScreenShape::Portrait; }

ScreenShape CurrentScreenShape() { return ShapeOf(Screen::width(), Screen::height()); }

void SetLetterbox(const Letterbox& letterbox) { Current() = letterbox; }

// For example, with below {600, 600} and landscapeRatio {1.3, 2}, a 1000 x 400 screen has ratio
// 2.5, kept at 2, so the view is 800 x 400 at x = 100.
Rect ViewOf(int width, int height, const Letterbox& l) {
  const float w = static_cast<float>(std::max(0, width)), h = static_cast<float>(std::max(0, height));
  const Rect whole{0, 0, w, h};
  // One short side is enough to go on to the ratio check. An empty screen leaves here, before the
  // division by h.
  if (w <= 0 || h <= 0 || (w >= l.below.x && h >= l.below.y)) return whole;
  const Vector2 range = ShapeOf(width, height) == ScreenShape::Landscape ? l.landscapeRatio : l.portraitRatio;
  // std::clamp needs its bounds in order, so a reversed range must not get past this line.
  if (range.x <= 0 || range.y < range.x) return whole;
  const float ratio = w / h, kept = std::clamp(ratio, range.x, range.y);
  float vw = w, vh = h;
  if (kept < ratio) vw = std::round(h * kept);
  else if (kept > ratio) vh = std::round(w / kept);
  // When the spare width or height is odd, the extra pixel goes to the right or the top.
  return {std::floor((w - vw) / 2), std::floor((h - vh) / 2), vw, vh};
}

Rect ScreenView() { return ViewOf(Screen::width(), Screen::height(), Current()); }

}  // namespace eng
