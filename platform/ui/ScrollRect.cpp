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

double RubberDelta(double overStretching, double viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(overStretching) * 0.55 / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0 : 1.0);
}

double SmoothDamp(double current, double target, float& velocityOut, float smoothTime, float dt) {
  const double time = std::max(0.0001f, smoothTime);
  const double omega = 2 / time;
  const double x = omega * dt;
  const double e = 1 / (1 + x + 0.48 * x * x + 0.235 * x * x * x);
  const double change = current - target;
  const double temp = (velocityOut + omega * change) * dt;
  double velocity = (velocityOut - omega * temp) * e;
  double out = target + (change + temp) * e;
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = (out - target) / dt;
  }
  velocityOut = static_cast<float>(velocity);
  return out;
}

float Axis(const Vector2& v, int a) { return a == 0 ? v.x : v.y; }
float& Axis(Vector2& v, int a) { return a == 0 ? v.x : v.y; }
double& At(ScrollRect::Point& p, int a) { return p[static_cast<size_t>(a)]; }
double At(const ScrollRect::Point& p, int a) { return p[static_cast<size_t>(a)]; }
}  // namespace

Vector2 ScrollRect::PixelsPerUnit() const {
  GameObject* p = content ? content->gameObject()->parent() : nullptr;
  Vector3 s = p ? p->transform().lossyScale() : Vector3::one();
  return {std::fabs(s.x) > 1e-6f ? s.x : 1, std::fabs(s.y) > 1e-6f ? s.y : 1};
}

ScrollRect::Point ScrollRect::ContentPosition() const {
  if (!content) return {};
  const Vector2 a = content->anchoredPosition();
  return {a.x + origin_[0], a.y + origin_[1]};
}

ScrollRect::Bounds ScrollRect::GetBounds() const {
  Bounds b;
  const RectTransform* vp = viewport ? viewport.get() : GetComponent<RectTransform>();
  if (vp) {
    const Rect r = vp->screenRect();
    b.view = {Span{r.x, r.width}, Span{r.y, r.height}};
  }
  if (!content) return b;
  const Rect r = content->screenRect();
  b.content = {Span{r.x, r.width}, Span{r.y, r.height}};
  const Vector3 at = content->transform().position();  // the pivot, on the screen
  const Vector2 ppu = PixelsPerUnit();
  for (int a = 0; a < 2; ++a) {
    Span& c = b.content[static_cast<size_t>(a)];
    const double pivot = Axis(content->pivot, a);
    if (const double length = At(length_, a); length > 0) {
      // From the pivot, which sits near the viewport, rather than the rectangle's far corners.
      c.size = length * std::fabs(Axis(ppu, a));
      c.min = (a == 0 ? at.x : at.y) - pivot * c.size;
    }
    c.min += At(origin_, a) * Axis(ppu, a);  // the rectangle stands where the origin puts it
    const Span& v = b.view[static_cast<size_t>(a)];
    if (c.size < v.size) {
      c.min -= (v.size - c.size) * pivot;
      c.size = v.size;
    }
  }
  return b;
}

// How far the content (moved by delta) must move back to sit inside the view; screen pixels.
ScrollRect::Point ScrollRect::CalculateOffset(const Bounds& b, Point d) const {
  Point offset{};
  if (movementType == MovementType::Unrestricted) return offset;
  if (horizontal) {
    double mn = b.content[0].min + d[0], mx = b.content[0].max() + d[0];
    double maxOffset = b.view[0].max() - mx, minOffset = b.view[0].min - mn;
    if (minOffset < -0.001) offset[0] = minOffset;
    else if (maxOffset > 0.001) offset[0] = maxOffset;
  }
  if (vertical) {
    double mn = b.content[1].min + d[1], mx = b.content[1].max() + d[1];
    double maxOffset = b.view[1].max() - mx, minOffset = b.view[1].min - mn;
    if (maxOffset > 0.001) offset[1] = maxOffset;
    else if (minOffset < -0.001) offset[1] = minOffset;
  }
  return offset;
}

