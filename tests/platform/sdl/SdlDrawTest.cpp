// A small scene drawn through the window backend under the software renderer: an egg with paint,
// glitter and a face in front of a background, four scripts of text and a button. Checks pixels
// at places the scene fixes, never a whole-picture golden.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/graphics/FrameCapture.h"
#include "platform/graphics/Png.h"
#include "platform/graphics/Texture2D.h"
#include "platform/input/Input.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/MeshGen.h"
#include "platform/scene3d/MeshRenderer.h"
#include "platform/scene3d/ShaderNames.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/SceneDraw.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/storage/Files.h"
#include "tests/support/EngineFixture.h"

namespace {
using eng::Color32;

constexpr Color32 kBackdrop{150, 200, 240, 255};
constexpr Color32 kButton{50, 150, 80, 255};
// Already shaped into presentation forms and in display order ("marhaba" read left to right).
const char* kArabic = "\xEF\xBA\x8E\xEF\xBA\x92\xEF\xBA\xA3\xEF\xBA\xAE\xEF\xBB\xA3";
const char* kLines[4] = {"Hello, egg!", kArabic, "\xEC\x95\x88\xEB\x85\x95\xED\x95\x98\xEC\x84\xB8\xEC\x9A\x94",
                         "\xE4\xBD\xA0\xE5\xA5\xBD\xE5\xBD\xA9\xE8\x9B\x8B"};

eng::TexturePtr Solid(int w, int h, Color32 c) {
  auto t = std::make_shared<eng::Texture2D>(w, h);
  std::vector<Color32> px(static_cast<size_t>(w) * h, c);
  t->SetPixels32(px);
  t->Apply();
  return t;
}

int Lum(Color32 c) { return (c.r * 3 + c.g * 6 + c.b) / 10; }

class SdlDrawTest : public eggtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::BackendConfig c;
    c.width = 540;
    c.height = 960;
    c.sound = false;
    ASSERT_TRUE(backend.Init(c));
    BuildScene();
  }
  void TearDown() override {
    backend.Shutdown();
    EngineTest::TearDown();
  }

  void BuildScene() {
    auto* camGo = eng::GameObject::Create("Camera");
    camGo->transform().localPosition = {0, 0, 7};
    auto* cam = camGo->AddComponent<eng::Camera>();
    cam->fieldOfView = 30;
    cam->backgroundColor = {0, 0, 0, 1};

    auto* back = eng::GameObject::Create("Background");
    back->transform().localPosition = {0, 0, -3};
    back->AddComponent<eng::MeshFilter>()->sharedMesh = eng::MeshGen::Quad(20, 20);
    auto* br = back->AddComponent<eng::MeshRenderer>();
    br->sharedMaterial = std::make_shared<eng::Material>(eng::shader::kUnlit);
    br->sharedMaterial->SetMainTexture(Solid(4, 4, kBackdrop));

    // Paint: opaque red on the lower half of the texture, nothing (the shell) above.
    paint = std::make_shared<eng::Texture2D>(256, 256);
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 256; ++x) paint->SetPixel32(x, y, {200, 30, 40, 255});
    paint->Apply();
    // Glitter in a band around the egg's upper part, v 0.70..0.80.
    mask = std::make_shared<eng::Texture2D>(256, 256);
    for (int y = 179; y < 205; ++y)
      for (int x = 0; x < 256; ++x) mask->SetPixel32(x, y, {255, 255, 255, 255});
    mask->Apply();
    // The face: a dark disc in the middle of a clear picture.
    face = std::make_shared<eng::Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (std::hypot(x - 31.5, y - 31.5) < 18) face->SetPixel32(x, y, {20, 20, 30, 255});
    face->wrapMode = eng::TextureWrapMode::Clamp;
    face->Apply();

    auto* egg = eng::GameObject::Create("Egg");
    egg->AddComponent<eng::MeshFilter>()->sharedMesh = eng::MeshGen::Egg();
    auto* er = egg->AddComponent<eng::MeshRenderer>();
    er->sharedMaterial = std::make_shared<eng::Material>(eng::shader::kEgg);
    er->sharedMaterial->SetTexture("_MainTex", paint);
    er->sharedMaterial->SetTexture("_Maskazasljokice", mask);
    er->sharedMaterial->SetTexture("_EmoTex", face);

    backend.drawHook = [](eng::GlRenderer& r) {
      eng::DrawCameras(r, nullptr);
      for (int i = 0; i < 4; ++i) {
        eng::UiText t;
        t.text = kLines[i];
        t.pixelSize = 34;
        t.align = {0, 0.5f};
        t.rect = LineRect(i);
        t.color = {0.05f, 0.05f, 0.1f, 1};
        r.DrawText(t);
      }
      eng::UiImage b;
      b.corners = {eng::Vector2{170, 60}, {170, 140}, {370, 140}, {370, 60}};
      b.color = eng::Color(kButton);
      r.DrawImage(b);
      eng::UiText label;
      label.text = "Play";
      label.pixelSize = 40;
      label.rect = {170, 60, 200, 80};
      label.color = eng::Color::white();
      r.DrawText(label);
    };
  }

  static eng::Rect LineRect(int i) { return {16, 900.0f - 52.0f * i, 508, 48}; }

  Color32 At(int x, int y) { return frame[static_cast<size_t>(y) * 540 + x]; }
  void Draw() {
    backend.Render();
    frame = backend.ReadPixels(0, 0, 540, 960);
    ASSERT_EQ(frame.size(), 540u * 960u);
  }
  void Save(const std::string& name) {
    const char* dir = std::getenv("EGG_SHOTS_DIR");
    if (!dir) return;
    auto png = eng::Png::Encode(frame.data(), 540, 960, false);
    eng::Files::WriteBytes(std::string(dir) + "/" + name, png.data(), png.size());
  }

  eng::SdlBackend backend;
  eng::TexturePtr paint, mask, face;
  std::vector<Color32> frame;
};

