// Ray casts: each collider's mesh is tested in its own space (the ray brought in by the inverse
// of the object's matrix, direction unnormalised, so t stays a world distance). The triangle test
// is the watertight one: shear the triangle into the ray's frame and compare signed areas in
// double precision, so a ray through an edge or a corner is never lost between two triangles and
// the corner weights come out exact there (0 on the far corners, 1 on a hit corner).
#include "platform/scene3d/Physics.h"

#include <cmath>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/scene3d/MeshRenderer.h"

namespace eng {

MeshRenderer* Collider::renderer() const { return GetComponent<MeshRenderer>(); }
int Collider::layer() const { return gameObject() ? gameObject()->layer : 0; }

MeshPtr MeshCollider::EffectiveMesh() const {
  if (sharedMesh) return sharedMesh;
  if (auto* f = GetComponent<MeshFilter>()) return f->sharedMesh;
  return nullptr;
}

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

bool IntersectRayTriangle(Vector3 o, Vector3 d, Vector3 a, Vector3 b, Vector3 c, double& t, double bary[3]) {
  const double dir[3] = {d.x, d.y, d.z};
  int kz = 0;
  if (std::fabs(dir[1]) > std::fabs(dir[kz])) kz = 1;
  if (std::fabs(dir[2]) > std::fabs(dir[kz])) kz = 2;
  if (dir[kz] == 0.0) return false;
  int kx = (kz + 1) % 3, ky = (kx + 1) % 3;
  if (dir[kz] < 0) std::swap(kx, ky);  // keeps the winding of the sheared triangle
  const double sx = dir[kx] / dir[kz], sy = dir[ky] / dir[kz], sz = 1.0 / dir[kz];

  auto rel = [&](Vector3 p, double out[3]) {
    out[0] = double(p.x) - o.x;
    out[1] = double(p.y) - o.y;
    out[2] = double(p.z) - o.z;
  };
  double A[3], B[3], C[3];
  rel(a, A);
  rel(b, B);
  rel(c, C);
  const double ax = A[kx] - sx * A[kz], ay = A[ky] - sy * A[kz];
  const double bx = B[kx] - sx * B[kz], by = B[ky] - sy * B[kz];
  const double cx = C[kx] - sx * C[kz], cy = C[ky] - sy * C[kz];
  const double u = cx * by - cy * bx;  // weight of a
  const double v = ax * cy - ay * cx;  // weight of b
  const double w = bx * ay - by * ax;  // weight of c
  if ((u < 0 || v < 0 || w < 0) && (u > 0 || v > 0 || w > 0)) return false;
  const double det = u + v + w;
  if (det == 0.0) return false;  // edge-on
  const double tScaled = u * (sz * A[kz]) + v * (sz * B[kz]) + w * (sz * C[kz]);
  t = tScaled / det;
  if (t < 0) return false;
  bary[0] = u / det;
  bary[1] = v / det;
  bary[2] = w / det;
  return true;
}

bool Physics::RaycastCollider(const MeshCollider& collider, const Ray& ray, RaycastHit& hit, float maxDistance) {
  MeshPtr mesh = collider.EffectiveMesh();
  if (!mesh || !mesh->IsValid() || mesh->triangles.empty()) return false;
  const Transform& tr = collider.transform();
  const Matrix4x4 toWorld = tr.localToWorldMatrix();
  const Matrix4x4 toLocal = toWorld.inverse();
  const Vector3 o = toLocal.MultiplyPoint(ray.origin);
  const Vector3 d = toLocal.MultiplyVector(ray.direction);
  const double limit = std::isinf(maxDistance) ? INFINITY : double(maxDistance);

  const auto& vs = mesh->vertices;
  const auto& tris = mesh->triangles;
  double best = INFINITY, bestBary[3] = {0, 0, 0};
  int bestTri = -1;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    double t, bary[3];
    if (!IntersectRayTriangle(o, d, vs[tris[i]], vs[tris[i + 1]], vs[tris[i + 2]], t, bary)) continue;
    if (t > limit || t >= best) continue;
    best = t;
    bestBary[0] = bary[0];
    bestBary[1] = bary[1];
    bestBary[2] = bary[2];
    bestTri = static_cast<int>(i / 3);
  }
  if (bestTri < 0) return false;

  const int i0 = tris[bestTri * 3], i1 = tris[bestTri * 3 + 1], i2 = tris[bestTri * 3 + 2];
  hit.collider = const_cast<MeshCollider*>(&collider);
  hit.distance = static_cast<float>(best);
  hit.point = ray.origin + ray.direction * hit.distance;
  hit.triangleIndex = bestTri;
  hit.barycentricCoordinate = {float(bestBary[0]), float(bestBary[1]), float(bestBary[2])};
  if (mesh->uv.size() == vs.size()) {
    const Vector2 &ua = mesh->uv[i0], &ub = mesh->uv[i1], &uc = mesh->uv[i2];
    hit.textureCoord = {float(ua.x * bestBary[0] + ub.x * bestBary[1] + uc.x * bestBary[2]),
                        float(ua.y * bestBary[0] + ub.y * bestBary[1] + uc.y * bestBary[2])};
  } else {
    hit.textureCoord = {};
  }
  Vector3 n = Vector3::Cross(toWorld.MultiplyPoint(vs[i1]) - toWorld.MultiplyPoint(vs[i0]),
                             toWorld.MultiplyPoint(vs[i2]) - toWorld.MultiplyPoint(vs[i0]))
                  .normalized();
  if (Vector3::Dot(n, ray.direction) > 0) n = -n;
  hit.normal = n;
  return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  bool any = false;
  RaycastHit best;
  best.distance = INFINITY;
  for (MeshCollider* c : Instances<MeshCollider>::Enabled()) {
    const int layer = c->layer();
    if (layer < 0 || layer > 31 || !(static_cast<unsigned>(layerMask) & (1u << layer))) continue;
    RaycastHit h;
    if (RaycastCollider(*c, ray, h, maxDistance) && h.distance < best.distance) {
      best = h;
      any = true;
    }
  }
  if (any) hit = best;
  return any;
}

}  // namespace eng
