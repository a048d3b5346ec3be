// Process-wide lookups shared by the subsystems.
#include "core/GlobalVariables.h"

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/storage/Files.h"

std::string GlobalVariables::GetDataPath() { return eng::DataFolder::Get(); }

eng::SpritePtr GlobalVariables::GetSpriteByName(const std::string& name, const std::string& pathTexture) {
  // "null" is the catalogue's word for "no sprite", even if a sheet has a sprite of that name.
  if (name != "null")
    for (const eng::SpritePtr& sprite : eng::Resources::LoadAll<eng::Sprite>(pathTexture))
      if (sprite && sprite->name == name) return sprite;
  eng::Log::Error("Ne postoji Sprite sa imenom: " + name + " , u tex : " + pathTexture);
  return nullptr;
}
