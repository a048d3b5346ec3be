// The move control: the knob follows the pointer, stays inside its circle and eases home.
#include <gtest/gtest.h>

#include "core/GlobalVariables.h"
#include "core/JoystickMenager.h"
#include "input/Input.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

using eng::GameObject;
using eng::Vector2;

namespace {

// Fixture with a knob centred in an area that fills the canvas. Tests give pointer positions as
// offsets from the centre, and these compare directly with the knob's anchored position.
class JoystickTest : public eggtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Puts the screen centre at (540, 960), the origin that PressAt() adds its offsets to.
    eng::Screen::Set(1080, 1920, 160);
    GlobalVariables::clickedOnGUI = false;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::Canvas>()->scaleMode = eng::ScaleMode::ConstantPixelSize;
    GameObject* area = GameObject::Create("Area", canvas);
    area->AddComponent<eng::RectTransform>()->Stretch();
    GameObject* knob = GameObject::Create("Knob", area);
    knobRect = knob->AddComponent<eng::RectTransform>();
    GameObject* holder = GameObject::Create("Holder", canvas);
    holder->AddComponent<eng::RectTransform>();
    joy = GameObject::Create("Joystick")->AddComponent<JoystickMenager>();
    joy->moveControl = knob;
    joy->moveControlHolder = holder;
    // Keeps only the latest value reported, so a test must read it before the next press.
    joy->onJoyStickMove.push_back([this](Vector2 v) { reported = v; });
    // Gives the control one ordinary frame before PressAt() starts calling its Update by hand.
    Frames(1);
  }
  void TearDown() override {
    // PressAt() leaves this global set, and it would otherwise still read as pressed in the next
    // test.
    GlobalVariables::clickedOnGUI = false;
    EngineTest::TearDown();
  }
  // Writes the facade's position directly and calls Update by hand, without running a frame. The
  // flag, the operation and the position must all be in place before that call, since it is the
  // one that moves the knob.
  void PressAt(float dx, float dy) {
    GlobalVariables::clickedOnGUI = true;
    joy->SetOperation("Move");
    Input::mousePosition = {540 + dx, 960 + dy, 0};
    joy->Update();
  }
  eng::RectTransform* knobRect = nullptr;
  JoystickMenager* joy = nullptr;
  Vector2 reported{};
};

// The circle has a radius of 100. Pointer (-300, 400) is 500 away, so it is scaled by 100 / 500 to
// (-60, 80) and reported as (-0.6, 0.8). Pointer (30, 40) is only 50 away, so the knob follows it
// exactly and the report is (0.3, 0.4).
TEST_F(JoystickTest, KnobIsClampedToItsCircle) {
  struct Case { Vector2 pointer, knob, report; };
  for (Case c : {Case{{150, 0}, {100, 0}, {1, 0}}, Case{{0, -150}, {0, -100}, {0, -1}},
                 Case{{30, 40}, {30, 40}, {0.3f, 0.4f}}, Case{{-300, 400}, {-60, 80}, {-0.6f, 0.8f}}}) {
    PressAt(c.pointer.x, c.pointer.y);
    Vector2 k = knobRect->anchoredPosition();
    EXPECT_NEAR(k.x, c.knob.x, 0.01f) << c.pointer.x << "," << c.pointer.y;
    EXPECT_NEAR(k.y, c.knob.y, 0.01f) << c.pointer.x << "," << c.pointer.y;
    EXPECT_NEAR(reported.x, c.report.x, 1e-3f);
    EXPECT_NEAR(reported.y, c.report.y, 1e-3f);
  }
  EXPECT_EQ(GameObject::Find("Canvas")->GetComponent<eng::Canvas>()->renderMode, eng::RenderMode::ScreenSpaceCamera);
}

TEST_F(JoystickTest, KnobEasesHomeAfterRelease) {
  PressAt(80, 0);
  GlobalVariables::clickedOnGUI = false;
  float last = knobRect->anchoredPosition().magnitude();
  // 400 frames of 0.05 s make 20 s. The distance may shrink or stand still in each frame but not
  // grow, so a knob that overshoots and swings back fails.
  for (int i = 0; i < 400; ++i) {
    Frames(1, 0.05f);
    float now = knobRect->anchoredPosition().magnitude();
    EXPECT_LE(now, last + 1e-4f);
    last = now;
  }
  EXPECT_LE(last, 0.1f);
  // The release also clears the "Move" operation that PressAt() set.
  EXPECT_TRUE(joy->typeOfOperation.empty());
}

TEST_F(JoystickTest, AngleAndInsideTests) {
  EXPECT_NEAR(JoystickMenager::Angle360({100, 0, 0}, {0, 1, 0}, {0, 0, 10}), 90, 1e-3);
  EXPECT_NEAR(JoystickMenager::Angle360({100, 0, 0}, {0, -1, 0}, {0, 0, 10}), 270, 1e-3);
  // Equal directions give 360, not 0. The lengths of the vectors differ in these calls and do not
  // affect the angle.
  EXPECT_NEAR(JoystickMenager::Angle360({100, 0, 0}, {5, 0, 0}, {0, 0, 10}), 360, 1e-3);
  EXPECT_TRUE(joy->IsInCircle({50, 50}, 100));
  // Both coordinates are below 100 but the distance is about 113, so a check of each axis on its
  // own would wrongly accept this point.
  EXPECT_FALSE(joy->IsInCircle({80, 80}, 100));
  EXPECT_FALSE(joy->IsInCircle({0, 120}, 100));
}

}  // namespace
