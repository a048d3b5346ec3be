// What a press carries and the interfaces a component implements to receive presses, clicks
// and drags. Events go to the nearest object, from the one under the pointer up to the root,
// that has a handler of that kind; every enabled handler component on it gets the event.
#pragma once
#include "platform/engine/GameObject.h"
#include "platform/math/Vector.h"

namespace eng {

struct PointerEventData {
  Vector2 position{};       // screen pixels, origin bottom left
  Vector2 delta{};          // since the last frame
  Vector2 pressPosition{};  // where the press began
  int button = 0;
  GameObject* pointerCurrentRaycast = nullptr;  // what lies under the pointer now
  GameObject* rawPointerPress = nullptr;        // what lay under the pointer at the press
  GameObject* pointerPress = nullptr;           // the object that took the press
  GameObject* pointerDrag = nullptr;            // the object that takes drags
  bool dragging = false;
  bool eligibleForClick = false;
  // A potential-drag handler may clear it to take drags at once (sliders do).
  bool useDragThreshold = true;
  Vector2 scrollDelta{};  // a wheel event's steps (Input::mouseScrollDelta)
};

struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
// Sent at the press to the object that would take a drag (a scroll view stops gliding here).
struct IInitializePotentialDragHandler { virtual ~IInitializePotentialDragHandler() = default; virtual void OnInitializePotentialDrag(PointerEventData& e) = 0; };
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };
// The wheel turned with the pointer over the object (not while a press is held).
struct IScrollHandler { virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData& e) = 0; };

namespace ui {

// The nearest object from go upward with an enabled component implementing H, or null.
template <class H> GameObject* FindHandler(GameObject* go) {
  for (GameObject* g = go; g; g = g->parent())
    for (auto& c : g->components())
      if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return g;
  return nullptr;
}

// Calls fn on every enabled H of go; returns whether there was one.
template <class H, class F> bool Execute(GameObject* go, F&& fn) {
  if (!go || !go->IsAlive()) return false;
  std::vector<Ref<Component>> comps;
  for (auto& c : go->components())
    if (c->IsAlive() && dynamic_cast<H*>(c.get())) comps.emplace_back(c.get());
  bool any = false;
  for (auto& r : comps)
    if (Component* c = r.get(); c && c->isActiveAndEnabled()) {
      fn(*dynamic_cast<H*>(c));
      any = true;
    }
  return any;
}

// Execute on the nearest handler from go upward; returns the object that handled it.
template <class H, class F> GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
  GameObject* target = FindHandler<H>(go);
  if (target) Execute<H>(target, fn);
  return target;
}

}  // namespace ui

}  // namespace eng
