// One pass over the mask's pixels per version.
#include "platform/sdl/GlitterScan.h"

#include "platform/graphics/Texture2D.h"

namespace eng {

bool GlitterScan::CanGlitter(const Texture2D& mask) {
  auto it = seen_.find(mask.GetInstanceID());
  if (it != seen_.end() && it->second.first == mask.version()) return it->second.second;
  // Filtering mixes neighbours, so a texel with red beside one with alpha glitters between them.
  bool red = false, alpha = false;
  const Color32* p = mask.data();
  const size_t n = static_cast<size_t>(mask.width()) * mask.height();
  for (size_t i = 0; i < n && !(red && alpha); ++i) {
    red = red || p[i].r != 0;
    alpha = alpha || p[i].a != 0;
  }
  // Masks come and go with designs; a handful are live at a time.
  if (seen_.size() > 64) seen_.clear();
  seen_[mask.GetInstanceID()] = {mask.version(), red && alpha};
  return red && alpha;
}

}  // namespace eng
