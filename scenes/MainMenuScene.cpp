// The start scene: the main menu over a soft background, with options, gallery, delete pop-up
// and privacy panel; music on "Canvas"; the keep-alive sound manager and native bridge.
#include "core/Aplikacija.h"
#include "core/MenuManager.h"
#include "platform/scene3d/Camera.h"
#include "localisation/LanguageManager.h"
#include "platform/ui/Graphic.h"
#include "scenes/Look.h"
#include "scenes/MenuScreens.h"
#include "scenes/Scenes.h"
#include "scenes/SceneParts.h"
#include "scenes/UiWidgets.h"
#include "core/Menu.h"

void BuildMainMenuScene() {
  MenuScene s;
  eng::Camera* camera = parts::InterfaceCamera(true);
  camera->gameObject()->tag = "MainCamera";
  s.canvas = parts::MakeCanvas(camera, "Audio/MusicMenu");
  kit::CoverImage("Background", s.canvas, kit::PictureSprite("Texture/Backgrounds/Pastel"));

  s.controller = parts::MakeController(parts::kStoreUrl);
  s.app = s.controller->GetComponent<Aplikacija>();

  BuildMainMenuPanel(s);
  BuildOptionsPanel(s);
  BuildGalleryPanel(s);
  BuildDeletePopUp(s);
  BuildPrivacyPanel(s);
  // The gate is built last of the panels, so that it lies over all of them.
  eng::GameObject* gate = parts::MakeGrownUpGate(s.canvas, s.controller);
  parts::WireClickSounds(s.canvas, s.controller);
  WireMainMenuPanel(s);

  auto* menus = s.canvas->GetComponent<MenuManager>();
  menus->CurrentMenu = s.mainMenu->GetComponent<Menu>();
  menus->disabledObjects = {s.mainMenu, s.load};

  eng::GameObject* languages = eng::GameObject::Create("LanguageManager");
  auto* lm = languages->AddComponent<LanguageManager>();
  lm->arrAllMeniWithLanguage = {s.mainMenu, s.options, s.load, gate};

  parts::MakeEventSystem();
  parts::MakeSoundManager();
  parts::MakeNativeBridge();
  PrefetchSceneAssetsAfterFrame(1);
}
