// The stamp blend: writes a brush at points of a target buffer and at copies spaced evenly around
// the egg, through the stencil for the parametric brush. Shared by Farbanje and its benchmark;
// the dirty-pixel set is a template parameter so the plain text-keyed map can be measured too.
//
// Pixel contract: buffers are Color32 rows from the bottom. Columns wrap once around the seam
// (width W of the colour texture), rows never wrap and stay below H - 1. Every read or write
// that leaves its buffer goes through PixelArray's checked access, which reports it.
#pragma once
#include <algorithm>
#include <cstdint>
#include <span>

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

inline eng::Color32 Lerp(eng::Color32 a, eng::Color32 b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  auto ch = [t](uint8_t x, uint8_t y) {
    float fx = x;
    return static_cast<uint8_t>(static_cast<int>(fx + (static_cast<float>(y) - fx) * t));
  };
  return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

inline uint32_t Rgb(eng::Color32 c) { return c.packed() & 0x00FFFFFFu; }

}  // namespace stampdetail

// Returns true when at least one pixel was written. Dirty may be null (no once-only guard).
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

  bool result = false;
  const int count = std::clamp(req.n, 0, static_cast<int>(req.arrayOfPozicije.size()));
  for (int p = 0; p < count; ++p) {
    const MyPoint P = req.arrayOfPozicije[p];
    const int jLo = -std::min(P.y, s);
    const int jHi = std::min(H - 1 - P.y, s);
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
      if (req.isParametarska && stencilUsable) {
        sy = st->Wrap(py + st->shiftY);
        sRow = int64_t(sy) * st->picture->n;
      }
      for (int c = -s; c < s; ++c) {
        const int x0 = P.x + c;
        const int px = x0 < 0 ? x0 + W : (x0 < W ? x0 : x0 - W);
        const int64_t hi = px + tRow;
        const Color32 h = static_cast<uint64_t>(hi) < tsize ? tp[hi] : T.GetColor(px, py);
        if (!stickerOnTex && stampdetail::Rgb(h) == brushRgb) continue;
        const int64_t bi = (c + s) + bRow;
        const Color32 b = static_cast<uint64_t>(bi) < bsize ? bp[bi] : B.GetColor(c + s, j + s);
        Color32 N;
        if (req.isParametarska) {
          Color32 t{0, 0, 0, 255};
          if (stencilUsable) {
            const int sx = st->Wrap(px + st->shiftX);
            const int64_t si = sx + sRow;
            t = static_cast<uint64_t>(si) < st->picture->size() ? st->picture->data()[si] : st->picture->GetColor(sx, sy);
          }
          if (t.r == 255 || b.a == 0 || t.a == 255) continue;
          if (t.a == 0) {
            N = colorBrush;
          } else {
            if (dirty) {
              if (dirty->Contains(px, py)) continue;
              for (int k = 0; k < C; ++k) dirty->Add((px + D * k) % W, py);
            }
            N = Lerp(h, colorBrush, static_cast<float>(255 - t.a) / 255.0f);
            N.a = 255;
          }
        } else {
          switch (mode) {
            case FarbanjeMode::StickerOnTex:
              if (b.a == 0) continue;
              N = b.a == 255 ? b : Lerp(h, b, static_cast<float>(b.a) / 255.0f);
              N.a = 255;
              break;
            case FarbanjeMode::StickerOnStencil:
              N = b;
              break;
            default:  // BrushColor, PatternOnStencil, PatternOnTex: colour kept, alpha from the brush
              N = Color32{h.r, h.g, h.b, static_cast<uint8_t>(255 - b.a)};
              break;
          }
        }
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
        result = true;
      }
    }
    if (wrote) {
      // Every write of this point lies in rows P.y + jLo .. P.y + jHi - 1, columns minPx .. W - 1.
      const int64_t lo = int64_t(P.y + jLo), hiRow = int64_t(P.y + jHi - 1);
      T.MarkChanged(lo * tn + minPx, hiRow * tn + W);
      if (G) G->MarkChanged(lo * gn + minPx, hiRow * gn + W);
    }
  }
  return result;
}
