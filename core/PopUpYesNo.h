// The yes/no confirmation: the question and button labels come from the localised pop-up
// texts, and the yes button runs its action 0 (shared by every question) plus the wired actions
// that belong to the current question; the other wired actions stay switched off.
#pragma once
#include <map>
#include <string>

#include "core/DataPopUpAction.h"
#include "platform/engine/Engine.h"

namespace eng {
class Text;
class Button;
}  // namespace eng

class PopUpYesNo : public eng::ComponentBase<PopUpYesNo> {
 public:
  PopUpYesNo();

  eng::Ref<eng::Text> textPitanje;
  eng::Ref<eng::Text> textBtnNo;
  eng::Ref<eng::Text> textBtnYes;
  eng::Ref<eng::Button> btnYes;
  std::map<std::string, DataPopUpAction> dicPopUpSet;  // the known questions by name

  // Configures the panel for a known question; an unknown name is logged and changes nothing.
  void SetPopUp(const std::string& namePopUp);
  void SetPopUp(const DataPopUpAction& popUp);
  // Yes action 1 of "deleteSave": deletes the gallery entry recorded in
  // GlobalVariables::scrollLoadForDelete (logged, nothing deleted, when none is recorded).
  void DeleteSaveItem();
};
