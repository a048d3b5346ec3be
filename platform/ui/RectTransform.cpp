// Rectangle geometry: anchors, offsets, the local position kept in step, world corners.
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace eng {

namespace {
Vector2 XY(const Vector3& v) { return {v.x, v.y}; }
// Looks only at the direct parent; a plain object in between is not skipped to find a rectangle
// higher up.
RectTransform* ParentRt(const RectTransform& rt) {
  GameObject* p = rt.gameObject() ? rt.gameObject()->parent() : nullptr;
  return p ? p->GetComponent<RectTransform>() : nullptr;
}
}  // namespace

Rect RectTransform::ParentRect() const {
  RectTransform* p = ParentRt(*this);
  return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const { return RectIn(ParentRect()); }

// The rectangle is in the object's own space, with the pivot at the origin. Parent width 400,
// anchors 0 to 1, sizeDelta -20 and pivot 0.5 give width 380, from -190 to 190.
Rect RectTransform::RectIn(const Rect& pr) const {
  Vector2 size{pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x, pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// The point in the parent's space that anchoredPosition is measured from: the pivot's fraction of
// the way between the anchors. It does not depend on sizeDelta, so resizing leaves the pivot in
// place.
Vector2 RectTransform::AnchorReference(const Rect& pr) const {
  return {pr.x + pr.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
          pr.y + pr.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
}

// Code may write localPosition directly. If it differs from what the last sync wrote, the answer
// is derived from it; before the first sync, or with a set value still pending, anchored_ holds.
Vector2 RectTransform::anchoredPosition() const {
  if (gameObject() && placed_ && !anchoredFresh_) {
    Vector2 local = XY(gameObject()->transform().localPosition);
    if (!(local == lastLocal_)) return local - AnchorReference(ParentRect());
  }
  return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  anchored_ = p;
  // Makes the next sync take this value over a local position that was moved directly.
  anchoredFresh_ = true;
  if (gameObject()) Sync();
}

void RectTransform::Sync() { SyncIn(ParentRect()); }

void RectTransform::SyncIn(const Rect& parentRect) {
  if (!gameObject()) return;
  Vector3& local = gameObject()->transform().localPosition;
  Vector2 ref = AnchorReference(parentRect);
  // Must come before local is overwritten, or a direct move would be lost. When only the anchors
  // or the parent changed, anchored_ is kept and the local position follows.
  if (placed_ && !anchoredFresh_ && !(XY(local) == lastLocal_)) anchored_ = XY(local) - ref;  // code moved it
  local.x = ref.x + anchored_.x;
  local.y = ref.y + anchored_.y;
  lastLocal_ = XY(local);
  placed_ = true;
  anchoredFresh_ = false;
}

void RectTransform::SyncChain() {
  if (!gameObject()) return;
  std::vector<RectTransform*> chain;
  for (GameObject* g = gameObject(); g; g = g->parent())
    if (auto* rt = g->GetComponent<RectTransform>()) chain.push_back(rt);
  // Outermost first, so a root canvas is driven before the rectangles below it are placed from its
  // size.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (auto* c = (*it)->GetComponent<Canvas>(); c && c->isRootCanvas()) c->Drive();
    (*it)->Sync();
  }
}

Vector2 RectTransform::offsetMin() const {
  Vector2 a = anchoredPosition();
  return {a.x - sizeDelta.x * pivot.x, a.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
  Vector2 a = anchoredPosition();
  return {a.x + sizeDelta.x * (1 - pivot.x), a.y + sizeDelta.y * (1 - pivot.y)};
}

// Moves the lower-left corner and keeps the upper-right one: with d.x = 10 and pivot 0.5, the
// width drops by 10 and the position moves by 5. Both old values are read before sizeDelta
// changes, since offsetMin depends on it.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 d = v - offsetMin();
  Vector2 a = anchoredPosition();
  sizeDelta = sizeDelta - d;
  SetAnchoredPosition({a.x + d.x * (1 - pivot.x), a.y + d.y * (1 - pivot.y)});
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 d = v - offsetMax();
  Vector2 a = anchoredPosition();
  sizeDelta = sizeDelta + d;
  SetAnchoredPosition({a.x + d.x * pivot.x, a.y + d.y * pivot.y});
}

void RectTransform::SetSize(Vector2 size) {
  Rect pr = ParentRect();
  sizeDelta = {size.x - pr.width * (anchorMax.x - anchorMin.x), size.y - pr.height * (anchorMax.y - anchorMin.y)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  // The matrix is built from local positions, so these must be brought up to date along the whole
  // parent chain first; hence a const method that writes.
  const_cast<RectTransform*>(this)->SyncChain();
  Rect r = rect();
  Matrix4x4 m = transform().localToWorldMatrix();
  return {m.MultiplyPoint({r.x, r.y, 0}), m.MultiplyPoint({r.x, r.yMax(), 0}),
          m.MultiplyPoint({r.xMax(), r.yMax(), 0}), m.MultiplyPoint({r.xMax(), r.y, 0})};
}

// The upright box round all four corners, since rotation can make any of them the extreme one.
Rect RectTransform::screenRect() const {
  auto c = GetWorldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
