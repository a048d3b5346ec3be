// The test decorating scene.
#include "tests/paint/PaintScene.h"

#include "core/GlobalVariables.h"
#include "input/Input.h"
#include "paint/Egg.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/Collider.h"
#include "platform/scene3d/MeshGen.h"
#include "platform/scene3d/MeshRenderer.h"

namespace painttest {
namespace {
constexpr float kQuadSize = 5.0f;   // world units
constexpr float kOrthoSize = 5.0f;  // half the view height: 96 screen pixels a unit
constexpr float kPixelsPerUnit = kScreenH / (2 * kOrthoSize);

eng::TexturePtr Filled(int size, eng::Color32 c) {
  auto t = std::make_shared<eng::Texture2D>(size, size);
  t->SetPixels32(std::vector<eng::Color32>(static_cast<size_t>(size) * size, c));
  return t;
}
}  // namespace

eng::SpritePtr MakeSprite(int size, const std::function<eng::Color32(int, int)>& f, const char* name) {
  auto t = std::make_shared<eng::Texture2D>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) t->SetPixel32(x, y, f(x, y));
  return eng::Sprite::Create(t, eng::Rect{0, 0, float(size), float(size)}, {0.5f, 0.5f}, name);
}

void PaintSceneTest::SetUp() {
  EngineTest::SetUp();
  ::Input::ResetState();
  GlobalVariables::isFirstSceneLoaded = true;
  GlobalVariables::clickedOnGUI = false;
  Farbanje::scaleTex = 1;
  Farbanje::rotateTexX = 1;
  Farbanje::rotateTexY = 1;
  Farbanje::isGlitter = false;
  eng::BackendConfig config;
  config.width = kScreenW;
  config.height = kScreenH;
  backend.Init(config);
}

void PaintSceneTest::TearDown() {
  ::Input::ResetState();
  GlobalVariables::clickedOnGUI = false;
  Farbanje::scaleTex = 1;
  Farbanje::rotateTexX = 1;
  Farbanje::rotateTexY = 1;
  EngineTest::TearDown();
}

void PaintSceneTest::LoadScene(const SceneOptions& options) {
  eng::SpritePtr picture = options.picture ? options.picture : MakeSprite(128, [](int, int) { return kWhite; });
  const bool paint = options.paint;
  eng::World::Get().RegisterScene("MainMenu", 0, [] {});
  eng::World::Get().RegisterScene("Decorating", 1, [picture, paint] {
    eng::GameObject::Create("Input")->AddComponent<::Input>();

    auto* camera = eng::GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform().localPosition = {0, 0, 10};
    auto* cam = camera->AddComponent<eng::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = kOrthoSize;

    // The egg: its component on a holder, the surface in the child "Egg".
    auto* eggHolder = eng::GameObject::Create("EggHolder");
    auto* eggObject = eng::GameObject::Create("Egg", eggHolder);
    eggObject->layer = 8;
    eggObject->AddComponent<eng::MeshFilter>()->sharedMesh = eng::MeshGen::Quad(kQuadSize, kQuadSize);
    eggObject->AddComponent<eng::MeshRenderer>()->sharedMaterial = std::make_shared<eng::Material>("Egg");
    eggObject->AddComponent<eng::MeshCollider>();
    auto* background = eng::GameObject::Create("Background");
    background->AddComponent<eng::MeshRenderer>()->sharedMaterial = std::make_shared<eng::Material>("Backdrop");
    auto* eggComponent = eggHolder->AddComponent<Egg>();
    eggComponent->background = background;

    auto* f = eng::GameObject::Create("Farbanje")->AddComponent<Farbanje>();
    f->kamera = cam;
    f->teksturaFarbeStart = Filled(kTex, kWhite);
    f->teksturaSljokiceStart = Filled(kTex, eng::Color32{0, 0, 0, 0});
    f->bojaCetkice = kPaint;
    f->lastBojaCetkice = kPaint;
    f->testSprite = picture;
    f->isPaintEnabled = paint;

    auto* stencilObject = eng::GameObject::Create("Stencil");
    auto* surface = eng::GameObject::Create("Egg", stencilObject);
    surface->AddComponent<eng::MeshRenderer>()->sharedMaterial = std::make_shared<eng::Material>("Stencil");
    auto* s = stencilObject->AddComponent<StencilController>();
    s->emptyTex = Filled(kTex, kClosed);
    s->bojaCetkice = kStencilColour;

    auto* a = eng::GameObject::Create("Aplikacija")->AddComponent<Aplikacija>();
    a->eggMain = eggComponent;
    a->btnUndoPattern = eng::GameObject::Create("BtnUndoPattern");
    a->btnUndoSticker = eng::GameObject::Create("BtnUndoSticker");
    a->btnRedoPattern = eng::GameObject::Create("BtnRedoPattern");
    a->btnRedoSticker = eng::GameObject::Create("BtnRedoSticker");
    a->btnUndoPattern->SetActive(false);
    a->btnUndoSticker->SetActive(false);
    a->btnRedoPattern->SetActive(false);
    a->btnRedoSticker->SetActive(false);
  });
  eng::World::Get().LoadSceneNow(1);
  farbanje = eng::GameObject::Find("Farbanje")->GetComponent<Farbanje>();
  stencil = eng::GameObject::Find("Stencil")->GetComponent<StencilController>();
  app = Aplikacija::Instance();
  egg = eng::GameObject::Find("EggHolder")->GetComponent<Egg>();
}

void PaintSceneTest::Step(int frames) { eng::RunLoop(backend, frames); }

void PaintSceneTest::WaitForStencil() {
  while (eng::World::Get().time() < 0.45) Step();
}

eng::Vector3 PaintSceneTest::ScreenOf(float texX, float texY) {
  // The quad's lower left corner sits at the screen centre minus half its size; pixel centres.
  const float side = kQuadSize * kPixelsPerUnit;
  const float left = kScreenW / 2.0f - side / 2, bottom = kScreenH / 2.0f - side / 2;
  return {left + (texX + 0.5f) / kTex * side, bottom + (texY + 0.5f) / kTex * side, 0};
}

void PaintSceneTest::Press(eng::Vector3 p) { eng::Input::Queue({eng::InputEvent::Kind::PointerDown, p, 0, {}}); }
void PaintSceneTest::MoveTo(eng::Vector3 p) { eng::Input::Queue({eng::InputEvent::Kind::PointerMove, p, 0, {}}); }
void PaintSceneTest::Release(eng::Vector3 p) { eng::Input::Queue({eng::InputEvent::Kind::PointerUp, p, 0, {}}); }

eng::Color32 PaintSceneTest::Pixel(int x, int y) const { return farbanje->arrayFarbe.GetColor(x, y); }
eng::Color32 PaintSceneTest::Shown(int x, int y) const { return farbanje->teksturaFarbe->GetPixel32(x, y); }

}  // namespace painttest
