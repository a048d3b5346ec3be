// The renderer's own material copy.
#include "platform/scene3d/MeshRenderer.h"

namespace eng {

// Replaces sharedMaterial with a private copy once; later calls return whatever sharedMaterial
// then holds, so it must not become null.
Material& MeshRenderer::material() {
  if (!ownsMaterial_) {
    auto own = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
    if (sharedMaterial) own->name = sharedMaterial->name + " (Instance)";
    sharedMaterial = std::move(own);
    ownsMaterial_ = true;
  }
  return *sharedMaterial;
}

}  // namespace eng
