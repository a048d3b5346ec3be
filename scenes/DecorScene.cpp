// The decorating scene: the egg on a background, the dye bowl, and five screens from dyeing to
// saving and sharing. The dyeing screen opens first.
#include "core/Aplikacija.h"
#include "core/MenuManager.h"
#include "localisation/LanguageManager.h"
#include "paint/Egg.h"
#include "scenes/DecorScreens.h"
#include "scenes/SceneParts.h"
#include "scenes/UiWidgets.h"

void BuildDecorScene() {
  DecorScene s;
  BuildDecorWorld(s);
  eng::Camera* ui = parts::InterfaceCamera(false);
  s.canvas = parts::MakeCanvas(ui, "Audio/MusicDecorate");
  s.controller = parts::MakeController(parts::kStoreUrl);
  s.app = s.controller->GetComponent<Aplikacija>();
  s.app->eggMain = s.egg->GetComponent<Egg>();
  parts::MakeEventSystem();
  parts::MakeSoundManager();
  parts::MakeNativeBridge();
}
