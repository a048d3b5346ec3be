// The decorating scene: the egg on a background, the dye bowl, and five screens from dyeing to
// saving and sharing. The dyeing screen opens first.
#include "core/Aplikacija.h"
#include "core/Menu.h"
#include "core/MenuManager.h"
#include "localisation/LanguageManager.h"
#include "paint/Egg.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/ShapeFraming.h"
#include "platform/ui/Canvas.h"
#include "scenes/DecorScreens.h"
#include "scenes/SceneParts.h"
#include "scenes/UiWidgets.h"

void BuildDecorScene() {
  DecorScene s;
  BuildDecorWorld(s);
  eng::Camera* ui = parts::InterfaceCamera(false);
  s.canvas = parts::MakeCanvas(ui, "Audio/MusicDecorate");
  s.eggCamera->GetComponent<eng::ShapeFraming>()->interfaceCamera = ui;
  s.controller = parts::MakeController(parts::kStoreUrl);
  s.app = s.controller->GetComponent<Aplikacija>();
  s.app->eggMain = s.egg->GetComponent<Egg>();

  BuildKuvanjeScreen(s);
  BuildPatternScreen(s);
  BuildStickerScreen(s);
  BuildEmoticonScreen(s);
  BuildSaveShareScreen(s);
  BuildDecorPopUps(s);
  WireDecorNavigation(s);
  // The gate is built last of the panels, so that it lies over all of them.
  eng::GameObject* gate = parts::MakeGrownUpGate(s.canvas, s.controller);
  parts::WireClickSounds(s.canvas, s.controller);

  auto* menus = s.canvas->GetComponent<MenuManager>();
  menus->CurrentMenu = s.kuvanje->GetComponent<Menu>();
  menus->disabledObjects = {s.kuvanje, s.pattern, s.sticker, s.emoticon, s.saveShare};

  eng::GameObject* languages = eng::GameObject::Create("LanguageManager");
  languages->AddComponent<LanguageManager>()->arrAllMeniWithLanguage = {s.saveShare, s.sharePicture, s.popUpLeave, gate};

  parts::MakeEventSystem();
  parts::MakeSoundManager();
  parts::MakeNativeBridge();
}
