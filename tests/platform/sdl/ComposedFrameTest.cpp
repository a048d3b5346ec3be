// Frames of the interface composed in memory, as a start shows its first ones while the driver
// builds its shading: the same picture as the GL drawing of the same frame, within a step of
// rounding, and a cold start that shows its first frame so and then draws with GL.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/engine/GameObject.h"
#include "platform/graphics/Texture2D.h"
#include "platform/scene3d/Camera.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace {
using namespace eng;

constexpr int kW = 540, kH = 960;

std::shared_ptr<Texture2D> Gradient(int w, int h, TextureFormat format) {
  auto t = std::make_shared<Texture2D>(w, h, format);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t a = format == TextureFormat::RGB24 ? 255 : static_cast<uint8_t>((x * 7 + y * 3) % 256);
      t->SetPixel32(x, y, {static_cast<uint8_t>(x * 255 / std::max(1, w - 1)), static_cast<uint8_t>(y * 255 / std::max(1, h - 1)),
                           static_cast<uint8_t>((x ^ y) & 255), a});
    }
  t->Apply();
  return t;
}

struct Difference {
  int largest = 0;   // the largest step of any channel
  size_t over = 0;   // pixels with a channel more than one step apart
};

Difference Compare(const std::vector<Color32>& a, const std::vector<Color32>& b) {
  Difference d;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const int m = std::max({std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b),
                            std::abs(a[i].a - b[i].a)});
    d.largest = std::max(d.largest, m);
    d.over += m > 1;
  }
  return d;
}

class ComposedFrameTest : public eggtest::EngineTest {
 protected:
  void TearDown() override {
    backend.Shutdown();
    EngineTest::TearDown();
  }
  bool Open() {
    BackendConfig config;
    config.width = kW;
    config.height = kH;
    config.sound = false;
    return backend.Init(config);
  }
  SdlBackend backend;
};

// Pictures scaled up, down and turned, see-through and tinted, a nine-slice, a clipped panel and
// texts in two scripts: composed and drawn by GL, one frame after the other.
TEST_F(ComposedFrameTest, AComposedFrameIsTheGlFrameWithinAStepOfRounding) {
  setenv("EGG_WARM_UP", "off", 1);
  ASSERT_TRUE(Open());
  unsetenv("EGG_WARM_UP");
  GlRenderer& r = *backend.renderer();
  if (!r.CanCompose()) GTEST_SKIP() << "no composed frames on GL ES";
  auto backdrop = Gradient(54, 96, TextureFormat::RGB24);
  auto sheet = Gradient(300, 200, TextureFormat::RGBA32);
  auto panel = Gradient(24, 24, TextureFormat::RGBA32);
  auto draw = [&] {
    UiImage back;
    back.texture = backdrop.get();
    back.corners = {Vector2{0, 0}, {0, kH}, {kW, kH}, {kW, 0}};
    r.DrawImage(back);
    UiImage down;  // the sheet shrunk into a box with fractional edges, tinted
    down.texture = sheet.get();
    down.corners = {Vector2{30.5f, 80.25f}, {30.5f, 150.75f}, {140.5f, 150.75f}, {140.5f, 80.25f}};
    down.color = {0.9f, 0.7f, 1.0f, 0.8f};
    r.DrawImage(down);
    UiImage turned;  // part of the sheet, grown and turned by 20 degrees
    turned.texture = sheet.get();
    turned.uv = {0.25f, 0.2f, 0.5f, 0.5f};
    const float c = std::cos(0.35f), s = std::sin(0.35f);
    const Vector2 mid{300, 420}, half[4] = {{-150, -110}, {-150, 110}, {150, 110}, {150, -110}};
    for (int k = 0; k < 4; ++k)
      turned.corners[k] = {mid.x + half[k].x * c - half[k].y * s, mid.y + half[k].x * s + half[k].y * c};
    r.DrawImage(turned);
    UiImage sliced;
    sliced.texture = panel.get();
    sliced.sliced = true;
    sliced.border = {8, 8, 8, 8};
    sliced.pixelsPerUnit = 2;
    sliced.corners = {Vector2{60, 600}, {60, 700}, {480, 700}, {480, 600}};
    r.DrawImage(sliced);
    UiImage plain;  // no texture, clipped to a box
    plain.color = {0.2f, 0.5f, 0.3f, 0.5f};
    plain.corners = {Vector2{0, 200}, {0, 300}, {kW, 300}, {kW, 200}};
    plain.clipped = true;
    plain.clip = {100.5f, 150, 200, 400};
    r.DrawImage(plain);
    auto text = [&](const char* words, float size, Rect box, Color colour) {
      UiText t;
      t.text = words;
      t.pixelSize = size;
      t.rect = box;
      t.color = colour;
      r.DrawText(t);
    };
    text("Decorate an egg", 44, {20, 760, 500, 80}, {0.1f, 0.1f, 0.2f, 1});
    text("\xEC\x95\x88\xEB\x85\x95\xED\x95\x98\xEC\x84\xB8\xEC\x9A\x94", 36, {20, 860, 500, 60}, {0.8f, 0.1f, 0.1f, 0.9f});
  };
  const Color clear{0.3f, 0.4f, 0.5f, 1};
  r.BeginComposedFrame(kW, kH, clear, 0);
  ASSERT_TRUE(r.composing());
  draw();
  r.EndFrame();
  const std::vector<Color32> composed = r.ReadPixels(0, 0, kW, kH);
  r.BeginFrame(kW, kH, clear, 0);
  draw();
  r.EndFrame();
  const std::vector<Color32> drawn = r.ReadPixels(0, 0, kW, kH);
  ASSERT_EQ(composed.size(), drawn.size());
  // Every edge lands on the same pixels; inside, the driver's blend rounds its own way, which
  // leaves a few pixels of the see-through ones two or three steps apart.
  const Difference d = Compare(composed, drawn);
  EXPECT_LE(d.largest, 3) << d.over << " pixels over a step";
  EXPECT_LT(d.over, composed.size() / 200) << "largest " << d.largest;
  // Not two blank frames: the backdrop's corners and the title show.
  EXPECT_GT(composed[(kH - 1) * kW + kW - 1].r, 200);
  EXPECT_LT(composed[0].r, 30);
}

