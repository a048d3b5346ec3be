// The common part of every list item: button wiring and the tap's click sound and ad request.
#include "lists/ScrollItem.h"

#include "ads/DravikCMS.h"
#include "platform/ui/Selectable.h"

// Routes a tap on the item's button through handleButton and exposes the item's hooks by name. The
// exposed members are virtual, so a call by name reaches the subclass's override.
ScrollItemBase::ScrollItemBase() {
  RegisterReferences(&ScrollItemBase::button);
  Expose("OnClick", &ScrollItemBase::OnClick);
  Expose("OnLanguageChange", &ScrollItemBase::OnLanguageChange);
  Expose("RefreshOrientationThumb", &ScrollItemBase::RefreshOrientationThumb);
}

void ScrollItemBase::SetupButton() {
  button = GetComponent<eng::Button>();
  ButtonSetup(button);
}

void ScrollItemBase::ButtonSetup(eng::Button* but) {
  if (!but) {
    eng::Log::Error("Stavka liste nema dugme: " + gameObject()->name);
    return;
  }
  // ScrollItem<T> can wire the button from SetData and again from Start; without the clearing, one
  // tap would run handleButton twice.
  but->onClick.RemoveAllListeners();
  eng::Ref<ScrollItemBase> self(this);
  but->onClick.AddListener([self] {
    if (self) self->handleButton();
  });
}

void ScrollItemBase::handleButton() {
  eng::Log::Info("Button pressed!");
  OnClick();
  // Calling an empty std::function throws, hence the test while no sound is installed.
  if (clickSound) clickSound();
  DravikCMS::ShowAd("Click");
}

void ScrollItemBase::setOnOnClickAction(int index) {
  if (button) button->onClick.SetPersistentListenerState(index, true);
}

void ScrollItemBase::setOffOnClickAction(int index) {
  if (button) button->onClick.SetPersistentListenerState(index, false);
}
