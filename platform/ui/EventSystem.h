// Routes the pointer to the interface: the top-most ray target under it takes presses, clicks
// and drags (see EventHandlers.h). One event system is current; only it routes.
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/EventHandlers.h"

namespace eng {

class EventSystem : public ComponentBase<EventSystem> {
 public:
  // The first enabled event system (the one made current last goes first), or null.
  static EventSystem* current();
  static void SetCurrent(EventSystem* es);

  // A press must move this many pixels from where it began before it becomes a drag.
  int pixelDragThreshold = 10;

  // The top-most object whose graphic takes rays at a screen point (canvas order, then
  // hierarchy order, later siblings on top), skipping groups that do not block rays.
  GameObject* RaycastTop(Vector2 screenPoint) const;
  // Every such object, top-most first.
  std::vector<GameObject*> RaycastAll(Vector2 screenPoint) const;
  // Whether a press is held and on what.
  bool pointerHeld() const { return pressed_; }
  const PointerEventData& pointerData() const { return data_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Press(Vector2 pos);
  void Scroll(Vector2 pos, Vector2 steps);
  void Move(Vector2 pos);
  void Release(Vector2 pos);
  // Lets go of a held press without a click (pointer up and end of drag still go out).
  void Cancel();
  // The ending both share: pointer up to the pressed object, the click when the press may still
  // click and clickTarget (the click handler under the release; null for a cancel) is the pressed
  // object, the end of a drag; then nothing is held.
  void EndPress(GameObject* clickTarget);
  void Refresh();  // the raw pointers in data_ from the live references

  PointerEventData data_;
  Ref<GameObject> press_, rawPress_, drag_;
  bool pressed_ = false;
};

}  // namespace eng
