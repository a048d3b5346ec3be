// Animators on the frame clock: state names over time, events once per crossing, poses, and
// the panel and bowl shapes as the app's screens use them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/ControllerShapes.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Selectable.h"
#include "tests/platform/ui/UiFixture.h"

using namespace eng;

namespace {

constexpr float kDt = 0.125f;  // exact in binary, so clip times land on frames
std::vector<std::string> calls;

// Receives clip events by name, as the app's components do.
class Receiver : public ComponentBase<Receiver> {
 public:
  Receiver() {
    Expose("Dipped", &Receiver::Dipped);
    Expose("Finished", &Receiver::Finished);
    Expose("Hide", &Receiver::Hide);
    Expose("Note", &Receiver::Note);
  }
  void Dipped() { calls.push_back("Dipped@" + Now()); }
  void Finished() { calls.push_back("Finished@" + Now()); }
  void Note(int n) { calls.push_back("Note" + std::to_string(n)); }
  // Hides the panel unless it was opened again, as the end of a close does.
  void Hide() {
    calls.push_back("Hide");
    if (!GetComponent<Animator>()->GetBool("IsOpen")) gameObject()->SetActive(false);
  }
  static std::string Now() { return std::to_string(static_cast<int>(Time::time() / kDt + 0.5f)); }
};

// Takes input only in the state "Open", as the app's full-screen panels do.
class OpenOnlyInput : public ComponentBase<OpenOnlyInput> {
 public:
  void Update() override {
    bool open = GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Open");
    auto* g = GetComponent<CanvasGroup>();
    g->interactable = open;
    g->blocksRaycasts = open;
  }
};

class Anim : public eggtest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    calls.clear();
  }
  void Step(int n = 1) { Frames(n, kDt); }
  static std::string State(Animator* a) { return a->GetCurrentAnimatorStateInfo(0).name; }
};

TEST_F(Anim, PanelStatesFollowIsOpenAndTheCloseEventFiresOnce) {
  GameObject* canvas = MakeCanvas();
  GameObject* panel = MakeImage("Panel", canvas, {0, 0}, {1080, 1920})->gameObject();
  auto* group = panel->AddComponent<CanvasGroup>();
  panel->AddComponent<Receiver>();
  auto* a = panel->AddComponent<Animator>();
  a->controller = MakePanelController(FadePanelClips(0.5f, "Hide"));

  EXPECT_EQ(State(a), "Closed");
  Step();
  EXPECT_FLOAT_EQ(group->alpha, 0);  // the closed pose
  a->SetBool("IsOpen", true);
  // Frame by frame: opening for 0.5 s (4 frames), then open.
  const char* expected[] = {"Opening", "Opening", "Opening", "Open", "Open"};
  for (const char* s : expected) {
    Step();
    EXPECT_EQ(State(a), s);
  }
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_FLOAT_EQ(panel->transform().localScale.x, 1);

  a->SetBool("IsOpen", false);
  Step();
  EXPECT_EQ(State(a), "Closing");
  EXPECT_NEAR(group->alpha, 0.75f, 1e-5f);  // linear: a quarter of the 0.5 s close
  Step(2);
  EXPECT_TRUE(calls.empty());
  Step();  // the close clip's end
  EXPECT_EQ(calls, (std::vector<std::string>{"Hide"}));
  EXPECT_FALSE(panel->activeSelf());
  // Shown again: back in the default state with its parameters reset.
  panel->SetActive(true);
  EXPECT_EQ(State(a), "Closed");
  EXPECT_FALSE(a->GetBool("IsOpen"));
  Step(10);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Anim, ReopenedDuringCloseStaysShownAndOpensAgain) {
  GameObject* panel = GameObject::Create("Panel");
  panel->AddComponent<CanvasGroup>();
  panel->AddComponent<Receiver>();
  auto* a = panel->AddComponent<Animator>();
  a->controller = MakePanelController(FadePanelClips(0.5f, "Hide"));
  a->SetBool("IsOpen", true);
  Step(6);
  a->SetBool("IsOpen", false);
  Step(2);
  a->SetBool("IsOpen", true);  // while closing
  Step(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"Hide"}));
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(State(a), "Opening");
  Step(4);
  EXPECT_EQ(State(a), "Open");
}

