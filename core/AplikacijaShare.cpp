// The controller's share command: the share-picture panel opens (or closes when it is the open one).
#include "core/Aplikacija.h"
#include "core/EscapeButton.h"
#include "core/MenuManager.h"

void Aplikacija::ShowSharePicture() {
  if (!menuManager || !animSharePicture) {
    eng::Log::Error("ShowSharePicture: nema menuManager ili animSharePicture");
    return;
  }
  menuManager->PlayOpenAnimation(animSharePicture.get());
  // The back key closes the panel from the moment it is open (not while the picture is taken).
  if (menuManager->openObject.get() == animSharePicture.get())
    if (auto* escape = GetComponent<EscapeButton>()) escape->SetStateToEscape("sharePicture");
}
