// Layouts per screen shape: the canvas scaler of each shape, placements that follow a turned
// screen, the aspect fitter, a press broken off by a resize, and the reachability check.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/scene3d/Camera.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/ShapeLayout.h"
#include "tests/platform/ui/UiFixture.h"

namespace eggtest {
namespace {

// Runs a check in every frame's updates, where the app reads its input.
class FrameProbe : public eng::ComponentBase<FrameProbe> {
 public:
  std::function<void()> probe;
  void Update() override {
    if (probe) probe();
  }
};

class ScreenShapes : public UiTest {
 protected:
  eng::Canvas* ShapedCanvas() {
    eng::GameObject* go = MakeCanvas();
    auto* c = go->GetComponent<eng::Canvas>();
    c->referenceResolution = {1080, 1920};
    c->matchWidthOrHeight = 0.5f;
    c->minimumSize = {1080, 1660};
    c->landscape = eng::Canvas::Scaler{{1920, 1080}, 1.0f, {1600, 1080}};
    return c;
  }
  static eng::Vector2 Units(const eng::Canvas* c) {
    return {eng::Screen::width() / c->scaleFactor(), eng::Screen::height() / c->scaleFactor()};
  }
  void Turn(int w, int h) {
    eng::Screen::Set(w, h, 160);
    Frames(1);
  }
  // The window backend learns of a new size while it reads the frame's events.
  void TurnWhileReadingEvents(int w, int h) {
    int id = 0;
    id = eng::World::Get().AddSystem(eng::FramePhase::Input, [w, h, &id] {
      eng::Screen::Set(w, h, 320);
      eng::World::Get().RemoveSystem(id);
    });
    Frames(1);
  }
};

TEST_F(ScreenShapes, EachShapeHasItsScalerAndTheRoomItWasDrawnFor) {
  eng::Canvas* c = ShapedCanvas();
  struct Case {
    int w, h;
    float unitsW, unitsH;
  };
  // Portrait as before (match halfway) where that leaves room; landscape 1080 high, at least
  // 1600 wide.
  for (Case k : {Case{360, 640, 1080, 1920}, Case{1080, 1920, 1080, 1920}, Case{1080, 2340, 1080, 2340},
                 Case{1280, 720, 1920, 1080}, Case{2560, 1080, 2560, 1080}, Case{1024, 768, 1600, 1200},
                 Case{1000, 1000, 1660, 1660}}) {
    SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h));
    eng::Screen::Set(k.w, k.h, 160);
    eng::Vector2 u = Units(c);
    EXPECT_NEAR(u.x, k.unitsW, 1);
    EXPECT_NEAR(u.y, k.unitsH, 1);
  }
  // 768 x 1024 keeps the scale it had before shapes were known.
  eng::Screen::Set(768, 1024, 160);
  EXPECT_NEAR(c->scaleFactor(), std::sqrt((768 / 1080.0f) * (1024 / 1920.0f)), 1e-4);
}

TEST_F(ScreenShapes, APlacementFollowsTheScreenWhenItTurnsAndBack) {
  eng::Canvas* c = ShapedCanvas();
  eng::GameObject* card = MakeRect("Card", c->gameObject(), {0, 0}, {940, 1480});
  auto* shapes = card->AddComponent<eng::ShapeLayout>();
  shapes->portrait = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {940, 1480}};
  shapes->landscape = {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {1000, 900}};
  Turn(540, 960);
  auto* rt = card->GetComponent<eng::RectTransform>();
  EXPECT_EQ(rt->sizeDelta, (eng::Vector2{940, 1480}));

  Turn(1280, 720);
  eng::Rect r = eng::ui::FindScreenRect(card).rect;
  const float s = c->scaleFactor();
  EXPECT_NEAR(r.x + r.width, 1280 - 10 * s, 0.5f);
  EXPECT_NEAR(r.y, 10 * s, 0.5f);
  EXPECT_NEAR(r.width, 1000 * s, 0.5f);

  Turn(540, 960);
  EXPECT_EQ(rt->sizeDelta, (eng::Vector2{940, 1480}));
  EXPECT_EQ(rt->anchoredPosition(), (eng::Vector2{0, 0}));
}

