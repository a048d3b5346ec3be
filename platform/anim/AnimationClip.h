// Animation clips: linear key tracks that drive properties of an object or of its descendants
// (by relative path, "" for the object itself), and named events at clip times.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Message.h"
#include "platform/math/AnimationCurve.h"

namespace eng {

class GameObject;

enum class AnimatedProperty {
  LocalPositionX, LocalPositionY, LocalPositionZ,
  LocalScaleX, LocalScaleY, LocalScaleZ,
  LocalEulerX, LocalEulerY, LocalEulerZ,  // degrees
  AnchoredPositionX, AnchoredPositionY,   // interface objects
  CanvasGroupAlpha,                       // the CanvasGroup on the target
  GraphicAlpha,                           // the colour alpha of the target's Image or Text
  Active,                                 // shown when the value is 0.5 or more
};

// Keys are the curves' Keyframe (platform/math/AnimationCurve.h): time in seconds from the
// clip's start and the value; clips interpolate linearly and ignore the tangents.

struct AnimationTrack {
  std::string path;  // relative to the animator's object; "" is the object itself
  AnimatedProperty property = AnimatedProperty::LocalScaleX;
  std::vector<Keyframe> keys;  // in time order; held flat before the first and after the last
  float Evaluate(float t) const;
};

// At `time` the animator calls the operation `functionName` by name, with `argument`, on every
// component of its own object (as SendMessage does).
struct AnimationEventDefinition {
  float time = 0;
  std::string functionName;
  MessageArg argument;
};

class AnimationClip {
 public:
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEventDefinition> events;

  AnimationClip() = default;
  AnimationClip(std::string n, float len, bool looping = false) : name(std::move(n)), length(len), loop(looping) {}

  AnimationClip& Animate(std::string path, AnimatedProperty p, std::vector<Keyframe> keys);
  // Both axes of the scale (x and y), as interface pop-ins use.
  AnimationClip& AnimateScale(std::string path, std::vector<Keyframe> keys);
  AnimationClip& AddEvent(float time, std::string functionName, MessageArg argument = {});
  // Writes every track's value at time t (seconds) under root.
  void SampleAt(GameObject* root, float t) const;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace eng
