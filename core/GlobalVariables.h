// The few process-wide flags and references that several subsystems share. Never instantiated;
// values survive scene changes.
#pragma once
#include <memory>
#include <string>

#include "platform/engine/Object.h"
#include "platform/graphics/Sprite.h"

class ScrollItemLoad;
class SaveItem;

struct GlobalVariables {
  static inline eng::Ref<ScrollItemLoad> scrollLoadForDelete;  // gallery entry whose delete was pressed
  static inline std::shared_ptr<SaveItem> currentSaveItem;     // design to open in the decorating scene
  static inline float timeForScrollRefresh = 0.5f;             // seconds
  static inline int semafor = 0;                               // thumbnails loading now
  static inline int semaforLimit = 1;                          // a load starts only while semafor <= limit
  static inline bool isFirstSceneLoaded = false;
  static inline bool clickedOnGUI = false;                     // a press is held on an interface control

  static std::string GetDataPath();
  // The sprite named name in the sprite sheet at pathTexture; none (and an error) for "null" or
  // no match.
  static eng::SpritePtr GetSpriteByName(const std::string& name, const std::string& pathTexture);
};
