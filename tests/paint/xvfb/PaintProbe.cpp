// A window for the X test: the egg with a dotted pattern stencil round its middle, painted with
// a real mouse (xdotool, through the X server and SDL). Once a stroke has been released it saves
// a screenshot to the given file and exits 0 when the stroke painted the egg, 1 when no stroke
// came within the frame budget, 3 when a stroke came but painted nothing.
// Arguments: --ready FILE (written once the first frames are shown) --shot FILE.PNG
#include <cmath>
#include <cstdio>
#include <string>

#include "core/Aplikacija.h"
#include "core/GlobalVariables.h"
#include "input/Input.h"
#include "paint/Egg.h"
#include "paint/Farbanje.h"
#include "paint/StencilController.h"
#include "platform/backend/Application.h"
#include "platform/graphics/Png.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/Collider.h"
#include "platform/scene3d/MeshGen.h"
#include "platform/scene3d/MeshRenderer.h"
#include "platform/scene3d/ShaderNames.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/storage/Files.h"

namespace {
constexpr int kTex = 1024;
const eng::Color32 kShell{250, 238, 205, 255};
const eng::Color32 kPaint{40, 80, 220, 255};

eng::TexturePtr Filled(int w, int h, eng::Color32 c) {
  auto t = std::make_shared<eng::Texture2D>(w, h);
  t->SetPixels32(std::vector<eng::Color32>(static_cast<size_t>(w) * h, c));
  t->Apply();
  return t;
}

// Four round holes in a 128-pixel tile: opaque discs, transparent elsewhere.
eng::SpritePtr Dots() {
  auto t = std::make_shared<eng::Texture2D>(128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const float dx = static_cast<float>(x % 64) - 31.5f, dy = static_cast<float>(y % 64) - 31.5f;
      t->SetPixel32(x, y, std::hypot(dx, dy) < 22 ? eng::Color32{255, 255, 255, 255} : eng::Color32{});
    }
  return eng::Sprite::Create(t, eng::Rect{0, 0, 128, 128}, {0.5f, 0.5f}, "Dots");
}

eng::GameObject* EggSurface(const char* name, eng::GameObject* parent, const char* shader) {
  auto* go = eng::GameObject::Create(name, parent);
  go->AddComponent<eng::MeshFilter>()->sharedMesh = eng::MeshGen::Egg();
  go->AddComponent<eng::MeshRenderer>()->sharedMaterial = std::make_shared<eng::Material>(shader);
  return go;
}
}  // namespace

int main(int argc, char** argv) {
  std::string ready, shot;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::string(argv[i]) == "--ready") ready = argv[i + 1];
    if (std::string(argv[i]) == "--shot") shot = argv[i + 1];
  }
  eng::SdlBackend backend;
  eng::BackendConfig config;
  config.title = "Egg Studio paint probe";
  config.sound = false;
  if (!backend.Init(config)) return 2;
  GlobalVariables::isFirstSceneLoaded = true;

  auto& world = eng::World::Get();
  world.BeginBuild();
  eng::GameObject::Create("Input")->AddComponent<::Input>();
  auto* camera = eng::GameObject::Create("Main Camera");
  camera->transform().localPosition = {0, 0, 7};
  auto* cam = camera->AddComponent<eng::Camera>();
  cam->fieldOfView = 30;
  cam->backgroundColor = {0.62f, 0.80f, 0.93f, 1};

  auto* holder = eng::GameObject::Create("EggHolder");
  eng::GameObject* shell = EggSurface("Egg", holder, eng::shader::kEgg);
  shell->layer = 8;
  shell->AddComponent<eng::MeshCollider>();
  auto* egg = holder->AddComponent<Egg>();

  auto* farbanje = eng::GameObject::Create("Farbanje")->AddComponent<Farbanje>();
  farbanje->kamera = cam;
  farbanje->teksturaFarbeStart = Filled(kTex, kTex, kShell);
  farbanje->teksturaSljokiceStart = Filled(kTex, kTex, eng::Color32{0, 0, 0, 0});
  farbanje->bojaCetkice = kPaint;
  farbanje->testSprite = Dots();
  farbanje->isPaintEnabled = true;

  // The stencil surface just over the shell; its band sits round the egg's middle.
  auto* stencilObject = eng::GameObject::Create("Stencil");
  stencilObject->transform().localScale = {1.006f, 1.006f, 1.006f};
  eng::GameObject* surface = EggSurface("Egg", stencilObject, eng::shader::kTransparent);
  surface->GetComponent<eng::MeshRenderer>()->sharedMaterial->SetTextureOffset("_MainTex", {0, 0.5625f});
  auto* stencil = stencilObject->AddComponent<StencilController>();
  stencil->emptyTex = Filled(kTex, kTex, eng::Color32{255, 0, 0, 0});  // closed, and not drawn
  stencil->bojaCetkice = {1, 2, 3, 255};

  auto* app = eng::GameObject::Create("Aplikacija")->AddComponent<Aplikacija>();
  app->eggMain = egg;
  world.EndBuild();

  eng::RunLoop(backend, 40);  // start-up and the stencil's first build (0.4 s)
  if (!ready.empty()) eng::Files::WriteText(ready, "ready\n");

  bool pressed = false, released = false;
  int afterRelease = 0;
  for (int frame = 0; frame < 60 * 60 && afterRelease < 10; ++frame) {
    eng::RunLoop(backend, 1);
    if (eng::Input::GetMouseButtonDown(0)) pressed = true;
    if (pressed && eng::Input::GetMouseButtonUp(0)) released = true;
    if (released) ++afterRelease;
    if (backend.QuitRequested()) break;
  }
  backend.Render();
  std::vector<eng::Color32> frame = backend.ReadPixels(0, 0, config.width, config.height);
  if (!shot.empty() && frame.size() == static_cast<size_t>(config.width) * config.height) {
    auto png = eng::Png::Encode(frame.data(), config.width, config.height, false);
    eng::Files::WriteBytes(shot, png.data(), png.size());
  }
  backend.Shutdown();
  if (!released) return 1;

  int painted = 0;
  for (int y = 0; y < kTex; ++y)
    // Whatever the brush colour is by now (the controller's delayed start-up reads the catalogue
    // and sets its first brush colour), a painted pixel is no longer the shell's.
    for (int x = 0; x < kTex; ++x) painted += farbanje->arrayFarbe.GetColor(x, y) != kShell;
  eng::Log::Info("paint probe: " + std::to_string(painted) + " pixels painted");
  return painted > 0 ? 0 : 3;
}
