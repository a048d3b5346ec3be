// The stamp blend written out pixel by pixel through the buffers' checked access, exactly in the
// order of its rules. It is the yardstick the fast StampBlend must match byte for byte and log line
// for log line; the painting engine itself does not use it.
#pragma once
#include <algorithm>

#include "paint/StampBlend.h"

// Points are stamped in order, and each target pixel is read back through GetColor just before its
// decision, so later brush pixels and points see the writes of earlier ones. Changing the loop
// order can change the result wherever stamps or copies overlap.
template <class Dirty>
bool StampBlendReference(const StampRequest& req, const StampContext& ctx, Dirty* dirty) {
  using eng::Color32;
  if (ctx.dimenzije.x <= 0 || ctx.dimenzije.y <= 0 || !req.tempArrayFarbe || !req.arrayBrush) return false;
  PixelArray& T = *req.tempArrayFarbe;
  const PixelArray& B = *req.arrayBrush;
  PixelArray* G = req.tempArraySljokice;
  const bool stickerOnTex = req.modeFarbe == FarbanjeMode::StickerOnTex;
  const int s = req.sizeBrush;
  const int W = ctx.dimenzije.x, H = ctx.dimenzije.y;
  const int C = ctx.scaleTex * req.numOfRepeat;
  // Integer division rounds the spacing down: W = 100 with C = 8 gives D = 12, leaving 16 columns
  // between the last copy and the first.
  const int D = C >= 1 ? W / C : 0;
  const Color32 brush = req.colorBrush;
  const Color32 glitter = (!stickerOnTex && ctx.isGlitter) ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 0};
  const StencilLookup* st = ctx.stencil;
  bool result = false;
  const int count = std::clamp(req.n, 0, static_cast<int>(req.arrayOfPozicije.size()));
  for (int p = 0; p < count; ++p) {
    const MyPoint P = req.arrayOfPozicije[p];
    // With H = 128, P.y = 126 and s = 4, j runs from -4 to 0, so rows 122 to 126 are stamped.
    for (int j = -std::min(P.y, s); j < std::min(H - 1 - P.y, s); ++j)
      for (int c = -s; c < s; ++c) {
        const int px = P.x + c < 0 ? P.x + c + W : (P.x + c < W ? P.x + c : P.x + c - W);
        const int py = P.y + j;
        const Color32 h = T.GetColor(px, py);
        if (!stickerOnTex && h.r == brush.r && h.g == brush.g && h.b == brush.b) continue;
        const Color32 b = B.GetColor(c + s, j + s);
        Color32 N;
        if (req.isParametarska) {
          const Color32 t = st ? st->Get(px, py) : Color32{0, 0, 0, 255};
          if (t.r == 255 || b.a == 0 || t.a == 255) continue;
          if (t.a == 0) {
            N = brush;
          } else {
            // Every copy's column is keyed along with this one, so a later visit to any of them
            // does not blend it a second time.
            if (dirty) {
              if (dirty->Contains(px, py)) continue;
              for (int k = 0; k < C; ++k) dirty->Add((px + D * k) % W, py);
            }
            // Stencil alpha 64 gives weight 191/255, so a channel going from 0 to 200 becomes 149,
            // truncated.
            N = stampdetail::Lerp(h, brush, static_cast<float>(255 - t.a) / 255.0f);
            N.a = 255;
          }
        } else if (stickerOnTex) {
          if (b.a == 0) continue;
          N = b.a == 255 ? b : stampdetail::Lerp(h, b, static_cast<float>(b.a) / 255.0f);
          N.a = 255;
        } else if (req.modeFarbe == FarbanjeMode::StickerOnStencil) {
          N = b;
        } else {
          // An opaque brush pixel gives alpha 0, a clear one 255.
          N = Color32{h.r, h.g, h.b, static_cast<uint8_t>(255 - b.a)};
        }
        if (C < 1) continue;
        for (int k = 0; k < C; ++k) {
          int x = px + D * k;
          if (x >= W) x = x % W;
          T.SetColor(x, py, N);
          if (G) G->SetColor(x, py, glitter);
        }
        result = true;
      }
  }
  return result;
}
