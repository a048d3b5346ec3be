// Camera matrices, screen rays, the main camera and the after-render notification.
#include "platform/scene3d/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/ScreenShape.h"

namespace eng {

// Maps between world and screen for a camera that looks along its own -z. pixelRect, the camera's
// share of the screen view, feeds the aspect ratio and both directions of the mapping.
// WorldToScreenPoint goes through the matrices, while ScreenPointToRay undoes the projection by
// hand, so a change to projectionMatrix must be repeated there. Lookup and the after-render calls
// use the enabled cameras.
Rect Camera::pixelRect() const {
  const Rect v = ScreenView();
  // At least one pixel each way, so aspect never divides by 0.
  return {v.x + rect.x * v.width, v.y + rect.y * v.height, std::max(1.0f, rect.width * v.width),
          std::max(1.0f, rect.height * v.height)};
}
float Camera::pixelWidth() const { return pixelRect().width; }
float Camera::pixelHeight() const { return pixelRect().height; }
float Camera::aspect() const { return pixelWidth() / pixelHeight(); }

Matrix4x4 Camera::worldToCameraMatrix() const {
  // Uses a scale of one, so scaling the camera's object does not resize the view.
  return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic) {
    float h = orthographicSize, w = orthographicSize * aspect();
    Matrix4x4 m = Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    // Clip w is 1 here, so the shift adds directly. The view spans 2, so 0.5 moves the picture a
    // quarter of its width.
    m.at(0, 3) += lensShift.x;
    m.at(1, 3) += lensShift.y;
    return m;
  }
  // Clip x gains shift * w, and w is -z in view space.
  Matrix4x4 m = Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
  m.at(0, 2) = -lensShift.x;
  m.at(1, 2) = -lensShift.y;
  return m;
}

Ray Camera::ScreenPointToRay(Vector3 p) const {
  const Rect px = pixelRect();
  // Brings the pixel to -1..1, then takes the shift off: in a view 800 wide starting at 0, x 600
  // gives 0.5 before the shift.
  const float nx = 2.0f * (p.x - px.x) / px.width - 1.0f - lensShift.x;
  const float ny = 2.0f * (p.y - px.y) / px.height - 1.0f - lensShift.y;
  Vector3 origin, dir;
  if (orthographic) {
    origin = {nx * orthographicSize * aspect(), ny * orthographicSize, -nearClipPlane};
    dir = {0, 0, -1};
  } else {
    const float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    dir = Vector3{nx * tanHalf * aspect(), ny * tanHalf, -1.0f};
    // dir still has z -1, so this scaling puts the origin exactly on the near plane.
    origin = dir * nearClipPlane;
  }
  const Quaternion r = transform().rotation();
  return Ray(transform().position() + r * origin, r * dir);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 view = worldToCameraMatrix().MultiplyPoint(world);
  const Vector4 clip = projectionMatrix().Multiply(Vector4{view.x, view.y, view.z, 1});
  // In perspective, a point level with the camera has w 0; a tiny value avoids dividing by it.
  const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  const Rect px = pixelRect();
  // The third part is the distance ahead of the camera, negative behind it.
  return {px.x + (clip.x / w + 1) * 0.5f * px.width, px.y + (clip.y / w + 1) * 0.5f * px.height, -view.z};
}

Camera* Camera::main() {
  for (Camera* c : Instances<Camera>::Enabled())
    if (c->gameObject()->tag == "MainCamera") return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cams = Instances<Camera>::Enabled();
  // Stable, so cameras of equal depth keep the order they were listed in.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return cams;
}

void NotifyCamerasRendered() {
  // Handles, not pointers: an OnPostRender may destroy components or switch cameras off.
  std::vector<Ref<Camera>> cams;
  for (Camera* c : Camera::allCameras()) cams.emplace_back(c);
  for (auto& cam : cams) {
    // Checked at each turn, since an earlier camera's callbacks may have destroyed or disabled
    // this one.
    if (!cam || !cam->isActiveAndEnabled()) continue;
    // Collected before any call, so a callback that changes the component list does not disturb
    // the loop.
    std::vector<Ref<Component>> parts;
    for (auto& comp : cam->gameObject()->components()) parts.emplace_back(comp.get());
    for (auto& comp : parts)
      if (comp && comp->isActiveAndEnabled()) comp->OnPostRender();
  }
}

}  // namespace eng
