// The input facade through the real frame loop: fresh state before every Update, and nothing
// reported while user interaction is switched off.
#include <gtest/gtest.h>

#include "input/Input.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/support/EngineFixture.h"

namespace {

// Created before the facade's component, so its Update runs first in the frame.
class PointerProbe : public eng::ComponentBase<PointerProbe> {
 public:
  // Samples the facade from inside the frame, so that a test body can check after Step() what a
  // component saw during it. Each run overwrites all four fields, so after several frames only the
  // last one is left.
  void Update() override {
    down = ::Input::GetMouseButtonDown(0);
    held = ::Input::GetMouseButton(0);
    position = ::Input::mousePosition;
    back = ::Input::GetKeyDown(eng::KeyCode::Escape);
  }
  bool down = false, held = false, back = false;
  eng::Vector3 position{};
};

// Fixture that drives raw events through eng::Input and reads them back through the facade
// ::Input. The two are different classes: the first is the engine's queue, the second is what the
// probe queries.
class InputFacadeTest : public eggtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ::Input::ResetState();
    backend.Init({});
    // The probe has to be added before the facade component. In the other order the facade would
    // get its turn first, and state that is refreshed too late in the frame would go unnoticed.
    probe = eng::GameObject::Create("Probe")->AddComponent<PointerProbe>();
    eng::GameObject::Create("Input")->AddComponent<::Input>();
  }
  // The facade's state is static and outlives a test. TouchesPassThroughOnlyWhileOn, for one, ends
  // with interaction still off, which would carry over into the next test without this reset.
  void TearDown() override {
    ::Input::ResetState();
    EngineTest::TearDown();
  }
  void Step(int n = 1) { eng::RunLoop(backend, n); }
  static void Queue(eng::InputEvent::Kind kind, float x = 0, float y = 0) {
    eng::Input::Queue({kind, {x, y}, 0, eng::KeyCode::None});
  }
  // Queues the press alone. A test that wants a second press has to queue the KeyUp itself.
  static void QueueBack() { eng::Input::Queue({eng::InputEvent::Kind::KeyDown, {}, 0, eng::KeyCode::Escape}); }

  eng::HeadlessBackend backend;
  PointerProbe* probe = nullptr;
};

TEST_F(InputFacadeTest, PointerPositionIsFreshInTheFrameOfThePress) {
  Queue(eng::InputEvent::Kind::PointerDown, 300, 700);
  Step();
  EXPECT_TRUE(probe->down);
  EXPECT_EQ(probe->position, eng::Vector3(300, 700, 0));
  // No PointerUp is queued, so in this second frame the button is still held, while the "down"
  // report has lasted only for the frame of the press.
  Queue(eng::InputEvent::Kind::PointerMove, 320, 710);
  Step();
  EXPECT_FALSE(probe->down);
  EXPECT_TRUE(probe->held);
  EXPECT_EQ(probe->position, eng::Vector3(320, 710, 0));
}

TEST_F(InputFacadeTest, SwitchedOffReportsNothingUntilSwitchedOn) {
  ::Input::TurnOffUserInteraction();
  // Both events arrive while interaction is off. The queries hide them, but the engine underneath
  // still tracks the pointer, which is why it shows as held at (300, 700) once interaction is back
  // on.
  Queue(eng::InputEvent::Kind::PointerDown, 300, 700);
  QueueBack();
  Step();
  EXPECT_FALSE(probe->down);
  EXPECT_FALSE(probe->held);
  EXPECT_FALSE(probe->back);
  // The probe's position starts as zero, so finding the off-screen value here also proves that its
  // Update ran in this frame.
  EXPECT_EQ(probe->position, ::Input::outsite);
  EXPECT_EQ(probe->position, eng::Vector3(-55555, 555555, 55555));
  EXPECT_FALSE(::Input::GetMouseButtonUp(0));
  // Asking for touch 0 when none is reported gives a default touch, so callers need no count check
  // first.
  EXPECT_EQ(::Input::GetTouch(0), eng::Touch{});

  ::Input::TurnOnUserInteraction();
  // Escape went down while interaction was off and is released here, so that the QueueBack() below
  // counts as a new press.
  eng::Input::Queue({eng::InputEvent::Kind::KeyUp, {}, 0, eng::KeyCode::Escape});
  Step();
  EXPECT_TRUE(probe->held);  // the finger is still down
  EXPECT_EQ(probe->position, eng::Vector3(300, 700, 0));
  QueueBack();
  Step();
  EXPECT_TRUE(probe->back);
}

TEST_F(InputFacadeTest, SwitchingOnWhileOnChangesNothing) {
  ::Input::TurnOnUserInteraction();
  EXPECT_FALSE(::Input::overRideNeeded);
  Queue(eng::InputEvent::Kind::PointerDown, 10, 20);
  Step();
  EXPECT_TRUE(probe->down);
}

