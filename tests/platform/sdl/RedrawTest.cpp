// A still screen is not drawn again: a frame is drawn when anything it shows changed (a texture
// applied, an object moved or switched off, an interface colour or text), glitter in view
// twinkles at the lower rate, the cameras hear of every frame, and a read-back in an undrawn
// frame still sees the frame's picture; the shading built ahead on undrawn frames reaches no pixel.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/engine/GameObject.h"
#include "platform/graphics/FrameCapture.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/MeshGen.h"
#include "platform/scene3d/MeshRenderer.h"
#include "platform/scene3d/ShaderNames.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/GlWarmUp.h"
#include "platform/sdl/RedrawGate.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace {
using namespace eng;

Color32 Pixel(int x, int y) {
  std::vector<Color32> px;
  EXPECT_TRUE(FrameCapture::Get().Read(x, y, 1, 1, px));
  return px.empty() ? Color32{} : px[0];
}

class CountRenders : public ComponentBase<CountRenders> {
 public:
  void OnPostRender() override {
    ++calls;
    if (readAt.first >= 0) seen = Pixel(readAt.first, readAt.second);
  }
  int calls = 0;
  std::pair<int, int> readAt{-1, -1};
  Color32 seen{};
};

class RedrawTest : public eggtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    BackendConfig c;
    c.sound = false;
    ASSERT_TRUE(backend.Init(c));
    auto* camGo = GameObject::Create("Camera");
    camGo->transform().localPosition = {0, 0, 10};
    camera = camGo->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 4.8f;  // 100 pixels a unit on the 540 x 960 window
    camera->backgroundColor = {0, 0, 0, 1};
    counter = camGo->AddComponent<CountRenders>();
    texture = std::make_shared<Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) texture->SetPixel32(x, y, {255, 0, 0, 255});
    texture->Apply();
    quad = MakeQuad("Quad", shader::kUnlit, {-1.5f, 0, 0});
    quad->sharedMaterial->SetTexture("_MainTex", texture);
    GameObject* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>();
    GameObject* imgGo = GameObject::Create("Blue", canvasGo);
    auto* rt = imgGo->AddComponent<RectTransform>();
    rt->sizeDelta = {100, 100};
    rt->SetAnchoredPosition({0, 600});
    image = imgGo->AddComponent<Image>();
    image->color = {0, 0, 1, 1};
    GameObject* textGo = GameObject::Create("Label", canvasGo);
    textGo->AddComponent<RectTransform>()->sizeDelta = {600, 120};
    label = textGo->AddComponent<Text>();
    label->text = "Eggs";
  }
  void TearDown() override {
    backend.Shutdown();
    EngineTest::TearDown();
  }
  MeshRenderer* MakeQuad(const std::string& name, const char* shaderName, Vector3 pos) {
    auto* go = GameObject::Create(name);
    go->transform().localPosition = pos;
    go->AddComponent<MeshFilter>()->sharedMesh = MeshGen::Quad(1, 1);
    auto* r = go->AddComponent<MeshRenderer>();
    r->sharedMaterial = std::make_shared<Material>(shaderName);
    return r;
  }
  // One frame of the clock, then the backend's render step; whether it drew.
  bool Frame() {
    Frames(1);
    backend.Render();
    backend.Present();
    return backend.drewThisFrame();
  }
  SdlBackend backend;
  Camera* camera = nullptr;
  CountRenders* counter = nullptr;
  TexturePtr texture;
  MeshRenderer* quad = nullptr;
  Image* image = nullptr;
  Text* label = nullptr;
};

TEST_F(RedrawTest, AStillFrameIsNotDrawnAndEveryChangeIsDrawnOnce) {
  ASSERT_TRUE(Frame());
  EXPECT_FALSE(Frame());
  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"a texture applied", [&] { texture->SetPixel32(0, 0, {0, 255, 0, 255}); texture->Apply(); }},
      {"an object moved", [&] { quad->gameObject()->transform().localPosition = {-1.0f, 0, 0}; }},
      {"an object switched off", [&] { quad->gameObject()->SetActive(false); }},
      {"an object switched on", [&] { quad->gameObject()->SetActive(true); }},
      {"a material colour", [&] { quad->sharedMaterial->SetColor({0.5f, 1, 1, 1}); }},
      {"the camera's background", [&] { camera->backgroundColor = {0.2f, 0, 0, 1}; }},
      {"an interface colour", [&] { image->color = {0, 1, 0, 1}; }},
      {"an interface text", [&] { label->text = "Eggs!"; }},
      {"an interface object moved", [&] { image->GetComponent<RectTransform>()->SetAnchoredPosition({0, 500}); }},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_TRUE(Frame()) << c.what;
    EXPECT_FALSE(Frame()) << c.what << ": drawn again unchanged";
  }
  // Texture changes that nothing shows draw nothing.
  auto unseen = std::make_shared<Texture2D>(4, 4);
  unseen->Apply();
  EXPECT_FALSE(Frame());
}

