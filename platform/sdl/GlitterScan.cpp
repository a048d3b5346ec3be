// One pass over the mask's pixels per version.
#include "platform/sdl/GlitterScan.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/graphics/Texture2D.h"

namespace eng {
namespace {
// The ORed words read back as the channels' bytes, in the colour's own layout.
bool RedAndAlpha(uint32_t bits) {
  uint8_t c[4];
  std::memcpy(c, &bits, sizeof c);
  return c[offsetof(Color32, r)] != 0 && c[offsetof(Color32, a)] != 0;
}
}  // namespace

bool GlitterScan::CanGlitter(const Texture2D& mask) {
  auto it = seen_.find(mask.GetInstanceID());
  if (it != seen_.end() && it->second.first == mask.version()) return it->second.second;
  // Filtering mixes neighbours, so a texel with red beside one with alpha glitters between them.
  // The bits of every texel ORed together, a block at a time (a mask is megabytes, and painting
  // changes it every frame).
  const Color32* p = mask.data();
  const size_t n = static_cast<size_t>(mask.width()) * mask.height();
  static_assert(sizeof(Color32) == sizeof(uint32_t));
  uint32_t bits = 0;
  for (size_t i = 0; i < n;) {
    const size_t end = std::min(n, i + 4096);
    for (; i < end; ++i) {
      uint32_t w;
      std::memcpy(&w, &p[i], sizeof w);
      bits |= w;
    }
    if (RedAndAlpha(bits)) break;
  }
  const bool can = RedAndAlpha(bits);
  // Masks come and go with designs; a handful are live at a time.
  if (seen_.size() > 64) seen_.clear();
  seen_[mask.GetInstanceID()] = {mask.version(), can};
  return can;
}

}  // namespace eng
