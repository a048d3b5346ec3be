// A full-screen panel: "IsOpen" drives its open and close animations, and it takes input only
// while its animation is in the state "Open".
#pragma once
#include "platform/engine/Engine.h"

namespace eng {
class Animator;
class CanvasGroup;
}

class Menu : public eng::ComponentBase<Menu> {
 public:
  Menu();

  bool IsOpen() const;
  void SetIsOpen(bool open);

  void Awake() override;
  void Update() override;

  // Hides the panel; the last event of its close animation.
  void ResetObject();

 private:
  eng::Ref<eng::Animator> _animtor;
  eng::Ref<eng::CanvasGroup> _cancvasGroup;
};