TEST_F(RedrawTest, CamerasHearOfEveryFrameAndAReadBackSeesTheUndrawnFramesPicture) {
  ASSERT_TRUE(Frame());
  const int before = counter->calls;
  EXPECT_FALSE(Frame());
  EXPECT_EQ(counter->calls, before + 1);
  // Scribble over the back buffer: a read in a frame left undrawn must not see it.
  backend.renderer()->BeginFrame(540, 960, {1, 1, 0, 1}, 0);
  backend.renderer()->EndFrame();
  counter->readAt = {120, 480};  // the red quad
  EXPECT_TRUE(Frame());          // drawn for the read, and so shown
  EXPECT_EQ(counter->seen, (Color32{255, 0, 0, 255}));
  counter->readAt = {-1, -1};
  // And one at the end of a frame (a screenshot): the whole frame, the interface included.
  EXPECT_FALSE(Frame());
  backend.renderer()->BeginFrame(540, 960, {1, 1, 0, 1}, 0);
  backend.renderer()->EndFrame();
  EXPECT_FALSE(Frame());
  EXPECT_EQ(Pixel(270, 780), (Color32{0, 0, 255, 255}));  // the blue square (canvas y 600)
  EXPECT_EQ(Pixel(120, 480), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(Pixel(5, 5), (Color32{0, 0, 0, 255}));
}

TEST_F(RedrawTest, GlitterInViewTwinklesAtTheLowerRate) {
  auto* egg = MakeQuad("Egg", shader::kEgg, {1.5f, 0, 0});
  auto mask = std::make_shared<Texture2D>(8, 8);  // transparent black: no glitter
  mask->Apply();
  egg->sharedMaterial->SetTexture("_Maskazasljokice", mask);
  // Filtering mixes neighbouring texels: red beside alpha glitters between them.
  const Color32 none{}, white{255, 255, 255, 255}, red{255, 0, 0, 0}, alpha{0, 0, 0, 255};
  struct Case {
    const char* what;
    Color32 at3, at4;  // columns 3 and 4 of the mask, the rest transparent black
    Vector3 at;
    bool twinkles;
  } cases[] = {
      {"no glitter in the mask", none, none, {1.5f, 0, 0}, false},
      {"glitter in view", white, none, {1.5f, 0, 0}, true},
      {"red beside alpha", red, alpha, {1.5f, 0, 0}, true},
      {"red alone", red, red, {1.5f, 0, 0}, false},
      {"glitter out of view", white, none, {40, 0, 0}, false},
  };
  for (const Case& c : cases) {
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) mask->SetPixel32(x, y, x == 3 ? c.at3 : x == 4 ? c.at4 : none);
    mask->Apply();
    egg->gameObject()->transform().localPosition = c.at;
    Frame();
    int drawn = 0;
    for (int i = 0; i < 60; ++i) drawn += Frame();
    // One second at 60 frames: 1 / kShimmerInterval frames when it twinkles, none when not.
    if (c.twinkles) {
      EXPECT_GE(drawn, static_cast<int>(1.0 / RedrawGate::kShimmerInterval) - 1) << c.what;
      EXPECT_LE(drawn, static_cast<int>(1.0 / RedrawGate::kShimmerInterval) + 1) << c.what;
    } else {
      EXPECT_EQ(drawn, 0) << c.what;
    }
  }
}

}  // namespace

