// What the painting engine asks of the app above it: the sticker-count slider, the sprite lookup
// and the undo and redo buttons, plus the flag that holds painting back while a press is on an interface
// control. The controller installs the hooks when it wakes; until then the defaults answer as the
// app does with nothing wired (8 copies; no sprite, with the error logged; no undo or redo button).
#pragma once
#include <functional>
#include <string>

#include "platform/graphics/Sprite.h"

struct PaintHost {
  // The sticker-count slider's value.
  static inline std::function<int()> stickerCount;
  // The sprite named name in the sheet at pathTexture.
  static inline std::function<eng::SpritePtr(const std::string&, const std::string&)> spriteByName;
  // A press is held on an interface control (a slider beside the egg, say): the egg ignores the
  // pointer meanwhile. Set by the controls; read at every touch (GlobalVariables::clickedOnGUI).
  static inline bool clickedOnGUI = false;

  // Shows the undo buttons while a step can be undone and the redo buttons while one can be redone
  // (Aplikacija::EnableBtnUndo / EnableBtnRedo).
  static inline std::function<void(bool canUndo, bool canRedo)> showHistory;

  static int StickerCount() { return stickerCount ? stickerCount() : 8; }
  static void ShowHistory(bool canUndo, bool canRedo) {
    if (showHistory) showHistory(canUndo, canRedo);
  }
  static eng::SpritePtr GetSpriteByName(const std::string& name, const std::string& pathTexture);
};