TEST_F(SdlDrawTest, EggBackgroundTextAndButtonLandWhereTheSceneSaysSo) {
  Frames(1);
  Draw();
  Save("egg_scene.png");
  // The backdrop, unlit, at the corners.
  for (auto [x, y] : {std::pair{5, 5}, {534, 5}, {5, 700}, {534, 700}}) {
    Color32 c = At(x, y);
    EXPECT_NEAR(c.r, kBackdrop.r, 2) << x << "," << y;
    EXPECT_NEAR(c.g, kBackdrop.g, 2);
    EXPECT_NEAR(c.b, kBackdrop.b, 2);
  }
  // Lower half painted red; the upper shell (below the glitter) a light, nearly neutral white.
  Color32 low = At(270, 480 - 120);
  EXPECT_GT(low.r, 120);
  EXPECT_LT(low.g, 80);
  Color32 shell = At(330, 480 + 95);
  EXPECT_GT(Lum(shell), 170);
  EXPECT_LT(std::abs(int(shell.r) - int(shell.b)), 50);
  // Shading: the egg's rim is darker than its lit front, the shell is never flat.
  EXPECT_LT(Lum(At(270 + 155, 480 + 95)), Lum(shell) - 20);
  // The face sits on the front, centred, once (clamped, not repeated across the egg): beside
  // it the red paint shows.
  EXPECT_LT(Lum(At(270, 465)), 45);
  for (int x : {270 - 130, 270 + 130}) {
    Color32 side = At(x, 465);
    EXPECT_GT(side.r, 2 * side.g) << x;
    EXPECT_GT(side.r, 90) << x;
  }
  // Each of the four lines left ink in its own band.
  for (int i = 0; i < 4; ++i) {
    eng::Rect r = LineRect(i);
    int dark = 0;
    for (int y = int(r.y); y < int(r.yMax()); ++y)
      for (int x = int(r.x); x < int(r.x) + 300; ++x) dark += Lum(At(x, y)) < 80;
    EXPECT_GT(dark, 150) << "line " << i;
  }
  // The button's colour at its edge, its white label inside.
  Color32 b = At(175, 65);
  EXPECT_NEAR(b.r, kButton.r, 2);
  EXPECT_NEAR(b.g, kButton.g, 2);
  EXPECT_NEAR(b.b, kButton.b, 2);
  int white = 0;
  for (int y = 80; y < 120; ++y)
    for (int x = 220; x < 320; ++x) white += Lum(At(x, y)) > 230;
  EXPECT_GT(white, 40);
}

TEST_F(SdlDrawTest, GlitterTwinklesWhereTheMaskIsWhiteAndNowhereElse) {
  Frames(1);
  Draw();
  std::vector<Color32> first = frame;
  Frames(20);
  Draw();
  Save("egg_glitter_later.png");
  // Compare the front column of the egg: the glitter band (v 0.70..0.80) changes, the rest not.
  long bandDiff = 0, restDiff = 0;
  for (int y = 300; y < 740; ++y)
    for (int x = 200; x < 340; ++x) {
      size_t i = static_cast<size_t>(y) * 540 + x;
      int d = std::abs(first[i].r - frame[i].r) + std::abs(first[i].g - frame[i].g) + std::abs(first[i].b - frame[i].b);
      // The band's screen rows, from the egg's profile: about 0.7..0.8 of its height.
      bool band = y > 480 + 125 && y < 480 + 200;
      bool nearBand = y > 480 + 110 && y < 480 + 215;
      if (band) bandDiff += d;
      else if (!nearBand) restDiff += d;
    }
  EXPECT_GT(bandDiff, 500);
  EXPECT_EQ(restDiff, 0);
}

