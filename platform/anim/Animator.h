// Plays an AnimatorController on its object: parameters, the current state and its time, poses
// written every frame and clip events sent by name to the object's components. Advanced by the
// frame loop's clock at the animation phase; hiding the object resets it to its default state
// and parameters.
#pragma once
#include <map>
#include <string>
#include <string_view>

#include "platform/anim/AnimatorController.h"
#include "platform/engine/Component.h"

namespace eng {

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0;  // whole part: completed loops (or beyond 1 once a clip has ended)
  float length = 0;          // seconds
  bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public ComponentBase<Animator> {
 public:
  AnimatorControllerPtr controller;
  float speed = 1;

  Animator() = default;
  // A copy starts afresh in its default state.
  Animator(const Animator& o) : ComponentBase(o), controller(o.controller), speed(o.speed) {}

  void SetBool(std::string_view param, bool value);
  bool GetBool(std::string_view param) const;
  void SetTrigger(std::string_view param);
  void ResetTrigger(std::string_view param);
  // Jumps to a state at a normalized time (events before it do not fire).
  void Play(std::string_view state, float normalizedTime = 0);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

  // One step of the clock; the animation system calls this each frame.
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Param {
    ParameterType type;
    bool value;
  };
  void EnsureStarted() const;
  void Enter(const AnimatorState* s, float normalizedTime, bool fireStartEvents);
  bool ConditionsHold(const AnimatorTransition& t) const;
  void Consume(const AnimatorTransition& t);
  const AnimatorTransition* DueNow() const;
  // Fires the current state's events in (from, to]; false when an event stopped this animator.
  bool FireEvents(float from, float to);
  void ApplyPose();
  Param* FindParam(std::string_view param, const char* op);
  const Param* FindParam(std::string_view param) const;

  mutable bool started_ = false;
  mutable const AnimatorController* startedWith_ = nullptr;
  mutable std::map<std::string, Param, std::less<>> params_;
  mutable const AnimatorState* state_ = nullptr;
  mutable float time_ = 0;  // seconds into the current state
  mutable bool fireAtStart_ = false;
  int generation_ = 0;  // bumped by every reset, so events that hide the object stop the step
};

}  // namespace eng
