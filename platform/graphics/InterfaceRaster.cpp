// Rasterises as a GL driver does: in the window's own rows (the top one first), vertices on a
// grid of 1/256 pixel, a pixel drawn when its centre lies inside, and a centre on an edge drawn
// by the triangle to its right or below only, so two triangles sharing an edge draw each pixel
// once. The texel filter and the blend work in 8 bits, as the driver's do for 8-bit pictures.
#include "platform/graphics/InterfaceRaster.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <thread>

namespace eng {
namespace {
constexpr int64_t kSub = 256;  // grid steps a pixel
// Below this many pixels a batch or fill is drawn in one band: starting threads would cost more.
constexpr size_t kBandPixels = 1 << 17;

// A value rounded to a whole number that stays far inside 64 bits (not a number: 0), so the
// products of the set-up cannot overflow: a vertex 2 million pixels away is as far as any.
int64_t Whole(double v, double limit) {
  if (!(v == v)) return 0;
  return static_cast<int64_t>(std::llround(std::clamp(v, -limit, limit)));
}
int64_t Snap(float v) { return Whole(static_cast<double>(v) * kSub, double{kSub} * (1 << 21)); }
// Texel positions in 1/65536; a texture is at most some thousands of texels wide.
int64_t TexelFixed(double texels) { return Whole(texels * 65536.0, 1e14); }

// Rounded x / 255 for x up to 255 * 255.
uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// A colour channel as a multiplier in 1/65536.
uint32_t Fixed16(float c) { return static_cast<uint32_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 65536.0f)); }
uint32_t Scale16(uint32_t byte, uint32_t f16) { return (byte * f16 + 32768) >> 16; }

// Four 8-bit channels spread over 16-bit lanes, so one multiply filters all four.
uint64_t Spread(Color32 c) {
  return uint64_t{c.r} | uint64_t{c.g} << 16 | uint64_t{c.b} << 32 | uint64_t{c.a} << 48;
}
constexpr uint64_t kLaneLow = 0x00ff00ff00ff00ffull;
constexpr uint64_t kLaneHalf = 0x0080008000800080ull;

// A texel position in 1/65536 of a texel, past the half-texel offset of GL's linear filter: the
// texels around it and the weight of the far ones in 1/256, clamped to the edge.
struct Tap {
  int x0, x1, y0, y1;
  uint32_t wx, wy;
};

Tap TapAt(int64_t tx, int64_t ty, int w, int h) {
  const int64_t ix = tx >> 16, iy = ty >> 16;
  Tap t;
  t.wx = static_cast<uint32_t>((tx >> 8) & 255);
  t.wy = static_cast<uint32_t>((ty >> 8) & 255);
  t.x0 = static_cast<int>(std::clamp<int64_t>(ix, 0, w - 1));
  t.x1 = static_cast<int>(std::clamp<int64_t>(ix + 1, 0, w - 1));
  t.y0 = static_cast<int>(std::clamp<int64_t>(iy, 0, h - 1));
  t.y1 = static_cast<int>(std::clamp<int64_t>(iy + 1, 0, h - 1));
  return t;
}

Color32 SampleRgba(const InterfaceTexels& t, const Tap& p) {
  const Color32* row0 = t.rgba + static_cast<size_t>(p.y0) * t.width;
  const Color32* row1 = t.rgba + static_cast<size_t>(p.y1) * t.width;
  const uint64_t h0 = Spread(row0[p.x0]) * (256 - p.wx) + Spread(row0[p.x1]) * p.wx + kLaneHalf;
  const uint64_t h1 = Spread(row1[p.x0]) * (256 - p.wx) + Spread(row1[p.x1]) * p.wx + kLaneHalf;
  const uint64_t f = (((h0 >> 8) & kLaneLow) * (256 - p.wy) + ((h1 >> 8) & kLaneLow) * p.wy + kLaneHalf) >> 8;
  return {static_cast<uint8_t>(f), static_cast<uint8_t>(f >> 16), static_cast<uint8_t>(f >> 32),
          static_cast<uint8_t>(f >> 48)};
}

