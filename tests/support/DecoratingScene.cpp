// Building the shared decorating scene.
#include "tests/support/DecoratingScene.h"

#include "ads/DravikCMS.h"
#include "catalogue/SaveManager.h"
#include "core/MenuManager.h"
#include "core/PopUpInfo.h"
#include "input/Input.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ControllerShapes.h"
#include "platform/scene3d/Collider.h"
#include "platform/scene3d/MeshGen.h"
#include "platform/scene3d/MeshRenderer.h"
#include "platform/ui/Graphic.h"

namespace eggtest {
namespace {
// Assembles an egg-decorating scene from code and gives its users ways to address it: plain
// textures and sprites, a lookup of the main parts, and a map from texel to screen point.
// BuildDecoratingScene creates the objects and joins them by pointers; the names it gives are the
// ones DecoratingScene::Find searches for, so both must change together. The quad, camera and
// screen sizes serve the build and ScreenOfTexel alike, which lets the latter work without a
// camera or a ray.
constexpr float kQuadSize = 5.0f;   // world units
constexpr float kOrthoSize = 5.0f;  // half the view height: 96 screen pixels a unit
constexpr float kPixelsPerUnit = kDecoratingScreenH / (2 * kOrthoSize);

// The object gets no component here and starts inactive, so its active flag shows whether anything
// has turned it on since.
eng::GameObject* Button(const char* name) {
  eng::GameObject* b = eng::GameObject::Create(name);
  b->SetActive(false);
  return b;
}

// "Canvas" with the menus and the saved-design alert.
void BuildAlert() {
  auto* canvas = eng::GameObject::Create("Canvas");
  canvas->AddComponent<MenuManager>();
  auto* alertObject = eng::GameObject::Create("PopUpInfo", canvas);
  alertObject->AddComponent<eng::Animator>()->controller = eng::MakePanelController(eng::FadePanelClips(0.2f, ""));
  auto* alert = alertObject->AddComponent<PopUpInfo>();
  alert->textPitanje = eng::GameObject::Create("Text", alertObject)->AddComponent<eng::Text>();
  alert->iconSaved = eng::GameObject::Create("Icon", alertObject);
  alert->iconNotSaved = eng::GameObject::Create("IconNotSaved", alertObject);
}
}  // namespace

eng::TexturePtr FilledTexture(int side, eng::Color32 colour) {
  auto t = std::make_shared<eng::Texture2D>(side, side);
  // The cast comes before the multiplication, so the pixel count is worked out in size_t rather
  // than int: 1024 a side gives 1,048,576 pixels.
  t->SetPixels32(std::vector<eng::Color32>(static_cast<size_t>(side) * side, colour));
  return t;
}

eng::SpritePtr MakeSprite(int size, const std::function<eng::Color32(int, int)>& f, const char* name) {
  auto t = std::make_shared<eng::Texture2D>(size, size);
  // f is called once for each pixel, row by row from (0, 0), so a function that keeps state can
  // rely on that order.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) t->SetPixel32(x, y, f(x, y));
  return eng::Sprite::Create(t, eng::Rect{0, 0, float(size), float(size)}, {0.5f, 0.5f}, name);
}

void BuildDecoratingScene(const DecoratingOptions& options) {
  // The leading :: picks the global Input component; eng::Input is a different class.
  eng::GameObject::Create("Input")->AddComponent<::Input>();
  if (options.saving) eng::GameObject::Create("DravikCMS")->AddComponent<DravikCMS>();

  auto* cameraObject = eng::GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform().localPosition = {0, 0, 10};
  auto* camera = cameraObject->AddComponent<eng::Camera>();
  camera->orthographic = true;
  // An orthographic view has one scale at any distance, so the 5-unit quad covers 5 * 96 = 480 of
  // the screen's 540 columns.
  camera->orthographicSize = kOrthoSize;
  if (options.saving) eng::GameObject::Create("Camera")->AddComponent<eng::Camera>()->depth = 1;

  auto* eggHolder = eng::GameObject::Create("EggHolder");
  auto* surface = eng::GameObject::Create("Egg", eggHolder);
  surface->layer = 8;
  surface->AddComponent<eng::MeshFilter>()->sharedMesh = eng::MeshGen::Quad(kQuadSize, kQuadSize);
  surface->AddComponent<eng::MeshRenderer>()->sharedMaterial = std::make_shared<eng::Material>("Egg");
  surface->AddComponent<eng::MeshCollider>();
  auto* background = eng::GameObject::Create("Background");
  background->AddComponent<eng::MeshRenderer>()->sharedMaterial = std::make_shared<eng::Material>("Backdrop");
  auto* egg = eggHolder->AddComponent<Egg>();
  egg->background = background;

  auto* f = eng::GameObject::Create("Farbanje")->AddComponent<Farbanje>();
  f->kamera = camera;
  // ScreenOfTexel divides by kDecoratingTexture whatever is passed here, so its points match a
  // given texture only when that is 1024 a side.
  f->teksturaFarbeStart =
      options.colourStart ? options.colourStart : FilledTexture(kDecoratingTexture, {255, 255, 255, 255});
  f->teksturaSljokiceStart = options.glitterStart ? options.glitterStart : FilledTexture(kDecoratingTexture, {0, 0, 0, 0});
  f->bojaCetkice = options.brush;
  f->lastBojaCetkice = options.brush;
  f->testSprite = options.pattern ? options.pattern : MakeSprite(128, [](int, int) { return eng::Color32{255, 255, 255, 255}; });
  f->isPaintEnabled = options.paint;

  if (options.stencil) {
    auto* stencilObject = eng::GameObject::Create("Stencil");
    eng::GameObject::Create("Egg", stencilObject)->AddComponent<eng::MeshRenderer>()->sharedMaterial =
        std::make_shared<eng::Material>("Stencil");
    auto* stencil = stencilObject->AddComponent<StencilController>();
    // The side is read from the engine after the fallback above has been applied, so the stencil
    // matches a given colour texture as well as the default one.
    stencil->emptyTex = FilledTexture(f->teksturaFarbeStart->width(), kStencilClosed);
    stencil->bojaCetkice = kStencilColour;
  }

  // The alert has to exist before the controller is wired: the lookup of "Canvas" and its child
  // below is used without a null check.
  if (options.saving) BuildAlert();
  auto* appObject = eng::GameObject::Create("Aplikacija");
  auto* app = appObject->AddComponent<Aplikacija>();
  if (options.saving) appObject->AddComponent<SaveManager>();
  app->eggMain = egg;
  app->farbanje = f;
  if (options.saving) app->popUpInfo = eng::GameObject::Find("Canvas")->FindChild("PopUpInfo")->GetComponent<PopUpInfo>();
  app->btnUndoPattern = Button("BtnUndoPattern");
  app->btnUndoSticker = Button("BtnUndoSticker");
  app->btnRedoPattern = Button("BtnRedoPattern");
  app->btnRedoSticker = Button("BtnRedoSticker");
}

DecoratingScene DecoratingScene::Find() {
  DecoratingScene s;
  // The second argument serves only for its type: passing s.egg, an Egg*, makes this
  // GetComponent<Egg>. An object that is not found gives null, as "Stencil" does when that option
  // is off.
  auto component = [](const char* path, auto* typed) -> decltype(typed) {
    eng::GameObject* go = eng::GameObject::Find(path);
    return go ? go->GetComponent<std::remove_pointer_t<decltype(typed)>>() : nullptr;
  };
  s.farbanje = component("Farbanje", s.farbanje);
  s.stencil = component("Stencil", s.stencil);
  s.app = component("Aplikacija", s.app);
  s.egg = component("EggHolder", s.egg);
  s.camera = component("Main Camera", s.camera);
  return s;
}

eng::Vector3 ScreenOfTexel(float texX, float texY) {
  // The quad's lower left corner sits at the screen centre minus half its size; pixel centres.
  const float side = kQuadSize * kPixelsPerUnit;
  // With a side of 480 the left edge is 270 - 240 = 30 and the bottom edge 480 - 240 = 240.
  const float left = kDecoratingScreenW / 2.0f - side / 2, bottom = kDecoratingScreenH / 2.0f - side / 2;
  const float n = static_cast<float>(kDecoratingTexture);
  // The added half aims at the pixel's middle: column 0 lands at about 30.23 and column 1023 at
  // about 509.77, both inside the quad.
  return {left + (texX + 0.5f) / n * side, bottom + (texY + 0.5f) / n * side, 0};
}

}  // namespace eggtest