TEST_F(Anim, TriggerOpensOnceAndClosesByItself) {
  GameObject* panel = GameObject::Create("Toast");
  panel->AddComponent<CanvasGroup>();
  panel->AddComponent<Receiver>();
  auto* a = panel->AddComponent<Animator>();
  a->controller = MakePanelController(FadePanelClips(0.5f, "Finished"));
  a->SetTrigger("IsOpenTrigger");
  std::vector<std::string> seen;
  for (int i = 0; i < 12; ++i) {
    Step();
    if (seen.empty() || seen.back() != State(a)) seen.push_back(State(a));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Opening", "Closing", "Closed"}));
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Anim, TapDuringOpeningIsIgnoredAndReachesThePanelOnceOpen) {
  GameObject* canvas = MakeCanvas();
  MakeEventSystem();
  int below = 0, onPanel = 0;
  GameObject* under = MakeImage("Under", canvas, {0, 0}, {300, 300})->gameObject();
  under->AddComponent<Button>()->onClick.AddListener([&] { ++below; });
  GameObject* panel = MakeImage("Menu", canvas, {0, 0}, {1080, 1920})->gameObject();
  panel->AddComponent<CanvasGroup>();
  auto* a = panel->AddComponent<Animator>();
  a->controller = MakePanelController(FadePanelClips(1.0f, ""));
  panel->AddComponent<OpenOnlyInput>();
  GameObject* ok = MakeImage("Ok", panel, {0, 0}, {300, 300})->gameObject();
  ok->AddComponent<Button>()->onClick.AddListener([&] { ++onPanel; });

  a->SetBool("IsOpen", true);
  Step(2);
  ASSERT_EQ(State(a), "Opening");
  Tap({540, 960});
  EXPECT_EQ(onPanel, 0);
  EXPECT_EQ(below, 1);  // passed through the opening panel
  Step(8);
  ASSERT_EQ(State(a), "Open");
  Tap({540, 960});
  EXPECT_EQ(onPanel, 1);
  EXPECT_EQ(below, 1);
}

TEST_F(Anim, BowlDipSendsItsEventsOnceAtTheirTimes) {
  GameObject* bowl = GameObject::Create("Serpa");
  bowl->AddComponent<Receiver>();
  GameObject* water = GameObject::Create("Casa", bowl);
  auto dip = std::make_shared<AnimationClip>("Dip", 1.0f);
  dip->Animate("Casa", AnimatedProperty::LocalEulerZ, {{0, 0}, {0.5f, 30}, {1, 0}});
  dip->Animate("Casa", AnimatedProperty::LocalPositionY, {{0, 0}, {0.5f, -2}, {1, 0}});
  auto* a = bowl->AddComponent<Animator>();
  a->controller = MakeBowlController({nullptr, dip, 0.5f, "Dipped", "Finished", nullptr});

  water->transform().SetLocalEulerAngles({10, 0, 0});
  Step();  // t = 1 frame
  a->SetTrigger("ChangeColor");
  Step(2);  // 0.25 s into the dip
  EXPECT_EQ(State(a), "Dip");
  EXPECT_NEAR(water->transform().localEulerAngles().z, 15, 1e-3f);
  EXPECT_NEAR(water->transform().localEulerAngles().x, 10, 1e-3f);  // an axis it does not animate
  EXPECT_NEAR(water->transform().localPosition.y, -1, 1e-5f);
  a->SetTrigger("ChangeColor");  // a second colour before the end: plays again after it
  Step(20);
  EXPECT_EQ(calls, (std::vector<std::string>{"Dipped@5", "Finished@9", "Dipped@13", "Finished@17"}));
  EXPECT_EQ(State(a), "Idle");

  calls.clear();
  a->SetTrigger("FaceScene");
  Step();
  EXPECT_EQ(State(a), "FaceScene");
  Step(10);
  EXPECT_EQ(State(a), "Idle");
  EXPECT_TRUE(calls.empty());
}

TEST_F(Anim, EventsFireOncePerCrossingWhateverTheFrameTime) {
  struct Case { float dt; int frames; std::vector<std::string> expect; };
  auto clip = std::make_shared<AnimationClip>("Loop", 1.0f, true);
  clip->AddEvent(0, "Note", 0).AddEvent(0.3f, "Note", 3).AddEvent(1.0f, "Note", 10);
  const Case cases[] = {
      // Loops twice plus a bit: the start event once per cycle, the one at the very end too.
      {0.05f, 45, {"Note0", "Note3", "Note10", "Note0", "Note3", "Note10", "Note0"}},
      {0.7f, 3, {"Note0", "Note3", "Note10", "Note0", "Note3", "Note10", "Note0"}},  // big steps
  };
  for (const Case& c : cases) {
    calls.clear();
    GameObject* go = GameObject::Create("Looper");
    go->AddComponent<Receiver>();
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddState("Spin", clip);
    go->AddComponent<Animator>()->controller = ctrl;
    Frames(c.frames, c.dt);  // about 2.1 s
    EXPECT_EQ(calls, c.expect) << "dt " << c.dt;
    GameObject::DestroyImmediate(go);
  }
}

TEST_F(Anim, UnknownParameterIsReportedAndChangesNothing) {
  GameObject* go = GameObject::Create("P");
  auto* a = go->AddComponent<Animator>();
  a->controller = MakePanelController(FadePanelClips(0.5f, ""));
  LogCapture log;
  a->SetBool("isOpen", true);  // wrong case
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "isOpen"));
  Step(3);
  EXPECT_EQ(State(a), "Closed");
}

}  // namespace