uint32_t SampleCoverage(const InterfaceTexels& t, const Tap& p) {
  const uint8_t* row0 = t.coverage + static_cast<size_t>(p.y0) * t.width;
  const uint8_t* row1 = t.coverage + static_cast<size_t>(p.y1) * t.width;
  const uint32_t h0 = (row0[p.x0] * (256 - p.wx) + row0[p.x1] * p.wx + 128) >> 8;
  const uint32_t h1 = (row1[p.x0] * (256 - p.wx) + row1[p.x1] * p.wx + 128) >> 8;
  return (h0 * (256 - p.wy) + h1 * p.wy + 128) >> 8;
}

// The first and last k with value + k * step >= 0 inside [lo, hi]; lo > hi when there is none.
void Span(int64_t value, int64_t step, int64_t& lo, int64_t& hi) {
  auto floorDiv = [](int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
  if (step > 0) lo = std::max(lo, -floorDiv(value, step));
  else if (step < 0) hi = std::min(hi, floorDiv(value, -step));
  else if (value < 0) hi = lo - 1;
}

uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return b | g << 8 | r << 16 | a << 24; }

// One pixel of source colour laid over the pixel under it.
uint32_t Over(uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa, uint32_t d) {
  const uint32_t keep = 255 - sa;
  return Pack(Div255(sr * sa + ((d >> 16) & 255) * keep), Div255(sg * sa + ((d >> 8) & 255) * keep),
              Div255(sb * sa + (d & 255) * keep), sa + Div255((d >> 24) * keep));
}

// A row of picture pixels whose texel rows stay the same along it (an upright picture, the
// interface's usual one). The two texel rows are blended once for the texels the row reaches,
// into 16-bit lanes, so each pixel then blends two neighbours.
template <bool kOpaque, bool kWhite>
void PictureRow(uint32_t* out, int n, const InterfaceTexels& t, int64_t tx, int64_t dtx, int64_t ty,
                const uint32_t col[4], std::vector<uint64_t>& blended) {
  const Tap rows = TapAt(0, ty, 1, t.height);
  const Color32* row0 = t.rgba + static_cast<size_t>(rows.y0) * t.width;
  const Color32* row1 = t.rgba + static_cast<size_t>(rows.y1) * t.width;
  const uint64_t w1 = rows.wy, w0 = 256 - w1;
  const int64_t last = t.width - 1;
  const int64_t endTx = tx + dtx * (n - 1);
  const int64_t lo = std::clamp<int64_t>(std::min(tx, endTx) >> 16, 0, last);
  const int64_t hi = std::clamp<int64_t>((std::max(tx, endTx) >> 16) + 1, 0, last);
  blended.resize(static_cast<size_t>(hi - lo + 1));
  uint64_t* b = blended.data() - lo;
  if (w1 == 0) {
    for (int64_t x = lo; x <= hi; ++x) b[x] = Spread(row0[x]);
  } else {
    for (int64_t x = lo; x <= hi; ++x) b[x] = (Spread(row0[x]) * w0 + Spread(row1[x]) * w1 + kLaneHalf) >> 8 & kLaneLow;
  }
  for (int i = 0; i < n; ++i, tx += dtx) {
    const int64_t ix = tx >> 16;
    const uint64_t wx = static_cast<uint64_t>((tx >> 8) & 255);
    const int64_t x0 = std::clamp<int64_t>(ix, lo, hi), x1 = std::clamp<int64_t>(ix + 1, lo, hi);
    const uint64_t f = (b[x0] * (256 - wx) + b[x1] * wx + kLaneHalf) >> 8;
    uint32_t r = f & 255, g = (f >> 16) & 255, bl = (f >> 32) & 255, a = (f >> 48) & 255;
    if (!kWhite) {
      r = Scale16(r, col[0]);
      g = Scale16(g, col[1]);
      bl = Scale16(bl, col[2]);
      a = Scale16(a, col[3]);
    }
    if (kOpaque) {
      out[i] = Pack(r, g, bl, a);
    } else if (a == 255) {
      out[i] = Pack(r, g, bl, 255);
    } else if (a != 0) {
      out[i] = Over(r, g, bl, a, out[i]);
    }
  }
}

