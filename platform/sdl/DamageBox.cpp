// Triangles whose texture coordinates fall on changed rows, projected to the screen. A filtered
// lookup at v reads the rows whose centres lie within one row of v*height, so a row's change
// reaches v a row either side of it (and a margin more against rounding); a repeating texture
// also reaches every whole-number shift of that.
#include "platform/sdl/DamageBox.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/Texture2D.h"

namespace eng {
namespace {
struct Bounds {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  bool empty() const { return x1 < x0; }
  void Add(float x, float y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
};

bool Overlaps(float lo, float hi, float dirtyLo, float dirtyHi, bool repeat) {
  if (!repeat) return hi >= dirtyLo && lo <= dirtyHi;
  const float k0 = std::floor(lo - dirtyHi), k1 = std::ceil(hi - dirtyLo);
  for (float k = k0; k <= k1; k += 1.0f)
    if (hi >= dirtyLo + k && lo <= dirtyHi + k) return true;
  return false;
}

// Adds the slot's reach to b; false when it cannot be bounded.
bool AddSlot(const ChangedSlot& s, Bounds& b) {
  const MeshItem& it = *s.item;
  const CameraView& cam = *s.view;
  const std::vector<Vector3>& vertices = *it.mesh.vertices;
  const std::vector<int>& triangles = *it.mesh.triangles;
  const std::vector<Vector2>* uv = it.mesh.uv;
  const Texture2D* tex = s.binding->texture;
  const bool whole = s.wholeMesh || !uv || uv->size() != vertices.size() || !tex || tex->height() <= 0 ||
                     tex->mipChain();
  float dirtyLo = 0, dirtyHi = 0;
  bool repeat = true;
  if (!whole) {
    const float h = static_cast<float>(tex->height());
    repeat = tex->wrapMode == TextureWrapMode::Repeat;
    // Clamped, the edge rows also reach everything beyond the edge.
    dirtyLo = !repeat && s.firstRow <= 0 ? -1e30f : (static_cast<float>(s.firstRow) - 1.5f) / h;
    dirtyHi = !repeat && s.lastRow >= tex->height() - 1 ? 1e30f : (static_cast<float>(s.lastRow) + 2.5f) / h;
  }
  const Matrix4x4 m = cam.projection * cam.view * it.model;
  std::vector<float> sx(vertices.size()), sy(vertices.size());
  std::vector<char> behind(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vector3 p = vertices[i];
    const float x = m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3);
    const float y = m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3);
    const float w = m.at(3, 0) * p.x + m.at(3, 1) * p.y + m.at(3, 2) * p.z + m.at(3, 3);
    behind[i] = w <= 1e-6f;
    if (behind[i]) continue;
    sx[i] = static_cast<float>(cam.x) + (x / w * 0.5f + 0.5f) * static_cast<float>(cam.width);
    sy[i] = static_cast<float>(cam.y) + (y / w * 0.5f + 0.5f) * static_cast<float>(cam.height);
  }
  const float scale = s.binding->scale.y, offset = s.binding->offset.y;
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const int a = triangles[t], c = triangles[t + 1], d = triangles[t + 2];
    if (a < 0 || c < 0 || d < 0 || static_cast<size_t>(std::max({a, c, d})) >= vertices.size()) continue;
    if (!whole) {
      const float va = (*uv)[a].y * scale + offset, vc = (*uv)[c].y * scale + offset, vd = (*uv)[d].y * scale + offset;
      if (!Overlaps(std::min({va, vc, vd}), std::max({va, vc, vd}), dirtyLo, dirtyHi, repeat)) continue;
    }
    if (behind[a] || behind[c] || behind[d]) return false;
    for (int k : {a, c, d}) b.Add(sx[k], sy[k]);
  }
  return true;
}
}  // namespace

std::optional<PixelBox> DamageOf(const std::vector<ChangedSlot>& slots, int width, int height) {
  Bounds b;
  for (const ChangedSlot& s : slots)
    if (!AddSlot(s, b)) return std::nullopt;
  if (b.empty()) return PixelBox{};
  // A pixel to spare on every side: pixel centres on the edge, and rounding in the projection.
  const int x0 = std::max(0, static_cast<int>(std::floor(b.x0)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(b.y0)) - 1);
  const int x1 = std::min(width, static_cast<int>(std::ceil(b.x1)) + 1);
  const int y1 = std::min(height, static_cast<int>(std::ceil(b.y1)) + 1);
  if (x1 <= x0 || y1 <= y0) return PixelBox{};
  return PixelBox{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
