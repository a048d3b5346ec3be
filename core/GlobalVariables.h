// The few process-wide flags and references that several subsystems share. Never instantiated;
// values survive scene changes.
#pragma once
#include <memory>
#include <string>

#include "catalogue/SaveManager.h"
#include "paint/PaintHost.h"
#include "platform/engine/Object.h"
#include "platform/graphics/Sprite.h"

class ScrollItemLoad;

struct GlobalVariables {
  static inline eng::Ref<ScrollItemLoad> scrollLoadForDelete;  // gallery entry whose delete was pressed
  // The design to open in the decorating scene; the design store owns it.
  static inline std::shared_ptr<SaveItem>& currentSaveItem = SaveManager::currentSaveItem;
  static inline float timeForScrollRefresh = 0.5f;             // seconds
  static inline int semafor = 0;                               // thumbnails loading now
  static inline int semaforLimit = 1;                          // a load starts only while semafor <= limit
  static inline bool isFirstSceneLoaded = false;
  // A press is held on an interface control; the painting engine owns the flag.
  static inline bool& clickedOnGUI = PaintHost::clickedOnGUI;

  static std::string GetDataPath();
  // The sprite named name in the sprite sheet at pathTexture; none (and an error) for "null" or
  // no match.
  static eng::SpritePtr GetSpriteByName(const std::string& name, const std::string& pathTexture);
};
