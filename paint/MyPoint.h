// An integer texture-pixel point: x is the column from the left edge (u = 0), y the row from the
// bottom (v = 0). Values are made once and shared freely.
#pragma once

struct MyPoint {
  int x = 0;
  int y = 0;
  constexpr MyPoint() = default;
  constexpr MyPoint(int x_, int y_) : x(x_), y(y_) {}
  constexpr bool operator==(const MyPoint&) const = default;
};
