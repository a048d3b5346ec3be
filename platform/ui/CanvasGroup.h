// Group settings over a subtree: fade (alpha), whether its controls take input and whether it
// stops presses at all. Groups multiply (alpha) and combine (flags) down the tree.
#pragma once
#include "platform/engine/Component.h"

namespace eng {

class GameObject;

class CanvasGroup final : public ComponentBase<CanvasGroup> {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Stops the groups above from counting for this subtree.
  bool ignoreParentGroups = false;
};

// The combined effect of every enabled group on an object and its ancestors.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState EffectiveGroupState(const GameObject* go);

}  // namespace eng
