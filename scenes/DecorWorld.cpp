// The decorating scene's 3-D set: the egg camera, the background picture, the egg with its
// stencil surface on a tilt holder, the dye bowl with its water, and the painting engine.
#include "core/Aplikacija.h"
#include "paint/Egg.h"
#include "paint/Farbanje.h"
#include "paint/StencilController.h"
#include "platform/resources/Resources.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/Collider.h"
#include "platform/scene3d/MeshGen.h"
#include "platform/scene3d/MeshRenderer.h"
#include "platform/scene3d/ShaderNames.h"
#include "platform/scene3d/ShapeFraming.h"
#include "scenes/DecorScreens.h"
#include "scenes/Look.h"
#include "scenes/UiKit.h"
#include "scenes/StencilTools.h"
#include "scenes/WorldKit.h"

namespace {

// The set, in world units: the egg (2 high) at the origin; the camera a little above it and
// looking down, so the egg sits in the upper half of a portrait screen (above the tool panels)
// and the dye in the bowl below it shows. On a landscape screen the view is a little narrower
// (a larger egg) and the lens moves the picture left and down: the egg stands in the strip left
// of the tool card, below the top bar. Unshifted the egg would appear 0.43 above the middle
// (tan 5.2 / tan 12 degrees); the strip's middle is about 0.17 below it, and 0.21 of the width
// across, between the band buttons and the slider. A picture of the egg alone (share, thumbnail)
// has it in the middle.
constexpr float kCameraY = 1.2f, kCameraZ = 10, kCameraPitch = -12, kFieldOfView = 30;
constexpr float kLandscapeFieldOfView = 24;
constexpr eng::Vector2 kLandscapeLens{2 * 0.213f - 1, -0.17f - 0.43f};
constexpr eng::Vector2 kLandscapeBareLens{0, -0.43f};
constexpr float kBackgroundDistance = kCameraZ + 14;
constexpr int kEggLayer = 8;          // the painting engine's rays hit only this layer


eng::TexturePtr Picture(const std::string& path) { return eng::Resources::Load<eng::Texture2D>(path); }

eng::Camera* EggCamera() {
  eng::GameObject* go = eng::GameObject::Create("Main Camera");
  go->tag = "MainCamera";
  go->transform().localPosition = {0, kCameraY, kCameraZ};
  go->transform().SetLocalEulerAngles({kCameraPitch, 0, 0});
  auto* cam = go->AddComponent<eng::Camera>();
  auto* framing = go->AddComponent<eng::ShapeFraming>();
  framing->portrait = {{0, kCameraY, kCameraZ}, kFieldOfView, {0, 0}};
  framing->landscape = {{0, kCameraY, kCameraZ}, kLandscapeFieldOfView, kLandscapeLens};
  framing->landscapeBare = {{0, kCameraY, kCameraZ}, kLandscapeFieldOfView, kLandscapeBareLens};
  cam->fieldOfView = kFieldOfView;
  cam->nearClipPlane = 1;
  cam->farClipPlane = 60;
  cam->backgroundColor = look::kSky3d;
  cam->cullingMask = ~(1 << 5);
  return cam;
}

eng::GameObject* Background(eng::Camera* camera) {
  // Well behind the egg, facing the camera and covering its whole view on every shape.
  eng::GameObject* go = eng::GameObject::Create("Background");
  auto* r = Show(go, eng::MeshGen::Quad(1, 1), eng::shader::kUnlit);
  r->sharedMaterial->SetTexture("_MainTex", Picture("Texture/Backgrounds/Pastel"));
  r->sortingOrder = -10;
  auto* cover = go->AddComponent<eng::CoverView>();
  cover->camera = camera;
  cover->distance = kBackgroundDistance;
  cover->Fit();
  return go;
}

eng::GameObject* EggSurface(const char* name, eng::GameObject* parent, float scale, const char* shader) {
  eng::GameObject* holder = eng::GameObject::Create(name, parent);
  eng::GameObject* surface = eng::GameObject::Create("Egg", holder);
  surface->transform().localScale = {scale, scale, scale};
  Show(surface, eng::MeshGen::Egg(), shader);
  return holder;
}

}  // namespace

void BuildDecorWorld(DecorScene& s) {
  s.eggCamera = EggCamera();
  s.background = Background(s.eggCamera);

  eng::GameObject* tilt = eng::GameObject::Create("EggHolder");
  tilt->transform().SetLocalEulerAngles({12, 0, 0});
  s.egg = EggSurface("Jaje", tilt, 1.0f, eng::shader::kEgg);
  eng::GameObject* eggSurface = s.egg->FindChild("Egg");
  eggSurface->layer = kEggLayer;
  eggSurface->AddComponent<eng::MeshCollider>();
  auto& eggMaterial = *eggSurface->GetComponent<eng::MeshRenderer>()->sharedMaterial;
  eggMaterial.SetTexture(Egg::kMainSlot, Picture("Texture/Egg/MainTexStart"));
  eggMaterial.SetTexture(Egg::kGlitterSlot, Picture("Texture/Egg/GlitterMaskStart"));
  eggMaterial.SetTexture(Egg::kFaceSlot, nullptr);
  auto* egg = s.egg->AddComponent<Egg>();
  egg->background = s.background;

  // The stencil surface lies a hair outside the egg; it shows only on the pattern and sticker
  // screens (its child "Egg" is switched), while the stencil itself keeps working.
  s.stencil = EggSurface("Stencil", tilt, 1.012f, eng::shader::kTransparent);
  auto* stencil = s.stencil->AddComponent<StencilController>();
  stencil->emptyTex = Picture("Texture/Egg/StencilBase");
  stencil->testCetkica = std::make_shared<eng::Texture2D>(128, 128, eng::TextureFormat::RGBA32, false);
  stencil->bojaCetkice = eng::Color32(1, 2, 3, 255);  // a colour no stencil picture uses
  eng::GameObject* stencilSurface = s.stencil->FindChild("Egg");
  auto& stencilMaterial = *stencilSurface->GetComponent<eng::MeshRenderer>()->sharedMaterial;
  stencilMaterial.SetTextureOffset("_MainTex", {kAroundStart, kUpDownStart});
  // The stencil draws its own guide (an outline round the pattern's holes, faint stickers), so
  // the material passes its pixels on unchanged.
  stencilMaterial.SetColor(eng::Color(1, 1, 1, 1));
  stencilSurface->SetActive(false);

  s.bowl = BuildBowl();

  s.farbanje = eng::GameObject::Create("Farbanje");
  auto* f = s.farbanje->AddComponent<Farbanje>();
  f->kamera = s.eggCamera;
  f->teksturaFarbeStart = Picture("Texture/Egg/MainTexStart");
  f->teksturaSljokiceStart = Picture("Texture/Egg/GlitterMaskStart");
  f->parametarskaCetkica = true;
  f->poludimenzija = 20;
  f->bojaCetkice = eng::Color32(232, 93, 142, 255);
  f->lastBojaCetkice = f->bojaCetkice;
  f->testSprite = kit::SheetSprite("Texture/Patterns", "Pattern_0");
}
