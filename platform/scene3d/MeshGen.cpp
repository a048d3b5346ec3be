// Mesh generators. The egg's profile is r(θ) = a sin θ (1 + k cos θ), y(θ) = -b cos θ for θ from
// 0 (bottom) to π (top): k > 0 moves the widest ring below the middle and narrows the top, as a
// hen's egg. Profiles are resampled by arc length so texture rows are evenly spread on the shell.
#include "platform/scene3d/MeshGen.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
constexpr float kPi = 3.14159265358979323846f;

// Resamples a dense polyline to n points evenly spaced by arc length.
std::vector<MeshGen::ProfilePoint> ByArcLength(const std::vector<MeshGen::ProfilePoint>& dense, int n) {
  std::vector<double> len(dense.size(), 0.0);
  for (size_t i = 1; i < dense.size(); ++i)
    len[i] = len[i - 1] + std::hypot(dense[i].r - dense[i - 1].r, dense[i].y - dense[i - 1].y);
  std::vector<MeshGen::ProfilePoint> out;
  out.reserve(n);
  size_t seg = 1;
  for (int k = 0; k < n; ++k) {
    double target = len.back() * k / (n - 1);
    while (seg + 1 < dense.size() && len[seg] < target) ++seg;
    double span = len[seg] - len[seg - 1];
    float f = span > 0 ? static_cast<float>((target - len[seg - 1]) / span) : 0.0f;
    out.push_back({dense[seg - 1].r + (dense[seg].r - dense[seg - 1].r) * f,
                   dense[seg - 1].y + (dense[seg].y - dense[seg - 1].y) * f});
  }
  out.front() = dense.front();
  out.back() = dense.back();
  return out;
}
}  // namespace

MeshPtr MeshGen::Lathe(const std::vector<ProfilePoint>& profile, int segments, const char* name) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = name;
  const int n = static_cast<int>(profile.size());
  segments = std::max(3, segments);
  if (n < 2) return mesh;

  std::vector<double> len(n, 0.0);
  for (int k = 1; k < n; ++k)
    len[k] = len[k - 1] + std::hypot(profile[k].r - profile[k - 1].r, profile[k].y - profile[k - 1].y);
  const double total = len.back() > 0 ? len.back() : 1.0;

  // rowStart[k]: index of the row's first vertex; pole rows hold `segments` vertices, others
  // segments + 1 (the doubled seam).
  std::vector<int> rowStart(n);
  auto isPole = [&](int k) { return (k == 0 || k == n - 1) && profile[k].r <= 1e-7f; };
  for (int k = 0; k < n; ++k) {
    rowStart[k] = static_cast<int>(mesh->vertices.size());
    // Profile normal (dy, -dr) from the neighbouring points.
    const ProfilePoint& a = profile[std::max(0, k - 1)];
    const ProfilePoint& b = profile[std::min(n - 1, k + 1)];
    float nr = b.y - a.y, ny = -(b.r - a.r);
    if (isPole(k)) {
      nr = 0;
      ny = (k == 0) == (profile[1].y >= profile[0].y) ? -1.0f : 1.0f;
    }
    float nl = std::hypot(nr, ny);
    if (nl > 0) { nr /= nl; ny /= nl; }
    const float v = static_cast<float>(len[k] / total);
    const int count = isPole(k) ? segments : segments + 1;
    for (int i = 0; i < count; ++i) {
      float u = isPole(k) ? (i + 0.5f) / segments : static_cast<float>(i) / segments;
      float phi = 2.0f * kPi * u;
      float s = std::sin(phi), c = std::cos(phi);
      if (i == segments) { s = 0; c = 1; }  // the seam column lies exactly on the first
      mesh->vertices.push_back({-profile[k].r * s, profile[k].y, -profile[k].r * c});
      mesh->normals.push_back({-nr * s, ny, -nr * c});
      mesh->uv.push_back({u, v});
    }
  }
  auto& tri = mesh->triangles;
  for (int k = 0; k + 1 < n; ++k) {
    for (int i = 0; i < segments; ++i) {
      int ll = rowStart[k] + i, lr = ll + 1, ul = rowStart[k + 1] + i, ur = ul + 1;
      if (isPole(k)) {
        tri.insert(tri.end(), {ll, ur, ul});
      } else if (isPole(k + 1)) {
        tri.insert(tri.end(), {ll, lr, ul});
      } else {
        tri.insert(tri.end(), {ll, lr, ur, ll, ur, ul});
      }
    }
  }
  mesh->RecalculateBounds();
  return mesh;
}

