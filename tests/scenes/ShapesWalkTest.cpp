// Both scenes at six window shapes, phones to wide desktops: every screen and panel is opened
// through its own buttons, as a user would (the desktop native side's question and notice as it
// opens them), and the layout check runs on it once its animation has ended. On the pattern and
// sticker screens the egg must be free to paint on. Then the screen turns under a held press and
// under an open panel: nothing is lost.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ads/desktop/DesktopDialogs.h"
#include "core/GlobalVariables.h"
#include "core/Menu.h"
#include "core/MenuManager.h"
#include "paint/Farbanje.h"
#include "platform/backend/Backend.h"
#include "platform/graphics/FrameCapture.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/input/Input.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/ScreenBox.h"
#include "platform/storage/FileWriter.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/Selectable.h"
#include "scenes/Scenes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PixelDifference.h"

namespace eggtest {
namespace {

struct Shape {
  int w, h;
};
std::string Name(const Shape& s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

class ShapesWalk : public EngineTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Log::SetStderrLevel(eng::LogLevel::Warning);
    GlobalVariables::isFirstSceneLoaded = false;
    GlobalVariables::currentSaveItem = nullptr;
    eng::Screen::Set(GetParam().w, GetParam().h, 160);
    capture = std::make_shared<eng::HeadlessFrameCapture>();
    eng::FrameCapture::Set(capture);
    backend.Init({});
    eng::Screen::Set(GetParam().w, GetParam().h, 160);
    RegisterScenes();
  }
  void TearDown() override {
    eng::FrameCapture::Set(nullptr);
    EngineTest::TearDown();
    GlobalVariables::currentSaveItem = nullptr;
    eng::Log::SetStderrLevel(eng::LogLevel::Info);
  }

  static eng::GameObject* At(const std::string& path) {
    size_t slash = path.find('/');
    eng::GameObject* root = eng::GameObject::Find(path.substr(0, slash));
    return root && slash != std::string::npos ? root->FindChild(path.substr(slash + 1)) : root;
  }
  void Tap(const std::string& path) {
    eng::GameObject* go = At(path);
    ASSERT_NE(go, nullptr) << path;
    go->GetComponent<eng::Button>()->onClick.Invoke();
  }
  // Opens a state by its buttons, lets its animations end, then checks it.
  void Check(const std::string& state, const std::vector<std::string>& taps, eng::LayoutCheckOptions options = {}) {
    for (const auto& t : taps) {
      Tap(t);
      RunFor(0.2f);
    }
    RunFor(1.2f);
    std::string faults;
    for (const auto& f : eng::FindLayoutFaults(options)) faults += "\n  " + f.object + ": " + f.what;
    EXPECT_EQ(faults, "") << Name(GetParam()) << ", " << state;
  }
  static eng::LayoutCheckOptions EggTakesTouches() {
    eng::LayoutCheckOptions options;
    options.touchTargets = {At("EggHolder/Jaje/Egg")};
    return options;
  }
  // The shared-picture notice takes no taps, so the ray checks never see it: named, it must
  // cover no button a user can reach, nor the given objects.
  static eng::LayoutCheckOptions NoticeClearOf(std::vector<eng::GameObject*> keepClear) {
    eng::LayoutCheckOptions options;
    options.overlays = {At("DesktopSharedNotice/Card")};
    options.keepClear = std::move(keepClear);
    return options;
  }
  void EnterDecorating() {
    eng::World::Get().LoadSceneNow(0);
    Frames(3);
    Tap("Canvas/MainMenu/ButtonPlay");
    Frames(2);
    ASSERT_EQ(eng::World::Get().activeScene().buildIndex, 1);
    RunFor(1.5f);
  }

  // Frames through the headless backend's loop: input read, cameras reporting their drawing.
  // Each waits for the file writer first, as the fixture's own frames do: a save's alert then
  // comes on the same frame however busy the disk is.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      eng::FileWriter::WaitIdle();
      eng::RunLoop(backend, 1);
    }
  }
  void RunFor(float seconds) { Frames(static_cast<int>(std::ceil(seconds * 60))); }

  eng::HeadlessBackend backend;
  std::shared_ptr<eng::HeadlessFrameCapture> capture;
};

