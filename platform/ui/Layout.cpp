// The layout pass: fitters size their objects from their content (deepest first), then rows
// place their children (outermost first), then scroll views catch up with the new sizes.
#include "platform/ui/Layout.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Registry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ShapeLayout.h"
#include "platform/ui/TextMetrics.h"

namespace eng {

namespace {
// Starts true, so the first LayoutIfDirty runs a pass even if nothing has marked the layout yet.
bool& Dirty() {
  static bool d = true;
  return d;
}

int Depth(const GameObject* g) {
  int d = 0;
  for (g = g->parent(); g; g = g->parent()) ++d;
  return d;
}

// A disabled element counts as absent, so neither its hints nor its ignoreLayout flag apply.
LayoutElement* ActiveElement(const GameObject* g) {
  auto* le = g->GetComponent<LayoutElement>();
  return le && le->enabled() ? le : nullptr;
}

// Looks at the child's own active flag, not its ancestors', and leaves out objects without a
// RectTransform; the code that measures and places participants relies on that component being
// there.
bool TakesPart(const GameObject* child) {
  if (!child->activeSelf() || !child->GetComponent<RectTransform>()) return false;
  LayoutElement* le = ActiveElement(child);
  return !(le && le->ignoreLayout);
}

// The size a child asks for along an axis (0 x, 1 y).
float ChildSize(const GameObject* child, int axis, bool controlled) {
  Rect r = child->GetComponent<RectTransform>()->rect();
  float current = axis == 0 ? r.width : r.height;
  if (!controlled) return current;
  // The preferred size wins but is raised to the minimum: preferred 50 with minimum 80 gives 80. A
  // minimum alone is used as the size, even when the child is larger now. With neither set, a
  // nested row is asked next, then the current size is kept.
  if (LayoutElement* le = ActiveElement(child)) {
    float pref = axis == 0 ? le->preferredWidth : le->preferredHeight;
    float min = axis == 0 ? le->minWidth : le->minHeight;
    if (pref >= 0) return std::max(pref, min);
    if (min >= 0) return min;
  }
  if (auto* g = child->GetComponent<HorizontalLayoutGroup>(); g && g->enabled())
    return axis == 0 ? g->PreferredSize().x : g->PreferredSize().y;
  return current;
}

std::vector<GameObject*> Participants(const GameObject* g) {
  std::vector<GameObject*> out;
  for (GameObject* c : g->children())
    if (c->IsAlive() && TakesPart(c)) out.push_back(c);
  return out;
}
}  // namespace

void LayoutElement::OnEnable() { ui::MarkLayoutDirty(); }
void LayoutElement::OnDisable() { ui::MarkLayoutDirty(); }

// Measures without moving anything, recursing through ChildSize into nested rows whose size this
// row controls. With side padding 10 and 10, spacing 5 and three children 100 wide, it asks for 20
// + 300 + 10 = 330.
Vector2 HorizontalLayoutGroup::PreferredSize() const {
  auto kids = Participants(gameObject());
  float w = padding.left + padding.right, h = 0;
  for (size_t i = 0; i < kids.size(); ++i) {
    w += ChildSize(kids[i], 0, childControlWidth) + (i > 0 ? spacing : 0);
    h = std::max(h, ChildSize(kids[i], 1, childControlHeight));
  }
  return {w, h + padding.top + padding.bottom};
}

void HorizontalLayoutGroup::Arrange() {
  auto* own = GetComponent<RectTransform>();
  if (!own) return;
  auto kids = Participants(gameObject());
  // An empty row must stop here: kids.size() - 1 below is unsigned and would wrap round.
  if (kids.empty()) return;
  Rect r = own->rect();
  float availW = r.width - padding.left - padding.right;
  float availH = r.height - padding.top - padding.bottom;
  std::vector<float> ws, hs;
  float total = spacing * static_cast<float>(kids.size() - 1);
  for (GameObject* k : kids) {
    ws.push_back(ChildSize(k, 0, childControlWidth));
    hs.push_back(ChildSize(k, 1, childControlHeight));
    total += ws.back();
  }
  Vector2 f = AnchorFractions(childAlignment);
  float surplus = availW - total;
  float slotExtra = 0, x = 0;
  // Spare width is shared equally. With 60 over and three children, controlled children each grow
  // by 20; otherwise each keeps its width in a slot 20 wider. Without expansion the whole row
  // shifts by the alignment, and a negative surplus lets a centred row overflow equally on both
  // sides.
  if (childForceExpandWidth && surplus > 0) {
    float each = surplus / static_cast<float>(kids.size());
    if (childControlWidth) for (float& w : ws) w += each;
    else slotExtra = each;
  } else {
    x = surplus * f.x;
  }
  for (size_t i = 0; i < kids.size(); ++i) {
    auto* rt = kids[i]->GetComponent<RectTransform>();
    float w = ws[i];
    float h = childControlHeight && childForceExpandHeight ? availH : hs[i];
    float y = (availH - h) * (1 - f.y);  // from the top
    float slotX = x + slotExtra * f.x;
    // With both anchors on one point, sizeDelta is the size itself. Anchors must be set before
    // SetAnchoredPosition, which works out the local position from them at once.
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->sizeDelta = {w, h};
    // Turns the top-left corner of the child into its pivot position, with y negative going down:
    // left edge 10, width 100 and pivot 0.5 give x = 60.
    rt->SetAnchoredPosition({padding.left + slotX + w * rt->pivot.x, -(padding.top + y + h * (1 - rt->pivot.y))});
    x += w + slotExtra + spacing;
  }
}

void HorizontalLayoutGroup::OnEnable() {
  Registry<HorizontalLayoutGroup>::Add(this);
  ui::MarkLayoutDirty();
}
void HorizontalLayoutGroup::OnDisable() { Registry<HorizontalLayoutGroup>::Remove(this); }

void ContentSizeFitter::Fit() {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  // Stays -1 on an axis with no wish, which leaves that axis alone. The first source found
  // decides: an enabled LayoutElement without hints still keeps the text from being measured.
  Vector2 want{-1, -1};
  if (auto* g = GetComponent<HorizontalLayoutGroup>(); g && g->enabled()) {
    want = g->PreferredSize();
  } else if (LayoutElement* le = ActiveElement(gameObject())) {
    want = {le->preferredWidth >= 0 ? le->preferredWidth : le->minWidth,
            le->preferredHeight >= 0 ? le->preferredHeight : le->minHeight};
  } else if (auto* t = GetComponent<Text>(); t && t->enabled()) {
    want = ui::PreferredTextSize(*t);
  }
  // The stretch from the anchors is taken off, as rect() adds it back: parent width 400, anchors
  // 0.25 to 0.75 and a wanted 250 give a sizeDelta of 50.
  Rect pr = rt->ParentRect();
  Vector2 a = rt->anchoredPosition();
  if (horizontalFit != FitMode::Unconstrained && want.x >= 0)
    rt->sizeDelta.x = want.x - pr.width * (rt->anchorMax.x - rt->anchorMin.x);
  if (verticalFit != FitMode::Unconstrained && want.y >= 0)
    rt->sizeDelta.y = want.y - pr.height * (rt->anchorMax.y - rt->anchorMin.y);
  rt->SetAnchoredPosition(a);
}

void ContentSizeFitter::OnEnable() {
  Registry<ContentSizeFitter>::Add(this);
  ui::MarkLayoutDirty();
}
void ContentSizeFitter::OnDisable() { Registry<ContentSizeFitter>::Remove(this); }

namespace ui {

void MarkLayoutDirty() { Dirty() = true; }

void LayoutIfDirty() {
  if (Dirty()) RunLayoutPass();
}

void RunLayoutPass() {
  // Cleared before the work, so a mark made during the pass survives and causes another one.
  Dirty() = false;
  for (Canvas* c : Registry<Canvas>::All())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) c->Drive();
  ShapeLayout::ApplyCurrentShape();
  for (AspectRatioFitter* c : Registry<AspectRatioFitter>::All())
    if (c->isActiveAndEnabled()) c->Fit();
  // Sorted in a copy, leaving the registry's order alone. Deepest first, because an outer fitter
  // measures its children's current sizes, which inner fitters must have settled.
  std::vector<ContentSizeFitter*> fitters = Registry<ContentSizeFitter>::All();
  std::stable_sort(fitters.begin(), fitters.end(),
                   [](auto* a, auto* b) { return Depth(a->gameObject()) > Depth(b->gameObject()); });
  for (ContentSizeFitter* f : fitters)
    if (f->isActiveAndEnabled()) f->Fit();
  // Outermost first: a row may resize a child that is itself a row, and that one must arrange
  // within its new rectangle.
  std::vector<HorizontalLayoutGroup*> groups = Registry<HorizontalLayoutGroup>::All();
  std::stable_sort(groups.begin(), groups.end(),
                   [](auto* a, auto* b) { return Depth(a->gameObject()) < Depth(b->gameObject()); });
  for (HorizontalLayoutGroup* g : groups)
    if (g->isActiveAndEnabled()) g->Arrange();
  ScrollRect::AfterLayoutAll();
}

}  // namespace ui

}  // namespace eng
