// The shading built ahead on threads from the moment the window opens: which interface state a
// draw is in, how the frame thread and the threads share the jobs, and that a first frame drawn
// while they build looks exactly as one drawn without them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/graphics/Texture2D.h"
#include "platform/sdl/GlBackgroundWarmUp.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/GlWarmUp.h"
#include "platform/sdl/SdlBackend.h"
#include "tests/support/EngineFixture.h"

namespace {
using namespace eng;

constexpr size_t kNone = SIZE_MAX;

TEST(UiWarmState, APicturesStateFollowsWhichOfItsSidesArePowersOfTwo) {
  struct Case {
    UiWarmTexture texture;
    int w, h;
    bool mips, opaque;
    size_t state;  // kNone: not on the list
  } cases[] = {
      {UiWarmTexture::Picture, 540, 960, false, true, 0},     // the menu's backdrop
      {UiWarmTexture::Picture, 2048, 1246, false, false, 1},  // a sheet of pictures
      {UiWarmTexture::Picture, 1024, 330, false, false, 1},
      {UiWarmTexture::Glyphs, 2048, 2048, false, false, 2},
      {UiWarmTexture::Plain, 1, 1, false, false, 3},
      {UiWarmTexture::Picture, 256, 256, false, false, 4},  // a sticker
      {UiWarmTexture::Picture, 540, 540, false, false, 5},  // the picture to share
      {UiWarmTexture::Picture, 256, 256, false, true, 6},   // a gallery thumbnail
      {UiWarmTexture::Picture, 2048, 1246, true, false, kNone},  // with mipmaps
      {UiWarmTexture::Picture, 300, 256, false, false, kNone},  // only the height a power of two
      {UiWarmTexture::Picture, 2048, 1246, false, true, kNone},  // drawn opaque
  };
  for (const Case& c : cases) {
    const size_t got = UiWarmStateFor(c.texture, c.w, c.h, c.mips, c.opaque);
    EXPECT_EQ(got == UiWarmStateCount() ? kNone : got, c.state) << c.w << "x" << c.h;
  }
}

class WarmUpTest : public eggtest::EngineTest {
 protected:
  void TearDown() override {
    backend.Shutdown();
    unsetenv("EGG_WARM_UP");
    EngineTest::TearDown();
  }
  void Open(const char* mode) {
    backend.Shutdown();
    setenv("EGG_WARM_UP", mode, 1);
    BackendConfig config;
    config.sound = false;
    ASSERT_TRUE(backend.Init(config)) << mode;
  }
  static bool WaitUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 6000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return done();
  }
  SdlBackend backend;
};

// A job no thread has started is the frame thread's once it asks: no thread builds it after.
// Every other job is built where the driver's cache carries it to other contexts, and then a
// frame about to draw one finds it built without waiting.
TEST_F(WarmUpTest, TheFrameThreadTakesAJobNoThreadStartedAndFindsTheRestBuilt) {
  Open("off");
  GlBackgroundWarmUp warmUp(backend.isGles(), 2);
  const size_t last = GlBackgroundWarmUp::JobCount() - 1;
  EXPECT_FALSE(warmUp.AwaitBuilt(last, 0));
  warmUp.WindowBuiltInterfaceProgram(backend.renderer()->interfaceCompileMs());
  ASSERT_TRUE(WaitUntil([&] { return warmUp.probed(); }));
  if (warmUp.reused()) {
    // Past the first frame's states the threads wait for that frame to be shown.
    ASSERT_TRUE(WaitUntil([&] {
      return warmUp.built(GlBackgroundWarmUp::JobOfInterfaceState(0)) &&
             warmUp.built(GlBackgroundWarmUp::JobOfInterfaceState(1)) &&
             warmUp.built(GlBackgroundWarmUp::JobOfInterfaceState(2));
    }));
    EXPECT_FALSE(warmUp.built(GlBackgroundWarmUp::JobOfMeshState(0)));
    EXPECT_FALSE(warmUp.done());
  }
  warmUp.FirstFrameShown();
  ASSERT_TRUE(WaitUntil([&] { return warmUp.done(); }));
  ASSERT_TRUE(warmUp.probed());
  EXPECT_FALSE(warmUp.built(last));
  if (warmUp.reused()) {
    for (size_t j = 0; j < last; ++j) EXPECT_TRUE(warmUp.built(j)) << j;
  }
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(warmUp.AwaitBuilt(GlBackgroundWarmUp::JobOfInterfaceState(0), 10000), warmUp.reused());
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));  // no wait for a finished thread
}

