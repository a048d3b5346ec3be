// A state machine built in code: bool and trigger parameters, states that play clips, and
// transitions on parameter conditions and/or at an exit time. Transitions are immediate (no
// cross-fade); a trigger stays set until a transition that tests it is taken.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace eng {

enum class ParameterType { Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Bool;
  bool defaultBool = false;
};

struct AnimatorCondition {
  std::string parameter;
  bool value = true;  // bools: must equal this; triggers: must be set
};

struct AnimatorTransition {
  std::string from;  // "" : from any state (checked first; never to the state it is in)
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // normalized time of the source state

  AnimatorTransition& When(std::string parameter, bool value = true) {
    conditions.push_back({std::move(parameter), value});
    return *this;
  }
  AnimatorTransition& AtExitTime(float normalized = 1) {
    hasExitTime = true;
    exitTime = normalized;
    return *this;
  }
};

struct AnimatorState {
  std::string name;
  AnimationClipPtr clip;  // none: a state that animates nothing and lasts one second
  float speed = 1;
  float cycleOffset = 0;  // normalized time it starts at (1: holds the clip's last pose)
  float length() const { return clip && clip->length > 0 ? clip->length : 1.0f; }
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // "" : the first state

  AnimatorController& AddBool(std::string n, bool initial = false) {
    parameters.push_back({std::move(n), ParameterType::Bool, initial});
    return *this;
  }
  AnimatorController& AddTrigger(std::string n) {
    parameters.push_back({std::move(n), ParameterType::Trigger, false});
    return *this;
  }
  AnimatorState& AddState(std::string n, AnimationClipPtr clip = nullptr, float cycleOffset = 0) {
    AnimatorState s;
    s.name = std::move(n);
    s.clip = std::move(clip);
    s.cycleOffset = cycleOffset;
    states.push_back(std::move(s));
    return states.back();
  }
  AnimatorTransition& AddTransition(std::string from, std::string to) {
    transitions.push_back({std::move(from), std::move(to), {}, false, 1});
    return transitions.back();
  }
  AnimatorTransition& AddAnyStateTransition(std::string to) { return AddTransition("", std::move(to)); }

  const AnimatorState* FindState(std::string_view n) const {
    for (auto& s : states) if (s.name == n) return &s;
    return nullptr;
  }
  const AnimatorParameter* FindParameter(std::string_view n) const {
    for (auto& p : parameters) if (p.name == n) return &p;
    return nullptr;
  }
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace eng
