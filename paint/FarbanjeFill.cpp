// Farbanje's larger edits (whole-egg dye, stencil band, sticker laying, numbered segments), the
// upload of the working buffers into the live textures with the undo snapshot, and the undo.
#include <charconv>
#include <cstring>
#include <random>
#include <string>

#include "paint/Egg.h"
#include "paint/Farbanje.h"
#include "paint/PaintHost.h"
#include "paint/StencilController.h"

using eng::Color32;

void Farbanje::FarbamoCeloJaje() {
  arrayFarbe.SetAllColors(bojaCetkice);
  UpdateBaseTexture(true);
  arrayFarbeMaskaSljokice.SetAllColors(GlitterColor());
  UpdateSljokiceTexture(true);
}

void Farbanje::FarbamoCeoStencil() {
  if (!stencil) {
    eng::Log::Error("FarbamoCeoStencil: no stencil");
    return;
  }
  arrayFarbe.SetAllColorsSegmentHorizontalOffse(stencil->GetHorizontalOffset(), 8 * scaleTex, bojaCetkice);
  UpdateBaseTexture(true);
  arrayFarbeMaskaSljokice.SetAllColorsSegmentHorizontalOffse(stencil->GetHorizontalOffset(), 8 * scaleTex,
                                                             GlitterColor());
  UpdateSljokiceTexture(true);
}

void Farbanje::FarbamoCeoStencilSticker() {
  if (!stencil) {
    eng::Log::Error("FarbamoCeoStencilSticker: no stencil");
    return;
  }
  // The stencil centres its first sticker copy at (q, q) of its own picture.
  const float q = static_cast<float>(64 / scaleTex);
  const MyPoint centre = arrayFarbe.GetMyPointOffSet(stencil->GetOffset(), eng::Vector2(q, q));
  const MyPoint points[1] = {centre};
  StampRequest r;
  r.arrayOfPozicije = points;
  r.n = 1;
  r.modeFarbe = FarbanjeMode::StickerOnTex;
  r.tempArrayFarbe = &arrayFarbe;
  r.sizeBrush = stencil->sizeBrush;
  r.colorBrush = bojaCetkice;
  r.arrayBrush = &stencil->arrayFarbe;
  r.isParametarska = false;
  r.tempArraySljokice = &arrayFarbeMaskaSljokice;
  r.numOfRepeat = PaintHost::StickerCount();
  NamestiListuBojaZaTexturu(r);
  UpdateBaseTexture(true);
  UpdateSljokiceTexture(true);
}

void Farbanje::SelectHorizontalSegment(eng::GameObject* btn) {
  if (!btn) return;
  const std::string& name = btn->name;
  int index = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
  if (name.empty() || ec != std::errc() || end != name.data() + name.size()) {
    eng::Log::Error("SelectHorizontalSegment: the button name \"" + name + "\" is not a band number");
    return;
  }
  static std::mt19937 random{std::random_device{}()};
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const float r = unit(random), g = unit(random), b = unit(random);
  const Color32 colour(eng::Color(r, g, b, 1.0f));
  eng::GameObject* parent = btn->parent();
  if (parent && parent->name == "Horizontal")
    arrayFarbe.SetAllColorsSegmentHorizontal(index, 8, colour);
  else
    arrayFarbe.SetAllColorsSegmentVertical(index, 8, colour);
  UpdateBaseTexture(true);
}

void Farbanje::FarbamoHorizontalSegment(int index, PixelArray& tempArrayFarbe, eng::Color col) {
  tempArrayFarbe.SetAllColorsSegmentHorizontal(index, 8 * scaleTex, Color32(col));
}

void Farbanje::Upload(PixelArray& buffer, eng::Texture2D& texture, UploadState& state) {
  const PixelVector* array = buffer.GetArray().get();
  const size_t count = buffer.size();
  const int w = texture.width();
  if (!array || count != static_cast<size_t>(w) * texture.height()) {
    texture.SetPixels32(array ? *array : PixelVector{});  // reports the size mismatch
    state = {};
    return;
  }
  int64_t begin = 0, end = static_cast<int64_t>(count);
  // The texture still holds this array's pixels from the last upload: only the changed span moves.
  if (state.array == array && state.textureVersion == texture.version()) {
    begin = buffer.changedBegin();
    end = buffer.changedEnd();
  }
  if (begin < end) {
    std::memcpy(texture.data() + begin, array->data() + begin, static_cast<size_t>(end - begin) * sizeof(Color32));
    texture.MarkRowsChanged(static_cast<int>(begin / w), static_cast<int>((end - 1) / w));
  }
  texture.Apply();
  buffer.ClearChanged();
  state = {array, texture.version()};
}

void Farbanje::UpdateBaseTexture(bool isMoveFinished) {
  if (!teksturaFarbe) return;
  if (isMoveFinished) {
    // The texture still shows the state before the edit being uploaded: that is the undo step.
    arrayFarbe_UNDO.SetArray(teksturaFarbe->width(), std::make_shared<PixelVector>(teksturaFarbe->GetPixels32()));
    PaintHost::ShowUndoButton(true);
  }
  Upload(arrayFarbe, *teksturaFarbe, uploadFarbe_);
  if (Egg* egg = FindEgg()) egg->SetTexMain(teksturaFarbe);
}

void Farbanje::UpdateSljokiceTexture(bool isMoveFinished) {
  if (!teksturaSljokice) return;
  if (isMoveFinished) {
    arrayFarbeMaskaSljokice_UNDO.SetArray(teksturaSljokice->width(),
                                          std::make_shared<PixelVector>(teksturaSljokice->GetPixels32()));
    PaintHost::ShowUndoButton(true);
  }
  Upload(arrayFarbeMaskaSljokice, *teksturaSljokice, uploadSljokice_);
  if (Egg* egg = FindEgg()) egg->SetTexMaskaSljokice(teksturaSljokice);
}

void Farbanje::Undo() {
  // The working buffers take copies of the snapshots, so painting after an undo can never
  // reach back into the snapshot and a second undo restores the same state again.
  if (arrayFarbe_UNDO.GetArray() && teksturaFarbe) {
    arrayFarbe.SetArray(teksturaFarbe->width(), std::make_shared<PixelVector>(*arrayFarbe_UNDO.GetArray()));
    Upload(arrayFarbe, *teksturaFarbe, uploadFarbe_);
    if (Egg* egg = FindEgg()) egg->SetTexMain(teksturaFarbe);
  }
  if (arrayFarbeMaskaSljokice_UNDO.GetArray() && teksturaSljokice) {
    arrayFarbeMaskaSljokice.SetArray(teksturaSljokice->width(),
                                     std::make_shared<PixelVector>(*arrayFarbeMaskaSljokice_UNDO.GetArray()));
    Upload(arrayFarbeMaskaSljokice, *teksturaSljokice, uploadSljokice_);
    if (Egg* egg = FindEgg()) egg->SetTexMaskaSljokice(teksturaSljokice);
  }
  PaintHost::ShowUndoButton(false);
}

// The decorating scene's one egg, looked up again when it has gone.
Egg* Farbanje::FindEgg() {
  if (!egg_) egg_ = eng::GameObject::FindObjectOfType<Egg>();
  return egg_.get();
}
