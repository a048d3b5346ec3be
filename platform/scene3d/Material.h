// Materials: a shader name, named texture slots ("_MainTex", ...) each with an offset and scale
// of its texture coordinates, and named colours ("_Color"). Copies are independent materials
// that share the textures.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Object.h"
#include "platform/graphics/Texture2D.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace eng {

struct TextureSlot {
  TexturePtr texture;
  Vector2 offset{0, 0};
  Vector2 scale{1, 1};
};

class Material : public Object {
 public:
  explicit Material(std::string shaderName = "Standard") : shader(std::move(shaderName)) {}

  std::string shader;
  // Draw order among transparent materials; lower first.
  int renderQueue = 2000;

  void SetTexture(const std::string& slot, TexturePtr texture);
  TexturePtr GetTexture(const std::string& slot) const;  // null when the slot is empty or unknown
  bool HasTexture(const std::string& slot) const { return slots_.count(slot) > 0; }
  void SetTextureOffset(const std::string& slot, Vector2 offset);
  Vector2 GetTextureOffset(const std::string& slot) const;  // (0, 0) for an unknown slot
  void SetTextureScale(const std::string& slot, Vector2 scale);
  Vector2 GetTextureScale(const std::string& slot) const;   // (1, 1) for an unknown slot
  void SetColor(const std::string& property, Color c) { colors_[property] = c; }
  Color GetColor(const std::string& property) const;        // white for an unknown name
  bool HasColor(const std::string& property) const { return colors_.count(property) > 0; }

  // "_MainTex" and "_Color".
  TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(TexturePtr t) { SetTexture("_MainTex", std::move(t)); }
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color c) { SetColor("_Color", c); }

  const std::map<std::string, TextureSlot>& textureSlots() const { return slots_; }
  const std::map<std::string, Color>& colors() const { return colors_; }

 private:
  std::map<std::string, TextureSlot> slots_;
  std::map<std::string, Color> colors_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace eng
