// Scene registration. Each scene is built by a function that creates its object tree.
#include "scenes/Scenes.h"

#include "platform/engine/Engine.h"

void RegisterScenes() {
  auto& w = eng::World::Get();
  w.RegisterScene(kMainMenuScene, 0, [] { eng::GameObject::Create("Canvas"); });
  w.RegisterScene(kDecorScene, 1, [] { eng::GameObject::Create("Canvas"); });
}