TEST_F(ScreenShapes, TheAspectFitterCoversOrFitsItsParent) {
  eng::Canvas* c = ShapedCanvas();
  Turn(1280, 720);
  struct Case {
    eng::AspectMode mode;
    float aspect;
    eng::Vector2 size;  // in units of the 1920 x 1080 canvas
  };
  for (Case k : {Case{eng::AspectMode::EnvelopeParent, 540.0f / 960, {1920, 1920 * 960 / 540.0f}},
                 Case{eng::AspectMode::FitInParent, 1, {1080, 1080}},
                 Case{eng::AspectMode::EnvelopeParent, 4, {4320, 1080}}}) {
    eng::GameObject* go = MakeRect("Picture", c->gameObject(), {300, 300}, {10, 10});
    auto* fit = go->AddComponent<eng::AspectRatioFitter>();
    fit->aspectMode = k.mode;
    fit->aspectRatio = k.aspect;
    Frames(1);
    eng::Rect r = go->GetComponent<eng::RectTransform>()->rect();
    EXPECT_NEAR(r.width, k.size.x, 1);
    EXPECT_NEAR(r.height, k.size.y, 1);
    // Centred on the parent, whatever it was given.
    eng::Rect screen = eng::ui::FindScreenRect(go).rect;
    EXPECT_NEAR(screen.x + screen.width / 2, 640, 0.5f);
    EXPECT_NEAR(screen.y + screen.height / 2, 360, 0.5f);
    go->SetActive(false);
  }
}

// A phone's portrait shapes and a wide landscape range, letterboxed below 480 pixels.
const eng::Letterbox kSmallScreens{{480, 480}, {1080.0f / 1920, 1080.0f / 1660}, {1760.0f / 1080, 2560.0f / 1080}};

TEST(ScreenView, SmallScreensAreLetterboxedToAShapeTheLayoutsWereDrawnFor) {
  struct Case {
    int w, h;
    eng::Rect view;
  };
  for (Case k : {// At or above the least size: the whole screen, whatever its shape.
                 Case{480, 480, {0, 0, 480, 480}}, Case{1280, 720, {0, 0, 1280, 720}}, Case{360, 640, {0, 0, 360, 640}},
                 Case{1000, 1000, {0, 0, 1000, 1000}},
                 // A square: the portrait room's shape, bars left and right.
                 Case{400, 400, {70, 0, 260, 400}},
                 // Wider than the portrait room, narrower than 480: a little off the sides.
                 Case{320, 480, {4, 0, 312, 480}},
                 // Taller than 9:16: bars above and below.
                 Case{300, 700, {0, 83, 300, 533}},
                 // A short landscape window: bars above and below; a very wide one: beside.
                 Case{480, 400, {0, 52, 480, 295}}, Case{1200, 300, {244, 0, 711, 300}},
                 // Within the range: whole.
                 Case{720, 400, {0, 0, 720, 400}}}) {
    SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h));
    const eng::Rect v = eng::ViewOf(k.w, k.h, kSmallScreens);
    EXPECT_NEAR(v.x, k.view.x, 1);
    EXPECT_NEAR(v.y, k.view.y, 1);
    EXPECT_NEAR(v.width, k.view.width, 1);
    EXPECT_NEAR(v.height, k.view.height, 1);
    // The view is the screen's shape, centred, inside it.
    EXPECT_EQ(eng::ShapeOf(static_cast<int>(v.width), static_cast<int>(v.height)), eng::ShapeOf(k.w, k.h));
    EXPECT_NEAR(v.x * 2 + v.width, k.w, 1);
    EXPECT_NEAR(v.y * 2 + v.height, k.h, 1);
  }
  EXPECT_EQ(eng::ViewOf(400, 400, {}), (eng::Rect{0, 0, 400, 400})) << "no letterbox set";
}

