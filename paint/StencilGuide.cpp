// The stencil surface's guide pictures: the pattern outline by growing the open area one ring at
// a time (a 3 x 3 maximum, done as a row pass and a column pass), and the faint sticker preview.
#include "paint/StencilGuide.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace stencil_guide {
namespace {

using Mask = std::vector<uint8_t>;

// o[i] = a[i] | b[i] | c[i] for n bytes, eight at a time (the masks are bytes of 0 or 1).
void Or3(uint8_t* o, const uint8_t* a, const uint8_t* b, const uint8_t* c, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t x, y, z;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    std::memcpy(&z, c + i, 8);
    x |= y | z;
    std::memcpy(o + i, &x, 8);
  }
  for (; i < n; ++i) o[i] = a[i] | b[i] | c[i];
}

// `out` = the mask grown by one pixel in every direction (eight neighbours), wrapping along the
// rows; `rows` is scratch.
void Grow(const Mask& m, int w, int h, Mask& rows, Mask& out) {
  rows.resize(m.size());
  out.resize(m.size());
  for (int y = 0; y < h; ++y) {
    const uint8_t* in = &m[static_cast<size_t>(y) * w];
    uint8_t* o = &rows[static_cast<size_t>(y) * w];
    if (w < 3) {
      for (int x = 0; x < w; ++x) o[x] = in[x] | in[(x + 1) % w] | in[(x + w - 1) % w];
      continue;
    }
    o[0] = in[w - 1] | in[0] | in[1];
    Or3(o + 1, in, in + 1, in + 2, static_cast<size_t>(w - 2));
    o[w - 1] = in[w - 2] | in[w - 1] | in[0];
  }
  for (int y = 0; y < h; ++y) {
    const uint8_t* mid = &rows[static_cast<size_t>(y) * w];
    Or3(&out[static_cast<size_t>(y) * w], y > 0 ? mid - w : mid, mid, y + 1 < h ? mid + w : mid, static_cast<size_t>(w));
  }
}

}  // namespace

void PatternOutline(const PixelArray& picture, PixelVector& out) {
  const int w = picture.rowWidth();
  const size_t count = picture.size();
  out.assign(count, eng::Color32{0, 0, 0, 0});
  if (w <= 0 || count == 0) return;
  const int h = static_cast<int>(count / static_cast<size_t>(w));
  const eng::Color32* px = picture.data();
  Mask inside(count);
  size_t openCount = 0;
  for (size_t i = 0; i < count; ++i) {
    inside[i] = static_cast<uint8_t>((px[i].r != 255) & (px[i].a < 128));
    openCount += inside[i];
  }
  // A wholly open or wholly closed picture has no edge to draw.
  if (openCount == 0 || openCount == count) return;
  const eng::Color32 rings[] = {{255, 255, 255, 230}, {60, 50, 70, 140}, {60, 50, 70, 50}};
  // Each pixel's ring number (0: none), then one pass that colours them.
  Mask ringOf(count, 0), rows, grown;
  for (uint8_t r = 1; r <= 3; ++r) {
    Grow(inside, w, h, rows, grown);
    // Newly reached pixels get ring r: the bytes are 0 or 1, so r times the difference has no
    // carries between them.
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
      uint64_t g, in, ro;
      std::memcpy(&g, &grown[i], 8);
      std::memcpy(&in, &inside[i], 8);
      std::memcpy(&ro, &ringOf[i], 8);
      ro |= (g ^ in) * r;
      std::memcpy(&ringOf[i], &ro, 8);
    }
    for (; i < count; ++i) ringOf[i] = static_cast<uint8_t>(ringOf[i] | ((grown[i] ^ inside[i]) * r));
    inside.swap(grown);
  }
  for (size_t i = 0; i < count; ++i)
    if (ringOf[i]) out[i] = rings[ringOf[i] - 1];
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