// Closed while its threads build (the window closed during the start): it waits for the states at
// hand and the window's context stays the frame thread's.
TEST_F(WarmUpTest, ClosedWhileBuildingItLeavesTheWindowDrawing) {
  Open("off");
  for (int round = 0; round < 2; ++round) {
    auto warmUp = std::make_unique<GlBackgroundWarmUp>(backend.isGles(), 3);
    if (round == 1) warmUp->WindowBuiltInterfaceProgram(backend.renderer()->interfaceCompileMs());
    std::this_thread::sleep_for(std::chrono::milliseconds(20 * round));
    warmUp.reset();
    backend.clearColor = {0, 0.5f, 0, 1};
    backend.drawHook = [](GlRenderer&) {};
    backend.Render();
    const std::vector<Color32> px = backend.ReadPixels(10, 10, 1, 1);
    ASSERT_EQ(px.size(), 1u);
    EXPECT_EQ(px[0].g, 128) << round;
  }
}

// The first frame, drawn while the threads build the very states it draws (an empty shader
// cache of its own), or without them: the same picture, pixel for pixel.
TEST_F(WarmUpTest, AFirstFrameDrawnWhileTheThreadsBuildLooksAsOneWithout) {
  auto backdrop = std::make_shared<Texture2D>(54, 96, TextureFormat::RGB24);
  auto sheet = std::make_shared<Texture2D>(64, 40);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 54; ++x)
      backdrop->SetPixel32(x, y, {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 2), 90, 255});
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 64; ++x)
      sheet->SetPixel32(x, y, {200, static_cast<uint8_t>(x * 3), 40, static_cast<uint8_t>(y * 6)});
  backdrop->Apply();
  sheet->Apply();
  auto draw = [&](GlRenderer& r) {
    UiImage back;
    back.texture = backdrop.get();
    back.corners = {Vector2{0, 0}, {0, 960}, {540, 960}, {540, 0}};
    r.DrawImage(back);
    UiImage pictures;
    pictures.texture = sheet.get();
    pictures.corners = {Vector2{40, 300}, {40, 700}, {500, 700}, {500, 300}};
    pictures.color = {1, 1, 1, 0.8f};
    r.DrawImage(pictures);
    UiText title;
    title.text = "Decorate an egg";
    title.pixelSize = 48;
    title.rect = {20, 760, 500, 80};
    title.color = {0.1f, 0.1f, 0.2f, 1};
    r.DrawText(title);
  };
  const std::string cache = std::filesystem::temp_directory_path() / ("egg-warm-up-" + std::to_string(getpid()));
  std::filesystem::remove_all(cache);
  setenv("MESA_SHADER_CACHE_DIR", cache.c_str(), 1);
  std::vector<Color32> frames[2];
  const char* modes[2] = {"thread", "off"};
  for (int i = 0; i < 2; ++i) {
    Open(modes[i]);
    backend.drawHook = draw;
    backend.Render();
    frames[i] = backend.ReadPixels(0, 0, 540, 960);
    backend.Present();
  }
  backend.Shutdown();
  unsetenv("MESA_SHADER_CACHE_DIR");
  std::filesystem::remove_all(cache);
  ASSERT_EQ(frames[0].size(), 540u * 960u);
  EXPECT_TRUE(frames[0] == frames[1]);
  // Not a blank frame that would match any other: the backdrop, the pictures and the title show.
  auto at = [&](int x, int y) { return frames[1][static_cast<size_t>(y) * 540 + x]; };
  EXPECT_GT(at(500, 100).r, 150);
  EXPECT_NE(at(270, 500), at(270, 200));
}

}  // namespace