TEST_F(ScreenShapes, ALetterboxedScreenPutsTheInterfaceAndTheCamerasInItsView) {
  eng::SetLetterbox(kSmallScreens);
  eng::Canvas* c = ShapedCanvas();
  eng::GameObject* corner = MakeRect("Corner", c->gameObject(), {0, 0}, {100, 100});
  auto* rt = corner->GetComponent<eng::RectTransform>();
  rt->SetAnchors({0, 0}, {0, 0});
  rt->pivot = {0, 0};
  rt->SetAnchoredPosition({0, 0});
  eng::GameObject* camGo = eng::GameObject::Create("EggCamera");
  camGo->transform().localPosition = {0, 0, -10};
  auto* cam = camGo->AddComponent<eng::Camera>();
  // Drawn as on a screen of the view's size and shape, beside bars.
  Turn(260, 400);
  const float scale = c->scaleFactor();
  Turn(400, 400);
  EXPECT_NEAR(c->scaleFactor(), scale, 1e-5);
  const eng::Rect r = eng::ui::FindScreenRect(corner).rect;
  EXPECT_NEAR(r.x, 70, 0.5f);
  EXPECT_NEAR(r.y, 0, 0.5f);
  EXPECT_NEAR(r.width, 100 * scale, 0.5f);
  const eng::Rect px = cam->pixelRect();
  EXPECT_NEAR(px.x, 70, 0.5f);
  EXPECT_NEAR(px.width, 260, 0.5f);
  EXPECT_NEAR(px.height, 400, 0.5f);
  // A touch at the view's centre looks straight ahead; the screen's point projects back there.
  const eng::Ray ray = cam->ScreenPointToRay({200, 200, 0});
  EXPECT_NEAR(ray.direction.x, 0, 1e-4);
  EXPECT_NEAR(ray.direction.y, 0, 1e-4);
  const eng::Vector3 back = cam->WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(back.x, 200, 0.5f);
  EXPECT_NEAR(back.y, 200, 0.5f);
  // A screen of a layout's own shape again: the whole of it.
  Turn(540, 960);
  EXPECT_NEAR(eng::ui::FindScreenRect(corner).rect.x, 0, 0.5f);
  EXPECT_NEAR(cam->pixelRect().width, 540, 0.5f);
  eng::SetLetterbox({});
}

TEST_F(ScreenShapes, AResizeBreaksOffAHeldPressWithoutAClick) {
  eng::GameObject* canvas = MakeCanvas();
  MakeEventSystem();
  auto* button = MakeImage("Button", canvas, {0, 0}, {400, 400})->gameObject()->AddComponent<eng::Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  bool upSeen = false, canceledSeen = false, heldSeen = true;
  button->gameObject()->AddComponent<FrameProbe>()->probe = [&] {
    upSeen = upSeen || eng::Input::GetMouseButtonUp(0);
    canceledSeen = canceledSeen || eng::Input::pointerCanceled();
    heldSeen = eng::Input::GetMouseButton(0);
  };
  Press({540, 960});
  EXPECT_TRUE(heldSeen);
  TurnWhileReadingEvents(1920, 1080);
  EXPECT_TRUE(upSeen);
  EXPECT_TRUE(canceledSeen);
  EXPECT_FALSE(heldSeen);
  Frames(1);
  EXPECT_EQ(clicks, 0);
  // The finger lifting later ends nothing more; the next press is a press again.
  Release({960, 540});
  EXPECT_FALSE(eng::Input::GetMouseButtonUp(0));
  Tap({960, 540});
  EXPECT_EQ(clicks, 1);
  // A resize with nothing held breaks nothing.
  upSeen = canceledSeen = false;
  TurnWhileReadingEvents(1080, 1920);
  EXPECT_FALSE(upSeen);
  EXPECT_FALSE(canceledSeen);
}

class LayoutCheck : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    MakeEventSystem();
  }
  eng::Button* ButtonAt(const std::string& name, eng::GameObject* parent, eng::Vector2 pos, eng::Vector2 size = {200, 200}) {
    return MakeImage(name, parent, pos, size)->gameObject()->AddComponent<eng::Button>();
  }
  static std::vector<std::string> Faults(const eng::LayoutCheckOptions& options = {}) {
    std::vector<std::string> out;
    for (const auto& f : eng::FindLayoutFaults(options)) out.push_back(f.object + ": " + f.what);
    return out;
  }
  eng::GameObject* canvas = nullptr;
};