TEST_F(InputFacadeTest, TouchesPassThroughOnlyWhileOn) {
  eng::Input::SetTouches({eng::Touch{1, {5, 6}, {}, eng::TouchPhase::Began}});
  Step();
  EXPECT_EQ(::Input::touchCount, 1);
  EXPECT_EQ(::Input::GetTouch(0).position, eng::Vector2(5, 6));
  ::Input::TurnOffUserInteraction();
  Step();
  // Both the count and the list become empty, so code that loops over either one sees no finger.
  EXPECT_EQ(::Input::touchCount, 0);
  EXPECT_TRUE(::Input::touches.empty());
}

}  // namespace

// ---- the dispatcher while interaction is off, and the drag threshold ----

#include "core/EventTest.h"
#include "platform/ui/EventSystem.h"

namespace {

class DispatcherTest : public eggtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ::Input::ResetState();
  }
  void TearDown() override {
    ::Input::ResetState();
    EngineTest::TearDown();
  }
};

// Switching off disables the current dispatcher and keeps it in last; switching on enables that
// one again. A single switch-on is enough however many switch-offs came before it.
TEST_F(DispatcherTest, SwitchingOffPutsTheDispatcherAwayAndOneSwitchOnBringsItBack) {
  auto* es = eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
  ASSERT_EQ(eng::EventSystem::current(), es);
  ::Input::TurnOffUserInteraction();
  EXPECT_FALSE(es->enabled());
  EXPECT_EQ(eng::EventSystem::current(), nullptr);
  EXPECT_EQ(::Input::last.get(), es);
  ::Input::TurnOffUserInteraction();  // again, before switching on
  // current() is already null at the second switch-off. Storing that null in last would lose the
  // dispatcher, and the switch-on could not bring it back.
  EXPECT_EQ(::Input::last.get(), es);
  EXPECT_TRUE(::Input::overRideNeeded);

  ::Input::TurnOnUserInteraction();
  EXPECT_TRUE(es->enabled());
  EXPECT_EQ(eng::EventSystem::current(), es);
  EXPECT_FALSE(::Input::overRideNeeded);
  ::Input::TurnOnUserInteraction();  // already on: nothing changes
  EXPECT_TRUE(es->enabled());
}

TEST_F(DispatcherTest, WithoutADispatcherOnlyTheQueriesAreCut) {
  auto* facade = eng::GameObject::Create("Input")->AddComponent<::Input>();
  EXPECT_TRUE(facade->CallByName("TurnOffUserInteraction"));
  EXPECT_TRUE(::Input::overRideNeeded);
  EXPECT_FALSE(::Input::last);
  // No frame has run since the switch, so the position is cut at once and not at the next Update.
  EXPECT_EQ(::Input::mousePosition, ::Input::outsite);
  EXPECT_TRUE(facade->CallByName("TurnOnUserInteraction"));
  EXPECT_FALSE(::Input::overRideNeeded);
}

// The expected value is cm * dpi / 2.54 with the fraction dropped: 0.5 * 320 / 2.54 = 62.99 gives
// 62, and 1.0 * 320 / 2.54 = 125.98 gives 125. A density of zero or below gives 0, never a
// negative threshold.
TEST_F(DispatcherTest, DragThresholdInPixelsFromTheScreenDensity) {
  struct Case { float dpi; float cm; int pixels; };
  const Case cases[] = {{320, 0.5f, 62}, {160, 0.5f, 31}, {96, 0.5f, 18}, {0, 0.5f, 0}, {-10, 0.5f, 0}, {320, 1.0f, 125}};
  for (const Case& c : cases) {
    eng::World::Get().Reset();
    eng::Screen::Set(1080, 1920, c.dpi);
    auto* go = eng::GameObject::Create("EventSystem");
    auto* es = go->AddComponent<eng::EventSystem>();
    // The distance is set after AddComponent returns, so the threshold has to be worked out in the
    // frame that follows, not while the component is being added.
    go->AddComponent<EventTest>()->dragThresholdCM = c.cm;
    Frames(1);
    EXPECT_EQ(es->pixelDragThreshold, c.pixels) << c.dpi << " dpi, " << c.cm << " cm";
  }
  // A dispatcher wired in the scene is tuned instead of the one on the same object.
  eng::World::Get().Reset();
  eng::Screen::Set(1080, 1920, 320);
  auto* wired = eng::GameObject::Create("Other")->AddComponent<eng::EventSystem>();
  auto* go = eng::GameObject::Create("EventSystem");
  auto* local = go->AddComponent<eng::EventSystem>();
  go->AddComponent<EventTest>()->eventSystem = wired;
  Frames(1);
  EXPECT_EQ(wired->pixelDragThreshold, 62);
  // The dispatcher on the same object keeps the 10 it had, which shows that only the wired one was
  // written to.
  EXPECT_EQ(local->pixelDragThreshold, 10);
}

}  // namespace
