// Scroll-view motion: drag with rubber-band ends, glide and pull-back, scrollbar sync.
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Registry.h"

namespace eng {

namespace {
// Closer than this to the edge it springs back to, and slower than this a frame, the content is
// at rest; an offset below kRoundingPixels is the bounds' rounding, not an offset.
constexpr float kRestPixels = 0.25f, kRoundingPixels = 1e-3f;
// A glide slower than this a frame has ended: its last seconds would only move the picture by
// fractions of a pixel, each one redrawn.
constexpr float kGlideEndPixels = 0.5f;

float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = (out - target) / dt;
  }
  return out;
}

float Axis(const Vector2& v, int a) { return a == 0 ? v.x : v.y; }
float& Axis(Vector2& v, int a) { return a == 0 ? v.x : v.y; }
}  // namespace

Vector2 ScrollRect::PixelsPerUnit() const {
  GameObject* p = content ? content->gameObject()->parent() : nullptr;
  Vector3 s = p ? p->transform().lossyScale() : Vector3::one();
  return {std::fabs(s.x) > 1e-6f ? s.x : 1, std::fabs(s.y) > 1e-6f ? s.y : 1};
}

ScrollRect::Bounds ScrollRect::GetBounds() const {
  Bounds b;
  const RectTransform* vp = viewport ? viewport.get() : GetComponent<RectTransform>();
  if (vp) b.view = vp->screenRect();
  if (!content) return b;
  b.content = content->screenRect();
  Vector2 pivot = content->pivot;
  if (b.content.width < b.view.width) {
    b.content.x -= (b.view.width - b.content.width) * pivot.x;
    b.content.width = b.view.width;
  }
  if (b.content.height < b.view.height) {
    b.content.y -= (b.view.height - b.content.height) * pivot.y;
    b.content.height = b.view.height;
  }
  return b;
}

// How far the content (moved by delta) must move back to sit inside the view; screen pixels.
Vector2 ScrollRect::CalculateOffset(const Bounds& b, Vector2 d) const {
  Vector2 offset{};
  if (movementType == MovementType::Unrestricted) return offset;
  if (horizontal) {
    float mn = b.content.x + d.x, mx = b.content.xMax() + d.x;
    float maxOffset = b.view.xMax() - mx, minOffset = b.view.x - mn;
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (vertical) {
    float mn = b.content.y + d.y, mx = b.content.yMax() + d.y;
    float maxOffset = b.view.yMax() - mx, minOffset = b.view.y - mn;
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

Vector2 ScrollRect::normalizedPosition() const {
  Bounds b = GetBounds();
  Vector2 out;
  for (int a = 0; a < 2; ++a) {
    float vmin = a == 0 ? b.view.x : b.view.y, cmin = a == 0 ? b.content.x : b.content.y;
    float hidden = (a == 0 ? b.content.width - b.view.width : b.content.height - b.view.height);
    Axis(out, a) = hidden <= 0.001f ? (vmin > cmin + 0.001f ? 1.0f : 0.0f) : (vmin - cmin) / hidden;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetNormalizedAxis(0, p.x);
  SetNormalizedAxis(1, p.y);
}

void ScrollRect::SetNormalizedAxis(int axis, float v) {
  if (!content) return;
  Bounds b = GetBounds();
  float hidden = axis == 0 ? b.content.width - b.view.width : b.content.height - b.view.height;
  float vmin = axis == 0 ? b.view.x : b.view.y, cmin = axis == 0 ? b.content.x : b.content.y;
  float wantMin = vmin - v * hidden;
  float deltaPx = wantMin - cmin;
  if (std::fabs(deltaPx) < 0.01f) return;
  Vector2 a = content->anchoredPosition();
  Axis(a, axis) += deltaPx / Axis(PixelsPerUnit(), axis);
  MoveContentTo(a);
}

void ScrollRect::MoveContentTo(Vector2 anchored) {
  if (!content) return;
  Vector2 cur = content->anchoredPosition();
  if (!horizontal) anchored.x = cur.x;
  if (!vertical) anchored.y = cur.y;
  if (!(anchored == cur)) content->SetAnchoredPosition(anchored);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button == 0) velocity_ = {};
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!content || !isActiveAndEnabled() || dragging_) return;
  Vector2 steps = e.scrollDelta;
  // A plain wheel on a sideways list moves it sideways.
  if (horizontal && !vertical && steps.x == 0) steps.x = -steps.y;
  Vector2 ppu = PixelsPerUnit();
  Vector2 moveScreen{horizontal ? -steps.x * scrollSensitivity * ppu.x : 0,
                     vertical ? -steps.y * scrollSensitivity * ppu.y : 0};
  Bounds b = GetBounds();
  moveScreen = moveScreen + CalculateOffset(b, moveScreen);
  velocity_ = {};
  Vector2 a = content->anchoredPosition();
  MoveContentTo({a.x + moveScreen.x / ppu.x, a.y + moveScreen.y / ppu.y});
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != 0 || !content || !isActiveAndEnabled()) return;
  pointerStart_ = e.position;
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != 0 || !content) return;
  Vector2 ppu = PixelsPerUnit();
  Vector2 pointerDelta = e.position - pointerStart_;
  Vector2 position{contentStart_.x + pointerDelta.x / ppu.x, contentStart_.y + pointerDelta.y / ppu.y};
  Vector2 cur = content->anchoredPosition();
  Bounds b = GetBounds();
  Vector2 moveScreen{(position.x - cur.x) * ppu.x, (position.y - cur.y) * ppu.y};
  Vector2 offset = CalculateOffset(b, moveScreen);
  for (int a = 0; a < 2; ++a) {
    float off = Axis(offset, a) / Axis(ppu, a);
    if (off == 0) continue;
    if (movementType == MovementType::Elastic) {
      float viewUnits = (a == 0 ? b.view.width : b.view.height) / Axis(ppu, a);
      Axis(position, a) += off - RubberDelta(off, viewUnits);
    } else {
      Axis(position, a) += off;
    }
  }
  MoveContentTo(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button == 0) dragging_ = false;
}

