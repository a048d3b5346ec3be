// Small value types for positions, directions and rotations (float, right-handed, y up).
#pragma once
#include <cmath>

namespace eng {

// Plain values that are copied freely, with the short arithmetic inline and the longer rotation
// and matrix work defined in Vector.cpp. Vector2 and Vector3 convert into each other implicitly.
// Comparisons are exact, field by field, with no tolerance, so results of different calculations
// may differ by rounding alone. Rotations and matrices both act on a Vector3, and a default-made
// one of either changes nothing.
struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr bool operator==(const Vector2&) const = default;
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  float magnitude() const { return std::sqrt(x * x + y * y); }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  // t is not clamped: 1.5 goes half the distance past b.
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // A 2D value enters the plane z = 0. The conversion back drops z silently, so a round trip
  // through Vector2 loses it.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
  constexpr operator Vector2() const { return {x, y}; }
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr bool operator==(const Vector3&) const = default;
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // A vector too short to have a usable direction gives zero instead of dividing by about 0.
  Vector3 normalized() const { float m = magnitude(); return m > 1e-12f ? *this / m : Vector3{}; }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Right-handed: x cross y is z, and swapping the arguments flips the sign.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
};

// Has no constructors, so it is filled by braces and fields left out are 0. A point therefore
// needs its w of 1 written out.
struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vector4&) const = default;
};

// Unit quaternion (x, y, z, w). Euler angles in degrees, applied z, then x, then y.
struct Quaternion {
  // w starts at 1, so a default quaternion is the identity rotation.
  float x = 0, y = 0, z = 0, w = 1;
  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  Vector3 eulerAngles() const;
  Quaternion operator*(Quaternion o) const;
  Vector3 operator*(Vector3 v) const;
  // Negating the vector part inverts a unit quaternion only; any other length would need dividing
  // by its square.
  Quaternion inverse() const { return {-x, -y, -z, w}; }
  // q and -q turn a vector alike but compare unequal.
  bool operator==(const Quaternion&) const = default;
};

// Column-major 4x4 matrix: m[col * 4 + row].
struct Matrix4x4 {
  // The defaults form the identity, which the builders in Vector.cpp rely on when they leave
  // entries unset.
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  // Takes the row first although columns are stored together: at(0, 3), the x translation, is
  // m[12].
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector3 MultiplyPoint(Vector3 p) const;   // with perspective divide
  Vector3 MultiplyVector(Vector3 v) const;  // no translation
  Vector4 Multiply(Vector4 v) const;
  Matrix4x4 inverse() const;
};

// The standard trigonometric functions work in radians while angles here are in degrees, so values
// are converted on the way in and back on the way out.
constexpr float kDeg2Rad = 3.14159265358979323846f / 180.0f;
constexpr float kRad2Deg = 180.0f / 3.14159265358979323846f;

}  // namespace eng
