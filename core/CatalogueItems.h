// The five catalogue item kinds: brush colour, dye colour, pattern, sticker and face. Each shows
// its record in the item template's children ("ThumbColor", "Glitter", "ThumbPattern",
// "ThumbPattern126", "NoneTex", "Text") and applies it when tapped.
#pragma once
#include <memory>

#include "catalogue/Records.h"
#include "lists/ScrollItem.h"
#include "platform/graphics/Sprite.h"

namespace eng {
class Image;
}

// Registers the five kinds with the lists' registry under their names ("ScrolItemBrushColor",
// "ScrolItemColorAll", "ScrolItemPatern", "ScrolItemSticker", "ScrolItemEmoticon"); repeated
// calls change nothing.
void RegisterCatalogueItemKinds();

// Helpers over the item template's children.
class CatalogueItemView {
 public:
  static void SetChildActive(eng::GameObject& item, const char* child, bool on);
  static eng::Image* ChildImage(eng::GameObject& item, const char* child);
  static void SetOwnImage(eng::GameObject& item, bool on);
  // Shows the colour swatch (and the glitter overlay of a glitter colour).
  static void ShowColor(eng::GameObject& item, const ColorID& color);
  // The sprite named name in the sheet "Texture/" + sheet.
  static eng::SpritePtr Sprite(const std::string& name, const std::string& sheet);
  static void MirrorWithStencil(eng::GameObject& item, const char* child);
};

class ScrolItemBrushColor : public eng::ComponentBase<ScrolItemBrushColor, ScrollItem<ColorID>> {
 public:
  void OnClick() override;
  // Makes the record the brush colour: the painting engine's paint colour and glitter flags and
  // the two colour indicators.
  static void SetBrushColor(const std::shared_ptr<ColorID>& record);

 protected:
  void ShowData() override;
};

class ScrolItemColorAll : public eng::ComponentBase<ScrolItemColorAll, ScrollItem<ColorID>> {
 public:
  // Dyes the egg through the bowl.
  void OnClick() override;

 protected:
  void ShowData() override;
};

class ScrolItemPatern : public eng::ComponentBase<ScrolItemPatern, ScrollItem<PaternItem>> {
 public:
  void OnClick() override;
  void RefreshOrientationThumb() override;

 protected:
  void ShowData() override;
};

class ScrolItemSticker : public eng::ComponentBase<ScrolItemSticker, ScrollItem<StickerItem>> {
 public:
  void OnClick() override;
  void RefreshOrientationThumb() override;

 protected:
  void ShowData() override;
};

class ScrolItemEmoticon : public eng::ComponentBase<ScrolItemEmoticon, ScrollItem<EmoticonItem>> {
 public:
  void OnClick() override;

 protected:
  void ShowData() override;
};
