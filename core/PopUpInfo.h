// The timed information alert: one line of text, open for five seconds, then closed; every
// close of a shown alert (by the timer or a button) asks the native bridge for the "Save" ad.
// The alert is a secondary panel of the menu switcher on its parent object.
#pragma once
#include <string>

#include "platform/engine/Engine.h"

namespace eng {
class Text;
}

class MenuManager;

class PopUpInfo : public eng::ComponentBase<PopUpInfo> {
 public:
  static constexpr float kShowSeconds = 5.0f;

  PopUpInfo();

  eng::Ref<eng::Text> textPitanje;  // the alert's text
  // Optional marks beside the text: shown for a design saved, or for one that could not be.
  eng::Ref<eng::GameObject> iconSaved, iconNotSaved;

  // "DesignSaved" shows the localised text that the design was saved, "DesignNotSaved" the one
  // that it could not be; other modes show nothing.
  void ShowAlert(const std::string& modeInfo);
  // Shows info and (re)starts the five-second timer.
  void ShowChosenAlert(const std::string& info);
  // Closes the alert and requests the "Save" ad. Does nothing when the alert is not showing, so
  // a second press cannot open it again or ask for a second ad.
  void HideAlert();
  bool isShowing() const { return showing_; }

 private:
  eng::Routine HideAfter(float seconds);
  void PlayOnParentMenu();
  MenuManager* ParentMenu() const;
  bool IsOpenPanel() const;  // the alert is its menu switcher's open secondary panel
  void ShowIcon(bool saved);
  bool showing_ = false;
};
