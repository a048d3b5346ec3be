// A ray: an origin and a unit direction, in world space.
#pragma once
#include "platform/math/Vector.h"

namespace eng {

struct Ray {
  Vector3 origin{};
  Vector3 direction{0, 0, 1};
  Ray() = default;
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace eng
