// The stencil: a second egg surface over the egg whose picture gates the brush. Pixel t of the
// picture under an egg pixel means: t.r = 255 or t.a = 255 closed; t.a = 0 open (the paint colour
// is written, alpha included); anything between half open (blended once, weight (255 - t.a) / 255).
// Creation and the lookup are here; building the pictures and moving the stencil in StencilBuild.cpp.
#pragma once
#include "paint/PixelArray.h"
#include "paint/StampBlend.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/Texture2D.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/scene3d/Material.h"

namespace eng {
class Slider;
}  // namespace eng
class Farbanje;

class StencilController : public eng::ComponentBase<StencilController> {
 public:
  StencilController();

  eng::Ref<Farbanje> farbanje;       // found on "Farbanje" when created
  eng::MaterialPtr eggMaterial;      // the child "Egg"'s own material; "_MainTex" shows tex, shifted
  eng::TexturePtr emptyTex;          // scene-supplied base picture, square, the egg texture's size
  int sizeBrush = 0;                 // half-size of the current pattern or sticker as a brush
  eng::Color32 bojaCetkice{};        // only takes part in the blend's skip test
  PixelArray arrayCetkice;           // the pattern or sticker as a brush
  PixelArray arrayFarbe;             // the stencil picture
  eng::TexturePtr tex;               // the picture as shown, as large as emptyTex
  eng::Vector2 offSet;               // texture offset: x around the egg, y up and down
  eng::TexturePtr testCetkica;       // brush preview

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;

  float GetHorizontalOffset() const { return offSet.y; }
  eng::Vector2 GetOffset() const { return offSet; }
  // The stencil pixel over egg pixel (x, y), through the live texture offset.
  eng::Color32 GetColorStencil(int x, int y) const;
  // The same lookup, resolved once for a whole stamp.
  StencilLookup Lookup() const;

  // ---- building and moving (StencilBuild.cpp) ----
  void SetVerticalPosition(eng::Slider* slide);
  void SetHorizontalPosition(eng::Slider* slide);
  void SetBrush();
  void SetTexturePattern();
  void SetTextureSticker();
  // Free painting: the picture open everywhere, so the brush reaches the whole egg.
  void SetTextureOpen();

 private:
  eng::Vector2 LiveOffset() const;
  // The same, by name from a slider's wiring, given the slider's object.
  void SetVerticalPositionOf(eng::GameObject* slider);
  void SetHorizontalPositionOf(eng::GameObject* slider);
};
