// Mesh bounds, normals and consistency checks.
#include "platform/scene3d/Mesh.h"

#include <algorithm>

namespace eng {

// Derives bounds and normals from the public arrays, only when called, so both go stale after an
// edit. RecalculateNormals uses indices unchecked; IsValid tells whether they are in range.
void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  Vector3 lo = vertices[0], hi = vertices[0];
  for (const Vector3& v : vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  // Centre and half size: x from -1 to 3 gives centre 1 and extent 2.
  bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3{});
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    // Left unnormalised: its length is twice the triangle's area, so larger faces weigh more in
    // the sums.
    Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vector3& n : normals) n = n.normalized();
}

bool Mesh::IsValid() const {
  if (triangles.size() % 3 != 0) return false;
  if (!normals.empty() && normals.size() != vertices.size()) return false;
  if (!uv.empty() && uv.size() != vertices.size()) return false;
  return std::all_of(triangles.begin(), triangles.end(),
                     [&](int i) { return i >= 0 && static_cast<size_t>(i) < vertices.size(); });
}

}  // namespace eng
