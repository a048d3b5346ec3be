// Walks over the references a component's fields hold, so that one generic pass can redirect
// them (Instantiate: a reference into the copied subtree becomes one to its copy) or list them.
// A field kind takes part through a WalkReferences overload; app types add their own beside them.
#pragma once
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/engine/Object.h"

namespace eng {

// Given the object a reference points at (never null), returns the object it should point at
// from now on (the same one to leave it).
using ReferenceVisitor = std::function<Object*(Object*)>;

// An empty or destroyed reference stays as it is: a destroyed one keeps reading as destroyed.
template <class T> void WalkReferences(Ref<T>& ref, const ReferenceVisitor& visit) {
  T* target = ref.get();
  if (!target) return;
  Object* next = visit(target);
  // The visitor gives back a copy of the target, which has the target's type.
  if (next != target) ref = Ref<T>(static_cast<T*>(next));
}

template <class T> void WalkReferences(std::vector<T>& items, const ReferenceVisitor& visit) {
  for (T& item : items) WalkReferences(item, visit);
}

template <class T> void WalkReferences(std::optional<T>& item, const ReferenceVisitor& visit) {
  if (item) WalkReferences(*item, visit);
}

// Maps originals to their copies during Instantiate.
class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { copies_[original] = copy; }
  Object* Find(const Object* original) const {
    auto it = copies_.find(original);
    return it == copies_.end() ? nullptr : it->second;
  }
  // The copy of target when it is inside the copied subtree, else target itself.
  Object* Redirect(Object* target) const {
    Object* copy = Find(target);
    return copy ? copy : target;
  }

 private:
  std::unordered_map<const Object*, Object*> copies_;
};

}  // namespace eng
