// The share picture through the frame loop: which square of the screen it takes, that it is read
// from a frame drawn without the interface and with the logo, the written PNG, the panel, one
// picture alive at a time, and the hand-over to the native side (scripted and the desktop one).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>

#include "ads/DravikCMS.h"
#include "ads/desktop/DesktopNativeActivity.h"
#include "core/Aplikacija.h"
#include "core/GlobalVariables.h"
#include "platform/graphics/FrameCapture.h"
#include "platform/input/Input.h"
#include "platform/scene3d/Camera.h"
#include "platform/storage/FileWriter.h"
#include "platform/storage/Files.h"
#include "platform/ui/Graphic.h"
#include "share/ShareManager.h"
#include "tests/ads/ScriptedNative.h"
#include "tests/core/MenuScene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HeldWrite.h"

namespace eggtest {
namespace {

TEST(ShareSquareTest, CaptureSquareForScreenShapes) {
  struct Case {
    int w, h;
    int off;
    ShareSquare square;
  } cases[] = {
      {1080, 1440, 0, {0, 360, 1080}},     // 3:4: the square starts at the top
      {1536, 2048, 0, {0, 512, 1536}},
      {1080, 1920, 192, {0, 648, 1080}},   // 9:16: 192 pixels below the top
      {1080, 2340, 234, {0, 1026, 1080}},  // taller: still H / 10
      {1200, 1920, 128, {0, 592, 1200}},   // 0.625: exactly 128, not cut to 127
      {1080, 1680, 96, {0, 504, 1080}},
      {1000, 1000, 0, {0, 0, 1000}},       // square screen: the whole screen
      {1920, 1080, 0, {420, 0, 1080}},     // wider than tall: the largest centred square
      {2341, 1080, 0, {630, 0, 1080}},
      {0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    if (c.w <= c.h) {
      EXPECT_EQ(ShareSquare::TopOffset(c.w, c.h), c.off) << c.w << "x" << c.h;
    }
    ShareSquare s = ShareSquare::ForCapture(c.w, c.h);
    EXPECT_EQ(s, c.square) << c.w << "x" << c.h << " got " << s.x << "," << s.y << " " << s.side;
    if (s.side > 0) {
      EXPECT_GE(s.y, 0);
      EXPECT_LE(s.x + s.side, c.w);
      EXPECT_LE(s.y + s.side, c.h);
    }
  }
  EXPECT_EQ(ShareSquare::Centred(1080, 1920), (ShareSquare{0, 420, 1080}));
  EXPECT_EQ(ShareSquare::Centred(1920, 1080), (ShareSquare{420, 0, 1080}));
}

// Screen pixel (x, y) drawn as r = x, g = y, and b telling what was on screen that frame:
// +100 when the interface camera drew, +50 when the logo was shown.
constexpr uint8_t kInterfaceMark = 100, kLogoMark = 50;

class ShareTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GlobalVariables::isFirstSceneLoaded = true;
    capture = std::make_shared<eng::HeadlessFrameCapture>();
    eng::FrameCapture::Set(capture);
    native = std::make_shared<ScriptedNative>();
    eng::NativeActivity::Set(native);
    UseScreen(90, 160);
    Build();
    eng::World::Get().AddSystem(eng::FramePhase::Render, [this] { Draw(); });
    Frames(1);
  }
  void TearDown() override {
    eng::NativeActivity::Set(nullptr);
    eng::FrameCapture::Set(nullptr);
    EngineTest::TearDown();
  }
  void UseScreen(int w, int h) {
    width = w;
    height = h;
    eng::Screen::Set(w, h, 160);
  }
  void Build() {
    menus = MenuScene::Build();
    eng::World::Get().BeginBuild();
    panel = MakePanel("SharePicture", menus.canvas, "DisableObjectFinction")->GetComponent<eng::Animator>();
    image = eng::GameObject::Create("ShareImage", panel->gameObject())->AddComponent<eng::Image>();
    interfaceCamera = eng::GameObject::Create("Camera")->AddComponent<eng::Camera>();
    logo = eng::GameObject::Create("AppLogo");
    eng::GameObject* main = eng::GameObject::Create("Main Camera");
    main->AddComponent<eng::Camera>();
    share = main->AddComponent<ShareManager>();
    share->appLogo = logo;
    app = eng::GameObject::Create("Aplikacija")->AddComponent<Aplikacija>();
    app->animSharePicture = panel;
    app->rateUrlGooglePlay = "https://store.example.org/egg";
    eng::GameObject::Create("DravikCMS")->AddComponent<DravikCMS>();
    eng::World::Get().EndBuild();
  }
  void Draw() {
    std::vector<eng::Color32> px(static_cast<size_t>(width) * height);
    uint8_t b = (interfaceCamera && interfaceCamera->isActiveAndEnabled() ? kInterfaceMark : 0) +
                (logo && logo->activeInHierarchy() ? kLogoMark : 0);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        px[static_cast<size_t>(y) * width + x] = {static_cast<uint8_t>(x), static_cast<uint8_t>(y), b, 255};
    capture->SetFrame(width, height, std::move(px));
    eng::NotifyCamerasRendered();
  }
  // The picture as the file writer wrote it (the capture hands it over in its last frame).
  eng::TexturePtr ReadSharedPng() {
    eng::FileWriter::WaitIdle();
    auto bytes = eng::Files::ReadBytes(ShareManager::SharedFilePath());
    if (!bytes) return nullptr;
    auto tex = std::make_shared<eng::Texture2D>(1, 1);
    return tex->LoadImage(*bytes) ? tex : nullptr;
  }
  // Every pixel of pic is screen pixel (x0 + i, y0 + j) of a frame drawn without the interface
  // and with the logo.
  void ExpectSquareOf(const eng::Texture2D& pic, int x0, int y0) {
    int bad = 0;
    for (int j = 0; j < pic.height(); ++j)
      for (int i = 0; i < pic.width(); ++i) {
        eng::Color32 c = pic.GetPixel32(i, j);
        if (c.r != x0 + i || c.g != y0 + j || c.b != kLogoMark) ++bad;
      }
    EXPECT_EQ(bad, 0) << "first pixel " << int(pic.GetPixel32(0, 0).r) << "," << int(pic.GetPixel32(0, 0).g) << ","
                      << int(pic.GetPixel32(0, 0).b);
  }

