// Stencil scale, mirrors and position sliders.
#include "scenes/StencilTools.h"

#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "scenes/Look.h"
#include "scenes/UiWidgets.h"

using kit::Box;

// Places the three buttons at x, x + step and x + 2 * step from the row's left edge. Each passes
// its own object along with the click, so the controller can tell which screen's button was
// pressed, as both screens call the same methods.
StencilButtons MakeStencilButtons(DecorScene& s, eng::GameObject* row, const StencilButtonNames& names, float x) {
  StencilButtons b;
  // One button's width plus a gap of 14 units.
  const float step = look::kRoundSmall + 14;
  b.scale = kit::IconButton(names.scale, row, Box::At(0, 0.5f, x, 0, look::kRoundSmall, look::kRoundSmall), "Button_Round");
  kit::Label("Text", b.scale->gameObject(), Box::Fill(), "x1", {50, eng::Color::white()});
  b.mirrorUpDown = kit::IconButton(names.mirrorUpDown, row, Box::At(0, 0.5f, x + step, 0, look::kRoundSmall, look::kRoundSmall), "Btn_MirrorUD");
  b.mirrorLeftRight =
      kit::IconButton(names.mirrorLeftRight, row, Box::At(0, 0.5f, x + 2 * step, 0, look::kRoundSmall, look::kRoundSmall), "Btn_MirrorLR");
  kit::OnClick(b.scale, s.controller, "ChangeSizePattern", b.scale->gameObject());
  kit::OnClick(b.mirrorUpDown, s.controller, "ChangeRotationPattern", b.mirrorUpDown->gameObject());
  kit::OnClick(b.mirrorLeftRight, s.controller, "ChangeRotationPatternX", b.mirrorLeftRight->gameObject());
  return b;
}

// The around slider belongs to the tool card and the up-down slider to the screen. The prefix
// keeps the names apart: "SliderPattern" gives "SliderPatternH" and "SliderPatternV".
StencilSliders MakeStencilSliders(DecorScene& s, eng::GameObject* screen, eng::GameObject* tools, const std::string& prefix) {
  StencilSliders out;
  kit::ImageNode("AroundIcon", tools, Box::At(0, 0, 90, 120, 90, 90), kit::UiSprite("Icon_MirrorLR"), look::kInk);
  // The track runs from 190 units off the card's left edge, past the icon, to 70 units short of
  // the right edge.
  out.around = kit::MakeSlider(prefix + "H", tools, Box{{0, 0}, {1, 0}, {0.5f, 0.5f}, {60, 120}, {-260, 110}},
                               {kAroundMin, kAroundMax, kAroundStart, false, false});
  // Up beside the egg moves the band up: the offset falls as the handle rises.
  out.upDown = kit::MakeSlider(prefix + "V", screen, Box{{1, 0}, {1, 1}, {0.5f, 0.5f}, {-75, 95}, {110, -look::kTools - look::kTopBar - 410}},
                               {kUpDownMin, kUpDownMax, kUpDownStart, false, true});
  // Landscape: just left of the tool card, under the top bar.
  kit::InLandscape(out.upDown->gameObject(), Box{{look::kToolsLeft, 0}, {look::kToolsLeft, 1}, {0.5f, 0.5f}, {-45, -95}, {110, -look::kTopBar - 100}});
  // The minimum is at the top: there the offset is 0.19 and the band starts at 0.81 of the
  // texture's height.
  out.upDown->direction = eng::SliderDirection::TopToBottom;
  // Sets the start value under the new direction without telling listeners.
  out.upDown->SetValueWithoutNotify(kUpDownStart);
  for (eng::Slider* slider : {out.around, out.upDown}) {
    const bool around = slider == out.around;
    // Listeners come after the start values, so setting those up moves no stencil; each change
    // then goes to the stencil and to the controller.
    kit::OnValueChanged(slider, s.stencil, around ? "SetHorizontalPosition" : "SetVerticalPosition", true);
    kit::OnValueChanged(slider, s.controller, "UpdateSlider", true);
  }
  return out;
}
