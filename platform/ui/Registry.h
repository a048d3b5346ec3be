// Enabled components of one kind, in the order they were enabled, and a frame-loop system that
// exists exactly while there is at least one of them (the world drops systems on Reset, and
// the components' OnDisable empties the list first).
#pragma once
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/engine/World.h"

namespace eng {

template <class T>
class Registry {
 public:
  static std::vector<T*>& All() {
    static std::vector<T*> items;
    return items;
  }
  // Adds c; the first one also starts the system (if any is given).
  static void Add(T* c, FramePhase phase = FramePhase::Layout, World::System system = {}) {
    auto& v = All();
    if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
    // Also after a world reset that dropped the system while a component missed its OnDisable.
    if (system && (SystemId() == 0 || !World::Get().HasSystem(SystemId())))
      SystemId() = World::Get().AddSystem(phase, std::move(system));
  }
  static void Remove(T* c) {
    auto& v = All();
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
    if (v.empty() && SystemId() != 0) {
      World::Get().RemoveSystem(SystemId());
      SystemId() = 0;
    }
  }

 private:
  static int& SystemId() {
    static int id = 0;
    return id;
  }
};

}  // namespace eng
