// Triangle meshes: per-vertex positions, normals and texture coordinates (u right, v up, 0..1),
// and triangles as three vertex indices each (counter-clockwise seen from the front).
#pragma once
#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/math/Vector.h"

namespace eng {

// An axis-aligned box.
struct Bounds {
  Vector3 center{}, extents{};  // extents: half the size
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
};

class Mesh : public Object {
 public:
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;    // one per vertex, or empty
  std::vector<Vector2> uv;         // one per vertex, or empty
  std::vector<int> triangles;      // a multiple of three, each index < vertices.size()

  Bounds bounds() const { return bounds_; }
  void RecalculateBounds();
  // Area-weighted vertex normals from the triangles.
  void RecalculateNormals();
  int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
  // True when the arrays agree (normals and uv empty or one per vertex, indices in range).
  bool IsValid() const;
  // Bumped by the owner after editing the arrays, so a backend re-uploads them.
  int version = 0;

 private:
  Bounds bounds_;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace eng
