// The press gate over the egg: a slider lies across the egg's open band; a drag that starts on
// it moves the slider and paints nothing, and the egg paints again once it is released.
#include <gtest/gtest.h>

#include "core/GlobalVariables.h"
#include "core/ScrollBarDisableRotOfModel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "tests/paint/PaintScene.h"

namespace painttest {
namespace {

class PressGateTest : public PaintSceneTest {
 protected:
  void SetUp() override {
    PaintSceneTest::SetUp();
    LoadScene();
    auto* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::Canvas>();
    eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
    // Full width, screen rows 250 .. 288: egg rows about 20 .. 101.
    auto* track = eng::GameObject::Create("SlidePatternH", canvas);
    auto* rt = track->AddComponent<eng::RectTransform>();
    rt->SetAnchors({0, 0.26f}, {1, 0.30f});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    track->AddComponent<eng::Image>();
    slider = track->AddComponent<eng::Slider>();
    track->AddComponent<ScrollBarDisableRotOfModel>();
    WaitForStencil();
  }
  eng::Slider* slider = nullptr;
};

TEST_F(PressGateTest, ADragThatStartsOnASliderPaintsNothing) {
  const PixelVector before = Snapshot();
  Press({270, 268, 0});
  Step();
  EXPECT_TRUE(GlobalVariables::clickedOnGUI);
  for (float x : {300.0f, 340.0f, 400.0f, 460.0f}) {
    MoveTo({x, 268, 0});
    Step();
  }
  EXPECT_GT(slider->value(), 0.7f);  // the slider took the drag
  EXPECT_EQ(Snapshot(), before);     // the egg did not
  Release({460, 268, 0});
  Step();
  EXPECT_FALSE(GlobalVariables::clickedOnGUI);

  Press(ScreenOf(300, 115));  // above the slider, on the open band
  Step();
  EXPECT_EQ(Pixel(300, 115), kPaint);
}

}  // namespace
}  // namespace painttest