TEST_P(ShapesWalk, EveryScreenAndPanelOfTheMainMenuIsWithinReach) {
  eng::World::Get().LoadSceneNow(0);
  Frames(3);
  Check("main menu", {});
  Check("options", {"Canvas/MainMenu/ButtonOptions"});
  Check("grown-up gate", {"Canvas/Options/Card/ButtonRate"});
  Check("options after the gate", {"Canvas/GrownUpGate/Card/ButtonClose"});
  Check("main menu again", {"Canvas/Options/Card/ButtonExit"});
  Check("privacy policy", {"Canvas/MainMenu/ButtonPrivacy"});
  Check("grown-up gate over the privacy policy", {"Canvas/PrivacyPolicy/Content/Link"});
  Check("privacy policy after the gate", {"Canvas/GrownUpGate/Card/ButtonClose"});
  Check("main menu after privacy", {"Canvas/PrivacyPolicy/Content/ButtonClose"});
  // The main menu's back key: the desktop native side asks whether to leave the app.
  DesktopDialogs::ToggleLeaveQuestion();
  Check("leave the app?", {});
  Check("main menu after no", {"DesktopLeaveQuestion/Card/ButtonNo"});
  Check("gallery", {"Canvas/MainMenu/ButtonLoad"});
  // The delete question of the first entry (the bundled designs are listed from the start).
  eng::GameObject* list = At("Canvas/Load/ScrollHolder/Mask/Scroll");
  ASSERT_NE(list, nullptr);
  eng::GameObject* entry = nullptr;
  for (eng::GameObject* c : list->children())
    if (c->name != "ButtonEmpty" && c->activeInHierarchy()) entry = entry ? entry : c;
  ASSERT_NE(entry, nullptr) << "no gallery entry";
  entry->FindChild("Delete")->GetComponent<eng::Button>()->onClick.Invoke();
  Check("delete question", {});
  Check("gallery after no", {"Canvas/PopUpYesNo/Card/BtnNo"});
}

TEST_P(ShapesWalk, EveryDecoratingScreenAndPanelIsWithinReach) {
  EnterDecorating();
  Check("dye", {});
  // A dip changes the egg: Home then asks first.
  eng::GameObject* dyes = At("Canvas/KuvanjeMenu/ScrolHolderAllColor/Mask/Scroll");
  ASSERT_NE(dyes, nullptr);
  eng::GameObject* dye = nullptr;
  for (eng::GameObject* c : dyes->children())
    if (c->name != "ButtonEmpty" && c->activeInHierarchy() && !dye) dye = c;
  ASSERT_NE(dye, nullptr) << "no dye listed";
  dye->GetComponent<eng::Button>()->onClick.Invoke();
  RunFor(3.5f);
  Check("leave without saving?", {"Canvas/KuvanjeMenu/TopBar/ButtonBack"});
  Check("dye after no", {"Canvas/PopUpLeave/Card/BtnNo"});
  Check("pattern", {"Canvas/KuvanjeMenu/TopBar/ButtonNext"}, EggTakesTouches());
  Check("stickers", {"Canvas/PatternMenu/TopBar/ButtonNext"}, EggTakesTouches());
  Check("face", {"Canvas/StickerMenu/TopBar/ButtonNext"});
  Check("save and share", {"Canvas/EmoticonMenu/TopBar/ButtonNext"});
  Check("saved alert", {"Canvas/SaveShareMenu/Tools/ButtonSave"});
  Check("save and share after the alert", {"Canvas/PopUpInfo/ButtonClose"});
  Check("share picture", {"Canvas/SaveShareMenu/Tools/ButtonShare"});
  // Once the picture is shared the desktop native side says where it went, for a few seconds:
  // over the share card, then over the screen below once the card is closed.
  DesktopDialogs::ShowSharedNotice();
  Check("shared notice over the share picture", {}, NoticeClearOf({At("Canvas/SharePicture/Card")}));
  Check("shared notice over save and share", {"Canvas/SharePicture/Card/ButtonExit"}, NoticeClearOf({}));
}

INSTANTIATE_TEST_SUITE_P(Windows, ShapesWalk,
                         ::testing::Values(Shape{360, 640}, Shape{768, 1024}, Shape{1024, 768}, Shape{1280, 720},
                                           Shape{1920, 1080}, Shape{2560, 1080}),
                         [](const auto& testInfo) { return Name(testInfo.param); });
// Below the least size the layouts serve: letterboxed, every screen and panel still within reach.
INSTANTIATE_TEST_SUITE_P(SmallWindows, ShapesWalk, ::testing::Values(Shape{320, 480}, Shape{400, 400}),
                         [](const auto& testInfo) { return Name(testInfo.param); });

}  // namespace
}  // namespace eggtest

