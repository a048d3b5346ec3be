// The scene's panel switcher on "Canvas": one current full-screen panel, at most one open
// secondary panel (pop-ups, side panels), and a delayed re-open.
#pragma once
#include <vector>

#include "platform/engine/Engine.h"

namespace eng {
class Animator;
}
class Menu;

class MenuManager : public eng::ComponentBase<MenuManager> {
 public:
  MenuManager();

  eng::Ref<Menu> CurrentMenu;                         // set in the scene to the starting panel
  eng::Ref<Menu> LastMenu;
  eng::Ref<eng::Animator> openObject;                 // the secondary panel open now
  eng::Ref<eng::Animator> lastOpenObject;             // the secondary panel closed last
  std::vector<eng::Ref<eng::GameObject>> disabledObjects;  // hidden when the scene starts

  void Awake() override;
  void Start() override;

  void ShowMenu(Menu* menu);
  void ShowLastMenu();
  void PlayOpenAnimation(eng::Animator* animator);
  void PlayStopAnimation(eng::Animator* animator);
  void ShowLastAnimation();
  void PlayReOpenAnimation(eng::Animator* animator);
  void PlayOpenSingleAnimaton(eng::Animator* animator);
  void PlayStopSingleAnimaton(eng::Animator* animator);
  void PlayOpenSingleAnimatonTrigger(eng::Animator* animator);

 private:
  // The same operations by name, given the panel's object (button wiring).
  void ShowMenuOf(eng::GameObject* panel);
  void PlayOpenAnimationOf(eng::GameObject* panel);
  void PlayStopAnimationOf(eng::GameObject* panel);
  void PlayReOpenAnimationOf(eng::GameObject* panel);
  void PlayOpenSingleAnimatonOf(eng::GameObject* panel);
  void PlayStopSingleAnimatonOf(eng::GameObject* panel);
  void PlayOpenSingleAnimatonTriggerOf(eng::GameObject* panel);

  eng::Coroutine pendingReOpen;
  eng::Routine ReOpenAfter(eng::Ref<eng::Animator> animator, float seconds);
};
