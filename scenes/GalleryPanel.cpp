// The gallery of saved designs: a vertical list of entries (thumbnail, Load, Delete), the back
// button, and the yes/no pop-up that confirms a deletion.
#include "core/EscapeButton.h"
#include "core/PopUpYesNo.h"
#include "core/ScrollLoad.h"
#include "localisation/LanguageBinders.h"
#include "platform/ui/Selectable.h"
#include "scenes/Look.h"
#include "scenes/MenuScreens.h"
#include "scenes/UiWidgets.h"

using kit::Box;

void BuildGalleryPanel(MenuScene& s) {
  s.load = kit::ScreenPanel("Load", s.canvas);
  eng::GameObject* l = s.load;
  kit::ImageNode("Header", l, Box::At(0.5f, 1, 0, -130, 640, 160), kit::UiSprite("Panel_Header"));
  kit::ImageNode("HeaderIcon", l, Box::At(0.5f, 1, 0, -130, 110, 110), kit::UiSprite("Icon_Gallery"));

  kit::Card("ListCard", l, Box{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 20}, {-60, -520}}, look::kCard);
  kit::ListOptions cfg;
  cfg.horizontal = false;
  cfg.itemSize = {0, 330};
  cfg.look = kit::ItemLook::Gallery;
  kit::ListParts list = kit::MakeList("ScrollHolder", l, Box{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 20}, {-90, -550}}, cfg, false);
  s.galleryList = list.content;
  s.galleryList->AddComponent<ScrollLoad>();

  eng::Button* exit =
      kit::PillButton("ButtonExit", l, Box::At(0.5f, 0, 0, 130, 520, 150), {"Button_Pill_Pink", "Back", "Icon_Back", "Back"});
  kit::OnClick(exit, s.canvas, "ShowMenu", s.mainMenu);
  kit::OnClick(exit, s.galleryList, "ClearScroll");
  kit::OnClick(exit, s.controller, "StateToEscape", std::string("exit"));

  // Landscape: the header and Back in a column at the left, the list the full height beside them.
  kit::InLandscape(l, {
                          {"Header", Box::At(0, 1, 380, -130, 640, 160)},
                          {"HeaderIcon", Box::At(0, 1, 380, -130, 110, 110)},
                          {"ListCard", Box{{0, 0}, {1, 1}, {0.5f, 0.5f}, {370, 0}, {-800, -60}}},
                          {"ScrollHolder", Box{{0, 0}, {1, 1}, {0.5f, 0.5f}, {370, 0}, {-830, -90}}},
                          {"ButtonExit", Box::At(0, 0, 380, 130, 520, 150)},
                      });

  auto* binder = l->AddComponent<Language_Load>();
  binder->exit = kit::CaptionOf(exit);
  binder->scroll = s.galleryList;
}

void BuildDeletePopUp(MenuScene& s) {
  s.popUpDelete = kit::PopupPanel("PopUpYesNo", s.canvas, Box::Fill());
  eng::GameObject* p = s.popUpDelete;
  kit::ImageNode("Scrim", p, Box::Fill(), nullptr, look::kScrim)->GetComponent<eng::Image>()->raycastTarget = true;
  eng::GameObject* card = kit::Card("Card", p, Box::At(0.5f, 0.5f, 0, 0, 860, 640));
  eng::Text* question = kit::Label("TextPitanje", card, Box::At(0.5f, 1, 0, -200, 760, 260), "Delete this design?", {52, look::kInk});
  eng::Button* yes = kit::PillButton("BtnYes", card, Box::At(0.5f, 0, -200, 130, 340, 140), {"Button_Pill_Pink", "Yes", "Icon_Yes"});
  eng::Button* no = kit::PillButton("BtnNo", card, Box::At(0.5f, 0, 200, 130, 340, 140), {"Button_Pill_Mint", "No", "Icon_No"});

  // Yes: action 0 closes the pop-up (shared by every question), action 1 deletes the entry.
  kit::OnClick(yes, s.canvas, "PlayStopAnimation", p);
  kit::OnClick(yes, p, "DeleteSaveItem");
  // Whatever the question enabled, the back key then closes the gallery again.
  eng::Ref<eng::GameObject> controller = s.controller;
  yes->onClick.AddListener([controller] {
    if (controller) controller->SendMessage("StateToEscape", std::string("loadMenu"));
  });
  kit::OnClick(no, s.canvas, "PlayStopAnimation", p);
  kit::OnClick(no, s.controller, "StateToEscape", std::string("loadMenu"));

  auto* popUp = p->AddComponent<PopUpYesNo>();
  popUp->textPitanje = question;
  popUp->textBtnNo = kit::CaptionOf(no);
  popUp->textBtnYes = kit::CaptionOf(yes);
  popUp->btnYes = yes;

  // The gallery entries' Delete buttons ask this question (their wiring is copied with the template).
  eng::GameObject* del = s.galleryList->FindChild("ButtonEmpty/Delete");
  eng::Button* delButton = del->GetComponent<eng::Button>();
  kit::OnClick(delButton, p, "SetPopUp", std::string("deleteSave"));
  kit::OnClick(delButton, s.canvas, "PlayOpenAnimation", p);
  kit::OnClick(delButton, s.controller, "StateToEscape", std::string("popUpDelete"));

  if (auto* esc = s.controller->GetComponent<EscapeButton>()) {
    esc->btnPopUpDeleteNo = no;
    esc->btnLoadExit = s.load->FindChild("ButtonExit")->GetComponent<eng::Button>();
    esc->btnOptionsExit = s.options->FindChild("Card/ButtonExit")->GetComponent<eng::Button>();
    esc->load = s.load;
  }
}
