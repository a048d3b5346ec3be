// The dye bath: a dye colour tints the bowl's water and starts the dip; at the dip the whole egg
// takes the colour; at the end the colour list re-opens and the navigation appears. The brush
// colour is moved off the dye so the brush never paints in the egg's own colour.
#include "catalogue/Parser.h"
#include "core/Aplikacija.h"
#include "core/CatalogueItems.h"
#include "core/MenuManager.h"
#include "core/ScrollManager.h"
#include "paint/Farbanje.h"
#include "platform/anim/Animator.h"
#include "platform/scene3d/MeshRenderer.h"
#include "platform/ui/Graphic.h"

void ScrolItemColorAll::OnClick() {
  Aplikacija* app = Aplikacija::Instance();
  if (!app || !data) return;
  Farbanje::isGlitter = data->isGlitter;
  app->SetColorAll(eng::Color32(data->color));
  if (app->farbanje) app->farbanje->PositionStencilChange();
  app->DifferentColorOnBrush(data->color);
  // Moving the brush off the dye takes the brush colour's glitter flag; the dip still has to use
  // the dye's, so that a glitter dye leaves glitter on the egg.
  Farbanje::isGlitter = data->isGlitter;
}

void Aplikacija::SetColorAll(eng::Color32 col) {
  lastColorAll = col;
  if (!serpa) {
    eng::Log::Error("SetColorAll: nema serpe");
    return;
  }
  if (auto* anim = serpa->GetComponent<eng::Animator>()) anim->SetTrigger("ChangeColor");
  // The water shows the dye at once; the egg changes only at the dip.
  if (eng::GameObject* water = serpa->FindChild("Casa/VodaButj"))
    if (auto* renderer = water->GetComponent<eng::MeshRenderer>())
      renderer->material().SetColor("_Color", eng::Color(col));
}

void Aplikacija::PotopljenoJaje() {
  if (!farbanje) return;
  farbanje->bojaCetkice = lastColorAll;
  farbanje->PositionStencilChange();
  farbanje->FarbamoCeloJaje();
  // A dip that ends after Next (a design opened from the gallery can go on before its dip is
  // over) must not leave the painting screen's brush in the egg's own colour.
  if (farbanje->isPaintEnabled || farbanje->isStickerEnabled) farbanje->RefrefsBrushColor();
}

void Aplikacija::SerpaFinishAnima() {
  if (scrollColorAllHolder) {
    if (menuManager)
      if (auto* anim = scrollColorAllHolder->GetComponent<eng::Animator>()) menuManager->PlayReOpenAnimation(anim);
    if (eng::GameObject* list = scrollColorAllHolder->FindChild("Mask/Scroll"))
      if (auto* manager = list->GetComponent<ScrollManager>()) manager->OpenScrollAfter("ColorAll");
  }
  for (auto* obj : {&btnNextFromKuvanje, &btnHomeFromKuvanje, &kuvanjeDecor})
    if (*obj) (*obj)->SetActive(true);
}

void Aplikacija::DifferentColorOnBrush(const eng::Color& colAll) {
  // Exact comparison, alpha included: a dye that differs in alpha alone leaves the brush.
  if (!colorSelectImage || !(colorSelectImage->color == colAll)) return;
  std::shared_ptr<ColorID> brush = Parser::GetColorAtIndex("BrushColor", 0);
  if (brush && brush->color == colAll) brush = Parser::GetColorAtIndex("BrushColor", 1);
  if (brush) ScrolItemBrushColor::SetBrushColor(brush);
}

void Aplikacija::ChangeEmoticon() {
  faceChangedSinceSave_ = true;
  if (!serpa) return;
  if (auto* anim = serpa->GetComponent<eng::Animator>()) anim->SetTrigger("FaceScene");
}
