// Material slots and colours.
#include "platform/scene3d/Material.h"

namespace eng {

// Keeps a material's texture slots and colours by name. Setters create a missing slot with
// TextureSlot's defaults, so a slot may hold an offset or scale but no texture; getters look up
// with find, so reading adds nothing.
void Material::SetTexture(const std::string& slot, TexturePtr texture) { slots_[slot].texture = std::move(texture); }

TexturePtr Material::GetTexture(const std::string& slot) const {
  auto it = slots_.find(slot);
  // A texture still held but no longer alive reads as an empty slot.
  if (it == slots_.end() || !it->second.texture || !it->second.texture->IsAlive()) return nullptr;
  return it->second.texture;
}

void Material::SetTextureOffset(const std::string& slot, Vector2 offset) { slots_[slot].offset = offset; }

Vector2 Material::GetTextureOffset(const std::string& slot) const {
  auto it = slots_.find(slot);
  return it == slots_.end() ? Vector2{0, 0} : it->second.offset;
}

void Material::SetTextureScale(const std::string& slot, Vector2 scale) { slots_[slot].scale = scale; }

Vector2 Material::GetTextureScale(const std::string& slot) const {
  auto it = slots_.find(slot);
  return it == slots_.end() ? Vector2{1, 1} : it->second.scale;
}

Color Material::GetColor(const std::string& property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color::white() : it->second;
}

}  // namespace eng
