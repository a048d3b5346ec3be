// The stencil's controls, twice over (pattern and sticker screens): the scale button with its
// "x1"/"x2" label, the two mirror buttons, and the two position sliders.
#pragma once
#include <string>

#include "scenes/DecorScreens.h"
#include "scenes/UiKit.h"

namespace eng {
class Button;
class Slider;
}  // namespace eng

struct StencilButtonNames {
  std::string scale, mirrorUpDown, mirrorLeftRight;  // the pattern screen's are fixed names
};
struct StencilButtons {
  eng::Button* scale = nullptr;
  eng::Button* mirrorUpDown = nullptr;
  eng::Button* mirrorLeftRight = nullptr;
};
// In a row, starting x units from its left edge.
StencilButtons MakeStencilButtons(DecorScene& s, eng::GameObject* row, const StencilButtonNames& names, float x);

// Ranges of the two texture offsets the sliders drive. Around the egg the pattern repeats every
// 1/8 (1/16 at scale 2) of the texture, so a quarter turn is plenty. Up and down, the open band
// (1/8 of the texture high) lands on egg rows from (1 - offset) x height upward: 0.19 .. 0.875
// keeps it on the egg's body, clear of both poles; 0.5625 centres it on the widest part.
inline constexpr float kAroundMin = 0, kAroundMax = 0.25f, kAroundStart = 0;
inline constexpr float kUpDownMin = 0.19f, kUpDownMax = 0.875f, kUpDownStart = 0.5625f;

struct StencilSliders {
  eng::Slider* around = nullptr;  // horizontal, along the bottom of the tool card
  eng::Slider* upDown = nullptr;  // vertical, beside the egg on the right
};
StencilSliders MakeStencilSliders(DecorScene& s, eng::GameObject* screen, eng::GameObject* tools, const std::string& prefix);
