// Farbanje's construction, start-up (live textures from the start textures, the brush) and the
// stencil lookup it paints through.
#include "paint/Farbanje.h"

#include "paint/Egg.h"
#include "paint/StencilController.h"
#include "platform/graphics/PixelPool.h"
#include "platform/scene3d/Camera.h"

Farbanje::Farbanje() {
  RegisterReferences(&Farbanje::kamera, &Farbanje::stencil, &Farbanje::egg_);
  Expose("FarbamoCeloJaje", &Farbanje::FarbamoCeloJaje);
  Expose("FarbamoCeoStencil", &Farbanje::FarbamoCeoStencil);
  Expose("FarbamoCeoStencilSticker", &Farbanje::FarbamoCeoStencilSticker);
  Expose("SelectHorizontalSegment", &Farbanje::SelectHorizontalSegment);
  Expose("Undo", &Farbanje::Undo);
  Expose("Redo", &Farbanje::Redo);
  Expose("SetBrushSize", &Farbanje::SetBrushSize);
  Expose("RefrefsBrushColor", &Farbanje::RefrefsBrushColor);
  Expose("PositionStencilChange", &Farbanje::PositionStencilChange);
  Expose("ResetTeksturaCetkice", &Farbanje::ResetTeksturaCetkice);
  Expose("UcitajCetkicu", &Farbanje::UcitajCetkicu);
  Expose("EnablePaint", &Farbanje::EnablePaint);
  Expose("EnableSticker", &Farbanje::EnableSticker);
  Expose("RefreshPattern", &Farbanje::RefreshPattern);
  Expose("RefreshSticker", &Farbanje::RefreshSticker);
  Expose("SetPatternImage", &Farbanje::SetPatternImageOf);
  Expose("SetStickerImage", &Farbanje::SetStickerImageOf);
}

eng::AnimationCurve Farbanje::DefaultFalloff() {
  return eng::AnimationCurve({{0.0f, 1.0f, 0, 0}, {0.5f, 0.8f, 0, 0}, {1.0f, 0.0f, 0, 0}});
}

void Farbanje::Start() {
  if (!teksturaFarbeStart || !teksturaSljokiceStart) {
    eng::Log::Error("Farbanje: the start textures are missing; nothing to paint on");
    return;
  }
  const int w = teksturaFarbeStart->width(), h = teksturaFarbeStart->height();
  // Both live textures take the colour start texture's size, and start as their start picture:
  // one copy of it, not a cleared picture that the first upload then overwrites. Their memory
  // and the buffers' comes from the pixel pool and goes back to it with the scene.
  auto live = [w, h](const eng::Texture2D& start) {
    auto t = start.width() != w || start.height() != h
                 ? std::make_shared<eng::Texture2D>(w, h, eng::TextureFormat::RGBA32, false)
                 : std::make_shared<eng::Texture2D>(w, h, eng::TextureFormat::RGBA32,
                                                    eng::PixelPool::Copy(start.data(), static_cast<size_t>(w) * h));
    t->recyclePixels = true;
    return t;
  };
  teksturaFarbe = live(*teksturaFarbeStart);
  teksturaSljokice = live(*teksturaSljokiceStart);
  dicPixelDirty.emplace();
  arrayFarbe = PixelArray();
  arrayCetkice = PixelArray();
  arrayFarbeMaskaSljokice = PixelArray();
  UcitajTexturu();
  poludimenzija = 20;
  if (testSprite) SetTeksturaCetkicu(poludimenzija, testSprite);
  SetCetkicu(arrayCetkice, poludimenzija, bojaCetkice, parametarskaCetkica);
}

void Farbanje::UcitajTexturu() {
  auto pixelsOf = [](const eng::Texture2D& t) {
    return eng::PixelPool::CopyShared(t.data(), static_cast<size_t>(t.width()) * t.height());
  };
  arrayFarbe.SetArray(teksturaFarbeStart->width(), pixelsOf(*teksturaFarbeStart));
  arrayFarbeMaskaSljokice.SetArray(teksturaSljokiceStart->width(), pixelsOf(*teksturaSljokiceStart));
  // A live texture made from the same start picture as its buffer already holds its pixels:
  // the upload below then copies nothing (one of another size stays blank, as logged there).
  auto inSync = [](PixelArray& buffer, const eng::Texture2D& start, const eng::Texture2D& texture, UploadState& state) {
    state = {};
    if (start.width() != texture.width() || start.height() != texture.height()) return;
    buffer.ClearChanged();
    state = {buffer.GetArray().get(), texture.version()};
  };
  inSync(arrayFarbe, *teksturaFarbeStart, *teksturaFarbe, uploadFarbe_);
  inSync(arrayFarbeMaskaSljokice, *teksturaSljokiceStart, *teksturaSljokice, uploadSljokice_);
  // The start textures are where the history begins, not a step in it.
  UploadBoth();
  dimenzijeFarbe = MyPoint(teksturaFarbe->width(), teksturaFarbe->height());
}

StampContext Farbanje::Context(StencilLookup& lookup) const {
  StampContext ctx;
  ctx.dimenzije = dimenzijeFarbe;
  ctx.scaleTex = scaleTex;
  ctx.isGlitter = isGlitter;
  if (stencil) {
    lookup = stencil->Lookup();
    ctx.stencil = &lookup;
  }
  return ctx;
}

eng::Color32 Farbanje::GlitterColor() const {
  return isGlitter ? eng::Color32{255, 255, 255, 255} : eng::Color32{0, 0, 0, 0};
}
