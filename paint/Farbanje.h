// The painting engine: owns the egg's colour texture and glitter mask, their working buffers and
// their undo history, the brush, and the stamp blend every kind of stamping goes through.
// Start-up, brushes, the blend, fills, uploads and undo are in Farbanje*.cpp of this folder; the
// per-frame touch handling and the pattern/sticker choice in FarbanjeTouch.cpp / StencilBuild.cpp.
#pragma once
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "paint/DirtyPixelSet.h"
#include "paint/GlobalEnum.h"
#include "paint/MyPoint.h"
#include "paint/PixelArray.h"
#include "paint/StampBlend.h"
#include "paint/UndoHistory.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/Texture2D.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace eng {
class Camera;
class Image;
}  // namespace eng
class StencilController;
class Egg;

class Farbanje : public eng::ComponentBase<Farbanje> {
 public:
  Farbanje();

  eng::Ref<eng::Camera> kamera;
  eng::TexturePtr teksturaFarbeStart;      // scene-supplied, or the opened design's
  eng::TexturePtr teksturaFarbe;           // live colour texture, RGBA, made at start-up
  eng::TexturePtr teksturaSljokiceStart;
  eng::TexturePtr teksturaSljokice;        // live glitter mask: (255,255,255,255) glitter, (0,0,0,0) none
  MyPoint dimenzijeFarbe;                  // W, H of teksturaFarbe: bounds and wrap of every stamp
  eng::AnimationCurve fallofKriva = DefaultFalloff();
  bool parametarskaCetkica = true;
  int poludimenzija = 20;
  eng::Color32 bojaCetkice{255, 255, 255, 255};
  eng::Color32 lastBojaCetkice{255, 255, 255, 255};
  bool isPaintEnabled = false;
  bool isStickerEnabled = false;
  eng::SpritePtr testSprite;
  eng::TexturePtr teksturaCetkice;         // copy of testSprite's pixels
  PixelArray arrayFarbeMaskaSljokice;
  PixelArray arrayFarbe;
  PixelArray arrayCetkice;
  MyPoint texPozicija;                     // latest hit on the egg
  MyPoint texPozicijaOld;                  // last stamp of the stroke; (0, 0): no stroke under way
  eng::Vector3 prethodnaPozicija;          // pointer at the last handled sample, screen pixels
  bool strokeNeedsSnapshot = false;        // the press's stroke has not painted (nor snapshotted) yet
  eng::Ref<StencilController> stencil;     // set by the stencil when it is created
  std::optional<DirtyPixelSet> dicPixelDirty;  // made at start-up
  // "No pattern" chosen: the pattern stencil is open over the whole egg until a pattern is chosen.
  bool isFreePaint = false;

  // Process-wide settings; they keep their values across scene changes.
  static inline bool lastIsGlitter = false;
  static inline int scaleTex = 1;          // 1 or 2: pattern scale divisor, multiplies the copies
  static inline int rotateTexX = 1;        // -1 mirrors patterns and stickers left to right
  static inline int rotateTexY = 1;        // -1 mirrors them top to bottom
  static inline bool isGlitter = false;

  static eng::AnimationCurve DefaultFalloff();

  // ---- lifecycle ----
  void Start() override;  // builds the live textures, loads them and builds the brush
  // The pointer on the egg: press, drag (FarbanjeTouch.cpp). Late in the frame, so that the
  // interface has routed this frame's press and the press gate is already up.
  void LateUpdate() override;

  // ---- brushes and the stamp blend ----
  void SetBrushColor(eng::Color32 col);
  void RefrefsBrushColor();
  void PositionStencilChange();
  void SetTeksturaCetkicu(int scale, const eng::SpritePtr& spriteBrush);
  void ResetTeksturaCetkice();
  // Builds a parametric disc (sizeBrush unchanged) or samples teksturaCetkice every scaleTex-th
  // pixel, mirrored by rotateTexX / rotateTexY (sizeBrush becomes (W / scaleTex) / 2).
  void SetCetkicu(PixelArray& arrayBrush, int& sizeBrush, eng::Color32 colorBrush, bool isParametarska);
  void UcitajCetkicu();
  // The brush's half-size: one of kBrushSizes (anything else is logged and ignored); the brush is
  // built again at that size. Each design session starts at the middle one.
  void SetBrushSize(int halfSize);
  static constexpr int kBrushSizes[3] = {10, 20, 40};
  // The stamp blend; true when at least one pixel was written.
  bool NamestiListuBojaZaTexturu(const StampRequest& request);
  // The same, argument by argument.
  bool NamestiListuBojaZaTexturu(std::span<const MyPoint> arrayOfPozicije, int n, FarbanjeMode modeFarbe,
                                 PixelArray& tempArrayFarbe, int sizeBrush, eng::Color32 colorBrush,
                                 const PixelArray& arrayBrush, bool isParametarska, PixelArray* tempArraySljokice,
                                 int numOfRepeat);

  // ---- fills, uploads and undo ----
  void FarbamoCeloJaje();
  void FarbamoCeoStencil();
  void FarbamoCeoStencilSticker();
  void SelectHorizontalSegment(eng::GameObject* btn);
  void FarbamoHorizontalSegment(int index, PixelArray& tempArrayFarbe, eng::Color col);
  void UpdateBaseTexture(bool isMoveFinished);
  void UpdateSljokiceTexture(bool isMoveFinished);
  void Undo();
  void Redo();
  const UndoHistory& history() const { return history_; }

  // ---- touch painting (FarbanjeTouch.cpp) ----
  void EnablePaint(bool flag);
  void EnableSticker(bool flag);
  std::vector<MyPoint> NamestiListuTacakaZaFarbanje();

  // ---- pattern and sticker choice (StencilBuild.cpp) ----
  void SetPatternSprite(const eng::SpritePtr& sPatern);
  void SetFreePaint();
  void SetPatternImage(eng::Image* img);
  void SetStickerSprite(const eng::SpritePtr& sSticker);
  void SetStickerImage(eng::Image* img);
  void RefreshPattern();
  void RefreshSticker();

 private:
  // SetPatternImage / SetStickerImage by name from a button's wiring, given the image's object.
  void SetPatternImageOf(eng::GameObject* image);
  void SetStickerImageOf(eng::GameObject* image);

  // Which array a texture was last filled from, so an upload can copy only what changed since.
  struct UploadState {
    const PixelVector* array = nullptr;
    int textureVersion = -1;
  };

  void UcitajTexturu();
  bool PronadjiTackuSudara(eng::Vector3 rayVector);
  void UploadStrokeSample();
  StampContext Context(StencilLookup& lookup) const;
  static std::pair<int64_t, int64_t> UploadSpan(const PixelArray& buffer, const eng::Texture2D& texture,
                                                const UploadState& state);
  void Upload(PixelArray& buffer, eng::Texture2D& texture, UploadState& state);
  void RecordAndUpload(UndoHistory::Layer layer, bool isMoveFinished);
  void UploadBoth();
  void ShowHistoryButtons() const;
  eng::Color32 GlitterColor() const;
  Egg* FindEgg();

  UploadState uploadFarbe_, uploadSljokice_;
  UndoHistory history_;
  eng::Ref<Egg> egg_;
};
