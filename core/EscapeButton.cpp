// The back-key table. A tap here raises the button's click event with all its listeners, as a
// touch would, whatever the button's visibility or interactable switch.
#include "core/EscapeButton.h"

#include "ads/DravikCMS.h"
#include "core/PopUpInfo.h"
#include "input/Input.h"
#include "platform/ui/Selectable.h"

// Turns a press of the back key into one click on the button that fits the current state text.
// Update polls the key, and Escape gives an open info pop-up precedence before it compares the
// state with a fixed list of names. Escape never changes the state itself, so moving on to the
// next one is left to the clicked button's listeners.
EscapeButton::EscapeButton() {
  RegisterReferences(&EscapeButton::btnLoadExit, &EscapeButton::btnOptionsExit,
                     &EscapeButton::btnPopUpDeleteNo, &EscapeButton::btnBackToMainMenu,
                     &EscapeButton::btnBackToKuvanje, &EscapeButton::btnBackToPattern,
                     &EscapeButton::btnBackToSticker, &EscapeButton::btnBackToEmoticon,
                     &EscapeButton::btnSharePictureExit, &EscapeButton::btnPopUpLeaveNo,
                     &EscapeButton::btnGrownUpGateClose, &EscapeButton::btnPrivacyExit, &EscapeButton::load,
                     &EscapeButton::popUpInfo, &EscapeButton::btnPopUpInfoClose);
  Expose("StateToEscape", &EscapeButton::SetStateToEscape);
  Expose("SetBackStateEscape", &EscapeButton::SetBackStateEscape);
}

void EscapeButton::Start() {
  stateToEscape = eng::World::Get().activeScene().buildIndex == 0 ? "exit" : "kuvanje";
}

void EscapeButton::Update() {
  // Through the app's input facade: no back key while user interaction is switched off.
  if (Input::GetKeyDown(eng::KeyCode::Escape)) Escape();
}

void EscapeButton::Escape() {
  if (popUpInfo && popUpInfo->isShowing() && btnPopUpInfoClose) {
    eng::Log::Info("Radimo escape za popUpInfo");
    btnPopUpInfoClose->onClick.Invoke();
    return;
  }
  eng::Log::Info("Radimo escape za " + stateToEscape);
  const std::string& s = stateToEscape;
  eng::Button* tap = nullptr;
  if (s == "exit") {
    DravikCMS::ShowAd("Exit");
    return;
  }
  if (s == "kuvanje") tap = btnBackToMainMenu;
  else if (s == "pattern") tap = btnBackToKuvanje;
  else if (s == "sticker") tap = btnBackToPattern;
  else if (s == "emoticon") tap = btnBackToSticker;
  else if (s == "saveShare") tap = btnBackToEmoticon;
  else if (s == "sharePicture") tap = btnSharePictureExit;
  else if (s == "loadMenu") tap = btnLoadExit;
  else if (s == "options") tap = btnOptionsExit;
  else if (s == "popUpDelete") tap = btnPopUpDeleteNo;
  else if (s == "popUpLeave") tap = btnPopUpLeaveNo;
  else if (s == "grownUpGate") tap = btnGrownUpGateClose;
  else if (s == "privacyPolicy") tap = btnPrivacyExit;
  // A state with no row, or a row whose button is not set, leaves tap null and the key does
  // nothing. Note that s refers to the live state, which a listener may change during Invoke, so
  // it must not be relied on afterwards.
  if (tap) tap->onClick.Invoke();
}

void EscapeButton::SetBackStateEscape() {
  // The test also needs the gallery's parents to be active; under a hidden parent the state stays
  // as it was.
  if (stateToEscape == "popUpTemplate" && load && load->activeInHierarchy()) stateToEscape = "loadMenu";
}
