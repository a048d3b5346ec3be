// Turns the walk over the canvases into draw commands; also the screen box of one object.
#include "platform/ui/DrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITree.h"

namespace eng {

namespace {

// Shrinks the local rectangle to the sprite's aspect, centred on the pivot's share.
Rect FitAspect(const Rect& r, const Sprite& s, Vector2 pivot) {
  // An empty sprite or rectangle has no usable aspect, so the rectangle comes back unchanged and
  // nothing is divided by zero.
  if (s.rect.width <= 0 || s.rect.height <= 0 || r.width <= 0 || r.height <= 0) return r;
  float spriteAspect = s.rect.width / s.rect.height;
  Rect out = r;
  // A 200x100 rectangle is too wide for a square sprite: its width becomes 100, and a pivot x of
  // 0.5 moves x by 50, while a pivot x of 0 keeps the left edge in place.
  if (r.width / r.height > spriteAspect) {
    out.width = r.height * spriteAspect;
    out.x = r.x + (r.width - out.width) * pivot.x;
  } else {
    out.height = r.width / spriteAspect;
    out.y = r.y + (r.height - out.height) * pivot.y;
  }
  return out;
}

std::array<Vector2, 4> CornersOf(const Matrix4x4& m, const Rect& r) {
  Vector3 p[4] = {{r.x, r.y, 0}, {r.x, r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.y, 0}};
  std::array<Vector2, 4> out;
  for (int i = 0; i < 4; ++i) {
    Vector3 w = m.MultiplyPoint(p[i]);
    out[i] = {w.x, w.y};
  }
  return out;
}

}  // namespace

namespace ui {

// Layout has to be settled before the walk, because each command copies the element's corners, box
// and clip as they stand.
DrawList BuildDrawList() {
  LayoutIfDirty();
  DrawList list;
  VisitElements([&](const UIElement& e) {
    if (e.maskGraphicHidden || e.group.alpha <= 0) return;
    DrawCommand cmd;
    cmd.object = e.graphic->gameObject();
    cmd.canvas = e.canvas;
    cmd.cameraCanvas = e.canvas->renderMode == RenderMode::ScreenSpaceCamera;
    cmd.corners = e.corners;
    cmd.rect = e.box;
    cmd.color = e.graphic->drawColor();
    cmd.color.a *= e.group.alpha;
    cmd.clip = e.clip;
    cmd.clipped = e.clipped;
    // Tested after the group's alpha is multiplied in, so a graphic whose own colour is fully
    // transparent is dropped too.
    if (cmd.color.a <= 0) return;
    // Culled: nothing of it would show (the rows of a scroll list outside its viewport).
    if (e.clipped && (e.box.xMax() <= e.clip.x || e.box.x >= e.clip.xMax() || e.box.yMax() <= e.clip.y ||
                      e.box.y >= e.clip.yMax()))
      return;
    if (auto* img = dynamic_cast<Image*>(e.graphic)) {
      cmd.kind = DrawCommand::Kind::Image;
      cmd.sprite = img->sprite;
      cmd.sliced = img->type == ImageType::Sliced;
      if (img->preserveAspect && img->sprite) {
        Rect fitted = FitAspect(e.local, *img->sprite, img->rectTransform() ? img->rectTransform()->pivot : Vector2{0.5f, 0.5f});
        // The fit is made in local space and then transformed, so a rotated image is fitted along
        // its own axes and not the screen's.
        cmd.corners = CornersOf(e.world, fitted);
      }
    } else if (auto* txt = dynamic_cast<Text*>(e.graphic)) {
      if (txt->text.empty()) return;
      cmd.kind = DrawCommand::Kind::Text;
      cmd.text = txt->text;
      cmd.font = txt->font;
      cmd.fontName = txt->fontName;
      // Pixels per local unit along the element's up axis.
      float sy = std::sqrt(e.world.at(0, 1) * e.world.at(0, 1) + e.world.at(1, 1) * e.world.at(1, 1));
      // A font size of 24 under a world scale of 1.5 becomes 36 pixels; the best-fit minimum is
      // scaled by the same factor, so the two stay comparable.
      cmd.fontSize = static_cast<float>(txt->fontSize) * sy;
      cmd.alignment = txt->alignment;
      cmd.richText = txt->supportRichText;
      cmd.lineSpacing = txt->lineSpacing;
      cmd.bestFit = txt->bestFit;
      cmd.minFontSize = static_cast<float>(txt->minFontSize) * sy;
    } else {
      // A graphic that is neither an image nor a text adds no command.
      return;
    }
    list.commands.push_back(std::move(cmd));
  });
  return list;
}

ScreenRectInfo FindScreenRect(const GameObject* go) {
  ScreenRectInfo info;
  if (!go || !go->IsAlive()) return info;
  auto* rt = go->GetComponent<RectTransform>();
  if (!rt) return info;
  LayoutIfDirty();
  info.rect = info.visible = rt->screenRect();
  // The climb starts at the parent, so a mask on the object itself does not cut its own box.
  for (const GameObject* g = go->parent(); g; g = g->parent()) {
    auto* m = g->GetComponent<Mask>();
    auto* mrt = g->GetComponent<RectTransform>();
    if (!m || !m->enabled() || !mrt) continue;
    Rect b = mrt->screenRect();
    float x0 = std::max(info.visible.x, b.x), y0 = std::max(info.visible.y, b.y);
    float x1 = std::min(info.visible.xMax(), b.xMax()), y1 = std::min(info.visible.yMax(), b.yMax());
    // Boxes that miss each other would give a negative size: 0 to 50 against 80 to 120 yields x0 =
    // 80 and x1 = 50, clamped to width 0. Masks further up cannot widen it again.
    info.visible = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  Canvas* canvas = go->GetComponentInParent<Canvas>();
  // An object with no area of its own does not count as clipped away, so it can still be reported
  // as shown.
  bool clippedAway = info.rect.width > 0 && info.rect.height > 0 && (info.visible.width <= 0 || info.visible.height <= 0);
  info.shown = go->activeInHierarchy() && canvas && canvas->isActiveAndEnabled() &&
               EffectiveGroupState(go).alpha > 0 && !clippedAway;
  return info;
}

}  // namespace ui

}  // namespace eng
