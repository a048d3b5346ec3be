// Cameras. A camera looks along its object's local -z axis with +x to the right and +y up (the
// right-handed convention): one at (0, 0, 10) with no rotation looks at the origin. Its view
// matrix is therefore the object's world-to-local matrix (without scale), and the projection is
// OpenGL's (clip z in -1..1). Screen points are pixels from the bottom-left of the screen.
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Instances.h"
#include "platform/math/Color.h"
#include "platform/scene3d/Ray.h"

namespace eng {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// What a camera sees and how it clears, apart from the component so that a copy takes them all.
struct CameraSettings {
  bool orthographic = false;
  float fieldOfView = 60.0f;       // vertical, degrees (perspective)
  float orthographicSize = 5.0f;   // half the view's height in world units (orthographic)
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0;                 // cameras draw in increasing depth
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.192f, 0.302f, 0.475f, 1.0f};
  int cullingMask = ~0;            // layers drawn: bit 1 << layer
  Rect rect{0, 0, 1, 1};           // viewport as fractions of the screen
  // Moves the picture across the viewport without turning the camera, in viewport halves
  // (normalised device units): (0.5, 0) puts what the camera looks at halfway to the right edge.
  Vector2 lensShift{0, 0};
};

class Camera : public ComponentBase<Camera>, public CameraSettings {
 public:
  Camera() { Instances<Camera>::Add(this); }
  Camera(const Camera& o) : ComponentBase(o), CameraSettings(o) { Instances<Camera>::Add(this); }
  Camera& operator=(const Camera&) = delete;
  ~Camera() override { Instances<Camera>::Remove(this); }

  // The viewport in screen pixels.
  // The viewport in screen pixels: rect as fractions of the screen's view (ScreenView).
  Rect pixelRect() const;
  float pixelWidth() const;
  float pixelHeight() const;
  float aspect() const;

  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;

  // The ray from the near plane through a screen pixel (z of the point is ignored).
  Ray ScreenPointToRay(Vector3 screenPoint) const;
  // The screen pixel a world point falls on; z is the distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;

  // The first enabled camera on an active object tagged "MainCamera", in creation order; or null.
  static Camera* main();
  // Enabled cameras on active objects, by depth (creation order among equal depths).
  static std::vector<Camera*> allCameras();
};

// Called by a backend after it has drawn the cameras: for each enabled camera in depth order,
// OnPostRender on the enabled components of that camera's object.
void NotifyCamerasRendered();

}  // namespace eng