namespace eggtest {
namespace {

class TurnedScreen : public ShapesWalk {
 protected:
  static eng::Vector2 OnEgg(float fx, float fy) {
    std::optional<eng::Rect> box = eng::ScreenBoxOf(At("EggHolder/Jaje/Egg"));
    if (!box) return {};
    return {box->x + fx * box->width, box->y + fy * box->height};
  }
  static void Pointer(eng::InputEvent::Kind k, eng::Vector2 p) { eng::Input::Queue({k, p, 0, eng::KeyCode::None}); }
  // The painting engine's colour buffer, every pixel.
  static std::vector<eng::Color32> Paint() {
    Farbanje* f = At("Farbanje")->GetComponent<Farbanje>();
    std::vector<eng::Color32> out;
    for (int y = 0; y < f->dimenzijeFarbe.y; ++y)
      for (int x = 0; x < f->dimenzijeFarbe.x; ++x) out.push_back(f->arrayFarbe.GetColor(x, y));
    return out;
  }
  static std::string Current() {
    auto* menus = At("Canvas")->GetComponent<MenuManager>();
    return menus && menus->CurrentMenu ? menus->CurrentMenu->gameObject()->name : "";
  }
};

// Portrait first, then the other shape; and a landscape window turned to portrait.
TEST_P(TurnedScreen, APressIsBrokenOffAndTheScreenThePanelAndTheDesignStay) {
  const Shape from = GetParam();
  const Shape to = from.w > from.h ? Shape{720, 1280} : Shape{1280, 720};
  EnterDecorating();
  Tap("Canvas/KuvanjeMenu/TopBar/ButtonNext");
  RunFor(1.5f);
  ASSERT_EQ(Current(), "PatternMenu");
  // A drag on the egg, held while the screen turns: the turn breaks it off, so the stroke it
  // began paints up to the turn and not after it, not even where the finger then lifts; the new
  // layout is right at once.
  const std::vector<eng::Color32> unpainted = Paint();
  // A zigzag over the band, so the pattern's holes take paint.
  Pointer(eng::InputEvent::Kind::PointerDown, OnEgg(0.1f, 0.55f));
  Frames(1);
  for (auto [fx, fy] : {std::pair{0.2f, 0.3f}, {0.3f, 0.55f}, {0.4f, 0.3f}, {0.5f, 0.55f}}) {
    Pointer(eng::InputEvent::Kind::PointerMove, OnEgg(fx, fy));
    Frames(1);
  }
  EXPECT_TRUE(eng::Input::GetMouseButton(0));
  const std::vector<eng::Color32> atTurn = Paint();
  EXPECT_GT(DifferingPixels(unpainted, atTurn), 50) << "the stroke paints up to the turn";
  eng::Screen::Set(to.w, to.h, 160);
  EXPECT_TRUE(eng::Input::pointerCanceled());
  EXPECT_FALSE(eng::Input::GetMouseButton(0));
  Frames(1);
  // The finger goes on across the egg as it now lies, and lifts there.
  for (auto [fx, fy] : {std::pair{0.6f, 0.3f}, {0.7f, 0.55f}, {0.8f, 0.3f}}) {
    Pointer(eng::InputEvent::Kind::PointerMove, OnEgg(fx, fy));
    Frames(1);
  }
  Pointer(eng::InputEvent::Kind::PointerUp, OnEgg(0.8f, 0.3f));
  Frames(2);
  EXPECT_EQ(DifferingPixels(atTurn, Paint()), 0) << "nothing painted after the turn";
  EXPECT_EQ(Current(), "PatternMenu");
  std::string turned;
  for (const auto& f : eng::FindLayoutFaults(EggTakesTouches())) turned += "\n  " + f.object + ": " + f.what;
  EXPECT_EQ(turned, "");
  const std::vector<eng::Color32> painted = Paint();

  // The share panel, open while the screen turns back, stays open and within reach.
  for (const char* next : {"Canvas/PatternMenu/TopBar/ButtonNext", "Canvas/StickerMenu/TopBar/ButtonNext",
                           "Canvas/EmoticonMenu/TopBar/ButtonNext"}) {
    Tap(next);
    RunFor(1.2f);
  }
  Tap("Canvas/SaveShareMenu/Tools/ButtonShare");
  RunFor(1.5f);
  ASSERT_TRUE(At("Canvas/SharePicture")->activeInHierarchy());
  eng::Screen::Set(from.w, from.h, 160);
  RunFor(0.5f);
  EXPECT_TRUE(At("Canvas/SharePicture")->activeInHierarchy());
  EXPECT_EQ(Current(), "SaveShareMenu");
  EXPECT_EQ(DifferingPixels(painted, Paint()), 0) << "the design is as it was";
  std::string faults;
  for (const auto& f : eng::FindLayoutFaults()) faults += "\n  " + f.object + ": " + f.what;
  EXPECT_EQ(faults, "");
}

INSTANTIATE_TEST_SUITE_P(Windows, TurnedScreen, ::testing::Values(Shape{540, 960}, Shape{1280, 720}),
                         [](const auto& testInfo) { return Name(testInfo.param); });

}  // namespace
}  // namespace eggtest
