// What the painting engine asks of the app above it: the sticker-count slider, the sprite lookup
// and the undo buttons, plus the flag that holds painting back while a press is on an interface
// control. The controller installs the hooks when it wakes; until then the defaults answer as the
// app does with nothing wired (8 copies; no sprite, with the error logged; no undo button).
#pragma once
#include <functional>
#include <string>

#include "platform/graphics/Sprite.h"

struct PaintHost {
  // The sticker-count slider's value.
  static inline std::function<int()> stickerCount;
  // The sprite named name in the sheet at pathTexture.
  static inline std::function<eng::SpritePtr(const std::string&, const std::string&)> spriteByName;
  // Shows (true) or hides the undo buttons: shown once there is a step to undo.
  static inline std::function<void(bool)> undoButton;
  // A press is held on an interface control (a slider beside the egg, say): the egg ignores the
  // pointer meanwhile. Set by the controls; read at every touch (GlobalVariables::clickedOnGUI).
  static inline bool clickedOnGUI = false;

  static int StickerCount() { return stickerCount ? stickerCount() : 8; }
  static eng::SpritePtr GetSpriteByName(const std::string& name, const std::string& pathTexture);
  static void ShowUndoButton(bool shown) {
    if (undoButton) undoButton(shown);
  }
};
