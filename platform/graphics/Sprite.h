// A named rectangle of a texture (pixels, origin bottom left) with a pivot (0..1 of the rect).
#pragma once
#include <memory>
#include <string>

#include "platform/engine/Object.h"
#include "platform/graphics/Texture2D.h"
#include "platform/math/Vector.h"

namespace eng {

class Sprite : public Object {
 public:
  static std::shared_ptr<Sprite> Create(TexturePtr texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                        std::string name = "") {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->name = std::move(name);
    return s;
  }
  TexturePtr texture;
  Rect rect;
  Vector2 pivot{0.5f, 0.5f};
};

using SpritePtr = std::shared_ptr<Sprite>;

// A sprite sheet: "Texture/<Sheet>" is resources/Texture/<Sheet>.png with its slicing data in
// resources/Texture/<Sheet>.xml:
//   <sheet><sprite name="Pattern_1" x="0" y="0" w="128" h="128" px="0.5" py="0.5"/>...</sheet>
// x, y, w, h in pixels with y counted from the bottom of the sheet; px, py the pivot in 0..1
// (0.5 when left out). Without an .xml the sheet is one sprite covering the picture, named by the
// file's base name. Sprites share the sheet's texture (Resources::Load<Texture2D> of that path).
template <> struct ResourceLoader<Sprite> {
  static constexpr const char* kind = "Sprite";
  static std::vector<std::string> extensions() { return {".png"}; }
  // The sheet's first sprite.
  static SpritePtr One(const std::string& file, const std::string& path);
  static std::vector<SpritePtr> All(const std::string& file, const std::string& path);
};

// The sprites of slicing data (the .xml text above) over a texture; entries that do not fit the
// texture are logged and left out. Nothing when the text is not such a document.
std::vector<SpritePtr> ParseSpriteSheet(const std::string& xml, const TexturePtr& texture, const std::string& sheet);

}  // namespace eng
