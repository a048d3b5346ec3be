// Defaults of the painting engine's host hooks.
#include "paint/PaintHost.h"

#include "platform/log/Log.h"

eng::SpritePtr PaintHost::GetSpriteByName(const std::string& name, const std::string& pathTexture) {
  if (spriteByName) return spriteByName(name, pathTexture);
  eng::Log::Error("Ne postoji Sprite sa imenom: " + name + " , u tex : " + pathTexture);
  return nullptr;
}
