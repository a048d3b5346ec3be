// How a 3-D set is framed for the screen's shape: a camera placed and pointed once for portrait
// screens and once for landscape ones, and a backdrop quad that always covers the camera's view.
#pragma once
#include "platform/engine/Component.h"
#include "platform/math/Vector.h"
#include "platform/ui/ScreenShape.h"

namespace eng {

class Camera;

// The camera's local position, vertical field of view (degrees) and lens shift (Camera).
struct CameraFraming {
  Vector3 position{0, 0, 10};
  float fieldOfView = 60;
  Vector2 lensShift{0, 0};
};

// On a camera's object: takes the framing of the current shape before the frame's updates (so
// rays cast in Update already see it) and again before drawing (a resize in the same frame).
// A landscape framing makes room for the interface beside the set; while the interface camera is
// switched off (a picture of the set alone is being taken) landscapeBare frames it instead.
class ShapeFraming : public ComponentBase<ShapeFraming> {
 public:
  ShapeFraming();
  CameraFraming portrait, landscape, landscapeBare;
  Ref<Camera> interfaceCamera;
  const CameraFraming& Current() const;
  void Apply();
  void Awake() override { Apply(); }
  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }
  void LateUpdate() override { Apply(); }
};

// On a quad of unit size facing the camera (its +z toward it): before each drawing it stands
// `distance` in front of the camera, centred on the camera's picture, and scales to cover the
// whole view at the aspect of its material's "_MainTex" (cropped, never stretched).
class CoverView : public ComponentBase<CoverView> {
 public:
  CoverView();
  Ref<Camera> camera;
  float distance = 20;
  void Fit();
  void LateUpdate() override { Fit(); }
  void OnEnable() override { Fit(); }
};

}  // namespace eng
