// Scene objects: hierarchy, activation, lookup by path, copies and messages.
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace eng {

// Keeps scene objects as a tree of parent pointers and ordered child lists, with parentless
// objects listed in World as roots. Changing the active flag or the parent compares
// activeInHierarchy before and after, and tells World only when it flipped. Instantiate copies a
// subtree in passes between BeginBuild and EndBuild: objects, components, references, then active
// flags. Destruction is left to World, and messages reach the components through CallByName.
GameObject::GameObject(std::string n) : Object(std::move(n)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  GameObject* go = World::Get().Adopt(std::make_unique<GameObject>(std::move(name)));
  if (parent) go->SetParent(parent);
  return go;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (!g->activeSelf_ || !g->IsAlive()) return false;
  return true;
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  // Under an inactive parent both checks give false, so the flag changes without any notice to
  // World and counts once the parent is active.
  bool was = activeInHierarchy();
  activeSelf_ = on;
  bool now = activeInHierarchy();
  if (was != now) World::Get().ActivationChanged(this, now);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Starting at newParent itself also catches parenting an object to itself. This has to run
  // before anything is changed: a cycle would make every walk up the parents endless.
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) { Log::Error("SetParent: an object cannot become its own descendant: " + name); return; }
  // The world values are read while the old parent still applies; after parent_ changes they could
  // no longer be recovered.
  Vector3 worldPos = transform_.position();
  Quaternion worldRot = transform_.rotation();
  Vector3 worldScale = transform_.lossyScale();
  bool was = activeInHierarchy();
  if (parent_) {
    auto& v = parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  } else {
    World::Get().DetachRoot(this);
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  else World::Get().AttachRoot(this);
  if (worldPositionStays) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
    // The local scale is the world scale divided by the new parent's, axis by axis: 6 under a
    // parent of 2 becomes 3. An axis where the parent is 0 gets 0 instead of a division by zero.
    Vector3 ps = parent_ ? parent_->transform_.lossyScale() : Vector3::one();
    transform_.localScale = {ps.x ? worldScale.x / ps.x : 0, ps.y ? worldScale.y / ps.y : 0, ps.z ? worldScale.z / ps.z : 0};
  }
  bool now = activeInHierarchy();
  if (was != now) World::Get().ActivationChanged(this, now);
}

int GameObject::GetSiblingIndex() const {
  // Roots report 0 wherever they stand, and SetSiblingIndex leaves them alone.
  if (!parent_) return 0;
  auto& v = parent_->children_;
  return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

void GameObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& v = parent_->children_;
  // The object is taken out first, so the index counts the remaining siblings: in A B C, moving A
  // to 1 gives B A C, and moving it to 5 is clamped to 2, the end.
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, this);
}

// Descends one name per step and returns this object for an empty path. The first live child of a
// name is taken without going back: if two children are called a and only the second holds b,
// "a/b" finds nothing. Inactive children are matched too.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (GameObject* c : cur->children_)
      if (c->IsAlive() && !c->destroyPending_ && c->name == part) { next = c; break; }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name : name;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  if (!nameOrPath.empty() && nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
  size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    // A plain name: any active object, in creation order.
    GameObject* found = nullptr;
    std::vector<GameObject*> stack;
    World::Get().ForEachRoot([&](GameObject* r) { stack.push_back(r); });
    // Breadth-first from the roots so that shallower objects win.
    for (size_t i = 0; i < stack.size() && !found; ++i) {
      GameObject* g = stack[i];
      // Skipping before the children are queued drops the whole subtree, and nothing below an
      // inactive object could be active anyway.
      if (!g->activeInHierarchy() || g->destroyPending_) continue;
      if (g->name == nameOrPath) { found = g; break; }
      for (GameObject* c : g->children_) stack.push_back(c);
    }
    return found;
  }
  std::string_view rootName = nameOrPath.substr(0, slash);
  GameObject* result = nullptr;
  World::Get().ForEachRoot([&](GameObject* r) {
    // Several roots may share the name, so the search goes on until one of them leads to an active
    // object.
    if (result || r->name != rootName || r->destroyPending_) return;
    GameObject* g = r->FindChild(nameOrPath.substr(slash + 1));
    if (g && g->activeInHierarchy()) result = g;
  });
  return result;
}

