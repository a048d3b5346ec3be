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

}  // namespace eng
