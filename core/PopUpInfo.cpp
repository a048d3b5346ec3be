// The timed information alert.
#include "core/PopUpInfo.h"

#include "ads/DravikCMS.h"
#include "core/MenuManager.h"
#include "localisation/LanguageManager.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Graphic.h"

PopUpInfo::PopUpInfo() {
  RegisterReferences(&PopUpInfo::textPitanje, &PopUpInfo::iconSaved, &PopUpInfo::iconNotSaved);
  Expose("ShowAlert", &PopUpInfo::ShowAlert);
  Expose("ShowChosenAlert", &PopUpInfo::ShowChosenAlert);
  Expose("HideAlert", &PopUpInfo::HideAlert);
}

void PopUpInfo::ShowAlert(const std::string& modeInfo) {
  if (modeInfo == "DesignSaved" || modeInfo == "DesignNotSaved") {
    const bool saved = modeInfo == "DesignSaved";
    ShowIcon(saved);
    ShowChosenAlert(saved ? LanguageManager::designSaved : LanguageManager::designNotSaved);
  }
}

void PopUpInfo::ShowIcon(bool saved) {
  if (iconSaved) iconSaved->SetActive(saved);
  if (iconNotSaved) iconNotSaved->SetActive(!saved);
}

void PopUpInfo::ShowChosenAlert(const std::string& info) {
  if (textPitanje) textPitanje->text = info;
  gameObject()->SetActive(true);
  // Shown again while open: the panel stays open, only the timer starts over.
  if (!IsOpenPanel()) PlayOnParentMenu();
  showing_ = true;
  StopAllCoroutines();
  StartCoroutine(HideAfter(kShowSeconds));
}

void PopUpInfo::HideAlert() {
  StopAllCoroutines();
  if (!showing_) return;
  showing_ = false;
  // Opening the open secondary panel closes it; if another panel has taken its place the alert
  // is closed already, and a call would open it again.
  if (IsOpenPanel()) PlayOnParentMenu();
  DravikCMS::ShowAd("Save");
}

MenuManager* PopUpInfo::ParentMenu() const {
  eng::GameObject* parent = gameObject()->parent();
  return parent ? parent->GetComponent<MenuManager>() : nullptr;
}

bool PopUpInfo::IsOpenPanel() const {
  MenuManager* menu = ParentMenu();
  auto* animator = GetComponent<eng::Animator>();
  return menu && animator && menu->openObject.get() == animator;
}

eng::Routine PopUpInfo::HideAfter(float seconds) {
  co_await eng::WaitForSeconds{seconds};
  HideAlert();
}

void PopUpInfo::PlayOnParentMenu() {
  MenuManager* menu = ParentMenu();
  auto* animator = GetComponent<eng::Animator>();
  if (menu && animator) menu->PlayOpenAnimation(animator);
  else eng::Log::Warning("PopUpInfo: no menu switcher on the parent or no animator on the alert");
}