TEST_F(SdlDrawTest, FrameCaptureReadsTheFrameJustDrawnWithRowsFromTheBottom) {
  Frames(1);
  Draw();
  std::vector<Color32> block;
  ASSERT_TRUE(eng::FrameCapture::Get().Read(170, 60, 4, 2, block));
  ASSERT_EQ(block.size(), 8u);
  EXPECT_EQ(block[0], (Color32{kButton.r, kButton.g, kButton.b, 255}));
  // Row 0 of the screen is the bottom: the backdrop lies under the button.
  ASSERT_TRUE(eng::FrameCapture::Get().Read(0, 0, 1, 1, block));
  EXPECT_NEAR(block[0].b, kBackdrop.b, 2);
  // Through the texture API, as the save and share code read it.
  eng::Texture2D shot(8, 8, eng::TextureFormat::RGB24);
  shot.ReadPixels({172, 62, 8, 8}, 0, 0);
  EXPECT_NEAR(shot.GetPixel32(0, 0).g, kButton.g, 2);
}

// Save and share read their square through a pixel buffer on one frame and take it on a later
// one: what arrives is the frame the read began on, byte for byte what a plain read gives, even
// after another picture has been drawn and shown.
TEST_F(SdlDrawTest, ALateReadGivesTheFrameItBeganOnAfterTheNextIsShown) {
  Frames(1);
  Draw();
  const eng::Rect block{150, 40, 240, 120};  // across the button's edges and its label
  eng::Texture2D now(260, 130, eng::TextureFormat::RGB24), late(260, 130, eng::TextureFormat::RGB24);
  now.ReadPixels(block, 10, 5);
  eng::Texture2D::ScreenRead pending = late.BeginReadPixels(block, 10, 5);
  ASSERT_TRUE(pending.read);
  EXPECT_EQ(late.GetPixel32(10, 5), (Color32{0, 0, 0, 255}));  // nothing arrives before it is taken

  backend.drawHook = [](eng::GlRenderer& r) {
    eng::UiImage cover;
    cover.corners = {eng::Vector2{0, 0}, {0, 960}, {540, 960}, {540, 0}};
    cover.color = eng::Color::white();
    r.DrawImage(cover);
  };
  Draw();
  backend.Present();
  ASSERT_EQ(At(200, 100), (Color32{255, 255, 255, 255}));

  late.EndReadPixels(pending);
  EXPECT_EQ(late.GetPixels32(), now.GetPixels32());
  EXPECT_NEAR(late.GetPixel32(30, 25).g, kButton.g, 2);
  EXPECT_EQ(late.GetPixel32(5, 5), (Color32{0, 0, 0, 255}));  // outside the block: untouched
  late.EndReadPixels(pending);  // taken once; a second end changes nothing
  EXPECT_EQ(late.GetPixels32(), now.GetPixels32());
}

TEST_F(SdlDrawTest, TexturesUploadOnlyAfterApplyAndThenOnlyTheChangedRows) {
  Frames(1);
  Draw();
  auto& stats = backend.renderer()->textures().stats;
  auto before = stats;
  Draw();
  EXPECT_EQ(stats.fullUploads, before.fullUploads);
  EXPECT_EQ(stats.rowUploads, before.rowUploads);

  // A change without Apply is not shown.
  for (int x = 0; x < 256; ++x) paint->SetPixel32(x, 10, {0, 0, 255, 255});
  paint->ClearDirty();
  Draw();
  EXPECT_EQ(stats.rowUploads, before.rowUploads);

  // Rows 0..127 repainted blue and applied: only those rows go up, and the egg's bottom turns blue.
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 256; ++x) paint->SetPixel32(x, y, {20, 40, 220, 255});
  paint->Apply();
  Draw();
  EXPECT_EQ(stats.rowUploads, before.rowUploads + 1);
  EXPECT_EQ(stats.uploadedRows, before.uploadedRows + 128);
  Color32 low = At(270, 480 - 120);
  EXPECT_GT(low.b, 120);
  EXPECT_LT(low.r, 80);
}

}  // namespace

// The shading states drawn ahead of the scenes reach no pixel of the window, and leave no setting
// behind that would change the next frame's picture; they run out after a handful of calls. The
// page draws them into a framebuffer of their own, where the triangle lands.
class WarmUpTarget : public SdlDrawTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WarmUpTarget, WarmingTheMeshStatesTouchesNoPixelAndLeavesTheNextFrameAlone) {
  Frames(1);
  Draw();
  const std::vector<Color32> drawn = frame;
  eng::GlRenderer& renderer = *backend.renderer();
  renderer.WarmOffscreen(GetParam());
  int calls = 0;
  while (renderer.WarmNextMeshState() && calls < 100) ++calls;
  EXPECT_GT(calls, 0);
  EXPECT_LT(calls, 100);
  EXPECT_FALSE(renderer.WarmNextMeshState());  // nothing left to draw
  EXPECT_EQ(renderer.ReadPixels(0, 0, 540, 960), drawn);
  Draw();
  EXPECT_EQ(frame, drawn);
}

INSTANTIATE_TEST_SUITE_P(SdlDraw, WarmUpTarget, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "OwnFramebuffer" : "Window"; });
