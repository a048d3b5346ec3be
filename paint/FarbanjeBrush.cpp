// Farbanje's brushes, paint colour, dirty-pixel set and its entry to the stamp blend.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "paint/Farbanje.h"
#include "paint/StencilController.h"

using eng::Color32;

// Stores the colour without rebuilding arrayCetkice. The blend gets the colour separately as
// colorBrush, while the array keeps the RGB it was last built with.
void Farbanje::SetBrushColor(Color32 col) {
  bojaCetkice = col;
  PositionStencilChange();
}

// Restores glitter flag and colour as a pair, so the two cannot disagree after a temporary choice.
void Farbanje::RefrefsBrushColor() {
  isGlitter = lastIsGlitter;
  bojaCetkice = lastBojaCetkice;
  PositionStencilChange();
}

// Undo and Redo call this as well as the colour setters. Before start-up has made the set it only
// warns, so a colour chosen that early still stands.
void Farbanje::PositionStencilChange() {
  if (!dicPixelDirty) {
    eng::Log::Warning("-dicPixelDirty- jos nije kreiran!!!");
    return;
  }
  dicPixelDirty->Clear();
}

// Copies the sprite's rectangle at full size; thinning by scaleTex and mirroring happen later in
// SetCetkicu. The brush array is not rebuilt here, so the new picture takes effect at the next
// UcitajCetkicu.
void Farbanje::SetTeksturaCetkicu(int /*scale*/, const eng::SpritePtr& spriteBrush) {
  if (!spriteBrush || !spriteBrush->texture) {
    eng::Log::Error("SetTeksturaCetkicu: no sprite to take the brush from");
    return;
  }
  const eng::Rect r = spriteBrush->rect;
  const int x = static_cast<int>(std::ceil(r.x)), y = static_cast<int>(std::ceil(r.y));
  const int w = static_cast<int>(std::ceil(r.width)), h = static_cast<int>(std::ceil(r.height));
  if (!teksturaCetkice) teksturaCetkice = std::make_shared<eng::Texture2D>(w, h, eng::TextureFormat::RGBA32, false);
  std::vector<eng::Color> block = spriteBrush->texture->GetPixels(x, y, w, h);
  teksturaCetkice->SetPixels(0, 0, w, h, block);
  teksturaCetkice->Apply();
  eng::Log::Info(std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) + ", " + std::to_string(h) +
                 ", " + std::to_string(block.size()));
}

// poludimenzija goes to SetCetkicu by reference: a parametric build leaves it at halfSize, a
// picture brush overwrites it with the size derived from the picture.
void Farbanje::SetBrushSize(int halfSize) {
  if (std::find(std::begin(kBrushSizes), std::end(kBrushSizes), halfSize) == std::end(kBrushSizes)) {
    eng::Log::Error("SetBrushSize: no brush of half-size " + std::to_string(halfSize));
    return;
  }
  poludimenzija = halfSize;
  SetCetkicu(arrayCetkice, poludimenzija, bojaCetkice, parametarskaCetkica);
}

void Farbanje::ResetTeksturaCetkice() { SetTeksturaCetkicu(poludimenzija, testSprite); }