namespace {
// Copies the objects only, parents before children, and records each pair in the map and the list.
// Instantiate adds the components once the whole tree stands.
GameObject* CopyTree(const GameObject* src, GameObject* parent, CloneMap& map,
                     std::vector<std::pair<const GameObject*, GameObject*>>& pairs) {
  GameObject* dst = GameObject::Create(src->name, nullptr);
  map.Add(src, dst);
  pairs.emplace_back(src, dst);
  dst->tag = src->tag;
  dst->layer = src->layer;
  dst->transform().localPosition = src->transform().localPosition;
  dst->transform().localRotation = src->transform().localRotation;
  dst->transform().localScale = src->transform().localScale;
  if (parent) dst->SetParent(parent);
  for (GameObject* c : src->children())
    if (c->IsAlive()) CopyTree(c, dst, map, pairs);
  return dst;
}
}  // namespace

GameObject* GameObject::Instantiate(const GameObject* original, GameObject* parent) {
  if (!original || !original->IsAlive()) {
    Log::Error("Instantiate: the original is missing");
    return nullptr;
  }
  // Build the whole copy first, then wake it, so that Awake sees a complete subtree.
  World::Get().BeginBuild();
  CloneMap map;
  std::vector<std::pair<const GameObject*, GameObject*>> pairs;
  GameObject* root = CopyTree(original, nullptr, map, pairs);
  root->name = original->name + "(Clone)";
  std::vector<Component*> copies;
  for (auto& [src, dst] : pairs)
    for (auto& c : src->components_) {
      if (!c->IsAlive()) continue;
      std::unique_ptr<Component> copy = c->Clone();
      map.Add(c.get(), copy.get());
      copies.push_back(dst->Attach(std::move(copy)));
    }
  // Only now does the map know every object and component; redirecting inside the loop above would
  // miss references to those copied later.
  for (Component* c : copies) c->RemapReferences(map);
  // Written directly rather than through SetActive, so these flags cause no activation notices
  // during the build.
  for (auto& [src, dst] : pairs) dst->activeSelf_ = src->activeSelf_;
  // Joined last because the parent may lie inside the original, where CopyTree would otherwise
  // meet the copy among the children it is copying.
  if (parent) root->SetParent(parent);
  World::Get().EndBuild();
  return root;
}

void GameObject::Destroy(Object* target) {
  // A null target fails both casts, so nothing happens.
  if (auto* go = dynamic_cast<GameObject*>(target)) World::Get().ScheduleDestroy(go);
  else if (auto* c = dynamic_cast<Component*>(target)) World::Get().ScheduleDestroy(c);
}

void GameObject::DestroyImmediate(Object* target) {
  if (auto* go = dynamic_cast<GameObject*>(target)) World::Get().DestroyNow(go);
  else if (auto* c = dynamic_cast<Component*>(target)) World::Get().DestroyNow(c);
}

void GameObject::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  while (go->parent_) go = go->parent_;  // the engine keeps the whole root
  go->keepAlive_ = true;
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The owner is set before Register, so World never receives a component without its object.
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  World::Get().Register(raw);
  return raw;
}

bool GameObject::SendMessage(std::string_view method, const MessageArg& arg) {
  bool any = false;
  // A called method may attach components, so the loop goes by index and reads the size afresh;
  // one added on the way gets the message too.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->IsAlive() && c->CallByName(method, arg)) any = true;
  }
  if (!any) Log::Error("SendMessage " + std::string(method) + " has no receiver! (" + name + ")");
  return any;
}

bool GameObject::SendMessageUpwards(std::string_view method, const MessageArg& arg) {
  bool any = false;
  // The walk does not stop at the first receiver: each ancestor up to the root gets the message.
  for (GameObject* g = this; g; g = g->parent_)
    for (size_t i = 0; i < g->components_.size(); ++i)
      if (g->components_[i]->IsAlive() && g->components_[i]->CallByName(method, arg)) any = true;
  if (!any) Log::Error("SendMessage " + std::string(method) + " has no receiver! (" + name + ")");
  return any;
}

// Goes depth first, this object's components before its children, and unlike SendMessage logs
// nothing when no one answers.
void GameObject::BroadcastMessage(std::string_view method, const MessageArg& arg) {
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->IsAlive()) components_[i]->CallByName(method, arg);
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->BroadcastMessage(method, arg);
}

}  // namespace eng
