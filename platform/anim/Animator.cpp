// The animator's step: transitions on conditions, clip time with exit-time transitions taken
// at the exact moment, events fired once per crossing, then the pose.
#include "platform/anim/Animator.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/Registry.h"

namespace eng {

namespace {
// Steps the registered animators by the frame time scaled by their own speed. The list is copied
// into references first, because an event sent from Advance may enable, disable or destroy
// animators while the loop runs; each one is checked again just before its turn.
void AdvanceAll() {
  std::vector<Ref<Animator>> all;
  for (Animator* a : Registry<Animator>::All()) all.emplace_back(a);
  float dt = Time::deltaTime();
  for (auto& r : all)
    if (Animator* a = r.get(); a && a->isActiveAndEnabled()) a->Advance(dt * a->speed);
}
}  // namespace

void Animator::OnEnable() { Registry<Animator>::Add(this, FramePhase::Animate, AdvanceAll); }

void Animator::OnDisable() {
  Registry<Animator>::Remove(this);
  // The engine rebinds a hidden animator: back to the default state and parameter values.
  started_ = false;
  state_ = nullptr;
  params_.clear();
  // Tells an Advance or FireEvents still running further up the call stack that its state is gone,
  // so it stops instead of using the cleared state_.
  ++generation_;
}

// Starts on first use, so parameters can be set or a state played before the first Advance.
// Replacing the controller starts over too: parameters return to their defaults and the state to
// the default one.
void Animator::EnsureStarted() const {
  if (started_ && startedWith_ == controller.get()) return;
  started_ = true;
  startedWith_ = controller.get();
  params_.clear();
  state_ = nullptr;
  time_ = 0;
  if (!controller) return;
  for (auto& p : controller->parameters) params_[p.name] = {p.type, p.type == ParameterType::Bool && p.defaultBool};
  state_ = controller->FindState(controller->defaultState);
  if (!state_ && !controller->states.empty()) state_ = &controller->states.front();
  if (state_) {
    // cycleOffset is a fraction of the state's length: 0.25 of a 2 s state starts at 0.5 s. Events
    // lying exactly on the starting time fire only when that time is 0.
    time_ = state_->cycleOffset * state_->length();
    fireAtStart_ = time_ == 0;
  }
}

const Animator::Param* Animator::FindParam(std::string_view param) const {
  EnsureStarted();
  auto it = params_.find(param);
  return it == params_.end() ? nullptr : &it->second;
}

// The setters use this lookup, so writing an unknown name logs a warning, while GetBool goes
// through the const one and quietly reads false.
Animator::Param* Animator::FindParam(std::string_view param, const char* op) {
  EnsureStarted();
  auto it = params_.find(param);
  if (it == params_.end()) {
    Log::Warning(std::string(op) + ": parameter '" + std::string(param) + "' does not exist (" +
                 (gameObject() ? gameObject()->name : std::string()) + ")");
    return nullptr;
  }
  return &it->second;
}

void Animator::SetBool(std::string_view param, bool value) {
  if (Param* p = FindParam(param, "SetBool")) p->value = value;
}

bool Animator::GetBool(std::string_view param) const {
  const Param* p = FindParam(param);
  return p && p->value;
}

// The trigger stays set until a transition that names it is taken, ResetTrigger clears it or the
// animator starts over.
void Animator::SetTrigger(std::string_view param) {
  if (Param* p = FindParam(param, "SetTrigger")) p->value = true;
}

void Animator::ResetTrigger(std::string_view param) {
  if (Param* p = FindParam(param, "ResetTrigger")) p->value = false;
}

// Switches state at once, without checking transitions, but the pose follows with the next
// Advance. An unknown name leaves the current state running.
void Animator::Play(std::string_view state, float normalizedTime) {
  EnsureStarted();
  const AnimatorState* s = controller ? controller->FindState(state) : nullptr;
  if (!s) {
    Log::Warning("Animator.Play: no state '" + std::string(state) + "'");
    return;
  }
  Enter(s, normalizedTime, normalizedTime == 0);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
  EnsureStarted();
  AnimatorStateInfo info;
  if (!state_) return info;
  info.name = state_->name;
  info.length = state_->length();
  // time_ is not wrapped for loops, so a 2 s state that has run for 5 s reports 2.5.
  info.normalizedTime = time_ / info.length;
  return info;
}

void Animator::Enter(const AnimatorState* s, float normalizedTime, bool fireStartEvents) {
  state_ = s;
  time_ = normalizedTime * s->length();
  fireAtStart_ = fireStartEvents;
}

// All conditions must hold, and an empty list does. An unknown parameter fails; a trigger has to
// be set, whatever value the condition carries.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (auto& c : t.conditions) {
    auto it = params_.find(c.parameter);
    if (it == params_.end()) return false;
    bool want = it->second.type == ParameterType::Trigger ? true : c.value;
    if (it->second.value != want) return false;
  }
  return true;
}

// Clears only the triggers this transition names; bools keep their value. Without this, one
// trigger could drive several transitions in a row within the same Advance.
void Animator::Consume(const AnimatorTransition& t) {
  for (auto& c : t.conditions) {
    auto it = params_.find(c.parameter);
    if (it != params_.end() && it->second.type == ParameterType::Trigger) it->second.value = false;
  }
}

