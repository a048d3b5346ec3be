// A curve of floats through keys: piecewise cubic Hermite between neighbouring keys, holding the
// end values outside the first and last key.
#pragma once
#include <vector>

namespace eng {

struct Keyframe {
  float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);  // sorted by time on the way in

  const std::vector<Keyframe>& keys() const { return keys_; }
  // 0 for a curve without keys; the key's value for one key.
  float Evaluate(float time) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace eng