Vector2 ScrollRect::normalizedPosition() const {
  Bounds b = GetBounds();
  Vector2 out;
  for (size_t a = 0; a < 2; ++a) {
    const double vmin = b.view[a].min, cmin = b.content[a].min;
    const double hidden = b.content[a].size - b.view[a].size;
    Axis(out, static_cast<int>(a)) = hidden <= 0.001 ? (vmin > cmin + 0.001 ? 1.0f : 0.0f) : static_cast<float>((vmin - cmin) / hidden);
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetNormalizedAxis(0, p.x);
  SetNormalizedAxis(1, p.y);
}

void ScrollRect::SetNormalizedAxis(int axis, float v) {
  if (!content) return;
  const Bounds b = GetBounds();
  const Span& view = b.view[static_cast<size_t>(axis)];
  const Span& c = b.content[static_cast<size_t>(axis)];
  const double wantMin = view.min - v * (c.size - view.size);
  const double deltaPx = wantMin - c.min;
  if (std::fabs(deltaPx) < 0.01) return;
  Point a = ContentPosition();
  At(a, axis) += deltaPx / Axis(PixelsPerUnit(), axis);
  MoveContentTo(a);
}

void ScrollRect::MoveContentTo(Point anchored) {
  if (!content) return;
  const Vector2 cur = content->anchoredPosition();
  Vector2 next = cur;
  std::array<bool, 2> moved{};
  for (int a = 0; a < 2; ++a) {
    if (!(a == 0 ? horizontal : vertical)) continue;
    if (At(length_, a) > 0 && std::fabs(At(anchored, a) - At(origin_, a)) > kOriginReach) {
      At(origin_, a) = At(anchored, a);
      moved[static_cast<size_t>(a)] = true;
    }
    Axis(next, a) = static_cast<float>(At(anchored, a) - At(origin_, a));
  }
  if (!(next == cur)) content->SetAnchoredPosition(next);
  for (int a = 0; a < 2; ++a)
    if (moved[static_cast<size_t>(a)]) onOriginMoved.Invoke(a);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button == 0) velocity_ = {};
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!content || !isActiveAndEnabled() || dragging_) return;
  Vector2 steps = e.scrollDelta;
  // A plain wheel on a sideways list moves it sideways.
  if (horizontal && !vertical && steps.x == 0) steps.x = -steps.y;
  const Vector2 ppu = PixelsPerUnit();
  Point moveScreen{horizontal ? -steps.x * scrollSensitivity * ppu.x : 0.0, vertical ? -steps.y * scrollSensitivity * ppu.y : 0.0};
  const Point offset = CalculateOffset(GetBounds(), moveScreen);
  velocity_ = {};
  Point a = ContentPosition();
  for (int i = 0; i < 2; ++i) At(a, i) += (At(moveScreen, i) + At(offset, i)) / Axis(ppu, i);
  MoveContentTo(a);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != 0 || !content || !isActiveAndEnabled()) return;
  pointerStart_ = e.position;
  contentStart_ = ContentPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != 0 || !content) return;
  const Vector2 ppu = PixelsPerUnit();
  const Vector2 pointerDelta = e.position - pointerStart_;
  Point position{At(contentStart_, 0) + pointerDelta.x / ppu.x, At(contentStart_, 1) + pointerDelta.y / ppu.y};
  const Point cur = ContentPosition();
  const Bounds b = GetBounds();
  const Point offset = CalculateOffset(b, {(position[0] - cur[0]) * ppu.x, (position[1] - cur[1]) * ppu.y});
  for (int a = 0; a < 2; ++a) {
    const double off = At(offset, a) / Axis(ppu, a);
    if (off == 0) continue;
    if (movementType == MovementType::Elastic) {
      const double viewUnits = b.view[static_cast<size_t>(a)].size / Axis(ppu, a);
      At(position, a) += off - RubberDelta(off, viewUnits);
    } else {
      At(position, a) += off;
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
  const float dt = Time::deltaTime();
  const Bounds b = GetBounds();
  const Vector2 ppu = PixelsPerUnit();
  Point offsetPx = CalculateOffset(b, {});
  // What is left of an offset after the content was put at its edge is the bounds' rounding: it
  // would move the content back and forth by a hair (and have it drawn again) every frame.
  for (int a = 0; a < 2; ++a)
    if (std::fabs(At(offsetPx, a)) < kRoundingPixels) At(offsetPx, a) = 0;
  const Point offset{offsetPx[0] / ppu.x, offsetPx[1] / ppu.y};
  if (!dragging_ && dt > 0 && (offset != Point{} || !(velocity_ == Vector2{}))) {
    Point position = ContentPosition();
    for (int a = 0; a < 2; ++a) {
      float& v = Axis(velocity_, a);
      if (movementType == MovementType::Elastic && At(offset, a) != 0) {
        const double p = At(position, a);
        if (std::fabs(At(offsetPx, a)) < kRestPixels && std::fabs(v * Axis(ppu, a) * dt) < kRestPixels) {
          // The spring only ever nears its end: this close and this slow, the content is there.
          At(position, a) = p + At(offset, a);
          v = 0;
          continue;
        }
        At(position, a) = SmoothDamp(p, p + At(offset, a), v, elasticity, dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia) {
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        if (v != 0 && std::fabs(v * Axis(ppu, a) * dt) < kGlideEndPixels) {
          // The glide ends here, its edge put on a whole pixel (so the list at rest is sharp)
          // unless that would take it past an end.
          v = 0;
          const double edge = b.content[static_cast<size_t>(a)].min;
          Point snap{};
          At(snap, a) = std::round(edge) - edge;
          if (At(CalculateOffset(b, snap), a) == 0) At(position, a) += At(snap, a) / Axis(ppu, a);
          continue;
        }
        At(position, a) += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      const Point cur = ContentPosition();
      const Point o = CalculateOffset(b, {(position[0] - cur[0]) * ppu.x, (position[1] - cur[1]) * ppu.y});
      position = {position[0] + o[0] / ppu.x, position[1] + o[1] / ppu.y};
      // Held at an edge, the content has no speed left along that axis (it would be pushed into
      // the edge and put back, by a hair each way, until its speed had died away).
      if (o[0] != 0) velocity_.x = 0;
      if (o[1] != 0) velocity_.y = 0;
    }
    MoveContentTo(position);
  }
  if (dragging_ && inertia && dt > 0 && hasPrev_) {
    const Point now = ContentPosition();
    const Vector2 newVelocity{static_cast<float>((now[0] - prevPosition_[0]) / dt), static_cast<float>((now[1] - prevPosition_[1]) / dt)};
    velocity_ = Vector2::Lerp(velocity_, newVelocity, std::min(1.0f, dt * 10));
  }
  const Bounds nb = GetBounds();
  const Point pos = ContentPosition();
  if (!hasPrev_ || pos != prevPosition_ || !(nb == prevBounds_)) {
    UpdateScrollbars(CalculateOffset(nb, {}));
    if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
    hasPrev_ = true;
    prevPosition_ = pos;
    prevBounds_ = nb;
  }
}

void ScrollRect::UpdateScrollbars(Point offset) {
  if (!content) return;
  const Bounds b = GetBounds();
  const Vector2 n = normalizedPosition();
  auto size = [&](int a) {
    const Span& c = b.content[static_cast<size_t>(a)];
    const Span& v = b.view[static_cast<size_t>(a)];
    return c.size > 0 ? static_cast<float>(std::clamp((v.size - std::fabs(At(offset, a))) / c.size, 0.0, 1.0)) : 1.0f;
  };
  if (Scrollbar* h = horizontalScrollbar.get()) {
    h->SetSize(size(0));
    h->SetValueWithoutNotify(n.x);
    barValues_.x = h->value();
  }
  if (Scrollbar* v = verticalScrollbar.get()) {
    v->SetSize(size(1));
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
