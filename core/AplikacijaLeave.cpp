// Leaving the decorating scene for the main menu. Home, and the back key on the dyeing screen,
// ask "Leave without saving?" first when the egg has changed since it was opened or last saved:
// its paint (the paint history's state, so undoing back to the saved egg counts as unchanged) or
// its face.
#include "core/Aplikacija.h"
#include "core/EscapeButton.h"
#include "paint/Farbanje.h"

namespace {
constexpr const char* kLeaveState = "popUpLeave";
}

bool Aplikacija::HasUnsavedChanges() const {
  const uint64_t paint = farbanje ? farbanje->history().StateId() : 0;
  return paint != savedPaintState_ || faceChangedSinceSave_;
}

void Aplikacija::MarkDesignSaved() {
  savedPaintState_ = farbanje ? farbanje->history().StateId() : 0;
  faceChangedSinceSave_ = false;
}

void Aplikacija::GoHome() {
  if (!HasUnsavedChanges() || !popUpLeave) {
    OpenScena(0);
    return;
  }
  if (popUpLeave->activeSelf()) return;
  eng::Log::Info("GoHome: the egg has changed since it was saved; asking first");
  popUpLeave->SetActive(true);
  if (auto* esc = GetComponent<EscapeButton>()) {
    escapeBeforeLeave_ = esc->StateToEscape();
    esc->SetStateToEscape(kLeaveState);
  }
}

void Aplikacija::StayInScene() {
  if (popUpLeave) popUpLeave->SetActive(false);
  if (auto* esc = GetComponent<EscapeButton>())
    if (esc->StateToEscape() == kLeaveState) esc->SetStateToEscape(escapeBeforeLeave_);
}
