// The hardware back key (Escape) as a tap on the right on-screen back button, chosen by a state
// text that the screens set as the user moves through them.
#pragma once
#include <string>

#include "platform/engine/Engine.h"

namespace eng {
class Button;
}
class PopUpInfo;

class EscapeButton : public eng::ComponentBase<EscapeButton> {
 public:
  EscapeButton();

  eng::Ref<eng::Button> btnLoadExit, btnOptionsExit, btnPopUpDeleteNo, btnBackToMainMenu, btnBackToKuvanje,
      btnBackToPattern, btnBackToSticker, btnBackToEmoticon, btnSharePictureExit;
  eng::Ref<eng::Button> btnPopUpLeaveNo;  // "Leave without saving?": the back key answers No
  eng::Ref<eng::Button> btnGrownUpGateClose;
  // Closes the privacy-policy panel (state "privacyPolicy"): with no row of its own the back key
  // would do nothing there and leave a user who cannot reach the close button stuck.
  eng::Ref<eng::Button> btnPrivacyExit;
  eng::Ref<eng::GameObject> load;  // the gallery panel
  // The saved alert and its close button: while it shows, the back key closes it, whatever the
  // state (it opens by itself after a save, not from a button that could set one).
  eng::Ref<PopUpInfo> popUpInfo;
  eng::Ref<eng::Button> btnPopUpInfoClose;

  const std::string& StateToEscape() const { return stateToEscape; }
  void SetStateToEscape(const std::string& state) { stateToEscape = state; }

  void Start() override;
  void Update() override;

  // After a pop-up over the gallery closes, the back key closes the gallery again.
  void SetBackStateEscape();
  // What the back key does in the current state (the key handler calls this).
  void Escape();

 private:
  std::string stateToEscape;
};
