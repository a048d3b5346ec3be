// Farbanje's larger edits (whole-egg dye, stencil band, sticker laying, numbered segments), the
// upload of the working buffers into the live textures, which records the undo steps, and undo
// and redo. Each edit here is one step: it seals the step when done.
#include <charconv>
#include <cstring>
#include <string>

#include "paint/Egg.h"
#include "paint/Farbanje.h"
#include "paint/PaintHost.h"
#include "paint/StencilController.h"
#include "platform/engine/Chance.h"

using eng::Color32;

void Farbanje::FarbamoCeloJaje() {
  arrayFarbe.SetAllColors(bojaCetkice);
  UpdateBaseTexture(true);
  arrayFarbeMaskaSljokice.SetAllColors(GlitterColor());
  UpdateSljokiceTexture(true);
  history_.Seal();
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
  history_.Seal();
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
  history_.Seal();
}

void Farbanje::SelectHorizontalSegment(eng::GameObject* btn) {
  if (!btn) return;
  const std::string& number = btn->name;
  int index = 0;
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), index);
  if (number.empty() || ec != std::errc() || end != number.data() + number.size()) {
    eng::Log::Error("SelectHorizontalSegment: the button name \"" + number + "\" is not a band number");
    return;
  }
  const float r = eng::Chance::Unit(), g = eng::Chance::Unit(), b = eng::Chance::Unit();
  const Color32 colour(eng::Color(r, g, b, 1.0f));
  eng::GameObject* parent = btn->parent();
  if (parent && parent->name == "Horizontal")
    arrayFarbe.SetAllColorsSegmentHorizontal(index, 8, colour);
  else
    arrayFarbe.SetAllColorsSegmentVertical(index, 8, colour);
  UpdateBaseTexture(true);
  history_.Seal();
}

void Farbanje::FarbamoHorizontalSegment(int index, PixelArray& tempArrayFarbe, eng::Color col) {
  tempArrayFarbe.SetAllColorsSegmentHorizontal(index, 8 * scaleTex, Color32(col));
}

// The span of buffer an upload into texture copies: only what changed while the texture still
// holds this array's pixels from the last upload, else all of it. Empty when the sizes differ.
std::pair<int64_t, int64_t> Farbanje::UploadSpan(const PixelArray& buffer, const eng::Texture2D& texture,
                                                 const UploadState& state) {
  const PixelVector* array = buffer.GetArray().get();
  if (!array || buffer.size() != static_cast<size_t>(texture.width()) * texture.height()) return {0, 0};
  if (state.array == array && state.textureVersion == texture.version()) return {buffer.changedBegin(), buffer.changedEnd()};
  return {0, static_cast<int64_t>(buffer.size())};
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
  const auto [begin, end] = UploadSpan(buffer, texture, state);
  if (begin < end) {
    std::memcpy(texture.data() + begin, array->data() + begin, static_cast<size_t>(end - begin) * sizeof(Color32));
    texture.MarkRowsChanged(static_cast<int>(begin / w), static_cast<int>((end - 1) / w));
  }
  texture.Apply();
  buffer.ClearChanged();
  state = {array, texture.version()};
}

void Farbanje::RecordAndUpload(UndoHistory::Layer layer, bool isMoveFinished) {
  PixelArray& buffer = layer == UndoHistory::kColour ? arrayFarbe : arrayFarbeMaskaSljokice;
  eng::Texture2D& texture = layer == UndoHistory::kColour ? *teksturaFarbe : *teksturaSljokice;
  UploadState& state = layer == UndoHistory::kColour ? uploadFarbe_ : uploadSljokice_;
  // The texture still shows the state before the edit being uploaded: the rows about to change
  // are what the step keeps.
  const auto [begin, end] = UploadSpan(buffer, texture, state);
  if (begin < end || isMoveFinished) history_.Record(layer, texture, begin, end, isMoveFinished);
  Upload(buffer, texture, state);
  ShowHistoryButtons();
}

void Farbanje::UpdateBaseTexture(bool isMoveFinished) {
  if (!teksturaFarbe) return;
  RecordAndUpload(UndoHistory::kColour, isMoveFinished);
  if (Egg* egg = FindEgg()) egg->SetTexMain(teksturaFarbe);
}

void Farbanje::UpdateSljokiceTexture(bool isMoveFinished) {
  if (!teksturaSljokice) return;
  RecordAndUpload(UndoHistory::kGlitter, isMoveFinished);
  if (Egg* egg = FindEgg()) egg->SetTexMaskaSljokice(teksturaSljokice);
}

void Farbanje::ShowHistoryButtons() const {
  PaintHost::ShowHistory(history_.CanUndo(), history_.CanRedo());
}

void Farbanje::UploadBoth() {
  if (teksturaFarbe) {
    Upload(arrayFarbe, *teksturaFarbe, uploadFarbe_);
    if (Egg* egg = FindEgg()) egg->SetTexMain(teksturaFarbe);
  }
  if (teksturaSljokice) {
    Upload(arrayFarbeMaskaSljokice, *teksturaSljokice, uploadSljokice_);
    if (Egg* egg = FindEgg()) egg->SetTexMaskaSljokice(teksturaSljokice);
  }
}

void Farbanje::Undo() {
  if (history_.Undo({&arrayFarbe, &arrayFarbeMaskaSljokice})) UploadBoth();
  // The stroke's dirty pixels no longer hold its paint.
  PositionStencilChange();
  ShowHistoryButtons();
}

void Farbanje::Redo() {
  if (history_.Redo({&arrayFarbe, &arrayFarbeMaskaSljokice})) UploadBoth();
  PositionStencilChange();
  ShowHistoryButtons();
}

// The decorating scene's one egg, looked up again when it has gone.
Egg* Farbanje::FindEgg() {
  if (!egg_) egg_ = eng::GameObject::FindObjectOfType<Egg>();
  return egg_.get();
}
