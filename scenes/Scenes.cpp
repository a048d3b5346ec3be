// Scene registration: the start scene and the decorating scene, each built by its own file.
#include "scenes/Scenes.h"

#include "platform/engine/Engine.h"
#include "scenes/DecorScreens.h"
#include "scenes/MenuScreens.h"

void RegisterScenes() {
  auto& w = eng::World::Get();
  w.RegisterScene(kMainMenuScene, 0, BuildMainMenuScene);
  w.RegisterScene(kDecorScene, 1, BuildDecorScene);
}
