// Canvases in sort order, each tree depth first, with group state and mask clips carried down.
#include "platform/ui/UITree.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Registry.h"

namespace eng {

namespace {

Rect BoxOf(const std::array<Vector2, 4>& c) {
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct Carry {
  Matrix4x4 world;
  GroupState group;
  Rect clip;
  bool clipped = false;
};

GroupState Combine(GroupState s, const GameObject* g) {
  for (CanvasGroup* cg : g->GetComponents<CanvasGroup>()) {
    if (!cg->enabled()) continue;
    if (cg->ignoreParentGroups) s = GroupState{};
  }
  for (CanvasGroup* cg : g->GetComponents<CanvasGroup>()) {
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
  if (!isStart) {
    if (auto* c = g->GetComponent<Canvas>(); c && (c->overrideSorting || !c->enabled())) return;  // its own walk
  }
  auto* rt = g->GetComponent<RectTransform>();
  if (rt) rt->Sync();
  carry.world = carry.world * Matrix4x4::TRS(g->transform().localPosition, g->transform().localRotation, g->transform().localScale);
  carry.group = Combine(carry.group, g);
  if (rt) {
    UIElement e;
    e.canvas = sorting;
    e.world = carry.world;
    e.local = rt->rect();
    const Rect& r = e.local;
    Vector3 p[4] = {{r.x, r.y, 0}, {r.x, r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.y, 0}};
    for (int i = 0; i < 4; ++i) {
      Vector3 w = carry.world.MultiplyPoint(p[i]);
      e.corners[i] = {w.x, w.y};
    }
    e.box = BoxOf(e.corners);
    e.clip = carry.clip;
    e.clipped = carry.clipped;
    e.group = carry.group;
    auto* mask = g->GetComponent<Mask>();
    bool masking = mask && mask->enabled();
    e.maskGraphicHidden = masking && !mask->showMaskGraphic;
    for (Graphic* gr : g->GetComponents<Graphic>()) {
      if (!gr->enabled()) continue;
      e.graphic = gr;
      fn(e);
    }
    if (masking) {
      carry.clip = carry.clipped ? Intersect(carry.clip, e.box) : e.box;
      carry.clipped = true;
    }
  }
  // Copy: a visitor may change the tree.
  std::vector<GameObject*> kids = g->children();
  for (GameObject* k : kids) Walk(k, sorting, carry, false, fn);
}

// Group state and clip of the ancestors of a nested canvas.
Carry StartCarry(const Canvas* c) {
  Carry carry;
  carry.clip = {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  GameObject* parent = c->gameObject()->parent();
  if (!parent) return carry;
  if (auto* prt = parent->GetComponent<RectTransform>()) prt->SyncChain();
  carry.world = parent->transform().localToWorldMatrix();
  std::vector<GameObject*> chain;
  for (GameObject* g = parent; g; g = g->parent()) chain.push_back(g);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    carry.group = Combine(carry.group, *it);
    auto* m = (*it)->GetComponent<Mask>();
    auto* rt = (*it)->GetComponent<RectTransform>();
    if (m && m->enabled() && rt) {
      Rect b = rt->screenRect();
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
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return CanvasSortKey(*a) < CanvasSortKey(*b); });
  for (Canvas* c : canvases) {
    if (c->isRootCanvas()) c->Drive();
    Walk(c->gameObject(), c, StartCarry(c), true, fn);
  }
}

bool ElementContains(const UIElement& e, Vector2 p) {
  if (e.clipped && !e.clip.Contains(p.x, p.y)) return false;
  Vector3 l = e.world.inverse().MultiplyPoint({p.x, p.y, 0});
  return l.x >= e.local.x && l.x <= e.local.xMax() && l.y >= e.local.y && l.y <= e.local.yMax();
}

}  // namespace ui

}  // namespace eng