TEST_F(LayoutCheck, FindsWhatIsOffTheScreenOrUnderAnotherObject) {
  ButtonAt("Fine", canvas, {0, 0});
  EXPECT_EQ(Faults(), std::vector<std::string>{});

  ButtonAt("Edge", canvas, {500, 0});  // 540 + 500 + 100 > 1080
  MakeImage("Card", canvas, {0, -700}, {600, 300});
  ButtonAt("UnderCard", canvas, {0, -500}, {200, 200})->gameObject()->SetSiblingIndex(0);
  EXPECT_EQ(Faults(), (std::vector<std::string>{"Canvas/Edge: partly off the screen", "Canvas/UnderCard: under Canvas/Card"}));
}

TEST_F(LayoutCheck, LeavesOutWhatAModalPanelCoversAndWhatAListScrolledAway) {
  ButtonAt("Behind", canvas, {0, 0});
  // A list whose second item is scrolled out of its view.
  eng::GameObject* mask = MakeImage("Mask", canvas, {0, 600}, {400, 200})->gameObject();
  mask->AddComponent<eng::Mask>();
  mask->AddComponent<eng::ScrollRect>();
  ButtonAt("Shown", mask, {0, 0}, {150, 150});
  ButtonAt("ScrolledAway", mask, {700, 0}, {150, 150});
  EXPECT_EQ(Faults(), std::vector<std::string>{});

  // A pop-up with a scrim over the whole screen: what lies behind is out of reach on purpose,
  // the pop-up's own buttons are checked.
  eng::GameObject* popUp = MakeRect("PopUp", canvas, {0, 0}, {1080, 1920});
  MakeImage("Scrim", popUp, {0, 0}, {1080, 1920});
  ButtonAt("Close", popUp, {400, 900});  // its top half hangs off the screen
  EXPECT_EQ(Faults(), std::vector<std::string>{"Canvas/PopUp/Close: partly off the screen"});
}

// A notice drawn over everything that takes no taps: the ray checks never see it, so it is named.
TEST_F(LayoutCheck, FindsWhatAPassiveNoticeLiesOver) {
  ButtonAt("Button", canvas, {0, -700});
  eng::GameObject* card = MakeImage("Card", canvas, {0, 300}, {800, 600})->gameObject();
  eng::GameObject* overlay = MakeCanvas("Overlay", 10);
  eng::Image* notice = MakeImage("Notice", overlay, {0, 0}, {900, 150});
  notice->raycastTarget = false;
  eng::LayoutCheckOptions options;
  options.overlays = {notice->gameObject()};
  options.keepClear = {card};
  struct Case {
    const char* where;
    eng::Vector2 pos;
    std::vector<std::string> faults;
  };
  const std::vector<Case> cases = {
      {"in the clear", {0, -300}, {}},
      {"over the button", {0, -650}, {"Canvas/Button: under Overlay/Notice"}},
      {"over the card's bottom", {0, 50}, {"Canvas/Card: under Overlay/Notice"}},
      {"touching the card's edge", {0, -75}, {}},
      {"off the bottom", {0, -920}, {"Overlay/Notice: partly off the screen"}},
  };
  for (const Case& c : cases) {
    notice->rectTransform()->SetAnchoredPosition(c.pos);
    EXPECT_EQ(Faults(options), c.faults) << c.where;
  }
  EXPECT_EQ(Faults(), std::vector<std::string>{}) << "unnamed, a notice that takes no taps is never seen";

  // Behind a modal scrim the button is out of reach: covering it takes nothing from a user.
  notice->rectTransform()->SetAnchoredPosition({0, -650});
  eng::GameObject* popUp = MakeRect("PopUp", canvas, {0, 0}, {1080, 1920});
  MakeImage("Scrim", popUp, {0, 0}, {1080, 1920});
  EXPECT_EQ(Faults(options), std::vector<std::string>{});
}

}  // namespace
}  // namespace eggtest
