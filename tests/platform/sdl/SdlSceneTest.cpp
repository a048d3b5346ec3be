// Scene drawing details under an orthographic camera (100 pixels a unit, origin at the screen's
// centre): the stencil surface blends and shifts its repeating texture by the slot's offset, the
// dye water shows "_Color", each camera's OnPostRender sees that camera's drawing and no later
// one, and interface clipping keeps drawing inside the mask.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/graphics/FrameCapture.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/MeshGen.h"
#include "platform/scene3d/MeshRenderer.h"
#include "platform/scene3d/ShaderNames.h"
#include "platform/sdl/GlRenderer.h"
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

// Reads two pixels whenever its camera has drawn.
class AfterRender : public ComponentBase<AfterRender> {
 public:
  void OnPostRender() override {
    a = Pixel(pa.first, pa.second);
    b = Pixel(pb.first, pb.second);
    ++calls;
  }
  std::pair<int, int> pa, pb;
  Color32 a, b;
  int calls = 0;
};

class SdlSceneTest : public eggtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    BackendConfig c;
    c.sound = false;
    ASSERT_TRUE(backend.Init(c));
  }
  void TearDown() override {
    backend.Shutdown();
    EngineTest::TearDown();
  }
  Camera* MakeCamera(const std::string& name, float depth) {
    auto* go = GameObject::Create(name);
    go->transform().localPosition = {0, 0, 10};
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 4.8f;
    cam->depth = depth;
    cam->backgroundColor = {0, 0, 0, 1};
    return cam;
  }
  MeshRenderer* MakeQuad(const std::string& name, const char* shaderName, Vector3 pos, float size, int layer = 0) {
    auto* go = GameObject::Create(name);
    go->layer = layer;
    go->transform().localPosition = pos;
    go->AddComponent<MeshFilter>()->sharedMesh = MeshGen::Quad(size, size);
    auto* r = go->AddComponent<MeshRenderer>();
    r->sharedMaterial = std::make_shared<Material>(shaderName);
    return r;
  }
  void Draw() {
    Frames(1);
    backend.Render();
  }
  SdlBackend backend;
};

TEST_F(SdlSceneTest, StencilSurfaceBlendsAndShiftsItsRepeatingTextureByTheOffset) {
  MakeCamera("Camera", 0);
  MakeQuad("Back", shader::kBackdrop, {0, 0, -1}, 20)->sharedMaterial->SetColor({1, 1, 1, 1});
  // Left half of the picture: red at half opacity; right half: clear.
  auto pic = std::make_shared<Texture2D>(64, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 32; ++x) pic->SetPixel32(x, y, {255, 0, 0, 128});
  pic->Apply();
  Material& m = *MakeQuad("Stencil", shader::kStencil, {0, 0, 0}, 4)->sharedMaterial;
  m.SetMainTexture(pic);
  Draw();
  // The quad spans x 70..470; u = 0.25 at x 170, u = 0.75 at x 370.
  Color32 left = Pixel(170, 480), right = Pixel(370, 480);
  EXPECT_GT(left.r, 245);
  EXPECT_NEAR(left.g, 127, 6);  // half red over white
  EXPECT_GT(right.g, 245);      // the clear half lets the white through
  m.SetTextureOffset("_MainTex", {0.5f, 0});
  Draw();
  EXPECT_GT(Pixel(170, 480).g, 245);      // shifted: clear on the left now
  EXPECT_NEAR(Pixel(370, 480).g, 127, 6);  // and the red repeats in from the right
}

