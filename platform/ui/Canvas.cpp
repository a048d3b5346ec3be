// Canvas scaling, sorting and the screen-driven root rectangle; canvas-group combination.
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Registry.h"
#include "platform/ui/RectTransform.h"

namespace eng {

// The two axis ratios are blended as logarithms, so doubling one axis and halving the other cancel
// out at a match of 0.5. A 2160x1920 view against a 1080x1920 reference gives lw = 1 and lh = 0,
// hence 2^0.5, about 1.41.
float Canvas::scaleFactor() const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1;
  const Rect view = ScreenView();
  float w = view.width, h = view.height;
  Scaler use{referenceResolution, matchWidthOrHeight, minimumSize};
  if (landscape && CurrentScreenShape() == ScreenShape::Landscape) use = *landscape;
  // Returning 1 keeps log2 away from zero or negative ratios and leaves Drive a usable divisor.
  if (w <= 0 || h <= 0 || use.referenceResolution.x <= 0 || use.referenceResolution.y <= 0) return 1;
  float lw = std::log2(w / use.referenceResolution.x), lh = std::log2(h / use.referenceResolution.y);
  float m = std::clamp(use.matchWidthOrHeight, 0.0f, 1.0f);
  float s = std::exp2(lw + (lh - lw) * m);
  // w / s is the canvas width in units, so 1000 pixels with a floor of 800 units cap s at 1.25.
  if (use.minimumSize.x > 0) s = std::min(s, w / use.minimumSize.x);
  if (use.minimumSize.y > 0) s = std::min(s, h / use.minimumSize.y);
  return s;
}

bool Canvas::isRootCanvas() const {
  for (GameObject* g = gameObject() ? gameObject()->parent() : nullptr; g; g = g->parent())
    if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

const Canvas* Canvas::sortingCanvas() const {
  if (overrideSorting || isRootCanvas()) return this;
  // isRootCanvas is true without an object, so gameObject() is set here. The nearest enabled
  // canvas above answers in turn, so an overriding one on the way ends the climb.
  for (GameObject* g = gameObject()->parent(); g; g = g->parent())
    if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) return c->sortingCanvas();
  return this;
}

void Canvas::Drive() {
  auto* rt = GetComponent<RectTransform>();
  if (!rt || !isRootCanvas()) return;
  float s = scaleFactor();
  const Rect view = ScreenView();
  float w = view.width, h = view.height;
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0.5f, 0.5f};
  rt->sizeDelta = {w / s, h / s};
  transform().localRotation = Quaternion::identity();
  transform().localScale = {s, s, s};
  transform().localPosition.z = 0;
  rt->SetAnchoredPosition({view.x + w / 2, view.y + h / 2});
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  Registry<Canvas>::Add(this, FramePhase::Layout, [] { ui::RunLayoutPass(); });
  ui::MarkLayoutDirty();
  Drive();
}

void Canvas::OnDisable() { Registry<Canvas>::Remove(this); }

int CanvasSortKey(const Canvas& c) {
  const Canvas* s = c.sortingCanvas();
  // The offset of 1048576 puts camera canvases first while orders differ by less than that. Mode
  // and order both come from the sorting canvas, so a nested canvas without an override gets the
  // key of the canvas that sorts it.
  return s->sortingOrder + (s->renderMode == RenderMode::ScreenSpaceCamera ? -(1 << 20) : 0);
}

GroupState EffectiveGroupState(const GameObject* go) {
  GroupState s;
  for (const GameObject* g = go; g; g = g->parent()) {
    bool stop = false;
    // Asked for every control every frame: no list is built.
    for (auto& c : g->components()) {
      CanvasGroup* cg = detail::As<CanvasGroup>(c.get());
      if (!cg || !cg->IsAlive() || !cg->enabled()) continue;
      s.alpha *= cg->alpha;
      s.interactable = s.interactable && cg->interactable;
      s.blocksRaycasts = s.blocksRaycasts && cg->blocksRaycasts;
      // The walk stops only after the object's other components are read, so a second group on the
      // same object still counts.
      if (cg->ignoreParentGroups) stop = true;
    }
    if (stop) break;
  }
  return s;
}

}  // namespace eng
