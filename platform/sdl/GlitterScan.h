// Whether a glitter mask can show any glitter, remembered per texture version: the shading reads
// red times alpha of the filtered mask, so it is dark only where no texel has red or none has
// alpha.
#pragma once
#include <unordered_map>
#include <utility>

namespace eng {

class Texture2D;

class GlitterScan {
 public:
  bool CanGlitter(const Texture2D& mask);

 private:
  std::unordered_map<int, std::pair<int, bool>> seen_;  // texture id -> (version, can glitter)
};

}  // namespace eng
