// The controller's pop-up commands.
#include "core/Aplikacija.h"
#include "core/PopUpInfo.h"

void Aplikacija::ShowPopUpSaved() {
  // Runs before the pop-up check, so the current paint and face become the saved state even
  // without a pop-up.
  MarkDesignSaved();
  if (popUpInfo) popUpInfo->ShowAlert("DesignSaved");
  else eng::Log::Error("ShowPopUpSaved: nema popUpInfo");
}

void Aplikacija::ShowPopUpNotSaved() {
  if (popUpInfo) popUpInfo->ShowAlert("DesignNotSaved");
  else eng::Log::Error("ShowPopUpNotSaved: nema popUpInfo");
}
