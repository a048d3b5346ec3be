// Ray casts against mesh colliders. A hit reports the collider, the point, the distance along the
// ray, the triangle and the texture coordinate interpolated from the triangle's corners.
#pragma once
#include <limits>

#include "platform/scene3d/Collider.h"
#include "platform/scene3d/Ray.h"

namespace eng {

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{};
  Vector3 normal{};                 // the face's normal in world space, towards the ray's origin side
  float distance = 0;
  int triangleIndex = -1;
  Vector3 barycentricCoordinate{};  // weights of the triangle's three corners, summing to 1
  Vector2 textureCoord{};           // uv at the hit (0, 0 when the mesh has no uv)
  Transform* transform() const;
};

// One triangle test. On a hit, t is the distance in units of dir and b the corner weights;
// points on edges and corners count as inside (the test is watertight along shared edges), and
// both faces are hit.
bool IntersectRayTriangle(Vector3 origin, Vector3 dir, Vector3 a, Vector3 b, Vector3 c, double& t, double bary[3]);

struct Physics {
  static constexpr int kDefaultRaycastLayers = ~0;
  // The nearest hit within maxDistance among enabled mesh colliders on active objects whose layer
  // is in layerMask (bit 1 << layer).
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = kDefaultRaycastLayers);
  static bool Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = kDefaultRaycastLayers) {
    RaycastHit h;
    return Raycast(ray, h, maxDistance, layerMask);
  }
  // The nearest hit on one collider, ignoring its layer and enabled switch.
  static bool RaycastCollider(const MeshCollider& collider, const Ray& ray, RaycastHit& hit, float maxDistance);
};

}  // namespace eng
