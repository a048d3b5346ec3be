// Which shape a screen is.
#include "platform/ui/ScreenShape.h"

#include "platform/input/Input.h"

namespace eng {

ScreenShape ShapeOf(int width, int height) { return width > height ? ScreenShape::Landscape : ScreenShape::Portrait; }

ScreenShape CurrentScreenShape() { return ShapeOf(Screen::width(), Screen::height()); }

}  // namespace eng
