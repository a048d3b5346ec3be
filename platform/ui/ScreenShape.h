// The two shapes a layout is drawn for: portrait (as tall as wide or taller) and landscape
// (wider than tall). Scenes keep one placement per shape; the engine picks by the screen.
#pragma once

namespace eng {

enum class ScreenShape { Portrait, Landscape };

ScreenShape ShapeOf(int width, int height);
// The shape of the screen now.
ScreenShape CurrentScreenShape();

}  // namespace eng
