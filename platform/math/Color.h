// Colours: the float colour (0..1 a channel) and the packed 8-bit colour (r in the lowest byte).
// Float to 8-bit truncates: byte = trunc(clamp(c, 0, 1) * 255). 8-bit to float is byte / 255.
#pragma once
#include <algorithm>
#include <cstdint>

namespace eng {

// Converts between a float colour, on which the arithmetic works, and a four-byte one, and adds a
// rectangle with a point test. Both conversions are implicit, so either colour can be given where
// the other is expected. Scaling, multiplying and adding may leave 0..1; only the way to bytes
// clamps the channels.
struct Color32;

struct Color {
  float r = 0, g = 0, b = 0, a = 0;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  // Defined below Color32, because the body reads fields of a type that is only declared so far.
  constexpr Color(const Color32& c);
  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  static constexpr Color Lerp(Color x, Color y, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
  constexpr bool operator==(const Color32&) const = default;
  // The clamp must come before the cast, since casting a float that does not fit a byte is
  // undefined. 0.5 gives 127.5 and so 127; only 1 and above reach 255.
  static constexpr uint8_t ToByte(float c) { return static_cast<uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f); }
  // Widened before shifting, so that an alpha of 128 or more does not run into the sign bit of an
  // int. {255, 0, 0, 255} gives 0xFF0000FF.
  constexpr uint32_t packed() const { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24; }
};
static_assert(sizeof(Color32) == 4);

constexpr Color::Color(const Color32& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const Rect&) const = default;
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  // The far edges are outside: with x 0 and width 10, 0 is in and 10 is out.
  constexpr bool Contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

}  // namespace eng
