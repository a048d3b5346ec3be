// Hermite evaluation of AnimationCurve.
#include "platform/math/AnimationCurve.h"

#include <algorithm>

namespace eng {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *hi;
  const Keyframe& k0 = *(hi - 1);
  float dt = k1.time - k0.time;
  if (dt <= 0) return k1.value;
  float u = (time - k0.time) / dt;
  float u2 = u * u, u3 = u2 * u;
  float h10 = u3 - 2 * u2 + u;
  float h01 = 3 * u2 - 2 * u3;
  float h11 = u3 - u2;
  // h00 = 1 - h01, so the value part reads v0 + (v1 - v0) * h01; with flat tangents that is all.
  return k0.value + (k1.value - k0.value) * h01 + h10 * dt * k0.outTangent + h11 * dt * k1.inTangent;
}

}  // namespace eng
