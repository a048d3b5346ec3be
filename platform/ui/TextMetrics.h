// The room a text element's text needs, measured by the same layout that draws it, so a fitter
// can size a scrolling text to exactly the lines the window shows.
#pragma once
#include "platform/math/Vector.h"

namespace eng {

class Text;

namespace ui {
// Width of the widest line and height of all lines, in the element's own units, with the text
// wrapped at the element's current width at its fontSize (best fit is not applied: a text sized
// to its content always fits). Measured at the element's screen scale, as it is drawn.
Vector2 PreferredTextSize(const Text& text);
}  // namespace ui

}  // namespace eng
