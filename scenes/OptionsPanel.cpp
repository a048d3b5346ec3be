// The options panel: the sound switch with its two looks, the language badges (each button named
// by its language code), the chosen language, rate, and close.
#include <array>

#include "core/Aplikacija.h"
#include "localisation/LanguageBinders.h"
#include "platform/ui/Selectable.h"
#include "scenes/Look.h"
#include "scenes/MenuScreens.h"
#include "scenes/UiWidgets.h"

using kit::Box;

namespace {
// The offered languages in the order of their badges.
constexpr std::array<const char*, 15> kLanguageCodes = {"_eng", "_srb", "_ru", "_zh", "_jp", "_el", "_ar", "_pl",
                                                        "_tr",  "_ko",  "_de", "_fr", "_es", "_it", "_pt"};
}  // namespace

void BuildOptionsPanel(MenuScene& s) {
  s.options = kit::PopupPanel("Options", s.canvas, Box::Fill());
  eng::GameObject* o = s.options;
  kit::ImageNode("Scrim", o, Box::Fill(), nullptr, look::kScrim)->GetComponent<eng::Image>()->raycastTarget = true;
  eng::GameObject* card = kit::Card("Card", o, Box::At(0.5f, 0.5f, 0, 0, 940, 1480));

  eng::Button* close = kit::IconButton("ButtonExit", card, Box::At(1, 1, -90, -90, 140, 140), "Btn_Close", "Back");
  kit::OnClick(close, s.canvas, "PlayOpenAnimation", s.options);
  kit::OnClick(close, s.controller, "StateToEscape", std::string("exit"));

  // Sound: the button's image is the controller's soundButton and shows one of two looks.
  eng::Button* sound = kit::IconButton("SoundButton", card, Box::At(0, 1, 150, -150, 170, 170), "Btn_SoundOn");
  kit::OnClick(sound, s.controller, "SetSound");
  s.app->soundButton = sound->gameObject()->GetComponent<eng::Image>();
  s.app->sprtSoundOn = kit::UiSprite("Btn_SoundOn");
  s.app->sprtSoundOff = kit::UiSprite("Btn_SoundOff");

  eng::Text* title = kit::Label("LanguagesTitle", card, Box::At(0.5f, 1, 40, -300, 700, 80), "Languages", {54, look::kInk});
  s.app->curentlanguageImage =
      kit::ImageNode("CurrentLanguage", card, Box::At(0.5f, 1, 120, -150, 240, 96), kit::SheetSprite("Texture/Languages", "_eng"))
          ->GetComponent<eng::Image>();

  eng::GameObject* holder = kit::Node("LanguageHolder", card, Box::At(0.5f, 0.5f, 0, -20, 840, 720));
  s.app->btnLanguageHolder = holder;
  for (size_t i = 0; i < kLanguageCodes.size(); ++i) {
    const float col = static_cast<float>(i % 3), row = static_cast<float>(i / 3);
    eng::GameObject* b = kit::Node(kLanguageCodes[i], holder, Box::At(0.5f, 1, (col - 1) * 280, -72 - row * 144, 250, 110));
    kit::AddImage(b, kit::SheetSprite("Texture/Languages", kLanguageCodes[i]));
    auto* button = b->AddComponent<eng::Button>();
    kit::Gate(b);
    kit::OnClick(button, s.controller, "SetLanguage", b);
  }

  eng::Button* rate =
      kit::PillButton("ButtonRate", card, Box::At(0.5f, 0, 0, 150, 520, 150), {"Button_Pill_Sky", "Rate", "Icon_Rate"});
  kit::OnClick(rate, s.controller, "RateApp");

  // Landscape: a wide card, sound, the chosen language and rate in a column at the left, the
  // language badges on the right.
  kit::InLandscape(o, {
                          {"Card", Box::At(0.5f, 0.5f, 0, 0, 1480, 960)},
                          {"Card/LanguagesTitle", Box::At(0.62f, 1, 0, -90, 700, 80)},
                          {"Card/CurrentLanguage", Box::At(0, 1, 150, -330, 240, 96)},
                          {"Card/LanguageHolder", Box::At(0.62f, 0.5f, 0, -50, 840, 720)},
                          {"Card/ButtonRate", Box::At(0, 0, 250, 150, 440, 150)},
                      });

  auto* binder = o->AddComponent<Language_Options>();
  binder->languages = title;
  binder->rate = kit::CaptionOf(rate);
}
