// Component basics: enabling, routines, delayed calls and calls by name.
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace eng {

// A copy keeps the settings and the by-name table, not the lifecycle state.
Component::Component(const Component& o)
    : Object(o), methods_(o.methods_), references_(o.references_), enabled_(o.enabled_) {}

// gameObject_ is null until GameObject::Attach sets it, so neither this nor tag() may be called
// from a component's constructor.
Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::tag() const { return gameObject_->tag; }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag already holds its new value when World hears of the change, and setting the same
  // value again never gets here.
  World::Get().EnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && awoken_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

Coroutine Component::StartCoroutine(Routine routine) { return World::Get().StartRoutine(this, std::move(routine)); }
void Component::StopCoroutine(Coroutine c) { World::Get().StopRoutine(this, c.id); }
void Component::StopAllCoroutines() { World::Get().StopRoutines(this); }

void Component::Invoke(std::string_view method, float seconds) { World::Get().AddInvoke(this, std::string(method), seconds); }
void Component::CancelInvoke() { World::Get().CancelInvokes(this, {}, true); }
void Component::CancelInvoke(std::string_view method) { World::Get().CancelInvokes(this, method, false); }
bool Component::IsInvoking(std::string_view method) const { return World::Get().IsInvoking(this, method); }

bool Component::CallByName(std::string_view method, const MessageArg& arg) {
  // Indexing with the size read again on each pass stays valid when a called method exposes more
  // and the vector reallocates.
  for (size_t i = 0; i < methods_.size(); ++i)
    if (methods_[i].first == method) {
      Method fn = methods_[i].second;  // the call may add to the table
      // An entry that refuses the argument does not end the search: with one name exposed for a
      // string and then for an int, an int message passes the first entry and reaches the second.
      if (fn(*this, arg)) return true;
    }
  return false;
}

void Component::Expose(std::string method, void (*fn)()) {
  methods_.emplace_back(std::move(method), [fn](Component&, const MessageArg&) {
    fn();
    return true;
  });
}

void Component::Expose(std::string method, void (*fn)(const std::string&)) {
  methods_.emplace_back(std::move(method), [fn](Component&, const MessageArg& m) {
    const std::string* s = std::get_if<std::string>(&m);
    if (!s) return false;
    fn(*s);
    return true;
  });
}

void Component::RemapReferences(const CloneMap& map) {
  ForEachReference([&map](Object* target) { return map.Redirect(target); });
}

void Component::ForEachReference(const ReferenceVisitor& visit) {
  // The entries hold member pointers, not addresses, so a table taken over from the copied
  // component still walks this one's own fields.
  for (const ReferenceField& field : references_) field(*this, visit);
}

bool Component::HasMethod(std::string_view method) const {
  for (auto& m : methods_) if (m.first == method) return true;
  return false;
}

}  // namespace eng
