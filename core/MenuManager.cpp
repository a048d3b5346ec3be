// Panel switching, secondary panels one at a time, and the delayed re-open.
#include "core/MenuManager.h"

#include "core/GlobalVariables.h"
#include "core/Menu.h"
#include "platform/anim/Animator.h"

namespace {
// Keeps two separate records: the full-screen menu shown now, and the secondary panel open now,
// each with its predecessor for the "last" calls. Showing a panel closes the present one of its
// own kind. Buttons come in through the exposed names, whose wrappers fetch the component from the
// panel's object and pass null when it has none; the operations with a panel argument ignore null
// or, for PlayStopAnimation, only update the records. The single and re-open calls drive an
// animator directly and leave both records alone.
template <class T> T* On(eng::GameObject* go) { return go ? go->GetComponent<T>() : nullptr; }
std::string NameOf(const eng::Animator* a) { return a ? a->gameObject()->name : std::string("none"); }
}  // namespace

MenuManager::MenuManager() {
  RegisterReferences(&MenuManager::CurrentMenu, &MenuManager::LastMenu, &MenuManager::openObject,
                     &MenuManager::lastOpenObject, &MenuManager::disabledObjects);
  // Buttons pass the panel's object.
  Expose("ShowMenu", &MenuManager::ShowMenuOf);
  Expose("ShowLastMenu", &MenuManager::ShowLastMenu);
  Expose("ShowLastAnimation", &MenuManager::ShowLastAnimation);
  Expose("PlayOpenAnimation", &MenuManager::PlayOpenAnimationOf);
  Expose("PlayStopAnimation", &MenuManager::PlayStopAnimationOf);
  Expose("PlayReOpenAnimation", &MenuManager::PlayReOpenAnimationOf);
  Expose("PlayOpenSingleAnimaton", &MenuManager::PlayOpenSingleAnimatonOf);
  Expose("PlayStopSingleAnimaton", &MenuManager::PlayStopSingleAnimatonOf);
  Expose("PlayOpenSingleAnimatonTrigger", &MenuManager::PlayOpenSingleAnimatonTriggerOf);
}

void MenuManager::ShowMenuOf(eng::GameObject* panel) { ShowMenu(On<Menu>(panel)); }
void MenuManager::PlayOpenAnimationOf(eng::GameObject* panel) { PlayOpenAnimation(On<eng::Animator>(panel)); }
void MenuManager::PlayStopAnimationOf(eng::GameObject* panel) { PlayStopAnimation(On<eng::Animator>(panel)); }
void MenuManager::PlayReOpenAnimationOf(eng::GameObject* panel) { PlayReOpenAnimation(On<eng::Animator>(panel)); }
void MenuManager::PlayOpenSingleAnimatonOf(eng::GameObject* panel) { PlayOpenSingleAnimaton(On<eng::Animator>(panel)); }
void MenuManager::PlayStopSingleAnimatonOf(eng::GameObject* panel) { PlayStopSingleAnimaton(On<eng::Animator>(panel)); }
void MenuManager::PlayOpenSingleAnimatonTriggerOf(eng::GameObject* panel) {
  PlayOpenSingleAnimatonTrigger(On<eng::Animator>(panel));
}

void MenuManager::Awake() {
  // The starting menu is spared by name, not by identity, so a listed object that shares its name
  // stays active too.
  std::string keep = CurrentMenu ? CurrentMenu->gameObject()->name : std::string();
  for (auto& obj : disabledObjects)
    if (obj && obj->name != keep) obj->SetActive(false);
}

void MenuManager::Start() {
  LastMenu = CurrentMenu;
  // Emptied first because ShowMenu turns away a panel that is already current, which would leave a
  // starting panel not named "MainMenu" unopened. ShowMenu then copies this empty value into
  // LastMenu, so there is nothing to go back to yet.
  CurrentMenu = nullptr;
  ShowMenu(LastMenu);
}

void MenuManager::ShowMenu(Menu* menu) {
  if (!menu) return;
  // The main menu may be shown over itself: it replays its open animation.
  if (menu == CurrentMenu.get() && menu->gameObject()->name != "MainMenu") return;
  eng::Log::Info("ShowMenu: " + menu->gameObject()->name);
  if (CurrentMenu) CurrentMenu->SetIsOpen(false);
  // Only one step is remembered, so repeated ShowLastMenu calls swap between two menus. The main
  // menu shown over itself becomes its own last menu.
  LastMenu = CurrentMenu;
  CurrentMenu = menu;
  menu->gameObject()->SetActive(true);
  menu->SetIsOpen(true);
}

void MenuManager::ShowLastMenu() {
  if (LastMenu) ShowMenu(LastMenu);
}

void MenuManager::PlayOpenAnimation(eng::Animator* animator) {
  if (!animator) return;
  eng::Log::Info("PlayOpenAnimation: " + NameOf(animator) + ", otvoren: " + NameOf(openObject.get()));
  if (!animator->gameObject()->activeSelf()) animator->gameObject()->SetActive(true);
  if (animator == openObject.get()) {
    PlayStopAnimation(openObject);  // a second call toggles the panel shut
    return;
  }
  if (openObject) PlayStopAnimation(openObject);
  animator->SetBool("IsOpen", true);
  // Recorded only after the old panel is stopped, since PlayStopAnimation empties openObject.
  openObject = animator;
}

void MenuManager::PlayStopAnimation(eng::Animator* animator) {
  // Both records change before the animator is looked at, so a null or already closed one still
  // empties openObject, and a call with nothing open empties lastOpenObject too. The parameter is
  // a plain pointer, so passing openObject itself still reaches its panel after the clearing.
  lastOpenObject = openObject;
  openObject = nullptr;
  if (animator && animator->GetBool("IsOpen")) animator->SetBool("IsOpen", false);
}

void MenuManager::ShowLastAnimation() {
  // With another panel open, that one is closed and becomes the last, so repeated calls alternate
  // between the two. With none open, lastOpenObject keeps naming the panel opened here, and a
  // second call toggles it shut.
  if (lastOpenObject) PlayOpenAnimation(lastOpenObject);
}

void MenuManager::PlayReOpenAnimation(eng::Animator* animator) {
  if (!animator) return;
  // A second call during the wait finds the flag false and opens the panel at once; the waiting
  // routine still runs and sets the flag again.
  if (!animator->GetBool("IsOpen")) {
    animator->SetBool("IsOpen", true);
    return;
  }
  animator->SetBool("IsOpen", false);
  // One re-open waits at a time, whichever panel it was for.
  if (pendingReOpen) StopCoroutine(pendingReOpen);
  pendingReOpen = StartCoroutine(ReOpenAfter(animator, GlobalVariables::timeForScrollRefresh));
}

eng::Routine MenuManager::ReOpenAfter(eng::Ref<eng::Animator> animator, float seconds) {
  co_await eng::WaitForSeconds{seconds};
  // Cleared on waking so that a later PlayReOpenAnimation does not stop a routine that has already
  // done its waiting.
  pendingReOpen = {};
  if (animator) animator->SetBool("IsOpen", true);
}

void MenuManager::PlayOpenSingleAnimaton(eng::Animator* animator) {
  if (animator) animator->SetBool("IsOpen", true);
}

void MenuManager::PlayStopSingleAnimaton(eng::Animator* animator) {
  if (animator) animator->SetBool("IsOpen", false);
}

void MenuManager::PlayOpenSingleAnimatonTrigger(eng::Animator* animator) {
  if (animator) animator->SetTrigger("IsOpenTrigger");
}