namespace {

// A spinner tipped over (x 120) turning a full circle about z: the tilt it does not animate is kept, even
// past 90 and 180 degrees where angles read back from the rotation come out on other axes.
TEST_F(Anim, SpinAboutZKeepsTheOtherAxes) {
  GameObject* spinner = GameObject::Create("Loading");
  spinner->transform().SetLocalEulerAngles({120, 0, 0});
  auto spin = std::make_shared<AnimationClip>("Spin", 1.0f, true);
  spin->Animate("", AnimatedProperty::LocalEulerZ, {{0, 0}, {1, -360}});
  auto ctrl = std::make_shared<AnimatorController>();
  ctrl->AddState("Spin", spin);
  spinner->AddComponent<Animator>()->controller = ctrl;
  for (int i = 1; i <= 8; ++i) {
    Step();
    Quaternion want = Quaternion::Euler(120, 0, -45.0f * i);
    Quaternion got = spinner->transform().localRotation;
    float dot = want.x * got.x + want.y * got.y + want.z * got.z + want.w * got.w;
    EXPECT_NEAR(std::fabs(dot), 1, 1e-4f) << "frame " << i;
  }
}

}  // namespace

namespace {

// A copy of an animated object starts in its default state and sends its events to itself.
TEST_F(Anim, CopyStartsAfreshAndSendsEventsToItself) {
  GameObject* panel = GameObject::Create("Panel");
  panel->AddComponent<CanvasGroup>();
  panel->AddComponent<Receiver>();
  auto* a = panel->AddComponent<Animator>();
  a->controller = MakePanelController(FadePanelClips(0.5f, "Finished"));
  a->SetBool("IsOpen", true);
  Step(6);
  ASSERT_EQ(State(a), "Open");
  GameObject* copy = GameObject::Instantiate(panel);
  auto* b = copy->GetComponent<Animator>();
  EXPECT_EQ(State(b), "Closed");
  EXPECT_FALSE(b->GetBool("IsOpen"));
  b->SetBool("IsOpen", true);
  Step(6);
  b->SetBool("IsOpen", false);
  Step(6);
  ASSERT_EQ(calls.size(), 1u);  // the copy's close, received by the copy's Receiver
  EXPECT_EQ(State(a), "Open");  // the original is untouched
}

}  // namespace