// A first start (the driver's shader cache empty): the threads are still building the states
// the first frame draws, so it is composed; once they are built the frames are GL's, and the
// picture is the same.
TEST_F(ComposedFrameTest, AColdStartComposesItsFirstFramesThenDrawsWithGl) {
  auto* camGo = GameObject::Create("Camera");
  camGo->AddComponent<Camera>()->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
  GameObject* canvasGo = GameObject::Create("Canvas");
  canvasGo->AddComponent<RectTransform>();
  canvasGo->AddComponent<Canvas>();
  GameObject* imgGo = GameObject::Create("Panel", canvasGo);
  auto* rt = imgGo->AddComponent<RectTransform>();
  rt->sizeDelta = {200, 200};
  Image* image = imgGo->AddComponent<Image>();
  image->color = {0, 0, 1, 1};
  GameObject* textGo = GameObject::Create("Label", canvasGo);
  textGo->AddComponent<RectTransform>()->sizeDelta = {500, 120};
  textGo->AddComponent<Text>()->text = "Eggs";

  const std::string cache = std::filesystem::temp_directory_path() / ("egg-composed-" + std::to_string(getpid()));
  std::filesystem::remove_all(cache);
  setenv("MESA_SHADER_CACHE_DIR", cache.c_str(), 1);
  setenv("EGG_WARM_UP", "thread", 1);
  const bool opened = Open();
  unsetenv("EGG_WARM_UP");
  auto frame = [&](std::vector<Color32>* pixels) {
    Frames(1);
    backend.Render();
    if (pixels) *pixels = backend.ReadPixels(0, 0, kW, kH);
    backend.Present();
    return backend.composedThisFrame();
  };
  std::vector<Color32> first, later;
  bool composedFirst = false, drawnLater = false;
  const bool composes = opened && backend.renderer()->CanCompose();
  if (composes) {
    composedFirst = frame(&first);
    // A frame that changes nothing is not drawn: the panel changes colour and back.
    for (int i = 0; i < 2000 && !drawnLater; ++i) {
      image->color = i % 2 ? Color{0, 0, 1, 1} : Color{0, 0, 0.9f, 1};
      drawnLater = !frame(i % 2 ? &later : nullptr) && i % 2;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  backend.Shutdown();
  unsetenv("MESA_SHADER_CACHE_DIR");
  std::filesystem::remove_all(cache);
  ASSERT_TRUE(opened);
  if (!composes) GTEST_SKIP() << "no composed frames on GL ES";
  EXPECT_TRUE(composedFirst);
  ASSERT_TRUE(drawnLater);
  const Difference d = Compare(first, later);
  EXPECT_LE(d.largest, 3);
  // The panel in the middle, the camera's colour in a corner.
  const Color32 mid = later[static_cast<size_t>(kH / 2) * kW + kW / 2], corner = later[5];
  EXPECT_EQ(mid.b, 255);
  EXPECT_NEAR(corner.b, 76.5, 1);
}

}  // namespace
