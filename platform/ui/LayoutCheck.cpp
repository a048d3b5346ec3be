// Reachability of the interface: screen bounds, ray targets at a grid of points, the share of a
// 3-D touch target that the interface covers, and what passive overlays lie over.
#include "platform/ui/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/Physics.h"
#include "platform/scene3d/ScreenBox.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenShape.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

namespace eng {

namespace {

bool IsSelfOrBelow(const GameObject* go, const GameObject* root) {
  for (const GameObject* g = go; g; g = g->parent())
    if (g == root) return true;
  return false;
}

bool CoversScreen(const GameObject* go) {
  ScreenRectInfo info = ui::FindScreenRect(go);
  const Rect v = ScreenView();
  return info.shown && info.visible.x <= v.x + 0.5f && info.visible.y <= v.y + 0.5f &&
         info.visible.x + info.visible.width >= v.xMax() - 0.5f && info.visible.y + info.visible.height >= v.yMax() - 0.5f;
}

// Points spread over a box, kept off its edges (round buttons do not fill their corners).
std::vector<Vector2> Grid(const Rect& r, int n) {
  std::vector<Vector2> out;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const float fx = 0.2f + 0.6f * (n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.5f);
      const float fy = 0.2f + 0.6f * (n > 1 ? static_cast<float>(j) / static_cast<float>(n - 1) : 0.5f);
      out.push_back({r.x + fx * r.width, r.y + fy * r.height});
    }
  return out;
}

// More than a pixel's overlap on both axes: boxes that only touch share nothing.
bool Overlap(const Rect& a, const Rect& b) {
  return std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x) > 1 && std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y) > 1;
}

bool Interactive(GameObject* go) {
  if (!go->activeInHierarchy()) return false;
  if (auto* s = go->GetComponent<Selectable>()) return s->enabled() && s->IsInteractable();
  if (auto* v = go->GetComponent<ScrollRect>()) return v->enabled() && EffectiveGroupState(go).blocksRaycasts;
  return false;
}

}  // namespace

std::vector<LayoutFault> FindLayoutFaults(const LayoutCheckOptions& options) {
  std::vector<LayoutFault> faults;
  EventSystem* events = EventSystem::current();
  // The screen's view: a letterboxed screen's bars are out of reach too.
  const Rect view = ScreenView();
  ui::LayoutIfDirty();

  std::vector<GameObject*> objects;
  for (Selectable* s : GameObject::FindObjectsOfType<Selectable>()) objects.push_back(s->gameObject());
  for (ScrollRect* v : GameObject::FindObjectsOfType<ScrollRect>()) objects.push_back(v->gameObject());
  std::sort(objects.begin(), objects.end());
  objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
  // Faults come out in the order of the objects' paths, the same on every run.
  std::stable_sort(objects.begin(), objects.end(), [](GameObject* a, GameObject* b) { return a->Path() < b->Path(); });

  // What a user can reach, for the overlays' check below.
  std::vector<std::pair<GameObject*, Rect>> reachable;
  for (GameObject* go : objects) {
    if (!Interactive(go)) continue;
    ScreenRectInfo info = ui::FindScreenRect(go);
    // Scrolled out of its list's view, or faded out: nothing to reach.
    if (!info.shown || info.visible.width < 1 || info.visible.height < 1) continue;
    const Rect& r = info.visible;
    if (r.x < view.x - 1 || r.y < view.y - 1 || r.xMax() > view.xMax() + 1 || r.yMax() > view.yMax() + 1) {
      faults.push_back({go->Path(), "partly off the screen"});
      continue;
    }
    if (!events) continue;
    std::vector<GameObject*> over;
    int behindModal = 0, points = 0;
    for (Vector2 p : Grid(r, options.samples)) {
      ++points;
      // Down from the top-most target to the object: a full-screen target on the way is a modal
      // panel; anything else there (not the object's own parts, not what it sits on) covers it.
      GameObject* coverer = nullptr;
      for (GameObject* hit : events->RaycastAll(p)) {
        if (IsSelfOrBelow(hit, go)) break;
        if (IsSelfOrBelow(go, hit)) continue;  // an ancestor: drawn under the object
        if (CoversScreen(hit)) {
          ++behindModal;
          coverer = nullptr;
          break;
        }
        if (!coverer) coverer = hit;
      }
      if (coverer && std::find(over.begin(), over.end(), coverer) == over.end()) over.push_back(coverer);
    }
    if (behindModal == points) continue;  // wholly behind a modal panel
    reachable.push_back({go, r});
    if (behindModal > 0) faults.push_back({go->Path(), "partly behind a modal panel"});
    for (GameObject* o : over) faults.push_back({go->Path(), "under " + o->Path()});
  }

  for (GameObject* overlay : options.overlays) {
    ScreenRectInfo info = overlay ? ui::FindScreenRect(overlay) : ScreenRectInfo{};
    if (!info.shown) {
      faults.push_back({overlay ? overlay->Path() : "(none)", "not on the screen"});
      continue;
    }
    const Rect& o = info.visible;
    if (o.x < view.x - 1 || o.y < view.y - 1 || o.xMax() > view.xMax() + 1 || o.yMax() > view.yMax() + 1)
      faults.push_back({overlay->Path(), "partly off the screen"});
    for (const auto& [go, r] : reachable)
      if (!IsSelfOrBelow(go, overlay) && Overlap(o, r)) faults.push_back({go->Path(), "under " + overlay->Path()});
    for (GameObject* kept : options.keepClear) {
      ScreenRectInfo k = kept ? ui::FindScreenRect(kept) : ScreenRectInfo{};
      if (k.shown && Overlap(o, k.visible)) faults.push_back({kept->Path(), "under " + overlay->Path()});
    }
  }

  for (GameObject* target : options.touchTargets) {
    std::optional<Rect> box = ScreenBoxOf(target);
    Camera* cam = CameraDrawing(target);
    if (!box || !cam) {
      faults.push_back({target ? target->Path() : "(none)", "not on the screen"});
      continue;
    }
    if (box->x < view.x - 1 || box->y < view.y - 1 || box->xMax() > view.xMax() + 1 || box->yMax() > view.yMax() + 1)
      faults.push_back({target->Path(), "partly off the screen"});
    int onTarget = 0, covered = 0;
    const int n = options.samples * 4;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        Vector2 p{box->x + (i + 0.5f) / n * box->width, box->y + (j + 0.5f) / n * box->height};
        RaycastHit hit;
        if (!Physics::Raycast(cam->ScreenPointToRay({p.x, p.y, 0}), hit, cam->farClipPlane, 1 << target->layer)) continue;
        if (!hit.transform() || hit.transform()->gameObject() != target) continue;
        ++onTarget;
        if (events && events->RaycastTop(p)) ++covered;
      }
    if (onTarget == 0) faults.push_back({target->Path(), "cannot be touched anywhere"});
    else if (covered > options.coveredShareAllowed * onTarget)
      faults.push_back({target->Path(), std::to_string(100 * covered / onTarget) + "% under the interface"});
  }
  return faults;
}

}  // namespace eng
