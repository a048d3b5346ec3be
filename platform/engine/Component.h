// Components: behaviour attached to a scene object, with the engine's lifecycle hooks, routines,
// delayed calls by name and a small table of operations callable by name.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Message.h"
#include "platform/engine/Object.h"
#include "platform/engine/References.h"
#include "platform/engine/Routine.h"

namespace eng {

class GameObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& o);
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  const std::string& tag() const;

  // Behaviour switch. Turning it on or off on an active object runs OnEnable / OnDisable.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;
  // Destroy was asked for; the component goes at the end of the frame.
  bool destroyPending() const { return destroyPending_; }

  // Lifecycle hooks, in the order the engine calls them. The base Update and LateUpdate do
  // nothing and take the component off the frame's list for them (most components have
  // neither), so an override never calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { visitUpdate_ = false; }
  virtual void LateUpdate() { visitLateUpdate_ = false; }
  virtual void OnPostRender() {}
  virtual void OnLevelWasLoaded(int /*buildIndex*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Routines run on the frame loop; the first step runs at once, up to the first wait.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine c);
  void StopAllCoroutines();

  // Delayed calls of an exposed operation by name.
  void Invoke(std::string_view method, float seconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;

  // Calls an exposed operation; false when this component has none by that name (or the
  // argument does not fit it).
  bool CallByName(std::string_view method, const MessageArg& arg = {});
  bool HasMethod(std::string_view method) const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

  // Copies the component for Instantiate; every component type gets Clone from ComponentBase<T>
  // below. The copy's registered references are then redirected by RemapReferences.
  virtual std::unique_ptr<Component> Clone() const = 0;
  // References into the copied subtree become references to their copies; others stay.
  void RemapReferences(const CloneMap& map);
  // Every registered reference field, in registration order.
  void ForEachReference(const ReferenceVisitor& visit);

 protected:
  // Registers an operation callable by name. Accepts void() and void(Arg) members where Arg is
  // one of the message argument kinds.
  template <class T> void Expose(std::string method, void (T::*fn)());
  template <class T> void Expose(std::string method, void (T::*fn)(const std::string&));
  template <class T> void Expose(std::string method, void (T::*fn)(std::string));
  template <class T> void Expose(std::string method, void (T::*fn)(int));
  template <class T> void Expose(std::string method, void (T::*fn)(float));
  template <class T> void Expose(std::string method, void (T::*fn)(bool));
  template <class T> void Expose(std::string method, void (T::*fn)(GameObject*));
  // Static operations callable by name through this component (for classes whose state is static).
  void Expose(std::string method, void (*fn)());
  void Expose(std::string method, void (*fn)(const std::string&));

  // Registers fields that refer to scene objects or components (Ref<T>, lists and optionals of
  // them, interface events, or any type with a WalkReferences overload), once in the
  // constructor, so that a copy made by Instantiate points into its own subtree. A field left
  // out keeps pointing into the original after a copy.
  template <class C, class... Fields> void RegisterReferences(Fields C::*... fields);

 private:
  friend class GameObject;
  friend class World;
  using Method = std::function<bool(Component&, const MessageArg&)>;
  std::vector<std::pair<std::string, Method>> methods_;
  using ReferenceField = std::function<void(Component&, const ReferenceVisitor&)>;
  std::vector<ReferenceField> references_;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not since
  bool destroyPending_ = false;
  bool destroyed_ = false;
  bool visitUpdate_ = true, visitLateUpdate_ = true;  // until the base hook has run: it has its own
  int order_ = 0;  // creation order, for Update
};

// Every concrete component derives from this, which supplies Clone by copy construction.
template <class Derived, class Base = Component>
class ComponentBase : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

// ---- templates ----

namespace detail {
template <class A> bool Extract(const MessageArg& m, A& out) {
  if (auto* v = std::get_if<A>(&m)) { out = *v; return true; }
  return false;
}
}  // namespace detail

template <class T> void Component::Expose(std::string method, void (T::*fn)()) {
  methods_.emplace_back(std::move(method), [fn](Component& c, const MessageArg&) {
    (static_cast<T&>(c).*fn)();
    return true;
  });
}
#define EGG_EXPOSE_ARG(ParamType, StoredType)                                                    \
  template <class T> void Component::Expose(std::string method, void (T::*fn)(ParamType)) {        \
    methods_.emplace_back(std::move(method), [fn](Component& c, const MessageArg& m) {             \
      StoredType v{};                                                                            \
      if (!detail::Extract(m, v)) return false;                                                  \
      (static_cast<T&>(c).*fn)(v);                                                               \
      return true;                                                                               \
    });                                                                                          \
  }
EGG_EXPOSE_ARG(const std::string&, std::string)
EGG_EXPOSE_ARG(std::string, std::string)
EGG_EXPOSE_ARG(int, int)
EGG_EXPOSE_ARG(float, float)
EGG_EXPOSE_ARG(bool, bool)
EGG_EXPOSE_ARG(GameObject*, GameObject*)
#undef EGG_EXPOSE_ARG

template <class C, class... Fields> void Component::RegisterReferences(Fields C::*... fields) {
  static_assert(std::is_base_of_v<Component, C>, "reference fields belong to a component");
  (references_.emplace_back([fields](Component& self, const ReferenceVisitor& visit) {
     WalkReferences(static_cast<C&>(self).*fields, visit);
   }),
   ...);
}

}  // namespace eng
