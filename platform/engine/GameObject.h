// Scene objects: a name, tag, layer, active flag, parent, ordered children, a transform and
// components. Objects are owned by the world; code holds raw pointers within a frame and Ref<>
// across frames.
#pragma once
#include <typeinfo>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace eng {

class GameObject : public Object {
 public:
  // Creates an object in the current scene (under parent, if given).
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // Copies original with its subtree and components under parent (none: a root object).
  static GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
  // Destroys at the end of the frame (children and components too).
  static void Destroy(Object* target);
  static void DestroyImmediate(Object* target);
  // Keeps a root object alive across scene loads.
  static void DontDestroyOnLoad(GameObject* go);

  // Finds an active object by name, or by path "A/B/C" from a root ("/A/B" also from a root).
  static GameObject* Find(std::string_view nameOrPath);
  // First active and enabled component of type T in the loaded objects, in creation order.
  template <class T> static T* FindObjectOfType(bool includeInactive = false);
  template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  std::string tag = "Untagged";
  int layer = 0;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool on);

  GameObject* parent() const { return parent_; }
  void SetParent(GameObject* newParent, bool worldPositionStays = false);
  const std::vector<GameObject*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int i) const { return (i >= 0 && i < childCount()) ? children_[i] : nullptr; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  // A descendant by relative path "A/B" (inactive ones included), or null.
  GameObject* FindChild(std::string_view path) const;
  // The path from the root, "Canvas/Menu/Button".
  std::string Path() const;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool keepAlive() const { return keepAlive_; }
  int sceneHandle() const { return scene_; }

  template <class T, class... Args> T* AddComponent(Args&&... args);
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the operation on every component of this object that exposes it. With no receiver,
  // logs an error (as the engine does) and returns false.
  bool SendMessage(std::string_view method, const MessageArg& arg = {});
  // The same, climbing to the parents too.
  bool SendMessageUpwards(std::string_view method, const MessageArg& arg = {});
  // The same, over the whole subtree.
  void BroadcastMessage(std::string_view method, const MessageArg& arg = {});

  explicit GameObject(std::string name);
  ~GameObject() override;

 private:
  friend class World;
  Component* Attach(std::unique_ptr<Component> c);

  bool activeSelf_ = true;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_{this};
  bool keepAlive_ = false;
  bool destroyPending_ = false;
  int scene_ = 0;
};

// ---- templates ----

template <class T, class... Args> T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

namespace detail {
// A component as T, or null. A final kind is told by its exact type, far cheaper than a
// dynamic_cast that fails (most of them do: an object has few components of the kind asked for).
template <class T> T* As(Component* c) {
  if constexpr (std::is_final_v<T>) return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
  else return dynamic_cast<T*>(c);
}
}  // namespace detail

template <class T> T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = detail::As<T>(c.get()); t && c->IsAlive()) return t;
  return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = detail::As<T>(c.get()); t && c->IsAlive()) out.push_back(t);
  return out;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (GameObject* ch : children_)
    if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (GameObject* ch : children_)
    for (T* t : ch->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T> T* GameObject::GetComponentInParent() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (T* t = g->GetComponent<T>()) return t;
  return nullptr;
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace eng

#include "platform/engine/World.h"

namespace eng {
template <class T> T* GameObject::FindObjectOfType(bool includeInactive) {
  T* found = nullptr;
  World::Get().ForEachComponent([&](Component* c) {
    if (found) return;
    if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->isActiveAndEnabled())) found = t;
  });
  return found;
}
template <class T> std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  World::Get().ForEachComponent([&](Component* c) {
    if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->isActiveAndEnabled())) out.push_back(t);
  });
  return out;
}
}  // namespace eng