// An edge from a to b: its value grows towards the triangle's inside; a centre exactly on it
// counts when the edge is a left or a top one.
struct Edge {
  int64_t dx, dy, c;  // value(X, Y) = dx * Y - dy * X + c, grid units
  Edge(int64_t ax, int64_t ay, int64_t bx, int64_t by) : dx(bx - ax), dy(by - ay) {
    c = -dx * ay + dy * ax;
    if (!(dy < 0 || (dy == 0 && dx > 0))) c -= 1;
  }
  int64_t At(int64_t X, int64_t Y) const { return dx * Y - dy * X + c; }
};
uint32_t Opaque(Color color) {
  auto byte = [](float c) { return static_cast<uint32_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
  return Pack(byte(color.r), byte(color.g), byte(color.b), 255);
}
}  // namespace

int InterfaceRaster::DefaultBands() {
#ifdef __EMSCRIPTEN__
  return 1;
#else
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u));
#endif
}

InterfaceRaster::InterfaceRaster(int bands) : bands_(std::max(1, bands)), blended_(static_cast<size_t>(bands_)) {}

template <typename Work>
void InterfaceRaster::InBands(int y0, int y1, size_t pixels, const Work& work) {
  const int rows = y1 - y0;
  const int bands = pixels < kBandPixels ? 1 : std::min(bands_, std::max(1, rows / 16));
  if (bands <= 1) {
    if (rows > 0) work(y0, y1, blended_[0]);
    return;
  }
  std::vector<std::future<void>> others;
  for (int b = 1; b < bands; ++b) {
    const int from = y0 + rows * b / bands, to = y0 + rows * (b + 1) / bands;
    others.push_back(std::async(std::launch::async, [&, from, to, b] { work(from, to, blended_[b]); }));
  }
  work(y0, y0 + rows / bands, blended_[0]);
  for (auto& f : others) f.get();
}

void InterfaceRaster::Begin(int width, int height, std::optional<Color> clear) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  const size_t n = static_cast<size_t>(width_) * height_;
  // Left unset when new: the fill below is its first touch, spread over the bands.
  if (size_ != n) pixels_.reset(new uint32_t[n]), size_ = n;
  Fill({0, 0, width_, height_}, clear ? Opaque(*clear) : 0);
}

void InterfaceRaster::Clear(RasterBox box, Color color) { Fill(box, Opaque(color)); }

void InterfaceRaster::Fill(RasterBox box, uint32_t px) {
  const int x0 = std::max(0, box.x0), x1 = std::min(width_, box.x1);
  const int y0 = std::max(0, box.y0), y1 = std::min(height_, box.y1);
  if (x0 >= x1) return;
  InBands(y0, y1, static_cast<size_t>(std::max(0, y1 - y0)) * (x1 - x0), [&](int from, int to, std::vector<uint64_t>&) {
    for (int y = from; y < to; ++y) {
      uint32_t* row = pixels_.get() + static_cast<size_t>(height_ - 1 - y) * width_;
      std::fill(row + x0, row + x1, px);
    }
  });
}

Color32 InterfaceRaster::At(int x, int y) const {
  const uint32_t p = pixels_.get()[static_cast<size_t>(height_ - 1 - y) * width_ + x];
  return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
          static_cast<uint8_t>(p >> 24)};
}

