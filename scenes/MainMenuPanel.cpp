// The main menu panel: the logo, a big Play button, the gallery button, options and privacy.
#include "localisation/LanguageBinders.h"
#include "platform/ui/Selectable.h"
#include "scenes/Look.h"
#include "scenes/MenuScreens.h"
#include "scenes/UiWidgets.h"

using kit::Box;

void BuildMainMenuPanel(MenuScene& s) {
  s.mainMenu = kit::ScreenPanel("MainMenu", s.canvas);
  eng::GameObject* m = s.mainMenu;
  kit::ImageNode("Logo", m, Box::At(0.5f, 1, 0, -400, 820, 512), kit::UiSprite("Logo"));

  kit::IconButton("ButtonPlay", m, Box::At(0.5f, 0.5f, 0, -40, 400, 400), "Btn_Play", "Next");
  eng::Button* gallery =
      kit::PillButton("ButtonLoad", m, Box::At(0.5f, 0.5f, 0, -390, 560, 160), {"Button_Pill_Pink", "Load", "Icon_Gallery"});

  kit::IconButton("ButtonOptions", m, Box::At(0, 0, 140, 150, 170, 170), "Btn_Options");
  kit::IconButton("ButtonPrivacy", m, Box::At(1, 0, -140, 150, 170, 170), "Btn_Privacy");

  // Landscape: the logo on the left, Play and the gallery on the right.
  kit::InLandscape(m, {
                          {"Logo", Box::At(0.3f, 0.5f, 0, 60, 760, 475)},
                          {"ButtonPlay", Box::At(0.72f, 0.5f, 0, 120, 340, 340)},
                          {"ButtonLoad", Box::At(0.72f, 0.5f, 0, -190, 520, 150)},
                      });

  auto* binder = m->AddComponent<Language_MainMenu>();
  binder->load = kit::CaptionOf(gallery);
}

void WireMainMenuPanel(MenuScene& s) {
  auto button = [&](const char* name) { return s.mainMenu->FindChild(name)->GetComponent<eng::Button>(); };
  kit::OnClick(button("ButtonPlay"), s.controller, "OpenScena", 1);

  eng::Button* gallery = button("ButtonLoad");
  kit::OnClick(gallery, s.canvas, "ShowMenu", s.load);
  kit::OnClick(gallery, s.galleryList, "OpenScroll");
  kit::OnClick(gallery, s.controller, "StateToEscape", std::string("loadMenu"));

  eng::Button* options = button("ButtonOptions");
  kit::OnClick(options, s.canvas, "PlayOpenAnimation", s.options);
  kit::OnClick(options, s.controller, "StateToEscape", std::string("options"));

  eng::Button* privacy = button("ButtonPrivacy");
  kit::OnClick(privacy, s.privacy, "EnablePanel");
  // The back key closes the privacy panel as its close button does.
  kit::OnClick(privacy, s.controller, "StateToEscape", std::string("privacyPolicy"));
}