TEST_F(SdlSceneTest, DyeWaterShowsItsColour) {
  MakeCamera("Camera", 0);
  auto* water = MakeQuad("VodaButj", shader::kWater, {0, 0, 0}, 1);
  water->gameObject()->GetComponent<MeshFilter>()->sharedMesh = MeshGen::Disc(1.5f);
  water->transform().SetLocalEulerAngles({90, 0, 0});  // the disc's top towards the camera
  water->sharedMaterial->SetColor("_Color", {0.15f, 0.35f, 0.9f, 1});
  Draw();
  Color32 c = Pixel(270, 480);
  EXPECT_GT(c.b, c.r + 80);
  EXPECT_GT(c.b, c.g + 40);
  water->sharedMaterial->SetColor("_Color", {0.9f, 0.2f, 0.1f, 1});
  Draw();
  c = Pixel(270, 480);
  EXPECT_GT(c.r, c.b + 80);
  EXPECT_EQ(Pixel(5, 5), (Color32{0, 0, 0, 255}));  // outside the bowl: the clear colour
}

TEST_F(SdlSceneTest, EachCamerasOnPostRenderSeesItsOwnDrawingAndNoLaterOne) {
  Camera* first = MakeCamera("First", 0);
  Camera* second = MakeCamera("Second", 1);
  second->clearFlags = CameraClearFlags::Depth;
  first->cullingMask = 1 << 0;
  second->cullingMask = 1 << 5;
  MakeQuad("Red", shader::kUnlit, {-1.5f, 0, 0}, 1, 0)->sharedMaterial->SetColor({1, 0, 0, 1});
  MakeQuad("Green", shader::kUnlit, {1.5f, 0, 0}, 1, 5)->sharedMaterial->SetColor({0, 1, 0, 1});
  // A camera canvas bound to the first camera, drawn with it.
  GameObject* canvasGo = GameObject::Create("Canvas");
  canvasGo->AddComponent<RectTransform>();
  auto* canvas = canvasGo->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = first;
  GameObject* img = GameObject::Create("Blue", canvasGo);
  auto* rt = img->AddComponent<RectTransform>();
  rt->sizeDelta = {100, 100};
  rt->SetAnchoredPosition({0, 600});
  img->AddComponent<Image>()->color = {0, 0, 1, 1};

  auto* a = first->gameObject()->AddComponent<AfterRender>();
  auto* b = second->gameObject()->AddComponent<AfterRender>();
  a->pa = b->pa = {120, 480};  // the red quad (first camera)
  a->pb = b->pb = {420, 480};  // the green quad (second camera)
  auto* c = first->gameObject()->AddComponent<AfterRender>();
  c->pa = {270, 780};          // the camera canvas's blue square (canvas y 600 -> screen 480 + 300)
  c->pb = {5, 5};
  Draw();
  EXPECT_EQ(a->calls, 1);
  EXPECT_EQ(b->calls, 1);
  EXPECT_EQ(a->a, (Color32{255, 0, 0, 255}));
  EXPECT_EQ(a->b, (Color32{0, 0, 0, 255}));  // the second camera has not drawn yet
  EXPECT_EQ(b->a, (Color32{255, 0, 0, 255}));
  EXPECT_EQ(b->b, (Color32{0, 255, 0, 255}));
  EXPECT_EQ(c->a, (Color32{0, 0, 255, 255}));
  // A camera that is off draws nothing and hears nothing.
  second->SetEnabled(false);
  Draw();
  EXPECT_EQ(b->calls, 1);
  EXPECT_EQ(a->calls, 2);
}

TEST_F(SdlSceneTest, InterfaceDrawingStaysInsideItsClip) {
  backend.drawHook = [](GlRenderer& r) {
    UiImage img;
    img.corners = {Vector2{100, 100}, {100, 300}, {300, 300}, {300, 100}};
    img.color = {1, 1, 0, 1};
    img.clipped = true;
    img.clip = {150, 150, 100, 100};
    r.DrawImage(img);
  };
  Draw();
  EXPECT_EQ(Pixel(200, 200), (Color32{255, 255, 0, 255}));
  EXPECT_EQ(Pixel(120, 120), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(Pixel(260, 200), (Color32{0, 0, 0, 255}));
}

}  // namespace
