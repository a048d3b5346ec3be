// The yes/no confirmation.
#include "core/PopUpYesNo.h"

#include "localisation/LanguageManager.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

PopUpYesNo::PopUpYesNo() {
  RegisterReferences(&PopUpYesNo::textPitanje, &PopUpYesNo::textBtnNo, &PopUpYesNo::textBtnYes,
                     &PopUpYesNo::btnYes);
  // Text row 2 with yes action 1, so DeleteSaveItem has to be listener 1 of btnYes, counting from
  // 0.
  dicPopUpSet = {{"deleteSave", DataPopUpAction(2, {1})}};
  // SetPopUp is overloaded; the cast picks the version that takes a name.
  Expose("SetPopUp", static_cast<void (PopUpYesNo::*)(const std::string&)>(&PopUpYesNo::SetPopUp));
  Expose("DeleteSaveItem", &PopUpYesNo::DeleteSaveItem);
}

void PopUpYesNo::SetPopUp(const std::string& namePopUp) {
  auto it = dicPopUpSet.find(namePopUp);
  if (it == dicPopUpSet.end()) {
    eng::Log::Error("Ne postoji kljuc -" + namePopUp + "- u hesh tabeli");
    return;
  }
  SetPopUp(it->second);
}

void PopUpYesNo::SetPopUp(const DataPopUpAction& popUp) {
  const auto& rows = LanguageManager::listPopUpText;
  // Checked before any label is written, so a row outside the list leaves the previous question
  // and its actions untouched.
  if (popUp.index < 0 || static_cast<size_t>(popUp.index) >= rows.size()) {
    eng::Log::Error("PopUpYesNo: no pop-up text at row " + std::to_string(popUp.index));
    return;
  }
  const DataPopUpText& row = rows[static_cast<size_t>(popUp.index)];
  if (textPitanje) textPitanje->text = row.pitanje;
  if (textBtnNo) textBtnNo->text = row.buttonNo;
  if (textBtnYes) textBtnYes->text = row.buttonYes;
  if (!btnYes) {
    eng::Log::Error("PopUpYesNo: nema btnYes");
    return;
  }
  eng::UIEvent<>& click = btnYes->onClick;
  // All go off first, so an action left on by an earlier question cannot run with this one. For
  // {1}, listeners 0 and 1 end up on, those from 2 up stay off.
  for (int i = 0; i < click.GetPersistentEventCount(); ++i) click.SetPersistentListenerState(i, false);
  click.SetPersistentListenerState(0, true);
  for (int32_t i : popUp.arrIndexAction) click.SetPersistentListenerState(i, true);
}
