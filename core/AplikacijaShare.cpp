// The controller's share command: the share-picture panel opens (or closes when it is the open one).
#include "core/Aplikacija.h"
#include "core/MenuManager.h"

void Aplikacija::ShowSharePicture() {
  if (!menuManager || !animSharePicture) {
    eng::Log::Error("ShowSharePicture: nema menuManager ili animSharePicture");
    return;
  }
  menuManager->PlayOpenAnimation(animSharePicture.get());
}
