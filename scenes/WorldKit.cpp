// Meshes with their own material.
#include "scenes/WorldKit.h"

#include "platform/scene3d/MeshRenderer.h"

// Gives an object a mesh and a renderer with a new material per call, so recolouring one spares
// the others.
eng::MeshRenderer* Show(eng::GameObject* go, eng::MeshPtr mesh, const char* shader) {
  go->AddComponent<eng::MeshFilter>()->sharedMesh = std::move(mesh);
  auto* r = go->AddComponent<eng::MeshRenderer>();
  r->sharedMaterial = std::make_shared<eng::Material>(shader);
  return r;
}
