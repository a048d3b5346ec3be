// The stamp blend: writes a brush at points of a target buffer and at copies spaced evenly around
// the egg, through the stencil for the parametric brush. Shared by Farbanje and its benchmark;
// the dirty-pixel set is a template parameter so the plain text-keyed map can be measured too.
//
// Pixel contract: buffers are Color32 rows from the bottom. Columns wrap once around the seam
// (width W of the colour texture), rows never wrap and stay below H - 1. Every read or write
// that leaves its buffer goes through PixelArray's checked access, which reports it.
#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

#include "paint/GlobalEnum.h"
#include "paint/MyPoint.h"
#include "paint/PixelArray.h"

// The stencil picture as the brush sees it: egg pixel (x, y) reads picture pixel
// ((x + shiftX) % width, (y + shiftY) % width), the shifts being truncate(offset * width).
struct StencilLookup {
  const PixelArray* picture = nullptr;
  int width = 0;
  int shiftX = 0, shiftY = 0;

  // remainder toward zero, quick for the usual 0 .. 2 * width - 1
  int Wrap(int v) const {
    if (static_cast<unsigned>(v) < static_cast<unsigned>(width)) return v;
    if (v >= width && v - width < width) return v - width;
    return v % width;
  }
  eng::Color32 At(int sx, int sy) const {
    int64_t i = int64_t(sx) + int64_t(sy) * picture->n;
    if (static_cast<uint64_t>(i) < picture->size()) return picture->data()[i];
    return picture->GetColor(sx, sy);  // reported, answers opaque black (closed)
  }
  eng::Color32 Get(int x, int y) const {
    if (!picture || width <= 0) return eng::Color32{0, 0, 0, 255};
    return At(Wrap(x + shiftX), Wrap(y + shiftY));
  }
};

// The arguments of one blend, named as the painting engine names them.
struct StampRequest {
  std::span<const MyPoint> arrayOfPozicije;  // the first n points are stamped, in order
  int n = 0;
  FarbanjeMode modeFarbe = FarbanjeMode::BrushColor;
  PixelArray* tempArrayFarbe = nullptr;      // target
  int sizeBrush = 0;                         // half-size s: brush pixels (c + s, j + s), c, j in -s .. s-1
  eng::Color32 colorBrush{};
  const PixelArray* arrayBrush = nullptr;
  bool isParametarska = false;
  PixelArray* tempArraySljokice = nullptr;   // glitter mask, optional
  int numOfRepeat = 8;                       // copies factor, multiplied by the pattern scale
};

// What the engine adds to a request.
struct StampContext {
  MyPoint dimenzije;                     // W, H of the colour texture: bounds and wrap of every target
  int scaleTex = 1;
  bool isGlitter = false;
  const StencilLookup* stencil = nullptr;  // parametric brush only; none reads as closed
};

