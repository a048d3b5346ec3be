// Building the stencil's pictures from the current pattern or sticker with the stamp blend,
// moving the stencil, and the painting engine taking a newly chosen pattern or sticker.
// Pictures are built for 128 x 128 patterns and stickers: the constants 64 and 8 come from there.
#include "paint/Farbanje.h"
#include "paint/PaintHost.h"
#include "paint/StencilController.h"
#include "paint/StencilGuide.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"

namespace {
constexpr int kPictureHalf = 64;
constexpr int kPatternCopies = 8;
const eng::Color kOpenBand{0.0f, 1.0f, 0.0f, 1.0f};  // opaque green, red 0
}  // namespace

StencilController::StencilController() {
  RegisterReferences(&StencilController::farbanje);
  Expose("SetBrush", &StencilController::SetBrush);
  Expose("SetTexturePattern", &StencilController::SetTexturePattern);
  Expose("SetTextureSticker", &StencilController::SetTextureSticker);
  Expose("SetVerticalPosition", &StencilController::SetVerticalPositionOf);
  Expose("SetHorizontalPosition", &StencilController::SetHorizontalPositionOf);
}

void StencilController::SetVerticalPositionOf(eng::GameObject* slider) {
  SetVerticalPosition(slider ? slider->GetComponent<eng::Slider>() : nullptr);
}

void StencilController::SetHorizontalPositionOf(eng::GameObject* slider) {
  SetHorizontalPosition(slider ? slider->GetComponent<eng::Slider>() : nullptr);
}

// Moving the stencil shifts the surface's texture offset; the brush reads the live offset, and
// pixels blended half-way at the old place may be blended again at the new one.
void StencilController::SetVerticalPosition(eng::Slider* slide) {
  if (!slide || !eggMaterial) return;
  offSet = eng::Vector2(eggMaterial->GetTextureOffset("_MainTex").x, slide->value());
  eggMaterial->SetTextureOffset("_MainTex", offSet);
  if (farbanje) farbanje->PositionStencilChange();
}

void StencilController::SetHorizontalPosition(eng::Slider* slide) {
  if (!slide || !eggMaterial) return;
  offSet = eng::Vector2(slide->value(), eggMaterial->GetTextureOffset("_MainTex").y);
  eggMaterial->SetTextureOffset("_MainTex", offSet);
  if (farbanje) farbanje->PositionStencilChange();
}

void StencilController::SetBrush() {
  if (!farbanje) return;
  farbanje->SetCetkicu(arrayCetkice, sizeBrush, bojaCetkice, false);
  // The preview only takes a brush of its own size (it is sized for one scale in the scene).
  if (testCetkica && arrayCetkice.GetArray() &&
      arrayCetkice.size() == static_cast<size_t>(testCetkica->width()) * testCetkica->height()) {
    testCetkica->SetPixels32(*arrayCetkice.GetArray());
    testCetkica->Apply();
  }
}

// Shows the built picture's guide on the stencil surface: an outline for a pattern, a faint
// preview for stickers.
static void ShowPicture(StencilController& s, bool sticker) {
  if (!s.tex || !s.arrayFarbe.GetArray()) return;
  PixelVector shown;
  if (sticker)
    stencil_guide::StickerPreview(s.arrayFarbe, shown);
  else
    stencil_guide::PatternOutline(s.arrayFarbe, shown);
  s.tex->SetPixels32(shown);
  s.tex->Apply();
  if (s.eggMaterial) s.eggMaterial->SetTexture("_MainTex", s.tex);
}

void StencilController::SetTexturePattern() {
  if (!farbanje || !emptyTex) return;
  if (farbanje->isFreePaint) {
    SetTextureOpen();
    return;
  }
  arrayFarbe.SetArray(emptyTex->width(), std::make_shared<PixelVector>(emptyTex->GetPixels32()));
  // Band 0 becomes the closed working area; the holes are cut into it where the pattern is opaque.
  farbanje->FarbamoHorizontalSegment(0, arrayFarbe, kOpenBand);
  const MyPoint centre[1] = {MyPoint(kPictureHalf, kPictureHalf / Farbanje::scaleTex)};
  farbanje->NamestiListuBojaZaTexturu(centre, 1, FarbanjeMode::PatternOnStencil, arrayFarbe, sizeBrush, bojaCetkice,
                                      arrayCetkice, false, nullptr, kPatternCopies);
  ShowPicture(*this, false);
}

void StencilController::SetTextureOpen() {
  if (!emptyTex) return;
  const size_t count = static_cast<size_t>(emptyTex->width()) * emptyTex->height();
  arrayFarbe.SetArray(emptyTex->width(), std::make_shared<PixelVector>(count, eng::Color32{0, 0, 0, 0}));
  ShowPicture(*this, false);
}

void StencilController::SetTextureSticker() {
  if (!farbanje || !emptyTex) return;
  arrayFarbe.SetArray(emptyTex->width(), std::make_shared<PixelVector>(emptyTex->GetPixels32()));
  const int q = kPictureHalf / Farbanje::scaleTex;
  const MyPoint centre[1] = {MyPoint(q, q)};
  farbanje->NamestiListuBojaZaTexturu(centre, 1, FarbanjeMode::StickerOnStencil, arrayFarbe, sizeBrush, bojaCetkice,
                                      arrayCetkice, false, nullptr, PaintHost::StickerCount());
  ShowPicture(*this, true);
}

void Farbanje::SetPatternSprite(const eng::SpritePtr& sPatern) {
  testSprite = sPatern;
  isFreePaint = false;
  RefreshPattern();
}

void Farbanje::SetFreePaint() {
  isFreePaint = true;
  RefreshPattern();
}

void Farbanje::SetPatternImage(eng::Image* img) {
  if (!img) return;
  testSprite = img->sprite;
  RefreshPattern();
}

void Farbanje::SetPatternImageOf(eng::GameObject* image) {
  SetPatternImage(image ? image->GetComponent<eng::Image>() : nullptr);
}

void Farbanje::SetStickerImageOf(eng::GameObject* image) {
  SetStickerImage(image ? image->GetComponent<eng::Image>() : nullptr);
}

void Farbanje::SetStickerImage(eng::Image* img) {
  if (!img) return;
  testSprite = img->sprite;
  RefreshSticker();
}

void Farbanje::SetStickerSprite(const eng::SpritePtr& sSticker) {
  testSprite = sSticker;
  RefreshSticker();
}

void Farbanje::RefreshPattern() {
  if (isFreePaint) {
    // No pattern to take a brush from: the stencil opens the whole egg.
    if (stencil) stencil->SetTextureOpen();
    PositionStencilChange();
    return;
  }
  ResetTeksturaCetkice();
  if (stencil) {
    stencil->SetBrush();
    stencil->SetTexturePattern();
  }
  PositionStencilChange();
}

void Farbanje::RefreshSticker() {
  ResetTeksturaCetkice();
  if (stencil) {
    stencil->SetBrush();
    stencil->SetTextureSticker();
  }
  PositionStencilChange();
}
