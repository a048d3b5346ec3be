// Pointer routing: press, release and click, and drags once the press has moved far enough.
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UITree.h"

namespace eng {

namespace {
std::vector<EventSystem*>& Systems() {
  static std::vector<EventSystem*> v;
  return v;
}

// Mouse button 0; the backends report the first finger of a touch as button 0 too, with a
// press and release in one frame kept as both (a quick tap), which touch phases would lose.
struct PointerSample {
  Vector2 pos;
  bool down = false, up = false;
};
PointerSample ReadPointer() {
  PointerSample s;
  Vector3 m = Input::mousePosition();
  s.pos = {m.x, m.y};
  s.down = Input::GetMouseButtonDown(0);
  s.up = Input::GetMouseButtonUp(0);
  return s;
}
}  // namespace

EventSystem* EventSystem::current() {
  auto& v = Systems();
  return v.empty() ? nullptr : v.front();
}

void EventSystem::SetCurrent(EventSystem* es) {
  auto& v = Systems();
  auto it = std::find(v.begin(), v.end(), es);
  if (it == v.end()) return;
  v.erase(it);
  v.insert(v.begin(), es);
}

void EventSystem::OnEnable() {
  auto& v = Systems();
  if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
}

void EventSystem::OnDisable() {
  Cancel();
  auto& v = Systems();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 p) const {
  ui::LayoutIfDirty();
  std::vector<GameObject*> hits;
  ui::VisitElements([&](const UIElement& e) {
    if (!e.graphic->raycastTarget || !e.group.blocksRaycasts) return;
    if (!ui::ElementContains(e, p)) return;
    GameObject* g = e.graphic->gameObject();
    if (hits.empty() || hits.back() != g) hits.push_back(g);
  });
  std::reverse(hits.begin(), hits.end());
  return hits;
}

GameObject* EventSystem::RaycastTop(Vector2 p) const {
  auto hits = RaycastAll(p);
  return hits.empty() ? nullptr : hits.front();
}

void EventSystem::Refresh() {
  data_.pointerPress = press_.get();
  data_.rawPointerPress = rawPress_.get();
  data_.pointerDrag = drag_.get();
}

void EventSystem::Update() {
  if (current() != this) return;
  PointerSample s = ReadPointer();
  if (s.down) {
    if (pressed_) Cancel();
    Press(s.pos);
  }
  if (pressed_) Move(s.pos);
  if (s.up && pressed_) {
    if (Input::pointerCanceled()) Cancel();
    else Release(s.pos);
  }
  Vector2 wheel = Input::mouseScrollDelta();
  if (!pressed_ && !(wheel == Vector2{})) Scroll(s.pos, wheel);
}

void EventSystem::Scroll(Vector2 pos, Vector2 steps) {
  PointerEventData e;
  e.position = pos;
  e.scrollDelta = steps;
  GameObject* hit = RaycastTop(pos);
  e.pointerCurrentRaycast = hit;
  if (hit) ui::ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(e); });
}

void EventSystem::Press(Vector2 pos) {
  data_ = PointerEventData{};
  data_.position = data_.pressPosition = pos;
  data_.eligibleForClick = true;
  GameObject* hit = RaycastTop(pos);
  data_.pointerCurrentRaycast = hit;
  rawPress_ = hit;
  press_.reset();
  drag_.reset();
  pressed_ = true;
  Refresh();
  if (!hit) return;
  GameObject* took = ui::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
  if (!took) took = ui::FindHandler<IPointerClickHandler>(hit);
  press_ = took;
  drag_ = ui::FindHandler<IDragHandler>(hit);
  Refresh();
  if (drag_) ui::Execute<IInitializePotentialDragHandler>(drag_.get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::Move(Vector2 pos) {
  data_.delta = pos - data_.position;
  data_.position = pos;
  Refresh();
  if (!drag_) return;
  if (!data_.dragging) {
    float t = data_.useDragThreshold ? static_cast<float>(std::max(0, pixelDragThreshold)) : 0.0f;
    if (Vector2::Distance(pos, data_.pressPosition) < t || (t == 0 && data_.delta == Vector2{})) return;
    data_.dragging = true;
    data_.eligibleForClick = false;  // a drag is never also a click
    ui::Execute<IBeginDragHandler>(drag_.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    // A drag taken by another object (a list under its buttons): the pressed control lets go
    // of its pressed look now, but its pointer-up waits for the release, so that whatever
    // tracks a held press on a control (the press gate) sees it held for the whole drag.
    if (press_ && press_.get() != drag_.get())
      for (auto& c : press_->components())
        if (auto* sel = dynamic_cast<Selectable*>(c.get()); sel && c->IsAlive()) sel->CancelPressedLook();
  }
  if (data_.delta == Vector2{} || !drag_) return;
  ui::Execute<IDragHandler>(drag_.get(), [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Release(Vector2 pos) {
  data_.position = pos;
  GameObject* over = RaycastTop(pos);
  data_.pointerCurrentRaycast = over;
  EndPress(ui::FindHandler<IPointerClickHandler>(over));
}

void EventSystem::Cancel() {
  if (!pressed_) return;
  data_.eligibleForClick = false;
  EndPress(nullptr);
}

void EventSystem::EndPress(GameObject* clickTarget) {
  Refresh();
  if (press_) ui::Execute<IPointerUpHandler>(press_.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  if (press_ && clickTarget && press_.get() == clickTarget && data_.eligibleForClick)
    ui::Execute<IPointerClickHandler>(press_.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
  if (data_.dragging && drag_) ui::Execute<IEndDragHandler>(drag_.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
  data_.dragging = false;
  pressed_ = false;
  press_.reset();
  rawPress_.reset();
  drag_.reset();
  Refresh();
}

}  // namespace eng