namespace stampdetail {

// Packed pixels are read straight from memory: r must be the lowest byte there too.
static_assert(std::endian::native == std::endian::little);

inline eng::Color32 Lerp(eng::Color32 a, eng::Color32 b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  auto ch = [t](uint8_t x, uint8_t y) {
    float fx = x;
    return static_cast<uint8_t>(static_cast<int>(fx + (static_cast<float>(y) - fx) * t));
  };
  return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

inline uint32_t Rgb(eng::Color32 c) { return c.packed() & 0x00FFFFFFu; }

// Lane masks of four 32-bit lanes, each all ones or all zeros.
template <class M4>
inline bool NoLane(M4 m) {
  uint64_t w[2];
  std::memcpy(w, &m, 16);
  return (w[0] | w[1]) == 0;
}
template <class M4>
inline bool AllLanes(M4 m) {
  uint64_t w[2];
  std::memcpy(w, &m, 16);
  return (w[0] & w[1]) == ~uint64_t(0);
}

inline uint32_t Load32(const eng::Color32* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline eng::Color32 Unpack(uint32_t v) {
  eng::Color32 c;
  std::memcpy(static_cast<void*>(&c), &v, 4);
  return c;
}

// Copies len packed pixels; fills len pixels with a colour whose four bytes are equal.
inline void CopyPixels(eng::Color32* dst, const uint32_t* src, int len) {
  if (len > 0) std::memcpy(static_cast<void*>(dst), src, size_t(len) * 4);
}
inline void FillPixels(eng::Color32* dst, uint8_t byte, int len) {
  if (len > 0) std::memset(static_cast<void*>(dst), byte, size_t(len) * 4);
}

// One run of len >= 4 packed pixels to dst, and the glitter colour g to gdst when given, 32
// bytes at a time; the last moves overlap the ones before rather than finishing pixel by pixel.
template <bool Glitter>
inline void CopyRunTo(eng::Color32* dst, eng::Color32* gdst, const uint32_t* src, uint32_t g, int len) {
  using V4 = uint32_t __attribute__((vector_size(16)));
  const V4 gv = {g, g, g, g};
  auto move = [&](int i) __attribute__((always_inline)) {
    V4 v;
    std::memcpy(&v, src + i, 16);
    std::memcpy(static_cast<void*>(dst + i), &v, 16);
    if constexpr (Glitter) std::memcpy(static_cast<void*>(gdst + i), &gv, 16);
  };
  if (len >= 8) {
    for (int i = 0; i < len - 8; i += 8) {
      move(i);
      move(i + 4);
    }
    move(len - 8);
    move(len - 4);
  } else {
    move(0);
    move(len - 4);
  }
}
inline void CopyRun(eng::Color32* dst, eng::Color32* gdst, const uint32_t* src, uint32_t g, int len) {
  if (gdst) CopyRunTo<true>(dst, gdst, src, g, len);
  else CopyRunTo<false>(dst, nullptr, src, g, len);
}

}  // namespace stampdetail

// Returns true when at least one pixel was written. Dirty may be null (no once-only guard).
//
// Rows of a stamp whose every access lies inside the buffers, with copies at least a brush width
// apart, are done in two steps: the row's new pixels are decided in order (reads, skip tests,
// dirty keys and their reports exactly as pixel by pixel), and each run of written pixels is then
// copied to all copies at once. That is the same result, because no copy of a pixel lands in the
// row's own span, so nothing the row reads later is changed by the deferred writes. Every other
// row goes pixel by pixel. StampBlendReference.h holds the plain form both must match.
template <class Dirty>
bool StampBlend(const StampRequest& req, const StampContext& ctx, Dirty* dirty) {
  if (ctx.dimenzije.x <= 0 || ctx.dimenzije.y <= 0) return false;  // nothing loaded to bound the stamp
  using eng::Color32;
  using stampdetail::Lerp;
  if (!req.tempArrayFarbe || !req.arrayBrush) return false;
  PixelArray& T = *req.tempArrayFarbe;
  const PixelArray& B = *req.arrayBrush;
  PixelArray* G = req.tempArraySljokice;
  const FarbanjeMode mode = req.modeFarbe;
  const bool stickerOnTex = mode == FarbanjeMode::StickerOnTex;
  const int s = req.sizeBrush;
  const int W = ctx.dimenzije.x, H = ctx.dimenzije.y;
  const int C = ctx.scaleTex * req.numOfRepeat;
  const int D = C >= 1 ? W / C : 0;
  const Color32 colorBrush = req.colorBrush;
  const uint32_t brushRgb = stampdetail::Rgb(colorBrush);
  const Color32 glitterCol =
      (!stickerOnTex && ctx.isGlitter) ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 0};
  const StencilLookup* st = ctx.stencil;
  const bool stencilUsable = st && st->picture && st->width > 0;

  Color32* tp = T.data();
  const uint64_t tsize = T.size();
  const int tn = T.n;
  const Color32* bp = B.data();
  const uint64_t bsize = B.size();
  const int bn = B.n;
  Color32* gp = G ? G->data() : nullptr;
  const uint64_t gsize = G ? G->size() : 0;
  const int gn = G ? G->n : 0;

  const bool parametric = req.isParametarska;
  // A half-open stencil pixel: blended once until the dirty-pixel set is emptied.
  auto halfOpen = [&](Color32 h, Color32 t, int px, int py, Color32& N) -> bool {
    if (dirty) {
      if (dirty->Contains(px, py)) return false;
      if (px >= 0 && px < W) {  // then px + D * k < 2W: one subtraction is the remainder
        for (int k = 0, x = px; k < C; ++k, x += D) dirty->Add(x >= W ? x - W : x, py);
      } else {
        for (int k = 0; k < C; ++k) dirty->Add((px + D * k) % W, py);
      }
    }
    N = Lerp(h, colorBrush, static_cast<float>(255 - t.a) / 255.0f);
    N.a = 255;
    return true;
  };
  // The new pixel N for target pixel (px, py) holding h; false when the pixel is skipped.
  // brushAt and stencilAt read when the rules read, so any range report comes out in order.
  auto decide = [&](Color32 h, auto&& brushAt, auto&& stencilAt, int px, int py, Color32& N)
                    __attribute__((always_inline)) -> bool {
    if (!stickerOnTex && stampdetail::Rgb(h) == brushRgb) return false;
    const Color32 b = brushAt();
    if (parametric) {
      const Color32 t = stencilAt();
      if (t.r == 255 || b.a == 0 || t.a == 255) return false;
      if (t.a == 0) {
        N = colorBrush;
        return true;
      }
      return halfOpen(h, t, px, py, N);
    }
    switch (mode) {
      case FarbanjeMode::StickerOnTex:
        if (b.a == 0) return false;
        N = b.a == 255 ? b : Lerp(h, b, static_cast<float>(b.a) / 255.0f);
        N.a = 255;
        return true;
      case FarbanjeMode::StickerOnStencil:
        N = b;
        return true;
      default:  // BrushColor, PatternOnStencil, PatternOnTex: colour kept, alpha from the brush
        N = Color32{h.r, h.g, h.b, static_cast<uint8_t>(255 - b.a)};
        return true;
    }
  };
  // The stencil pixel over target column px in the stencil row sRow (row sy).
  auto stencilPixel = [&](int px, int sy, int64_t sRow) __attribute__((always_inline)) -> Color32 {
    if (!stencilUsable) return Color32{0, 0, 0, 255};
    const int sx = st->Wrap(px + st->shiftX);
    const int64_t si = sx + sRow;
    return static_cast<uint64_t>(si) < st->picture->size() ? st->picture->data()[si] : st->picture->GetColor(sx, sy);
  };

  // One copy of N at column px of row py, and its glitter; the column wraps once.
  auto writeCopies = [&](int px, int py, Color32 N) {
    const int64_t tRow = int64_t(py) * tn;
    const int64_t gRow = int64_t(py) * gn;
    for (int k = 0; k < C; ++k) {
      int x = px + D * k;
      if (x >= W) x = x - W < W ? x - W : x % W;
      int64_t ti = x + tRow;
      if (static_cast<uint64_t>(ti) < tsize) tp[ti] = N;
      else T.SetColor(x, py, N);
      if (G) {
        int64_t gi = x + gRow;
        if (static_cast<uint64_t>(gi) < gsize) gp[gi] = glitterCol;
        else G->SetColor(x, py, glitterCol);
      }
    }
  };

  // Whole rows at once need copies a brush width apart, a span that does not meet itself, and
  // buffers that are not one another (a write may then not change what is read later).
  const Color32* stencilData = stencilUsable ? st->picture->data() : nullptr;
  const bool rowsPossible = C >= 1 && s > 0 && 2 * s <= D && 2 * s <= W && tp && bp != tp &&
                            (!gp || (gp != tp && gp != bp)) && (!stencilData || (stencilData != tp && stencilData != gp));
  // The row's new pixels, packed: uint32_t stores, unlike stores of the byte-channel Color32,
  // cannot alias the loop's own state, which keeps that in registers. (The glitter colour is
  // all zeros or all ones, so runs that cross the seam are byte fills.)
  std::vector<uint32_t> rowN;
  if (rowsPossible) rowN.resize(size_t(2) * s);
  uint32_t* const rn = rowN.data();
  const uint32_t brush32 = colorBrush.packed();
  const uint32_t glitter32 = glitterCol.packed();

  bool result = false;
  const int count = std::clamp(req.n, 0, static_cast<int>(req.arrayOfPozicije.size()));
  for (int p = 0; p < count; ++p) {
    const MyPoint P = req.arrayOfPozicije[p];
    const int jLo = -std::min(P.y, s);
    const int jHi = std::min(H - 1 - P.y, s);
    // every column of the span lies in 0 .. W - 1 after its one wrap
    const bool spanInside = rowsPossible && int64_t(P.x) - s >= -int64_t(W) && int64_t(P.x) + s <= 2 * int64_t(W);
    const int px0 = spanInside ? (P.x - s < 0 ? P.x - s + W : (P.x - s < W ? P.x - s : P.x - s - W)) : 0;
    bool wrote = false;
    int minPx = 0;
    for (int j = jLo; j < jHi; ++j) {
      const int py = P.y + j;
      const int64_t tRow = int64_t(py) * tn;
      const int64_t bRow = int64_t(j + s) * bn;
      // Columns 0 .. W - 1 of this row lie inside the target (and the glitter mask).
      const bool rowSafe = py >= 0 && tp && tRow + W <= int64_t(tsize) &&
                           (!G || (gp && int64_t(py) * gn + W <= int64_t(gsize)));
      int sy = 0;
      int64_t sRow = 0;
      if (parametric && stencilUsable) {
        sy = st->Wrap(py + st->shiftY);
        sRow = int64_t(sy) * st->picture->n;
      }

      if (spanInside && rowSafe && bRow >= 0 && bRow + 2 * s <= int64_t(bsize)) {
        Color32* trow = tp + tRow;
        Color32* grow = G ? gp + int64_t(py) * gn : nullptr;
        const Color32* brow = bp + bRow;
        // Copies run [a, e) of the row's new pixels, starting at target column pxa, to every copy.
        auto flush = [&](int a, int e, int pxa) {
          const int len = e - a;
          const uint32_t* src = rn + a;
          for (int k = 0, x = pxa; k < C; ++k, x += D) {
            const int start = x >= W ? x - W : x;
            if (len >= 4 && start + len <= W) {
              stampdetail::CopyRun(trow + start, grow ? grow + start : nullptr, src, glitter32, len);
              continue;
            }
            // short, or across the seam: in two plain pieces
            const int first = std::min(len, W - start);
            stampdetail::CopyPixels(trow + start, src, first);
            stampdetail::CopyPixels(trow, src + first, len - first);
            if (grow) {
              stampdetail::FillPixels(grow + start, glitterCol.a, first);
              stampdetail::FillPixels(grow, glitterCol.a, len - first);
            }
          }
        };
        // The stencil row read directly when it is the egg's width, shifted by less than a turn
        // and wholly inside the picture: its column then steps along with the target's.
        const Color32* srow = nullptr;
        int sx = 0;
        if (parametric && stencilUsable && st->width == W && st->shiftX >= 0 && st->shiftX < W && sRow >= 0 &&
            sRow + W <= int64_t(st->picture->size())) {
          srow = st->picture->data() + sRow;
          sx = st->Wrap(px0 + st->shiftX);
        }
        // One pass over the row; Param and Direct fix the brush kind and the stencil access
        // at compile time, so the usual open-stencil stroke runs a loop without those tests.
        // What the loop reads is copied into its own locals first: its packed stores could
        // otherwise alias the captured ints, which would then be reloaded at every pixel.
        auto pass = [&](auto param, auto direct) __attribute__((always_inline)) {
          constexpr bool kParam = decltype(param)::value, kDirect = decltype(direct)::value;
          const int width = W, shift = srow ? st->shiftX : 0, span = 2 * s;
          const uint32_t brush = brush32;
          const bool anyColour = stickerOnTex;
          const Color32* const tr = trow;
          const Color32* const sr = srow;
          const Color32* const br = brow;
          uint32_t* const out = rn;
          int runStart = -1, runPx = 0;
          // The decision for span pixel i at target column px and stencil column sxl.
          auto lane = [&](int i, int px, int sxl) __attribute__((always_inline)) -> bool {
            if constexpr (kParam) {
              // the open stencil in packed form; the rest as the rules say, in their order
              const uint32_t h32 = stampdetail::Load32(tr + px);
              if (!anyColour && ((h32 ^ brush) & 0x00FFFFFFu) == 0) return false;
              uint32_t t32;
              if constexpr (kDirect) t32 = stampdetail::Load32(sr + sxl);
              else t32 = stencilPixel(px, sy, sRow).packed();
              const uint32_t ta = t32 >> 24;
              if ((t32 & 0xFFu) == 0xFFu || br[i].a == 0 || ta == 0xFFu) return false;
              if (ta == 0) {
                out[i] = brush;
                return true;
              }
              Color32 N;
              if (!halfOpen(tr[px], stampdetail::Unpack(t32), px, py, N)) return false;
              out[i] = N.packed();
              return true;
            } else {
              (void)sxl;
              Color32 N;
              if (!decide(tr[px], [&] { return br[i]; }, [&] { return stencilPixel(px, sy, sRow); }, px, py, N))
                return false;
              out[i] = N.packed();
              return true;
            }
            return false;  // not reached; both branches return
          };
          // Runs of written pixels are copied out as soon as they end.
          auto track = [&](int i, bool w, int px) __attribute__((always_inline)) {
            if (w) {
              if (runStart < 0) {
                runStart = i;
                runPx = px;
              }
            } else if (runStart >= 0) {
              flush(runStart, i, runPx);
              runStart = -1;
              wrote = true;
            }
          };
          int px = px0, sxl = sx;
          int i = 0;
          if constexpr (kParam && kDirect) {
            // Four pixels at a time while neither column wraps; a group that is wholly open or
            // wholly skipped needs no more, any other group is decided pixel by pixel.
            using V4 = uint32_t __attribute__((vector_size(16)));
            using M4 = int32_t __attribute__((vector_size(16)));  // lanes all ones or all zeros
            const V4 brushV = {brush, brush, brush, brush};
            const V4 rgbMask = {0x00FFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu};
            const M4 anyV = anyColour ? M4{-1, -1, -1, -1} : M4{0, 0, 0, 0};
            while (i < span) {
              const int segEnd = std::min({span, i + (width - px), i + (width - sxl)});
              for (; i + 4 <= segEnd; i += 4, px += 4, sxl += 4) {
                V4 h, t, b;
                std::memcpy(&h, tr + px, 16);
                std::memcpy(&t, sr + sxl, 16);
                std::memcpy(&b, br + i, 16);
                // The usual group: no paint colour yet, brush pixels set, stencil open (alpha 0,
                // red below 255). Anything else is sorted out below.
                const M4 skip4 = (((h ^ brushV) & rgbMask) == 0) & ~anyV;
                const M4 stop4 = skip4 | ((t & 0xFFu) == 0xFFu) | ((b >> 24) == 0) | ((t >> 24) != 0);
                std::memcpy(out + i, &brushV, 16);
                if (stampdetail::NoLane(stop4)) {
                  track(i, true, px);
                  continue;
                }
                // a lane fails on the paint colour, a closed stencil or a clear brush pixel
                const M4 fail4 = stop4 & (skip4 | ((t & 0xFFu) == 0xFFu) | ((b >> 24) == 0) | ((t >> 24) == 0xFFu));
                if (stampdetail::AllLanes(fail4)) {
                  track(i, false, px);
                  continue;
                }
                if (stampdetail::NoLane(stop4 & ~fail4)) {  // open or failed, none half open
                  for (int k = 0; k < 4; ++k) track(i + k, fail4[k] == 0, px + k);
                  continue;
                }
                for (int k = 0; k < 4; ++k) track(i + k, lane(i + k, px + k, sxl + k), px + k);
              }
              for (; i < segEnd; ++i, ++px, ++sxl) track(i, lane(i, px, sxl), px);
              if (px == width) px = 0;
              if (sxl == width) sxl = 0;
            }
          } else {
            for (; i < span; ++i) {
              track(i, lane(i, px, sxl), px);
              if (++px == width) {
                px = 0;
                if constexpr (kDirect) sxl = shift;
              } else if constexpr (kDirect) {
                if (++sxl == width) sxl = 0;
              }
            }
          }
          if (runStart >= 0) {
            flush(runStart, span, runPx);
            wrote = true;
          }
        };
        if (!parametric) pass(std::false_type{}, std::false_type{});
        else if (srow) pass(std::true_type{}, std::true_type{});
        else pass(std::true_type{}, std::false_type{});
        continue;
      }

      for (int c = -s; c < s; ++c) {
        const int x0 = P.x + c;
        const int px = x0 < 0 ? x0 + W : (x0 < W ? x0 : x0 - W);
        const int64_t hi = px + tRow;
        const Color32 h = static_cast<uint64_t>(hi) < tsize ? tp[hi] : T.GetColor(px, py);
        auto brushAt = [&] {
          const int64_t bi = (c + s) + bRow;
          return static_cast<uint64_t>(bi) < bsize ? bp[bi] : B.GetColor(c + s, j + s);
        };
        Color32 N;
        if (!decide(h, brushAt, [&] { return stencilPixel(px, sy, sRow); }, px, py, N)) continue;
        if (C < 1) continue;
        if (rowSafe && px >= 0 && px < W) {
          // every copy lands inside both buffers: write them unchecked
          Color32* trow = tp + tRow;
          if (G) {
            Color32* grow = gp + int64_t(py) * gn;
            for (int k = 0, x = px; k < C; ++k, x += D) {
              const int xx = x >= W ? x - W : x;
              trow[xx] = N;
              grow[xx] = glitterCol;
            }
          } else {
            for (int k = 0, x = px; k < C; ++k, x += D) trow[x >= W ? x - W : x] = N;
          }
        } else {
          writeCopies(px, py, N);
        }
        minPx = std::min(minPx, px);
        wrote = true;
      }
    }
    if (wrote) {
      result = true;
      // Every write of this point lies in rows P.y + jLo .. P.y + jHi - 1, columns minPx .. W - 1.
      const int64_t lo = int64_t(P.y + jLo), hiRow = int64_t(P.y + jHi - 1);
      T.MarkChanged(lo * tn + minPx, hiRow * tn + W);
      if (G) G->MarkChanged(lo * gn + minPx, hiRow * gn + W);
    }
  }
  return result;
}
