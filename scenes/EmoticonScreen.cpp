// The face screen "EmoticonMenu": the faces along the bottom and a slider that tilts the egg
// toward or away from the viewer.
#include "core/Aplikacija.h"
#include "scenes/DecorKit.h"
#include "scenes/Look.h"

using kit::Box;

namespace {
// The tilt's slider value: 0 leans the egg's top 12 degrees toward the viewer, 1 leans it 16
// degrees away; the scene starts at 0, the holder's own starting tilt.
constexpr float kTiltStart = 0;
}  // namespace

void BuildEmoticonScreen(DecorScene& s) {
  s.emoticon = kit::ScreenPanel("EmoticonMenu", s.canvas);
  decor::TopBar bar = decor::MakeTopBar(s.emoticon, "Btn_Back", true, "Icon_Face");
  bar.back->gameObject()->name = "ButtonBackToSticker";
  eng::GameObject* tools = decor::ToolCard(s.emoticon, 420);
  decor::CatalogueList("ScrolHolderEmoticon", tools, Box{{0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-40, 210}}, 190);

  kit::ImageNode("TiltIcon", tools, Box::At(0, 0, 90, 110, 96, 96), kit::UiSprite("Icon_Tilt"), look::kInk);
  eng::Slider* tilt = kit::MakeSlider("SliderTilt", tools, Box{{0, 0}, {1, 0}, {0.5f, 0.5f}, {60, 110}, {-260, 110}},
                                      {0, 1, kTiltStart, false, false});
  kit::OnValueChanged(tilt, s.egg, "SetVerticalPosition", false);
}
