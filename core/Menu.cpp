// The panel's input follows its animation: interactable and blocking rays only when "Open".
#include "core/Menu.h"

#include "platform/anim/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

Menu::Menu() {
  RegisterReferences(&Menu::_animtor, &Menu::_cancvasGroup);
  Expose("ResetObject", &Menu::ResetObject);
}

void Menu::Awake() {
  _animtor = GetComponent<eng::Animator>();
  _cancvasGroup = GetComponent<eng::CanvasGroup>();
  // The panel fills exactly the area its anchors give it.
  if (auto* rect = GetComponent<eng::RectTransform>()) {
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
  }
}

bool Menu::IsOpen() const { return _animtor && _animtor->GetBool("IsOpen"); }

void Menu::SetIsOpen(bool open) {
  if (_animtor) _animtor->SetBool("IsOpen", open);
}

void Menu::Update() {
  if (!_animtor || !_cancvasGroup) return;
  bool open = _animtor->GetCurrentAnimatorStateInfo(0).IsName("Open");
  _cancvasGroup->interactable = open;
  _cancvasGroup->blocksRaycasts = open;
}

void Menu::ResetObject() { gameObject()->SetActive(false); }
