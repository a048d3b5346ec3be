// Key interpolation and writing sampled values into objects.
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <map>

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace eng {

// Looks for the first key at or after t and blends from the key before it: keys (0 s, 0) and (2 s,
// 10) give 2.5 at 0.5 s. A track without keys yields 0. The search relies on time order, which
// Animate sets up; keys put straight into tracks must already be sorted.
float AnimationTrack::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].time) {
      const Keyframe& a = keys[i - 1];
      const Keyframe& b = keys[i];
      float span = b.time - a.time;
      return span <= 0 ? b.value : a.value + (b.value - a.value) * ((t - a.time) / span);
    }
  return keys.back().value;
}

AnimationClip& AnimationClip::Animate(std::string path, AnimatedProperty p, std::vector<Keyframe> keys) {
  std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  tracks.push_back({std::move(path), p, std::move(keys)});
  return *this;
}

AnimationClip& AnimationClip::AnimateScale(std::string path, std::vector<Keyframe> keys) {
  // This call gets copies because the next one moves path and keys away; the two cannot change
  // places as written.
  Animate(path, AnimatedProperty::LocalScaleX, keys);
  return Animate(std::move(path), AnimatedProperty::LocalScaleY, std::move(keys));
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, MessageArg argument) {
  events.push_back({time, std::move(functionName), std::move(argument)});
  // The animator fires events in list order, so the stable sort lets events with equal times run
  // in the order they were added.
  std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  return *this;
}

// Tracks are applied in list order, so a later track on the same property of the same object wins.
// A track whose object or component is not found is skipped without a message.
void AnimationClip::SampleAt(GameObject* root, float t) const {
  if (!root) return;
  // Euler axes of one object are gathered so that a clip turning only z keeps x and y.
  std::map<GameObject*, std::pair<Vector3, bool>> eulers;
  for (const AnimationTrack& tr : tracks) {
    GameObject* go = tr.path.empty() ? root : root->FindChild(tr.path);
    if (!go) continue;
    float v = tr.Evaluate(t);
    Transform& x = go->transform();
    switch (tr.property) {
      case AnimatedProperty::LocalPositionX: x.localPosition.x = v; break;
      case AnimatedProperty::LocalPositionY: x.localPosition.y = v; break;
      case AnimatedProperty::LocalPositionZ: x.localPosition.z = v; break;
      case AnimatedProperty::LocalScaleX: x.localScale.x = v; break;
      case AnimatedProperty::LocalScaleY: x.localScale.y = v; break;
      case AnimatedProperty::LocalScaleZ: x.localScale.z = v; break;
      case AnimatedProperty::LocalEulerX:
      case AnimatedProperty::LocalEulerY:
      case AnimatedProperty::LocalEulerZ: {
        auto& e = eulers[go];
        // The first angle track of an object reads all three axes; later ones replace just their
        // own. The flag is needed because the map lookup creates an empty entry, which would
        // otherwise pass for real angles of zero.
        if (!e.second) e = {x.localEulerAngles(), true};
        (tr.property == AnimatedProperty::LocalEulerX ? e.first.x : tr.property == AnimatedProperty::LocalEulerY ? e.first.y : e.first.z) = v;
        break;
      }
      case AnimatedProperty::AnchoredPositionX:
      case AnimatedProperty::AnchoredPositionY:
        if (auto* rt = go->GetComponent<RectTransform>()) {
          // The position is read whole and written back, so the axis without a track keeps its
          // value.
          Vector2 a = rt->anchoredPosition();
          (tr.property == AnimatedProperty::AnchoredPositionX ? a.x : a.y) = v;
          rt->SetAnchoredPosition(a);
        }
        break;
      case AnimatedProperty::CanvasGroupAlpha:
        if (auto* g = go->GetComponent<CanvasGroup>()) g->alpha = v;
        break;
      case AnimatedProperty::GraphicAlpha:
        if (auto* g = go->GetComponent<Graphic>()) g->color.a = v;
        break;
      // Values between keys are still interpolated: keys 0 at 0 s and 1 at 1 s switch the object
      // on at 0.5 s.
      case AnimatedProperty::Active:
        if (go != root) go->SetActive(v >= 0.5f);  // the animator cannot hide its own object
        break;
    }
  }
  // The angles are written once per object after all tracks. Reading them back between axes could
  // return another triple for the same rotation and mix up the axes.
  for (auto& [go, e] : eulers) go->transform().SetLocalEulerAngles(e.first);
}

}  // namespace eng
