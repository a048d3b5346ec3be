// The timed information alert.
#include "core/PopUpInfo.h"

#include "ads/DravikCMS.h"
#include "core/MenuManager.h"
#include "localisation/LanguageManager.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Graphic.h"

PopUpInfo::PopUpInfo() {
  Expose("ShowAlert", &PopUpInfo::ShowAlert);
  Expose("ShowChosenAlert", &PopUpInfo::ShowChosenAlert);
  Expose("HideAlert", &PopUpInfo::HideAlert);
}

void PopUpInfo::ShowAlert(const std::string& modeInfo) {
  if (modeInfo == "DesignSaved") ShowChosenAlert(LanguageManager::designSaved);
}

void PopUpInfo::ShowChosenAlert(const std::string& info) {
  if (textPitanje) textPitanje->text = info;
  gameObject()->SetActive(true);
  // Shown again while open: the panel stays open, only the timer starts over.
  if (!showing_) PlayOnParentMenu();
  showing_ = true;
  StopAllCoroutines();
  StartCoroutine(HideAfter(kShowSeconds));
}

void PopUpInfo::HideAlert() {
  StopAllCoroutines();
  if (!showing_) return;
  showing_ = false;
  PlayOnParentMenu();  // the open secondary panel: this closes it
  DravikCMS::ShowAd("Save");
}

eng::Routine PopUpInfo::HideAfter(float seconds) {
  co_await eng::WaitForSeconds{seconds};
  HideAlert();
}

void PopUpInfo::PlayOnParentMenu() {
  eng::GameObject* parent = gameObject()->parent();
  MenuManager* menu = parent ? parent->GetComponent<MenuManager>() : nullptr;
  auto* animator = GetComponent<eng::Animator>();
  if (menu && animator) menu->PlayOpenAnimation(animator);
  else eng::Log::Warning("PopUpInfo: no menu switcher on the parent or no animator on the alert");
}

void PopUpInfo::RemapReferences(const eng::CloneMap& map) { textPitanje = map.Map(textPitanje); }
