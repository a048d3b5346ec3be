// Canvases in sort order, each tree depth first, with group state and mask clips carried down.
#include "platform/ui/UITree.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/ScreenShape.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Registry.h"

namespace eng {

namespace {

// Flattens the canvases into a stream of elements for a visitor and tests points against them.
// VisitElements sorts the canvases, StartCarry collects what each inherits from its ancestors, and
// Walk descends from there, calling the visitor before it goes on to the children. World matrix,
// parent rectangle, group state and clip travel down in a Carry, so nothing is looked up again on
// the way. ElementContains then needs only the finished element.
Rect BoxOf(const std::array<Vector2, 4>& c) {
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangles that do not meet give zero size, not a negative one: spans 0 to 10 and 20 to 30 give
// x = 20, width 0.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Passed by value, so what one child adds, such as a mask's clip, does not reach its siblings.
struct Carry {
  Matrix4x4 world;
  Rect parentRect;  // the parent's rectangle (empty when the parent has none)
  GroupState group;
  Rect clip;
  bool clipped = false;
};

// The interface components of one object, found in a single pass (casts dominate the walk).
struct Parts {
  RectTransform* rt = nullptr;
  Canvas* canvas = nullptr;
  Mask* mask = nullptr;
  CanvasGroup* groups[4] = {};
  int groupCount = 0;
  Graphic* graphics[4] = {};
  int graphicCount = 0;
};

// Keeps the first rectangle, canvas and mask, and at most four groups and four graphics in
// component order; further ones are ignored.
Parts Classify(const GameObject* g) {
  Parts p;
  for (auto& up : g->components()) {
    Component* c = up.get();
    if (!c->IsAlive()) continue;
    // Exact types first (cheap), the one base kind last.
    if (auto* rt = detail::As<RectTransform>(c)) { if (!p.rt) p.rt = rt; }
    else if (auto* cg = detail::As<CanvasGroup>(c)) { if (p.groupCount < 4) p.groups[p.groupCount++] = cg; }
    else if (auto* cv = detail::As<Canvas>(c)) { if (!p.canvas) p.canvas = cv; }
    else if (auto* m = detail::As<Mask>(c)) { if (!p.mask) p.mask = m; }
    else if (auto* gr = dynamic_cast<Graphic*>(c)) { if (p.graphicCount < 4) p.graphics[p.graphicCount++] = gr; }
  }
  return p;
}

// The reset has its own pass before any group is applied, so the result does not depend on which
// component comes first. Otherwise alphas multiply: 0.5 from above and 0.8 here give 0.4.
GroupState Combine(GroupState s, const Parts& parts) {
  for (int i = 0; i < parts.groupCount; ++i)
    if (parts.groups[i]->enabled() && parts.groups[i]->ignoreParentGroups) s = GroupState{};
  for (int i = 0; i < parts.groupCount; ++i) {
    CanvasGroup* cg = parts.groups[i];
    if (!cg->enabled()) continue;
    s.alpha *= cg->alpha;
    s.interactable = s.interactable && cg->interactable;
    s.blocksRaycasts = s.blocksRaycasts && cg->blocksRaycasts;
  }
  return s;
}

void Walk(GameObject* g, const Canvas* sorting, Carry carry, bool isStart,
          const std::function<void(const UIElement&)>& fn) {
  if (!g->activeSelf() || !g->IsAlive()) return;
  Parts parts = Classify(g);
  // The start object is exempt, or a canvas with its own sorting would be refused by its own walk.
  // A disabled nested canvas drops its whole subtree from this one.
  if (!isStart && parts.canvas && (parts.canvas->overrideSorting || !parts.canvas->enabled())) return;  // its own walk
  RectTransform* rt = parts.rt;
  Rect own;
  if (rt) {
    rt->SyncIn(carry.parentRect);
    own = rt->RectIn(carry.parentRect);
  }
  Rect forChildren = own;
  carry.world = carry.world * Matrix4x4::TRS(g->transform().localPosition, g->transform().localRotation, g->transform().localScale);
  carry.group = Combine(carry.group, parts);
  if (rt) {
    UIElement e;
    e.canvas = sorting;
    e.world = carry.world;
    e.local = own;
    const Rect& r = e.local;
    Vector3 p[4] = {{r.x, r.y, 0}, {r.x, r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.y, 0}};
    for (int i = 0; i < 4; ++i) {
      Vector3 w = carry.world.MultiplyPoint(p[i]);
      e.corners[i] = {w.x, w.y};
    }
    e.box = BoxOf(e.corners);
    // This is the ancestors' clip. The object's own mask is added only after its graphics are
    // visited, so it limits the children and not itself.
    e.clip = carry.clip;
    e.clipped = carry.clipped;
    e.group = carry.group;
    bool masking = parts.mask && parts.mask->enabled();
    e.maskGraphicHidden = masking && !parts.mask->showMaskGraphic;
    for (int i = 0; i < parts.graphicCount; ++i) {
      if (!parts.graphics[i]->enabled()) continue;
      e.graphic = parts.graphics[i];
      fn(e);
    }
    if (masking) {
      // The clip is an axis-aligned box, so a rotated mask clips to its bounding box. Nested masks
      // can only narrow it.
      carry.clip = carry.clipped ? Intersect(carry.clip, e.box) : e.box;
      carry.clipped = true;
    }
  }
  carry.parentRect = forChildren;
  // Copy: a visitor may change the tree.
  std::vector<GameObject*> kids = g->children();
  for (GameObject* k : kids) Walk(k, sorting, carry, false, fn);
}

// Group state and clip of the ancestors of a nested canvas.
Carry StartCarry(const Canvas* c) {
  Carry carry;
  carry.clip = ScreenView();
  GameObject* parent = c->gameObject()->parent();
  if (!parent) return carry;
  if (auto* prt = parent->GetComponent<RectTransform>()) {
    prt->SyncChain();
    carry.parentRect = prt->rect();
  }
  carry.world = parent->transform().localToWorldMatrix();
  std::vector<GameObject*> chain;
  for (GameObject* g = parent; g; g = g->parent()) chain.push_back(g);
  // Runs from the root down, the order Walk uses: a group that ignores its parents must discard
  // only what lies above it, and keep what comes below.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    carry.group = Combine(carry.group, Classify(*it));
    auto* m = (*it)->GetComponent<Mask>();
    auto* rt = (*it)->GetComponent<RectTransform>();
    if (m && m->enabled() && rt) {
      Rect b = rt->screenRect();
      // The first mask replaces the screen rectangle set at the start; later ones intersect with
      // it.
      carry.clip = carry.clipped ? Intersect(carry.clip, b) : b;
      carry.clipped = true;
    }
  }
  return carry;
}

}  // namespace

namespace ui {

void VisitElements(const std::function<void(const UIElement&)>& fn) {
  std::vector<Canvas*> canvases;
  for (Canvas* c : Registry<Canvas>::All())
    if (c->isActiveAndEnabled() && c->sortingCanvas() == c) canvases.push_back(c);
  // Stable, so canvases with equal keys keep their registry order from frame to frame instead of
  // swapping.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return CanvasSortKey(*a) < CanvasSortKey(*b); });
  for (Canvas* c : canvases) {
    if (c->isRootCanvas()) c->Drive();
    Walk(c->gameObject(), c, StartCarry(c), true, fn);
  }
}

bool ElementContains(const UIElement& e, Vector2 p) {
  if (e.clipped && !e.clip.Contains(p.x, p.y)) return false;
  // A cheap rejection before the matrix inverse. It cannot decide alone: the box of a square
  // turned by 45 degrees has corners outside the square, which the test in local units below rules
  // out.
  if (p.x < e.box.x || p.x > e.box.xMax() || p.y < e.box.y || p.y > e.box.yMax()) return false;
  Vector3 l = e.world.inverse().MultiplyPoint({p.x, p.y, 0});
  return l.x >= e.local.x && l.x <= e.local.xMax() && l.y >= e.local.y && l.y <= e.local.yMax();
}

}  // namespace ui

}  // namespace eng
