// Interface events (a button's click, a slider's value change): listeners wired in scene data
// ("persistent": a target, an operation name and a fixed argument, each switchable by index)
// run first, in order, then the listeners added by code at run time.
#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Message.h"
#include "platform/log/Log.h"

namespace eng {

struct PersistentCall {
  Ref<Component> target;         // the component whose exposed operation is called
  Ref<GameObject> targetObject;  // or an object: "SetActive" (bool) is built in, else SendMessage
  std::string method;
  MessageArg argument;
  // Pass the event's own value (a slider's float) instead of argument.
  bool dynamicArgument = false;
  bool enabled = true;
};

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UIEvent() = default;
  // A copy (Instantiate) carries the wired listeners only; run-time ones belong to the code that
  // added them to the original.
  UIEvent(const UIEvent& o) : persistent_(o.persistent_) {}
  UIEvent& operator=(const UIEvent& o) {
    persistent_ = o.persistent_;
    runtime_.clear();
    return *this;
  }

  void AddListener(Listener l) { runtime_.push_back(std::move(l)); }
  // Removes the listeners added by code; the persistent ones stay.
  void RemoveAllListeners() { runtime_.clear(); }
  int runtimeListenerCount() const { return static_cast<int>(runtime_.size()); }

  int AddPersistentListener(Component* target, std::string method, MessageArg arg = {}) {
    PersistentCall c;
    c.target = target;
    c.method = std::move(method);
    c.argument = std::move(arg);
    persistent_.push_back(std::move(c));
    return static_cast<int>(persistent_.size()) - 1;
  }
  int AddPersistentListener(PersistentCall c) {
    persistent_.push_back(std::move(c));
    return static_cast<int>(persistent_.size()) - 1;
  }
  int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
  void SetPersistentListenerState(int i, bool on) {
    if (i >= 0 && i < GetPersistentEventCount()) persistent_[i].enabled = on;
    else Log::Error("SetPersistentListenerState: no listener at index " + std::to_string(i));
  }
  bool GetPersistentListenerState(int i) const {
    return i >= 0 && i < GetPersistentEventCount() && persistent_[i].enabled;
  }
  const PersistentCall& GetPersistentCall(int i) const { return persistent_.at(i); }
  std::string GetPersistentMethodName(int i) const {
    return i >= 0 && i < GetPersistentEventCount() ? persistent_[i].method : std::string();
  }

  void Invoke(Args... args) {
    // Copies: a listener may change the lists.
    std::vector<PersistentCall> persistent = persistent_;
    std::vector<Listener> runtime = runtime_;
    for (const PersistentCall& c : persistent) {
      if (!c.enabled) continue;
      MessageArg arg = c.argument;
      if constexpr (sizeof...(Args) == 1 && (std::is_constructible_v<MessageArg, Args> && ...)) {
        if (c.dynamicArgument) arg = MessageArg(args...);
      }
      Call(c, arg);
    }
    for (auto& l : runtime) l(args...);
  }

  // The wired listeners' targets and object arguments (a copy redirects them into its subtree).
  friend void WalkReferences(UIEvent& event, const ReferenceVisitor& visit) {
    for (PersistentCall& c : event.persistent_) {
      WalkReferences(c.target, visit);
      WalkReferences(c.targetObject, visit);
      if (auto* go = std::get_if<GameObject*>(&c.argument); go && *go) *go = static_cast<GameObject*>(visit(*go));
    }
  }

 private:
  static void Call(const PersistentCall& c, const MessageArg& arg) {
    if (c.target.WasDestroyed() || c.targetObject.WasDestroyed()) return;  // destroyed counts as missing
    if (Component* t = c.target.get()) {
      if (!t->CallByName(c.method, arg)) Log::Error("Event listener: " + c.method + " not found on " + t->gameObject()->name);
    } else if (GameObject* g = c.targetObject.get()) {
      if (c.method == "SetActive" && std::holds_alternative<bool>(arg)) g->SetActive(std::get<bool>(arg));
      else g->SendMessage(c.method, arg);
    }
  }

  std::vector<PersistentCall> persistent_;
  std::vector<Listener> runtime_;
};

}  // namespace eng
