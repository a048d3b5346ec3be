// Every live component of one kind, in creation order, for the kinds the frame asks for every
// frame (cameras, mesh renderers): a walk over all the world's components with a dynamic_cast
// each costs a frame of a big scene dearly. The kind adds itself in its constructors and
// removes itself in its destructor.
#pragma once
#include <algorithm>
#include <vector>

namespace eng {

template <class T>
class Instances {
 public:
  static void Add(T* c) { List().push_back(c); }
  static void Remove(T* c) {
    auto& v = List();
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
  }
  // The ones FindObjectsOfType<T>() would give: alive, not about to go, active and enabled.
  static std::vector<T*> Enabled() {
    std::vector<T*> out;
    for (T* c : List())
      if (c->IsAlive() && !c->destroyPending() && c->isActiveAndEnabled()) out.push_back(c);
    return out;
  }

 private:
  // Never destroyed: a world held in a static (a test program's, say) is torn down at exit after
  // this list would be, and its components still remove themselves here.
  static std::vector<T*>& List() {
    static auto* items = new std::vector<T*>;
    return *items;
  }
};

}  // namespace eng
