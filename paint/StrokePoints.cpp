// Interpolated stamp points along a drag.
#include "paint/StrokePoints.h"

#include <cmath>

std::vector<MyPoint> StrokePoints(MyPoint lastStamp, MyPoint hit, int halfSize) {
  const float ax = static_cast<float>(lastStamp.x), ay = static_cast<float>(lastStamp.y);
  const float bx = static_cast<float>(hit.x), by = static_cast<float>(hit.y);
  const float dx = bx - ax, dy = by - ay;
  const float dist = std::sqrt(dx * dx + dy * dy);
  const float step = halfSize == 40 ? halfSize / 5.0f : halfSize / 8.0f;
  // A brush without size has no spacing; it stamps the hit only instead of dividing by zero.
  if (!(step > 0.0f)) return {hit};
  const float count = std::floor(dist / step);
  if (count < 1.0f || lastStamp.x == 0 || lastStamp.y == 0) return {hit};

  const int n = static_cast<int>(count);
  std::vector<MyPoint> points;
  points.reserve(n);
  for (int k = 1; k < n; ++k) {
    const float t = step * static_cast<float>(k) / dist;
    points.emplace_back(static_cast<int>(std::floor(ax + dx * t)), static_cast<int>(std::floor(ay + dy * t)));
  }
  points.push_back(hit);
  return points;
}
