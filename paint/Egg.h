// The egg being decorated: the one place that puts textures into the egg material's slots
// ("_MainTex" colour, "_Maskazasljokice" glitter mask, "_EmoTex" face, drawn clamped), the egg's
// own face record, its tilt, and the picture of the background behind it.
#pragma once
#include "catalogue/Records.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/Texture2D.h"
#include "platform/scene3d/Material.h"

namespace eng {
class Slider;
}  // namespace eng

class Egg : public eng::ComponentBase<Egg> {
 public:
  static constexpr const char* kMainSlot = "_MainTex";
  static constexpr const char* kGlitterSlot = "_Maskazasljokice";
  static constexpr const char* kFaceSlot = "_EmoTex";

  Egg();

  eng::MaterialPtr mat;                   // the child "Egg"'s own material
  EmoticonItem emoItem;                   // the egg's own face record; only ever copied into
  eng::TexturePtr teksturaEmoticon;       // made on the first face, keeps that size
  eng::Ref<eng::GameObject> background;   // the backdrop; has a mesh renderer

  void Awake() override;

  void SetTexMain(const eng::TexturePtr& tex);
  eng::TexturePtr GetTexMain() const;
  void SetTexMaskaSljokice(const eng::TexturePtr& tex);
  eng::TexturePtr GetTexMaskaSljokice() const;
  void SetTexEmoticon(const eng::TexturePtr& tex);
  void SetTexEmoticon(const eng::SpritePtr& spriteEmoticon);
  void SetEmoItem(const EmoticonItem& emo);
  const EmoticonItem& GetEmoItem() const { return emoItem; }
  void SetTexBackground(const eng::TexturePtr& texBack);
  // Tilts the egg's parent to lerp(12, -16, value) degrees about its x axis; absolute.
  void SetVerticalPosition(float value);
  void SetVerticalPosition(eng::Slider* slide);  // the slider's value (with the interface widgets)
};