// Over a kept picture a frame that changes texture rows draws only the box they reach on the
// screen, and that frame's picture is the one a whole redraw gives. Frames are not presented in
// between, so the back buffer keeps what was drawn.
TEST_F(RedrawTest, OverAKeptPictureChangedRowsRedrawOnlyTheirBoxAndMatchAWholeRedraw) {
  backend.KeepPicture(true);
  auto big = std::make_shared<Texture2D>(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) big->SetPixel32(x, y, {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), 90, 255});
  big->Apply();
  // An egg: its texture rows run from pole to pole.
  quad->GetComponent<MeshFilter>()->sharedMesh = MeshGen::Egg();
  quad->gameObject()->transform().localScale = {2, 2, 2};
  quad->sharedMaterial->SetTexture("_MainTex", big);
  auto render = [&] {
    Frames(1);
    backend.Render();
    return backend.drewThisFrame();
  };
  auto whole = [&] { return backend.ReadPixels(0, 0, 540, 960); };
  ASSERT_TRUE(render());
  EXPECT_FALSE(backend.lastClip().has_value()) << "the first frame draws everything";
  // A repeating texture's edge rows are filtered into the rows at the other edge.
  enum Reach { kWhole, kBand, kBothPoles };
  struct Case {
    const char* what;
    int firstRow, lastRow;
    TextureWrapMode wrap;
    Reach reach;
  } cases[] = {
      {"every row", 0, 63, TextureWrapMode::Repeat, kWhole},
      {"a band of rows", 30, 33, TextureWrapMode::Repeat, kBand},
      {"the bottom row, repeating", 0, 0, TextureWrapMode::Repeat, kBothPoles},
      {"the bottom row, clamped", 0, 0, TextureWrapMode::Clamp, kBand},
      {"the top row, clamped", 63, 63, TextureWrapMode::Clamp, kBand},
  };
  int eggHeight = 0;
  for (const Case& c : cases) {
    if (big->wrapMode != c.wrap) {
      big->wrapMode = c.wrap;
      ASSERT_TRUE(render()) << c.what;
      EXPECT_FALSE(backend.lastClip().has_value()) << c.what << ": a new wrap mode draws everything";
    }
    for (int y = c.firstRow; y <= c.lastRow; ++y)
      for (int x = 0; x < 64; ++x) big->SetPixel32(x, y, {255, 255, static_cast<uint8_t>(y), 255});
    big->MarkRowsChanged(c.firstRow, c.lastRow);
    big->Apply();
    ASSERT_TRUE(render()) << c.what;
    ASSERT_TRUE(backend.lastClip().has_value()) << c.what;
    const PixelBox box = *backend.lastClip();
    if (c.reach == kWhole) eggHeight = box.h;
    EXPECT_GT(box.w, 0) << c.what;
    EXPECT_LT(box.w, 540) << c.what;
    if (c.reach == kBand) {
      EXPECT_LT(box.h, eggHeight / 3) << c.what;
    } else {
      EXPECT_EQ(box.h, eggHeight) << c.what;
    }
    const std::vector<Color32> kept = whole();
    backend.KeepPicture(true);  // the same frame again, drawn whole
    ASSERT_TRUE(render());
    EXPECT_FALSE(backend.lastClip().has_value());
    EXPECT_TRUE(kept == whole()) << c.what << ": the kept picture differs from a whole redraw";
  }
  // Anything else that changes draws the whole frame.
  image->color = {0, 1, 0, 1};
  ASSERT_TRUE(render());
  EXPECT_FALSE(backend.lastClip().has_value());
}

// Undrawn frames build the shading later scenes need ahead of them: on its own thread first, then
// each state once in the window's context. None of it reaches the picture, the frames stay
// undrawn, and the window's context stays the frame thread's. Switched off, none of it happens.
TEST_F(RedrawTest, IdleFramesBuildTheShadingAheadWithoutTouchingThePicture) {
  struct Case {
    const char* mode;
    size_t warmed;
  } cases[] = {{"thread", MeshWarmStateCount()}, {"off", 0}};
  for (const Case& c : cases) {
    backend.Shutdown();
    setenv("EGG_WARM_UP", c.mode, 1);
    BackendConfig config;
    config.sound = false;
    ASSERT_TRUE(backend.Init(config)) << c.mode;
    unsetenv("EGG_WARM_UP");
    ASSERT_TRUE(Frame()) << c.mode;
    const Color32 quadPixel = Pixel(120, 480), blank = Pixel(500, 100);
    // The thread's work takes the driver a second or two; frames pass in real time meanwhile.
    int undrawn = 0;
    for (int i = 0; i < 3000 && backend.renderer()->meshStatesWarmed() < MeshWarmStateCount(); ++i) {
      undrawn += Frame() ? 0 : 1;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      if (c.warmed == 0 && i == 200) break;
    }
    EXPECT_EQ(backend.renderer()->meshStatesWarmed(), c.warmed) << c.mode;
    EXPECT_FALSE(Frame()) << c.mode;
    EXPECT_EQ(Pixel(120, 480), quadPixel) << c.mode;
    EXPECT_EQ(Pixel(500, 100), blank) << c.mode;
    EXPECT_GT(undrawn, 0) << c.mode;
  }
}
