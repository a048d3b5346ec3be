// Window events reach eng::Input the way a person's mouse, finger and keys should.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/sdl/SdlBackend.h"

namespace {

// Feeds made-up SDL events through a real backend window and checks what eng::Input, eng::Screen
// and the backend report. Each test starts with a fresh 270 by 480 window and a reset Input. Push
// only queues an event; the tests look for its effect after the next Poll, which stands for one
// frame. Down and up edges last a single Poll while the held state persists, so the number of
// Polls between checks is part of what is tested.
class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Input is reached through static calls and does not belong to the fixture, so a button or
    // finger left down by one test would otherwise carry into the next.
    eng::Input::Reset();
    eng::BackendConfig c;
    c.width = 270;
    c.height = 480;
    ASSERT_TRUE(backend.Init(c));
  }
  void TearDown() override { backend.Shutdown(); }
  // One frame's input step, as the loop runs it.
  void Poll() {
    // The frame must open before events are read, so that edges from the last frame end and those
    // read now count for this one.
    eng::Input::BeginFrame();
    backend.PollEvents();
  }
  static void Push(SDL_Event e) { SDL_PushEvent(&e); }
  // Positions are fractions of the window measured from its top left, not pixels. The shared
  // default id makes down, motion and up belong to one finger; pass another id for a second
  // finger.
  static SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  // Fills the button member of the event union, so it suits button events only; a motion event has
  // to fill its own member. Passing SDL_TOUCH_MOUSEID as which marks the event as made by SDL from
  // a touch.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event Key(Uint32 type, SDL_Scancode sc) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    return e;
  }
  eng::SdlBackend backend;
};

TEST_F(SdlWindowTest, ScreenIsTheDrawableInPixels) {
  EXPECT_EQ(eng::Screen::width(), 270);
  EXPECT_EQ(eng::Screen::height(), 480);
  EXPECT_GT(eng::Screen::dpi(), 0.0f);
}

TEST_F(SdlWindowTest, MouseIsButtonZeroWithOriginBottomLeft) {
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 80));
  Poll();
  EXPECT_TRUE(eng::Input::GetMouseButtonDown(0));
  EXPECT_TRUE(eng::Input::GetMouseButton(0));
  EXPECT_FLOAT_EQ(eng::Input::mousePosition().x, 100);
  // SDL counts y from the top and Input from the bottom: 80 down in a 480 high window is 400 up.
  EXPECT_FLOAT_EQ(eng::Input::mousePosition().y, 480 - 80);
  Poll();
  EXPECT_FALSE(eng::Input::GetMouseButtonDown(0));
  EXPECT_TRUE(eng::Input::GetMouseButton(0));
  Push(Mouse(SDL_MOUSEBUTTONUP, 110, 90));
  Poll();
  EXPECT_TRUE(eng::Input::GetMouseButtonUp(0));
  EXPECT_FALSE(eng::Input::GetMouseButton(0));
}

TEST_F(SdlWindowTest, TouchIsButtonZeroAndItsMouseEmulationIsNotCountedTwice) {
  // A finger arrives with SDL's synthesised mouse twin; only one press may come of it.
  Push(Finger(SDL_FINGERDOWN, 0.5f, 0.25f));
  // The twin sits at (10, 10), away from the finger, so taking it by mistake would also show in
  // the position.
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
  Poll();
  EXPECT_TRUE(eng::Input::GetMouseButtonDown(0));
  // 0.5 of 270 is 135; 0.25 down from the top of 480 is 120, which is 360 from the bottom.
  EXPECT_FLOAT_EQ(eng::Input::mousePosition().x, 135);
  EXPECT_FLOAT_EQ(eng::Input::mousePosition().y, 360);
  ASSERT_EQ(eng::Input::touchCount(), 1);
  EXPECT_EQ(eng::Input::GetTouch(0).phase, eng::TouchPhase::Began);

  Push(Finger(SDL_FINGERMOTION, 0.75f, 0.25f));
  Poll();
  EXPECT_FLOAT_EQ(eng::Input::mousePosition().x, 202.5f);
  EXPECT_EQ(eng::Input::GetTouch(0).phase, eng::TouchPhase::Moved);
  // No event arrives in this frame, yet the resting finger must stay listed.
  Poll();
  EXPECT_EQ(eng::Input::GetTouch(0).phase, eng::TouchPhase::Stationary);

  // A second finger neither presses again nor releases the first.
  Push(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 8));
  Push(Finger(SDL_FINGERUP, 0.1f, 0.1f, 8));
  Poll();
  EXPECT_FALSE(eng::Input::GetMouseButtonDown(0));
  EXPECT_FALSE(eng::Input::GetMouseButtonUp(0));
  EXPECT_TRUE(eng::Input::GetMouseButton(0));

  Push(Finger(SDL_FINGERUP, 0.75f, 0.25f));
  Push(Mouse(SDL_MOUSEBUTTONUP, 10, 10, SDL_TOUCH_MOUSEID));
  Poll();
  EXPECT_TRUE(eng::Input::GetMouseButtonUp(0));
  EXPECT_FALSE(eng::Input::GetMouseButton(0));
  // The count is checked one frame after the release, once the ended touch has had its frame.
  Poll();
  EXPECT_EQ(eng::Input::touchCount(), 0);
  EXPECT_FALSE(eng::Input::GetMouseButtonUp(0));
}

