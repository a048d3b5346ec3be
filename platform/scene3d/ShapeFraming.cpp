// Per-shape camera framing and the covering backdrop.
#include "platform/scene3d/ShapeFraming.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/scene3d/Camera.h"
#include "platform/graphics/Texture2D.h"
#include "platform/scene3d/Material.h"
#include "platform/scene3d/MeshRenderer.h"

namespace eng {

ShapeFraming::ShapeFraming() { RegisterReferences(&ShapeFraming::interfaceCamera); }

CoverView::CoverView() { RegisterReferences(&CoverView::camera); }

// Portrait is decided before the interface camera is looked at, so landscapeBare applies only in
// landscape with a camera that is set and disabled. With no interface camera set, plain landscape
// is used.
const CameraFraming& ShapeFraming::Current() const {
  if (CurrentScreenShape() == ScreenShape::Portrait) return portrait;
  const bool bare = interfaceCamera && !interfaceCamera->enabled();
  return bare ? landscapeBare : landscape;
}

void ShapeFraming::Apply() {
  auto* cam = GetComponent<Camera>();
  if (!cam) return;
  const CameraFraming& f = Current();
  transform().localPosition = f.position;
  cam->fieldOfView = f.fieldOfView;
  cam->lensShift = f.lensShift;
}

void CoverView::Fit() {
  Camera* cam = camera.get();
  if (!cam || cam->orthographic) return;
  // Stays 1 when there is no renderer, material, texture or height, which gives a square quad that
  // still covers the view.
  float pictureAspect = 1;
  if (auto* r = GetComponent<MeshRenderer>(); r && r->sharedMaterial)
    if (TexturePtr t = r->sharedMaterial->mainTexture(); t && t->height() > 0)
      pictureAspect = static_cast<float>(t->width()) / static_cast<float>(t->height());
  // The view at that distance, and its centre moved by the lens shift.
  const float halfH = distance * std::tan(cam->fieldOfView * kDeg2Rad * 0.5f);
  const float halfW = halfH * cam->aspect();
  // The offset is in the camera's own axes, so it must be turned by the camera's rotation before
  // it is added to the position.
  const Vector3 centre{-cam->lensShift.x * halfW, -cam->lensShift.y * halfH, -distance};
  // A hair larger than the view, so no edge pixel is left uncovered.
  const float h = std::max(2 * halfH, 2 * halfW / pictureAspect) * 1.01f;
  const Quaternion r = cam->transform().rotation();
  transform().SetPosition(cam->transform().position() + r * centre);
  transform().SetRotation(r);
  // The larger candidate height wins: with halfH 10, halfW 30 and a picture aspect of 2, max(20,
  // 30) * 1.01 gives a quad 60.6 by 30.3.
  transform().localScale = {h * pictureAspect, h, 1};
}

}  // namespace eng
