// Each call looks the egg and the engine up again: both go with their scene.
#include "core/EggDesignCanvas.h"

#include "core/Aplikacija.h"
#include "paint/Egg.h"
#include "paint/Farbanje.h"

namespace {
// Gives a design store access to the egg being decorated by forwarding each call to the scene's
// egg or painting engine. Both finders prefer the controller's reference and search the scene only
// when it is not set. With no egg, the getters return a default item or a null texture and SetFace
// does nothing.
Egg* FindEgg() {
  if (Aplikacija* app = Aplikacija::Instance())
    if (app->eggMain) return app->eggMain.get();
  return eng::GameObject::FindObjectOfType<Egg>();
}

Farbanje* FindFarbanje() {
  if (Aplikacija* app = Aplikacija::Instance())
    if (app->farbanje) return app->farbanje.get();
  return eng::GameObject::FindObjectOfType<Farbanje>();
}
}  // namespace

EggDesignCanvas& EggDesignCanvas::Get() {
  static EggDesignCanvas canvas;
  return canvas;
}

bool EggDesignCanvas::HasEgg() { return FindEgg() != nullptr; }

EmoticonItem EggDesignCanvas::Face() {
  Egg* egg = FindEgg();
  return egg ? egg->GetEmoItem() : EmoticonItem();
}

eng::TexturePtr EggDesignCanvas::MainTexture() {
  Egg* egg = FindEgg();
  return egg ? egg->GetTexMain() : nullptr;
}

eng::TexturePtr EggDesignCanvas::GlitterMask() {
  Egg* egg = FindEgg();
  return egg ? egg->GetTexMaskaSljokice() : nullptr;
}

void EggDesignCanvas::SetFace(const EmoticonItem& face) {
  if (Egg* egg = FindEgg()) egg->SetEmoItem(face);
}

// The result points at the engine's own field, so a write through it replaces the start texture
// there, and it must not be kept beyond the engine's life. Null means no engine.
eng::TexturePtr* EggDesignCanvas::StartMainTexture() {
  Farbanje* farbanje = FindFarbanje();
  return farbanje ? &farbanje->teksturaFarbeStart : nullptr;
}

eng::TexturePtr* EggDesignCanvas::StartGlitterMask() {
  Farbanje* farbanje = FindFarbanje();
  return farbanje ? &farbanje->teksturaSljokiceStart : nullptr;
}

void EggDesignCanvas::TellSaved(bool saved) {
  Aplikacija* app = Aplikacija::Instance();
  if (!app) return;
  if (saved) app->ShowPopUpSaved();
  else app->ShowPopUpNotSaved();
}
