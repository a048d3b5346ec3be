// The two shapes a layout is drawn for: portrait (as tall as wide or taller) and landscape
// (wider than tall). Scenes keep one placement per shape; the engine picks by the screen. On a
// screen smaller than a layout can serve, the app may letterbox: it then draws in a centred
// part of the screen of a shape its layouts were drawn for, with bars beside or above it.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace eng {

enum class ScreenShape { Portrait, Landscape };

ScreenShape ShapeOf(int width, int height);
// The shape of the screen now (of its view: the same shape as the screen).
ScreenShape CurrentScreenShape();

// A screen narrower than below.x or lower than below.y pixels is letterboxed: its view keeps
// the width-to-height ratio within its shape's range (least, most), cut on the other axis.
// A range of 0 leaves that shape's ratio free; the default letterboxes nothing.
struct Letterbox {
  Vector2 below{0, 0};
  Vector2 portraitRatio{0, 0};
  Vector2 landscapeRatio{0, 0};
};
void SetLetterbox(const Letterbox& letterbox);
// The part of a width x height screen the interface and the cameras use: whole pixels, origin
// bottom left, centred.
Rect ViewOf(int width, int height, const Letterbox& letterbox);
// The same for the screen now, with the letterbox that is set.
Rect ScreenView();

}  // namespace eng