  int width = 0, height = 0;
  std::shared_ptr<eng::HeadlessFrameCapture> capture;
  std::shared_ptr<ScriptedNative> native;
  MenuScene menus;
  eng::Animator* panel = nullptr;
  eng::Image* image = nullptr;
  eng::Camera* interfaceCamera = nullptr;
  eng::GameObject* logo = nullptr;
  ShareManager* share = nullptr;
  Aplikacija* app = nullptr;
};

TEST_F(ShareTest, CaptureReadsTheDrawnSquareWithoutInterfaceWritesItAndOpensThePanel) {
  EXPECT_FALSE(logo->activeSelf());
  share->SetShareDesign(image);
  EXPECT_FALSE(interfaceCamera->enabled());
  EXPECT_TRUE(logo->activeSelf());
  Frames(3);
  EXPECT_FALSE(share->capturing());
  EXPECT_TRUE(interfaceCamera->enabled());
  EXPECT_FALSE(logo->activeSelf());

  // 90 x 160: off = 2 (480 - 360) / 15 = 16, so the square's bottom row is 160 - 16 - 90 = 54.
  auto png = ReadSharedPng();
  ASSERT_TRUE(png);
  ASSERT_EQ(png->width(), 90);
  ASSERT_EQ(png->height(), 90);
  ExpectSquareOf(*png, 0, 54);
  ASSERT_TRUE(share->textureShare);
  EXPECT_EQ(share->textureShare->format(), eng::TextureFormat::RGB24);
  ExpectSquareOf(*share->textureShare, 0, 54);

  ASSERT_TRUE(image->sprite);
  EXPECT_EQ(image->sprite, share->sprite);
  EXPECT_EQ(image->sprite->texture, share->textureShare);
  EXPECT_EQ(image->sprite->rect, (eng::Rect{0, 0, 90, 90}));
  EXPECT_EQ(image->sprite->pivot, (eng::Vector2{0, 0}));
  EXPECT_TRUE(panel->GetBool("IsOpen"));
}

TEST_F(ShareTest, LandscapeWindowTakesTheLargestCentredSquare) {
  UseScreen(160, 90);
  share->SetShareDesign(image);
  Frames(3);
  auto png = ReadSharedPng();
  ASSERT_TRUE(png);
  ASSERT_EQ(png->width(), 90);
  ASSERT_EQ(png->height(), 90);
  ExpectSquareOf(*png, 35, 0);
  EXPECT_EQ(image->sprite->rect, (eng::Rect{0, 0, 90, 90}));
}

TEST_F(ShareTest, OnePictureAliveAtATimeAndOneCaptureAtATime) {
  share->SetShareDesign(image);
  eng::LogCapture log;
  share->SetShareDesign(image);  // while the first runs: ignored
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "SetShareDesign"));
  Frames(3);
  eng::Ref<eng::Texture2D> first(share->textureShare.get());
  std::weak_ptr<eng::Sprite> firstSprite = share->sprite;
  ASSERT_TRUE(first);

  share->SetShareDesign(image);
  EXPECT_EQ(image->sprite, nullptr);  // cleared at once
  EXPECT_TRUE(firstSprite.expired());
  Frames(3);
  EXPECT_FALSE(first);  // destroyed before the second was made
  ASSERT_TRUE(share->textureShare);
  EXPECT_TRUE(share->textureShare->IsAlive());
  EXPECT_EQ(image->sprite, share->sprite);
  EXPECT_FALSE(panel->GetBool("IsOpen"));  // the second call toggles the open panel shut

  log.Clear();
  share->SetShareDesign(nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "SetShareDesign get null for Image UI"));
  EXPECT_FALSE(share->capturing());
  EXPECT_TRUE(interfaceCamera->enabled());
}

