// The painting engine's "rounded": to the nearest integer, halves to the even neighbour.
#pragma once
#include <cmath>

inline int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }
