// Quaternion and matrix arithmetic for transforms and cameras.
#include "platform/math/Vector.h"

#include <algorithm>

namespace eng {

// Builds and applies rotations and 4x4 matrices, with angles taken and returned in degrees. In
// quaternion and matrix products alike the right-hand factor acts first, and matrices multiply
// column vectors. Euler is put together from AngleAxis and the quaternion product, and eulerAngles
// undoes that same order, so the two must change together. The matrix builders start from the
// identity and set only the entries that differ.
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 a = axis.normalized();
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

// Euler(90, 0, 90) takes {1, 0, 0} to {0, 1, 0} by the z turn, then to {0, 0, 1} by the x turn.
Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // Rotation about z first, then x, then y (the usual engine convention).
  return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Quaternion Quaternion::operator*(Quaternion o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  Vector3 u{x, y, z};
  // Two cross products give the same result as q * v * inverse(q) with less work. This holds only
  // for a unit quaternion.
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation, so flipping b when the dot product is negative takes the
  // shorter way round.
  if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
  float ka, kb;
  // For nearly equal rotations sin(th) is close to 0 and the division below would be unstable.
  // Plain linear weights do here, as the result is normalised anyway.
  if (d > 0.9995f) { ka = 1 - t; kb = t; }
  else {
    float th = std::acos(d), s = std::sin(th);
    ka = std::sin((1 - t) * th) / s; kb = std::sin(t * th) / s;
  }
  Quaternion r{a.x * ka + b.x * kb, a.y * ka + b.y * kb, a.z * ka + b.z * kb, a.w * ka + b.w * kb};
  float n = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
  return {r.x / n, r.y / n, r.z / n, r.w / n};
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): q = Ry * Rx * Rz.
  float sinx = 2 * (w * x - y * z);
  // Rounding can push the sine slightly past 1, where asin would give NaN.
  sinx = std::clamp(sinx, -1.0f, 1.0f);
  float ex = std::asin(sinx);
  float ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
  float ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
  // fmod keeps the sign, so a negative angle gets a full turn added: -90 becomes 270.
  auto wrap = [](float d) { d = std::fmod(d, 360.0f); return d < 0 ? d + 360.0f : d; };
  return {wrap(ex * kRad2Deg), wrap(ey * kRad2Deg), wrap(ez * kRad2Deg)};
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  Matrix4x4 r;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  // Each scale factor multiplies a whole column, so a point is scaled along its own axes first,
  // then rotated, then moved.
  r.at(0, 0) = (1 - 2 * (yy + zz)) * s.x; r.at(0, 1) = 2 * (xy - wz) * s.y; r.at(0, 2) = 2 * (xz + wy) * s.z;
  r.at(1, 0) = 2 * (xy + wz) * s.x; r.at(1, 1) = (1 - 2 * (xx + zz)) * s.y; r.at(1, 2) = 2 * (yz - wx) * s.z;
  r.at(2, 0) = 2 * (xz - wy) * s.x; r.at(2, 1) = 2 * (yz + wx) * s.y; r.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
  r.at(0, 3) = t.x; r.at(1, 3) = t.y; r.at(2, 3) = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float n, float f) {
  Matrix4x4 r;
  float c = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
  r.at(0, 0) = c / aspect; r.at(1, 1) = c;
  // n and f are positive distances along -z. After the divide by w, a point at z = -n lands on -1
  // and one at z = -f on 1.
  r.at(2, 2) = -(f + n) / (f - n); r.at(2, 3) = -2 * f * n / (f - n);
  // Makes w equal to -z for the perspective divide; the 1 left by the identity must be cleared for
  // that.
  r.at(3, 2) = -1; r.at(3, 3) = 0;
  return r;
}

Matrix4x4 Matrix4x4::Ortho(float l, float rt, float b, float t, float n, float f) {
  Matrix4x4 r;
  r.at(0, 0) = 2 / (rt - l); r.at(1, 1) = 2 / (t - b); r.at(2, 2) = -2 / (f - n);
  r.at(0, 3) = -(rt + l) / (rt - l); r.at(1, 3) = -(t + b) / (t - b); r.at(2, 3) = -(f + n) / (f - n);
  return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(i, k) * o.at(k, j);
      r.at(i, j) = s;
    }
  return r;
}

Vector4 Matrix4x4::Multiply(Vector4 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
          at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
          at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector4 r = Multiply({p.x, p.y, p.z, 1});
  // With w 0 there is no finite point to divide out, so the coordinates come back undivided.
  if (r.w != 0 && r.w != 1) return {r.x / r.w, r.y / r.w, r.z / r.w};
  return {r.x, r.y, r.z};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  Vector4 r = Multiply({v.x, v.y, v.z, 0});
  return {r.x, r.y, r.z};
}

Matrix4x4 Matrix4x4::inverse() const {
  // Gauss-Jordan elimination with partial pivoting.
  double a[4][8];
  // The right half starts as the identity and takes every row step done to the left half. Once the
  // left half is the identity, the right half holds the inverse.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) { a[i][j] = at(i, j); a[i][j + 4] = (i == j) ? 1 : 0; }
  for (int c = 0; c < 4; ++c) {
    int p = c;
    for (int r = c + 1; r < 4; ++r) if (std::abs(a[r][c]) > std::abs(a[p][c])) p = r;
    // Even the largest pivot left is about 0, as with a scale of 0 on one axis: there is no
    // inverse, and the caller gets the identity with no other sign.
    if (std::abs(a[p][c]) < 1e-12) return identity();
    if (p != c) for (int j = 0; j < 8; ++j) std::swap(a[p][j], a[c][j]);
    // Copied out first, because the loop overwrites a[c][c] while later columns still need the
    // divisor.
    double d = a[c][c];
    for (int j = 0; j < 8; ++j) a[c][j] /= d;
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      double f = a[r][c];
      for (int j = 0; j < 8; ++j) a[r][j] -= f * a[c][j];
    }
  }
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.at(i, j) = static_cast<float>(a[i][j + 4]);
  return r;
}

}  // namespace eng