TEST_F(ShareTest, InterfaceComesBackWhenTheCaptureEndsEarlyOrTheWriteFails) {
  // The manager goes away in the middle of a capture.
  share->SetShareDesign(image);
  Frames(1);
  ASSERT_FALSE(interfaceCamera->enabled());
  eng::GameObject::Destroy(share->gameObject());
  Frames(1);
  EXPECT_TRUE(interfaceCamera->enabled());
  EXPECT_FALSE(logo->activeSelf());

  // A full disk: no picture on disk (an older one would be shared in its place), interface back.
  ASSERT_TRUE(eng::Files::WriteText(ShareManager::SharedFilePath(), "an older picture"));
  eng::World::Get().BeginBuild();
  eng::GameObject* main = eng::GameObject::Create("Main Camera 2");
  main->AddComponent<eng::Camera>();
  ShareManager* again = main->AddComponent<ShareManager>();
  again->appLogo = logo;
  eng::World::Get().EndBuild();
  eng::Files::SetWriteFault([](const std::string& path, size_t) { return path.find("ShareScreenShoot") == std::string::npos; });
  eng::LogCapture log;
  again->SetShareDesign(image);
  Frames(3);
  eng::FileWriter::WaitIdle();
  EXPECT_TRUE(interfaceCamera->enabled());
  EXPECT_FALSE(logo->activeSelf());
  EXPECT_FALSE(eng::Files::Exists(ShareManager::SharedFilePath()));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "ShareScreenShoot.png"));
}

TEST_F(ShareTest, GrabAfterRenderTakesTheCentredSquare) {
  share->grab = true;
  Frames(1);
  EXPECT_FALSE(share->grab);
  ASSERT_TRUE(share->textureShare);
  ASSERT_EQ(share->textureShare->width(), 90);
  // Centred: bottom (160 - 90) / 2 = 35; drawn with the interface, without the logo.
  eng::Color32 c = share->textureShare->GetPixel32(3, 4);
  EXPECT_EQ(c.r, 3);
  EXPECT_EQ(c.g, 39);
  EXPECT_EQ(c.b, kInterfaceMark);
}

TEST_F(ShareTest, ShareToPassesThePathAndTheStoreLink) {
  const std::string path = dataDir + "/ShareScreenShoot.png";
  share->ShareTo();  // before any capture: the path all the same
  share->SetShareDesign(image);
  Frames(3);
  share->ShareTo();
  Frames(1);  // handed over once the file writer has written the picture
  std::vector<ScriptedNative::Record> expected(2, {"ShareToAll", path + ",https://store.example.org/egg"});
  EXPECT_EQ(native->calls, expected);

  eng::NativeActivity::Set(nullptr);
  eng::LogCapture log;
  share->ShareTo();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "ShareTo"));
}

