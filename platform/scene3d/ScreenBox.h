// Where a 3-D object shows on the screen: the screen-pixel box of its mesh's bounds as seen by
// the camera that draws its layer (scripts press on it, layout checks keep it clear).
#pragma once
#include <optional>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace eng {

class Camera;
class GameObject;

// The first enabled camera (by depth) whose culling mask holds the object's layer, or null.
Camera* CameraDrawing(const GameObject* go);
// The box (origin bottom left), or nothing when the object has no mesh, no camera draws it or
// it lies behind the camera.
std::optional<Rect> ScreenBoxOf(const GameObject* go);

}  // namespace eng