void InterfaceRaster::Triangles(const InterfaceVertex* vertices, size_t count, const InterfaceTexels& texels,
                                bool opaque, RasterBox scissor) {
  RasterBox box{std::max(0, scissor.x0), std::max(0, scissor.y0), std::min(width_, scissor.x1),
                std::min(height_, scissor.y1)};
  if (box.x0 >= box.x1 || box.y0 >= box.y1 || count < 3) return;
  // The rows the batch reaches, split into bands that each draw every triangle in order.
  float lo = 1e30f, hi = -1e30f, left = 1e30f, right = -1e30f;
  for (size_t i = 0; i < count; ++i) {
    lo = std::min(lo, vertices[i].y), hi = std::max(hi, vertices[i].y);
    left = std::min(left, vertices[i].x), right = std::max(right, vertices[i].x);
  }
  auto pixel = [](float v) { return static_cast<int>(Whole(std::floor(static_cast<double>(v)), 1 << 21)); };
  const int y0 = std::max(box.y0, pixel(lo)), y1 = std::min(box.y1, pixel(hi) + 2);
  const int x0 = std::max(box.x0, pixel(left)), x1 = std::min(box.x1, pixel(right) + 2);
  if (y0 >= y1 || x0 >= x1) return;
  const size_t reach = static_cast<size_t>(y1 - y0) * (x1 - x0);
  InBands(y0, y1, reach, [&](int from, int to, std::vector<uint64_t>& blended) {
    const RasterBox band{box.x0, from, box.x1, to};
    for (size_t i = 0; i + 2 < count; i += 3) Triangle(vertices + i, texels, opaque, band, blended);
  });
}