// The panel opens a frame before the picture's file is written; a share in between has it
// written first and hands it on after, so the native side never gets the older picture or none.
TEST_F(ShareTest, AShareAskedForAsThePanelOpensHandsOnTheNewPicture) {
  const std::string path = ShareManager::SharedFilePath();
  ASSERT_TRUE(eng::Files::WriteText(path, "an older picture"));
  share->SetShareDesign(image);
  Frames(2);
  ASSERT_TRUE(panel->GetBool("IsOpen"));
  ASSERT_EQ(eng::Files::ReadText(path), "an older picture");
  share->ShareTo();
  Frames(1);
  ASSERT_EQ(native->calls.size(), 1u);
  auto png = ReadSharedPng();
  ASSERT_TRUE(png);
  ExpectSquareOf(*png, 0, 54);
  const auto written = eng::Files::ReadBytes(path);
  Frames(2);  // the capture ends; the file stays the one handed on
  EXPECT_FALSE(share->capturing());
  EXPECT_EQ(eng::Files::ReadBytes(path), written);
}

// The picture is written by the file writer while the frames go on: a share asked for meanwhile
// is handed on once the new picture is on disk, and a picture that could not be written leaves
// no older one to be shared in its place.
TEST_F(ShareTest, AShareWaitsForASlowWriteAndHandsOnOnlyTheNewPicture) {
  EGG_SKIP_WITHOUT_FILE_WRITER_THREAD();
  const std::string path = ShareManager::SharedFilePath();
  for (const bool fails : {false, true}) {
    ASSERT_TRUE(eng::Files::WriteText(path, "an older picture"));
    native->calls.clear();
    {
      HeldWrite disk("ShareScreenShoot", fails);
      share->SetShareDesign(image);
      Frames(3);
      ASSERT_TRUE(disk.AwaitReached()) << fails;
      share->ShareTo();
      for (int frame = 0; frame < 20; ++frame) eng::World::Get().Frame(1.0f / 60.0f);  // none waits
      EXPECT_FALSE(share->capturing()) << fails;
      EXPECT_TRUE(interfaceCamera->enabled()) << fails;
      EXPECT_TRUE(native->calls.empty()) << fails << ": not before the picture is written";
      EXPECT_EQ(eng::Files::ReadText(path), "an older picture") << fails;
      EXPECT_FALSE(disk.gaveWay()) << fails << ": a frame waited for the disk";
    }
    Frames(1);
    ASSERT_EQ(native->calls.size(), 1u) << fails;
    if (fails) {
      EXPECT_FALSE(eng::Files::Exists(path));
    } else {
      auto png = ReadSharedPng();
      ASSERT_TRUE(png);
      ExpectSquareOf(*png, 0, 54);
    }
  }
}

// The desktop native side copies the picture into the Pictures folder and answers the bridge.
TEST_F(ShareTest, DesktopNativeSideGetsTheWrittenPicture) {
  struct Env {
    std::string name, old;
    bool had;
    Env(const char* n, const std::string& value) : name(n) {
      const char* v = getenv(n);
      had = v != nullptr;
      if (had) old = v;
      setenv(n, value.c_str(), 1);
    }
    ~Env() {
      if (had) setenv(name.c_str(), old.c_str(), 1);
      else unsetenv(name.c_str());
    }
  } home("HOME", dataDir + "/home"), config("XDG_CONFIG_HOME", dataDir + "/home/.config");
  eng::NativeActivity::Set(std::make_shared<DesktopNativeActivity>());

  share->SetShareDesign(image);
  Frames(3);
  eng::LogCapture log;
  share->ShareTo();
  Frames(2);  // handed over once written, answered in the frame after
  std::vector<std::string> copies = eng::Files::List(dataDir + "/home/Pictures");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(eng::Files::ReadBytes(dataDir + "/home/Pictures/" + copies[0]),
            eng::Files::ReadBytes(ShareManager::SharedFilePath()));
  EXPECT_TRUE(log.Contains("SaveToAllShared : "));
}

}  // namespace
}  // namespace eggtest
