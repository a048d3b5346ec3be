// Projected boxes of 3-D objects.
#include "platform/scene3d/ScreenBox.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/Mesh.h"
#include "platform/scene3d/MeshRenderer.h"

namespace eng {

// Finds the camera that draws an object, then projects the eight corners of its mesh bounds and
// takes their pixel extremes. The box can be larger than the visible outline, and relies on the
// mesh's bounds being up to date.
Camera* CameraDrawing(const GameObject* go) {
  if (!go) return nullptr;
  for (Camera* c : Camera::allCameras())
    if (c->cullingMask & (1 << go->layer)) return c;
  return nullptr;
}

std::optional<Rect> ScreenBoxOf(const GameObject* go) {
  auto* filter = go ? go->GetComponent<MeshFilter>() : nullptr;
  MeshPtr mesh = filter ? filter->mesh() : nullptr;
  Camera* cam = CameraDrawing(go);
  if (!mesh || !cam) return std::nullopt;
  const Bounds b = mesh->bounds();
  const Matrix4x4 toWorld = go->transform().localToWorldMatrix();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the sides: i = 5 takes max x, min y, max z.
    const Vector3 corner{i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y, i & 4 ? b.max().z : b.min().z};
    const Vector3 p = cam->WorldToScreenPoint(toWorld.MultiplyPoint(corner));
    // A single corner level with or behind the camera rules out the whole box.
    if (p.z <= 0) return std::nullopt;
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