void InterfaceRaster::Triangle(const InterfaceVertex* in, const InterfaceTexels& texels, bool opaque, RasterBox box,
                               std::vector<uint64_t>& blended) {
  // Grid coordinates in the window's rows, the top one first.
  int64_t X[3], Y[3];
  const InterfaceVertex* v[3] = {in, in + 1, in + 2};
  for (int i = 0; i < 3; ++i) {
    X[i] = Snap(v[i]->x);
    Y[i] = Snap(static_cast<float>(height_) - v[i]->y);
  }
  int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
  if (area == 0) return;
  if (area < 0) {
    std::swap(X[1], X[2]);
    std::swap(Y[1], Y[2]);
    std::swap(v[1], v[2]);
    area = -area;
  }
  // Edge k lies opposite vertex k; its value at a point over the area is vertex k's weight.
  const Edge e[3] = {Edge(X[1], Y[1], X[2], Y[2]), Edge(X[2], Y[2], X[0], Y[0]), Edge(X[0], Y[0], X[1], Y[1])};

  // Rows and columns whose centres may lie inside, within the scissor (rows from the top).
  const int64_t minX = std::min({X[0], X[1], X[2]}), maxX = std::max({X[0], X[1], X[2]});
  const int64_t minY = std::min({Y[0], Y[1], Y[2]}), maxY = std::max({Y[0], Y[1], Y[2]});
  auto firstCentre = [](int64_t lo) { return static_cast<int>((lo - kSub / 2 + kSub - 1 + (kSub << 20)) / kSub - (1 << 20)); };
  auto lastCentre = [](int64_t hi) { return static_cast<int>((hi - kSub / 2 + (kSub << 20)) / kSub - (1 << 20)); };
  const int px0 = std::max(box.x0, firstCentre(minX)), px1 = std::min(box.x1 - 1, lastCentre(maxX));
  const int py0 = std::max(height_ - box.y1, firstCentre(minY)), py1 = std::min(height_ - 1 - box.y0, lastCentre(maxY));
  if (px0 > px1 || py0 > py1) return;

  // Attributes as planes over the pixel grid: value at (px, py) = base + px * ddx + py * ddy.
  const double inv = 1.0 / static_cast<double>(area);
  auto plane = [&](float a0, float a1, float a2, double& base, double& ddx, double& ddy) {
    const float a[3] = {a0, a1, a2};
    base = ddx = ddy = 0;
    for (int k = 0; k < 3; ++k) {
      // Edge k's value at the centre of pixel (px, py): dx * (py * 256 + 128) - dy * (px * 256 + 128) + c.
      const double w = static_cast<double>(a[k]) * inv;
      base += w * static_cast<double>(e[k].dx * (kSub / 2) - e[k].dy * (kSub / 2) + e[k].c);
      ddx += w * static_cast<double>(-e[k].dy * kSub);
      ddy += w * static_cast<double>(e[k].dx * kSub);
    }
  };
  double ub, udx, udy, vb, vdx, vdy;
  plane(v[0]->u, v[1]->u, v[2]->u, ub, udx, udy);
  plane(v[0]->v, v[1]->v, v[2]->v, vb, vdx, vdy);
  const bool flat = v[0]->r == v[1]->r && v[0]->r == v[2]->r && v[0]->g == v[1]->g && v[0]->g == v[2]->g &&
                    v[0]->b == v[1]->b && v[0]->b == v[2]->b && v[0]->a == v[1]->a && v[0]->a == v[2]->a;
  double cb[4], cdx[4], cdy[4];
  plane(v[0]->r, v[1]->r, v[2]->r, cb[0], cdx[0], cdy[0]);
  plane(v[0]->g, v[1]->g, v[2]->g, cb[1], cdx[1], cdy[1]);
  plane(v[0]->b, v[1]->b, v[2]->b, cb[2], cdx[2], cdy[2]);
  plane(v[0]->a, v[1]->a, v[2]->a, cb[3], cdx[3], cdy[3]);
  uint32_t flatColour[4] = {Fixed16(v[0]->r), Fixed16(v[0]->g), Fixed16(v[0]->b), Fixed16(v[0]->a)};

  const bool sampled = texels.rgba || texels.coverage;
  const double tw = texels.width, th = texels.height;
  for (int py = py0; py <= py1; ++py) {
    const int64_t cy = static_cast<int64_t>(py) * kSub + kSub / 2;
    const int64_t cx = static_cast<int64_t>(px0) * kSub + kSub / 2;
    // The pixels of this row inside all three edges.
    int64_t lo = 0, hi = px1 - px0;
    for (const Edge& edge : e) Span(edge.At(cx, cy), -edge.dy * kSub, lo, hi);
    if (lo > hi) continue;
    const int first = px0 + static_cast<int>(lo), last = px0 + static_cast<int>(hi);
    // Texel positions in 1/65536, stepped along the row.
    int64_t tx = 0, ty = 0, dtx = 0, dty = 0;
    if (sampled) {
      tx = TexelFixed((ub + first * udx + py * udy) * tw - 0.5);
      ty = TexelFixed((vb + first * vdx + py * vdy) * th - 0.5);
      dtx = TexelFixed(udx * tw);
      dty = TexelFixed(vdx * th);
    }
    uint32_t* row = pixels_.get() + static_cast<size_t>(py) * width_;
    if (texels.rgba && flat && dty == 0 && std::abs(dtx) <= 65536) {
      const bool white = flatColour[0] == 65536 && flatColour[1] == 65536 && flatColour[2] == 65536 && flatColour[3] == 65536;
      auto kernel = opaque ? (white ? PictureRow<true, true> : PictureRow<true, false>)
                           : (white ? PictureRow<false, true> : PictureRow<false, false>);
      kernel(row + first, last - first + 1, texels, tx, dtx, ty, flatColour, blended);
      continue;
    }
    for (int px = first; px <= last; ++px, tx += dtx, ty += dty) {
      uint32_t col[4];
      if (flat) {
        std::copy(flatColour, flatColour + 4, col);
      } else {
        for (int k = 0; k < 4; ++k) col[k] = Fixed16(static_cast<float>(cb[k] + px * cdx[k] + py * cdy[k]));
      }
      uint32_t sr, sg, sb, sa;
      if (texels.rgba) {
        const Color32 t = SampleRgba(texels, TapAt(tx, ty, texels.width, texels.height));
        sr = Scale16(t.r, col[0]);
        sg = Scale16(t.g, col[1]);
        sb = Scale16(t.b, col[2]);
        sa = Scale16(t.a, col[3]);
      } else {
        sr = Scale16(255, col[0]);
        sg = Scale16(255, col[1]);
        sb = Scale16(255, col[2]);
        sa = Scale16(texels.coverage ? SampleCoverage(texels, TapAt(tx, ty, texels.width, texels.height)) : 255, col[3]);
      }
      if (opaque) {
        row[px] = Pack(sr, sg, sb, sa);
        continue;
      }
      if (sa != 0) row[px] = Over(sr, sg, sb, sa, row[px]);
    }
  }
}

}  // namespace eng
