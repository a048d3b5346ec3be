// Scenes by name and build index. A load requested during a frame happens at the start of the next.
#pragma once
#include <string>
#include <string_view>

#include "platform/engine/World.h"

namespace eng {

struct SceneManager {
  static void LoadScene(std::string_view name) { World::Get().LoadScene(name); }
  static void LoadScene(int buildIndex) { World::Get().LoadScene(buildIndex); }
  static const SceneInfo& GetActiveScene() { return World::Get().activeScene(); }
};

}  // namespace eng