std::vector<MeshGen::ProfilePoint> MeshGen::EggProfile(const EggShape& s, int points) {
  const float a = s.width * 0.5f, b = s.height * 0.5f, k = s.asymmetry;
  // The widest radius of sin θ (1 + k cos θ), to scale the profile to the asked width.
  float widest = 0;
  for (int i = 0; i <= 2000; ++i) {
    float th = kPi * i / 2000;
    widest = std::max(widest, std::sin(th) * (1 + k * std::cos(th)));
  }
  std::vector<ProfilePoint> dense;
  const int denseCount = 4096;
  for (int i = 0; i <= denseCount; ++i) {
    float th = kPi * i / denseCount;
    dense.push_back({a * std::sin(th) * (1 + k * std::cos(th)) / widest, -b * std::cos(th)});
  }
  dense.front().r = dense.back().r = 0;
  return ByArcLength(dense, std::max(3, points));
}

MeshPtr MeshGen::Egg(const EggShape& s) {
  return Lathe(EggProfile(s, std::max(2, s.rings) + 1), s.segments, "Egg");
}

MeshPtr MeshGen::Bowl(const BowlShape& s) {
  const float R = s.radius, D = s.depth, t = std::clamp(s.thickness, 0.001f, R * 0.5f);
  std::vector<ProfilePoint> dense;
  const int wall = 1024;
  // Outer wall: an ellipse quarter from the bottom pole (0, -D) to the rim (R, 0).
  for (int i = 0; i <= wall; ++i) {
    float th = 0.5f * kPi * i / wall;
    dense.push_back({R * std::sin(th), -D * std::cos(th)});
  }
  // Rounded rim: a half circle over the wall's top.
  for (int i = 1; i < 64; ++i) {
    float ps = kPi * i / 64;
    dense.push_back({R - t * 0.5f + t * 0.5f * std::cos(ps), t * 0.5f * std::sin(ps)});
  }
  // Inner wall, from the rim down to the inner bottom pole.
  for (int i = wall; i >= 0; --i) {
    float th = 0.5f * kPi * i / wall;
    dense.push_back({(R - t) * std::sin(th), -(D - t) * std::cos(th)});
  }
  dense.front().r = dense.back().r = 0;
  return Lathe(ByArcLength(dense, std::max(4, s.rings) * 2 + 8), s.segments, "Bowl");
}

MeshPtr MeshGen::Disc(float radius, int segments) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Water";
  segments = std::max(3, segments);
  mesh->vertices.push_back({0, 0, 0});
  mesh->normals.push_back({0, 1, 0});
  mesh->uv.push_back({0.5f, 0.5f});
  for (int i = 0; i <= segments; ++i) {
    float phi = 2.0f * kPi * i / segments;
    float c = i == segments ? 1.0f : std::cos(phi), s = i == segments ? 0.0f : std::sin(phi);
    mesh->vertices.push_back({radius * c, 0, -radius * s});
    mesh->normals.push_back({0, 1, 0});
    mesh->uv.push_back({0.5f + 0.5f * c, 0.5f + 0.5f * s});
  }
  for (int i = 0; i < segments; ++i) mesh->triangles.insert(mesh->triangles.end(), {0, 1 + i, 2 + i});
  mesh->RecalculateBounds();
  return mesh;
}

MeshPtr MeshGen::Quad(float width, float height) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Quad";
  const float w = width * 0.5f, h = height * 0.5f;
  mesh->vertices = {{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}};
  mesh->normals.assign(4, Vector3{0, 0, 1});
  mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  mesh->triangles = {0, 1, 2, 0, 2, 3};
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace eng
