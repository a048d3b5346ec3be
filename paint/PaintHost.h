// What the painting engine asks of the rest of the app that does not live in paint/ yet: the
// sticker-count slider and the sprite lookup. The app installs these at start-up; until then the
// defaults answer as the app does with nothing wired (8 copies; no sprite, with the error logged).
#pragma once
#include <functional>
#include <string>

#include "platform/graphics/Sprite.h"

struct PaintHost {
  // The sticker-count slider's value (SliderNumber::GetSliderValue of Aplikacija's slideNumEmoticon).
  static inline std::function<int()> stickerCount;
  // GlobalVariables::GetSpriteByName.
  static inline std::function<eng::SpritePtr(const std::string&, const std::string&)> spriteByName;

  static int StickerCount() { return stickerCount ? stickerCount() : 8; }
  static eng::SpritePtr GetSpriteByName(const std::string& name, const std::string& pathTexture);
};
