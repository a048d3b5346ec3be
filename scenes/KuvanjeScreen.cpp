// The dyeing screen "KuvanjeMenu": the bowl below the egg and the dye colours along the bottom.
// Next and Home are there from the start (a design opened from the gallery goes on without a
// dip); the hint to go on appears once a dip has ended.
#include "core/Aplikacija.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "scenes/DecorKit.h"
#include "scenes/Look.h"

using kit::Box;

void BuildKuvanjeScreen(DecorScene& s) {
  s.kuvanje = kit::ScreenPanel("KuvanjeMenu", s.canvas);
  decor::TopBar bar = decor::MakeTopBar(s.kuvanje, "Btn_Home", true, "Icon_Dye");

  // The dye colours: a panel that is open from the start and re-opens after every dip.
  kit::ListParts list = decor::CatalogueList("ScrolHolderAllColor", s.kuvanje, Box::Strip(40, 250), 190, true);
  kit::Card("Back", list.holder, Box::Fill(-10), look::kCard)->SetSiblingIndex(0);
  kit::InLandscape(list.holder, Box{{look::kToolsLeft, 0}, {1, 0}, {0.5f, 0}, {5, 40}, {-50, 250}});
  eng::Animator* anim = list.holder->GetComponent<eng::Animator>();
  auto opened = std::make_shared<eng::AnimatorController>(*anim->controller);
  for (auto& p : opened->parameters)
    if (p.name == "IsOpen") p.defaultBool = true;
  anim->controller = opened;

  // A friendly pointer to Next once the egg is coloured.
  eng::GameObject* hint = kit::Node("KuvanjeDecor", s.kuvanje, Box::At(1, 1, -170, -look::kTopBar - 50, 280, 110));
  kit::ImageNode("Bubble", hint, Box::Fill(), kit::UiSprite("Button_Pill_Mint"));
  kit::ImageNode("Brush", hint, Box::At(0.5f, 0.5f, -50, 0, 80, 80), kit::UiSprite("Icon_Brush"));
  kit::ImageNode("Arrow", hint, Box::At(0.5f, 0.5f, 50, 0, 80, 80), kit::UiSprite("Icon_Next"));

  s.app->serpa = s.bowl;
  s.app->scrollColorAllHolder = list.holder;
  s.app->btnNextFromKuvanje = bar.next->gameObject();
  s.app->btnHomeFromKuvanje = bar.back->gameObject();
  s.app->kuvanjeDecor = hint;
  hint->SetActive(false);

  kit::OnClick(bar.back, s.controller, "GoHome");
}