// A transition that can be taken without time passing: conditions only, or an exit time that a
// clip which does not loop has already passed.
const AnimatorTransition* Animator::DueNow() const {
  // Transitions without a source state go first, wherever they stand in the list; the second pass
  // takes those leaving the current state.
  for (int pass = 0; pass < 2; ++pass)
    for (auto& t : controller->transitions) {
      bool any = t.from.empty();
      if ((pass == 0) != any) continue;
      // A transition from any state into the current one is passed over; otherwise a bool that
      // stays true would restart the state again and again.
      if (any ? t.to == state_->name : t.from != state_->name) continue;
      if (!ConditionsHold(t)) continue;
      if (t.hasExitTime) {
        bool loops = state_->clip && state_->clip->loop;
        // In a looping clip the exit moment comes round each cycle, so Advance looks for its
        // crossing instead.
        if (loops || time_ < t.exitTime * state_->length()) continue;
      }
      return &t;
    }
  return nullptr;
}

// Sends the events after from and up to to, so one that lies where two steps meet fires in the
// first step only. False means a handler disabled, reset or destroyed the animator, and the caller
// must stop.
bool Animator::FireEvents(float from, float to) {
  const AnimationClip* clip = state_ ? state_->clip.get() : nullptr;
  if (!clip || clip->events.empty() || to < from) return true;
  int gen = generation_;
  float len = clip->length > 0 ? clip->length : 1;
  bool includeStart = fireAtStart_;
  fireAtStart_ = false;
  // Each event fires once per crossing: once in all for a clip that does not loop.
  int firstCycle = clip->loop ? static_cast<int>(std::floor(from / len)) : 0;
  int lastCycle = clip->loop ? static_cast<int>(std::floor(to / len)) : 0;
  for (int cycle = firstCycle; cycle <= lastCycle; ++cycle)
    for (const AnimationEventDefinition& e : clip->events) {
      // For a 2 s loop going from 1.9 to 2.6, an event at 0.5 is tried at 0.5 and 2.5, and only
      // 2.5 fires.
      float at = e.time + static_cast<float>(cycle) * len;
      bool crossed = (at > from || (includeStart && at == from)) && at <= to;
      if (!crossed) continue;
      GameObject* go = gameObject();
      go->SendMessage(e.functionName, e.argument);
      if (gen != generation_ || !IsAlive() || !isActiveAndEnabled()) return false;
    }
  return true;
}

void Animator::ApplyPose() {
  if (!state_ || !state_->clip) return;
  const AnimationClip& c = *state_->clip;
  // A loop at 5 s of a 2 s clip shows its pose at 1 s; other clips hold their last pose.
  float t = c.loop && c.length > 0 ? std::fmod(time_, c.length) : std::min(time_, c.length);
  c.SampleAt(gameObject(), t);
}

void Animator::Advance(float dt) {
  EnsureStarted();
  if (!state_) return;
  int gen = generation_;
  float remaining = std::max(0.0f, dt);
  // Each round takes one transition or uses up the remaining time. The limit ends the chain when
  // conditions keep leading from state to state without time passing.
  for (int guard = 0; guard < 16; ++guard) {
    if (const AnimatorTransition* t = DueNow()) {
      Consume(*t);
      if (const AnimatorState* to = controller->FindState(t->to)) Enter(to, to->cycleOffset, to->cycleOffset == 0);
      continue;
    }
    if (remaining <= 0) {
      if (!FireEvents(time_, time_)) return;  // events at the very start of a state just entered
      break;
    }
    float stateSpeed = state_->speed > 0 ? state_->speed : 0;
    float len = state_->length();
    float end = time_ + remaining * stateSpeed;
    // The earliest exit-time transition crossed on the way.
    const AnimatorTransition* next = nullptr;
    float nextAt = end;
    for (auto& t : controller->transitions) {
      if (!t.hasExitTime || t.from != state_->name || !ConditionsHold(t)) continue;
      float at = t.exitTime * len;
      if (state_->clip && state_->clip->loop) {
        // Moves the exit to its next occurrence after time_: with len 2 and exitTime 0.75, a time
        // of 3.8 gives 2 cycles and an exit at 5.5.
        float cycles = std::floor((time_ - at) / len) + 1;
        at += std::max(0.0f, cycles) * len;
      }
      // An exit exactly at the end of the step counts, and of two at the same moment the later in
      // the list is taken.
      if (at > time_ && at <= nextAt) {
        next = &t;
        nextAt = at;
      }
    }
    if (!next) {
      if (!FireEvents(time_, end)) return;
      time_ = end;
      break;
    }
    if (!FireEvents(time_, nextAt)) return;
    // The new state gets the time left over: with 0.5 s remaining at speed 2, an exit 0.4 s ahead
    // in the clip costs 0.2 s and leaves 0.3 s.
    remaining -= stateSpeed > 0 ? (nextAt - time_) / stateSpeed : remaining;
    time_ = nextAt;
    Consume(*next);
    if (const AnimatorState* to = controller->FindState(next->to)) Enter(to, to->cycleOffset, to->cycleOffset == 0);
  }
  // An event handler may have disabled or reset the animator on the way, and then no pose is
  // written.
  if (gen == generation_ && isActiveAndEnabled()) ApplyPose();
}

}  // namespace eng
