// The stencil surface's guide pictures: the pattern outline by growing the open area one ring at
// a time (a 3 x 3 maximum, done as a row pass and a column pass), and the faint sticker preview.
#include "paint/StencilGuide.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace stencil_guide {
namespace {

using Mask = std::vector<uint8_t>;

// The mask grown by one pixel in every direction (eight neighbours), wrapping along the rows.
Mask Grow(const Mask& m, int w, int h) {
  Mask rows(m.size()), out(m.size());
  for (int y = 0; y < h; ++y) {
    const uint8_t* in = &m[static_cast<size_t>(y) * w];
    uint8_t* o = &rows[static_cast<size_t>(y) * w];
    for (int x = 0; x < w; ++x) o[x] = in[x] | in[(x + 1) % w] | in[(x + w - 1) % w];
  }
  for (int y = 0; y < h; ++y) {
    const size_t row = static_cast<size_t>(y) * w;
    for (int x = 0; x < w; ++x) {
      uint8_t v = rows[row + x];
      if (y > 0) v |= rows[row - w + x];
      if (y + 1 < h) v |= rows[row + w + x];
      out[row + x] = v;
    }
  }
  return out;
}

}  // namespace

void PatternOutline(const PixelArray& picture, PixelVector& out) {
  const int w = picture.rowWidth();
  const size_t count = picture.size();
  out.assign(count, eng::Color32{0, 0, 0, 0});
  if (w <= 0 || count == 0) return;
  const int h = static_cast<int>(count / static_cast<size_t>(w));
  const eng::Color32* px = picture.data();
  Mask open(count);
  bool anyOpen = false, anyClosed = false;
  for (size_t i = 0; i < count; ++i) {
    open[i] = px[i].r != 255 && px[i].a < 128;
    anyOpen |= open[i] != 0;
    anyClosed |= open[i] == 0;
  }
  // A wholly open or wholly closed picture has no edge to draw.
  if (!anyOpen || !anyClosed) return;
  const eng::Color32 rings[] = {{255, 255, 255, 230}, {60, 50, 70, 140}, {60, 50, 70, 50}};
  Mask inside = open;
  for (const eng::Color32& ring : rings) {
    Mask grown = Grow(inside, w, h);
    for (size_t i = 0; i < count; ++i)
      if (grown[i] && !inside[i]) out[i] = ring;
    inside = std::move(grown);
  }
}

void StickerPreview(const PixelArray& picture, PixelVector& out) {
  const size_t count = picture.size();
  out.resize(count);
  const eng::Color32* px = picture.data();
  for (size_t i = 0; i < count; ++i) {
    out[i] = px[i];
    out[i].a = static_cast<uint8_t>(px[i].a * kStickerPreviewAlpha / 255);
  }
}

}  // namespace stencil_guide