// The early error returns come before SetArray, so a refused build leaves the previous brush and
// its size in place.
void Farbanje::SetCetkicu(PixelArray& arrayBrush, int& sizeBrush, Color32 colorBrush, bool isParametarska) {
  if (isParametarska) {
    const int s = sizeBrush;
    if (s < 0) {
      eng::Log::Error("SetCetkicu: negative brush half-size " + std::to_string(s));
      return;
    }
    // An odd side gives the disc a true centre pixel: s = 20 makes 41 x 41 with the centre at (20,
    // 20).
    const int N = 2 * s + 1;
    arrayBrush.SetArray(N, std::make_shared<PixelVector>(static_cast<size_t>(N) * N, Color32{0, 0, 0, 0}));
    const float s2 = static_cast<float>(s * s);
    // Only one quadrant is evaluated and then mirrored. With s = 20, (5, 8) also fills (5, 32),
    // (35, 8) and (35, 32); the middle row and column are simply written twice with the same
    // value.
    for (int i = 0; i <= s; ++i)
      for (int j = 0; j <= s; ++j) {
        // squared distance from the centre over the squared half-size (0 at the centre)
        const float v = s == 0 ? 0.0f : static_cast<float>((s - i) * (s - i) + (s - j) * (s - j)) / s2;
        // v is a squared ratio with no root taken: 0.25 halfway to the edge, 1 on the circle, 2 in
        // the corners. The clamp keeps a curve that overshoots from wrapping in the cast to a
        // byte.
        const int alpha = std::clamp(static_cast<int>(fallofKriva.Evaluate(v) * 255.0f), 0, 255);
        const Color32 c{colorBrush.r, colorBrush.g, colorBrush.b, static_cast<uint8_t>(alpha)};
        arrayBrush.SetColor(i, j, c);
        arrayBrush.SetColor(i, 2 * s - j, c);
        arrayBrush.SetColor(2 * s - i, j, c);
        arrayBrush.SetColor(2 * s - i, 2 * s - j, c);
      }
    return;
  }
  if (!teksturaCetkice) {
    eng::Log::Error("SetCetkicu: there is no brush picture yet");
    return;
  }
  const int S = scaleTex;
  if (S < 1) {
    eng::Log::Error("SetCetkicu: pattern scale " + std::to_string(S) + " is not positive");
    return;
  }
  const PixelVector src = teksturaCetkice->GetPixels32();
  const int W = teksturaCetkice->width();  // the picture is square; its height is not read
  // Rounding up matches the number of samples the loops take: W = 5 and S = 2 visit 0, 2 and 4, so
  // m must be 3. Rounding down would push the last sample of a row into the next row.
  const int m = static_cast<int>(std::ceil(static_cast<float>(W) / static_cast<float>(S)));
  arrayBrush.SetArray(m, std::make_shared<PixelVector>(static_cast<size_t>(m) * m, Color32{0, 0, 0, 0}));
  bool shortPicture = false;
  for (int y = 0; y < W; y += S)
    for (int x = 0; x < W; x += S) {
      // Mirroring counts from the far edge before thinning, so W = 128 and S = 2 read columns 127,
      // 125 and so on, not the even ones.
      const int sc = rotateTexX == -1 ? W - 1 - x : x;
      const int sr = rotateTexY == -1 ? W - 1 - y : y;
      const size_t si = static_cast<size_t>(sr) * W + sc;
      if (si >= src.size()) {  // a picture lower than it is wide: the missing rows stay clear
        shortPicture = true;
        continue;
      }
      arrayBrush.SetColor(x / S, y / S, src[si]);
    }
  if (shortPicture) eng::Log::Error("SetCetkicu: the brush picture is not square; its missing rows are left clear");
  // Both divisions round down: W = 128 and S = 2 give an array 64 wide and a half-size of 32.
  sizeBrush = (W / S) / 2;
}

// Call after changing the falloff curve, scaleTex or the mirror flags, since SetCetkicu reads them
// only while building.
void Farbanje::UcitajCetkicu() { SetCetkicu(arrayCetkice, poludimenzija, bojaCetkice, parametarskaCetkica); }

bool Farbanje::NamestiListuBojaZaTexturu(const StampRequest& request) {
  // The lookup lives in this frame so that whatever Context puts in it lasts until StampBlend
  // returns.
  StencilLookup lookup;
  StampContext ctx = Context(lookup);
  if (request.isParametarska && !ctx.stencil) eng::Log::Error("NamestiListuBojaZaTexturu: no stencil; nothing is painted");
  // The set must match the current colour texture before the blend uses it. Without a set the
  // blend is handed null.
  if (dicPixelDirty) dicPixelDirty->EnsureSize(dimenzijeFarbe.x, dimenzijeFarbe.y);
  return StampBlend(request, ctx, dicPixelDirty ? &*dicPixelDirty : nullptr);
}

bool Farbanje::NamestiListuBojaZaTexturu(std::span<const MyPoint> arrayOfPozicije, int n, FarbanjeMode modeFarbe,
                                         PixelArray& tempArrayFarbe, int sizeBrush, Color32 colorBrush,
                                         const PixelArray& arrayBrush, bool isParametarska,
                                         PixelArray* tempArraySljokice, int numOfRepeat) {
  // The request only points at the caller's arrays and points, so it must not outlive this call.
  StampRequest r;
  r.arrayOfPozicije = arrayOfPozicije;
  r.n = n;
  r.modeFarbe = modeFarbe;
  r.tempArrayFarbe = &tempArrayFarbe;
  r.sizeBrush = sizeBrush;
  r.colorBrush = colorBrush;
  r.arrayBrush = &arrayBrush;
  r.isParametarska = isParametarska;
  r.tempArraySljokice = tempArraySljokice;
  r.numOfRepeat = numOfRepeat;
  return NamestiListuBojaZaTexturu(r);
}