TEST_F(SdlWindowTest, EscapeAndTheAndroidBackKeyAreTheBackKey) {
  for (SDL_Scancode sc : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
    Push(Key(SDL_KEYDOWN, sc));
    Poll();
    EXPECT_TRUE(eng::Input::GetKeyDown(eng::KeyCode::Escape)) << sc;
    Push(Key(SDL_KEYUP, sc));
    Poll();
    EXPECT_TRUE(eng::Input::GetKeyUp(eng::KeyCode::Escape)) << sc;
  }
}

TEST_F(SdlWindowTest, QuitEventEndsTheRun) {
  EXPECT_FALSE(backend.QuitRequested());
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
  Poll();
  EXPECT_TRUE(backend.QuitRequested());
}

TEST_F(SdlWindowTest, FrameTimesAreRealAndBounded) {
  // The window's first frame starts at once and steps exactly one frame at 60, as a frame paced
  // from the window's opening would.
  EXPECT_EQ(backend.NextFrameTime(), 1.0f / 60.0f);
  // The lower bound sits under the 20 ms wait to allow for timer slack; the upper one holds even
  // if the machine stalls.
  SDL_Delay(20);
  float dt = backend.NextFrameTime();
  EXPECT_GE(dt, 0.015f);
  EXPECT_LE(dt, 0.1f);
}

}  // namespace

namespace {
TEST_F(SdlWindowTest, ResizeUpdatesTheScreen) {
  // Init leaves its GL context current on this thread, which gives the test the window without
  // asking the backend for it.
  SDL_Window* w = SDL_GL_GetCurrentWindow();
  ASSERT_NE(w, nullptr);
  SDL_SetWindowSize(w, 300, 640);
  Poll();
  EXPECT_EQ(eng::Screen::width(), 300);
  EXPECT_EQ(eng::Screen::height(), 640);
}
}  // namespace

namespace {
TEST_F(SdlWindowTest, AQuickTapWithinOneFrameStillBeginsBeforeItEnds) {
  Push(Finger(SDL_FINGERDOWN, 0.5f, 0.5f));
  Push(Finger(SDL_FINGERUP, 0.5f, 0.5f));
  Poll();
  // Both events were read in one Poll, but the end is held back: Began now, Ended on the next,
  // gone on the third.
  ASSERT_EQ(eng::Input::touchCount(), 1);
  EXPECT_EQ(eng::Input::GetTouch(0).phase, eng::TouchPhase::Began);
  Poll();
  ASSERT_EQ(eng::Input::touchCount(), 1);
  EXPECT_EQ(eng::Input::GetTouch(0).phase, eng::TouchPhase::Ended);
  Poll();
  EXPECT_EQ(eng::Input::touchCount(), 0);
}
}  // namespace

namespace {
TEST_F(SdlWindowTest, AClickWithinOneSlowFramePressesWhereItWentDownThenReleasesNextFrame) {
  // Down at A, a move, up at B, all before the frame reads them.
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 50, 100));
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.x = 120;
  m.motion.y = 100;
  Push(m);
  Push(Mouse(SDL_MOUSEBUTTONUP, 200, 100));
  Poll();
  EXPECT_TRUE(eng::Input::GetMouseButtonDown(0));
  EXPECT_FALSE(eng::Input::GetMouseButtonUp(0));
  // The press keeps its own position, not the 120 of the move or the 200 of the release, so
  // whatever lay under the pointer at the press is what gets hit.
  EXPECT_FLOAT_EQ(eng::Input::mousePosition().x, 50);
  Poll();
  EXPECT_TRUE(eng::Input::GetMouseButtonUp(0));
  EXPECT_FLOAT_EQ(eng::Input::mousePosition().x, 200);
  Poll();
  EXPECT_FALSE(eng::Input::GetMouseButtonUp(0));
}
}  // namespace