void ScrollRect::ReadScrollbars() {
  if (dragging_) return;
  if (horizontalScrollbar && barValues_.x >= 0 && horizontalScrollbar->value() != barValues_.x) {
    velocity_.x = 0;
    SetNormalizedAxis(0, horizontalScrollbar->value());
  }
  if (verticalScrollbar && barValues_.y >= 0 && verticalScrollbar->value() != barValues_.y) {
    velocity_.y = 0;
    SetNormalizedAxis(1, verticalScrollbar->value());
  }
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  ReadScrollbars();
  float dt = Time::deltaTime();
  Bounds b = GetBounds();
  Vector2 ppu = PixelsPerUnit();
  Vector2 offsetPx = CalculateOffset(b, {});
  // What is left of an offset after the content was put at its edge is the bounds' rounding: it
  // would move the content back and forth by a hair (and have it drawn again) every frame.
  for (int a = 0; a < 2; ++a)
    if (std::fabs(Axis(offsetPx, a)) < kRoundingPixels) Axis(offsetPx, a) = 0;
  Vector2 offset{offsetPx.x / ppu.x, offsetPx.y / ppu.y};
  if (!dragging_ && dt > 0 && (!(offset == Vector2{}) || !(velocity_ == Vector2{}))) {
    Vector2 position = content->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      float& v = Axis(velocity_, a);
      if (movementType == MovementType::Elastic && Axis(offset, a) != 0) {
        float p = Axis(position, a);
        if (std::fabs(Axis(offsetPx, a)) < kRestPixels && std::fabs(v * Axis(ppu, a) * dt) < kRestPixels) {
          // The spring only ever nears its end: this close and this slow, the content is there.
          Axis(position, a) = p + Axis(offset, a);
          v = 0;
          continue;
        }
        Axis(position, a) = SmoothDamp(p, p + Axis(offset, a), v, elasticity, dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia) {
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        if (v != 0 && std::fabs(v * Axis(ppu, a) * dt) < kGlideEndPixels) {
          // The glide ends here, its edge put on a whole pixel (so the list at rest is sharp)
          // unless that would take it past an end.
          v = 0;
          const float edge = a == 0 ? b.content.x : b.content.y;
          Vector2 snap{};
          Axis(snap, a) = std::round(edge) - edge;
          if (Axis(CalculateOffset(b, snap), a) == 0) Axis(position, a) += Axis(snap, a) / Axis(ppu, a);
          continue;
        }
        Axis(position, a) += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      Vector2 cur = content->anchoredPosition();
      Vector2 d{(position.x - cur.x) * ppu.x, (position.y - cur.y) * ppu.y};
      Vector2 o = CalculateOffset(b, d);
      position = {position.x + o.x / ppu.x, position.y + o.y / ppu.y};
      // Held at an edge, the content has no speed left along that axis (it would be pushed into
      // the edge and put back, by a hair each way, until its speed had died away).
      if (o.x != 0) velocity_.x = 0;
      if (o.y != 0) velocity_.y = 0;
    }
    MoveContentTo(position);
  }
  if (dragging_ && inertia && dt > 0 && hasPrev_) {
    Vector2 now = content->anchoredPosition();
    Vector2 newVelocity = (now - prevPosition_) / dt;
    velocity_ = Vector2::Lerp(velocity_, newVelocity, std::min(1.0f, dt * 10));
  }
  Bounds nb = GetBounds();
  Vector2 pos = content->anchoredPosition();
  if (!hasPrev_ || !(pos == prevPosition_) || !(nb.view == prevView_) || !(nb.content == prevContent_)) {
    UpdateScrollbars(CalculateOffset(nb, {}));
    if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
    hasPrev_ = true;
    prevPosition_ = pos;
    prevView_ = nb.view;
    prevContent_ = nb.content;
  }
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
  if (!content) return;
  Bounds b = GetBounds();
  Vector2 n = normalizedPosition();
  if (Scrollbar* h = horizontalScrollbar.get()) {
    h->SetSize(b.content.width > 0 ? std::clamp((b.view.width - std::fabs(offset.x)) / b.content.width, 0.0f, 1.0f) : 1);
    h->SetValueWithoutNotify(n.x);
    barValues_.x = h->value();
  }
  if (Scrollbar* v = verticalScrollbar.get()) {
    v->SetSize(b.content.height > 0 ? std::clamp((b.view.height - std::fabs(offset.y)) / b.content.height, 0.0f, 1.0f) : 1);
    v->SetValueWithoutNotify(n.y);
    barValues_.y = v->value();
  }
}

void ScrollRect::AfterLayoutAll() {
  for (ScrollRect* s : Registry<ScrollRect>::All())
    if (s->isActiveAndEnabled() && !s->dragging_) {
      s->ReadScrollbars();
      s->UpdateScrollbars(s->CalculateOffset(s->GetBounds(), {}));
    }
}

void ScrollRect::OnEnable() { Registry<ScrollRect>::Add(this); }
void ScrollRect::OnDisable() {
  Registry<ScrollRect>::Remove(this);
  dragging_ = false;
  velocity_ = {};
}

}  // namespace eng
