// The save-and-share screen "SaveShareMenu": the backgrounds (each button named like its picture
// under "Texture/Backgrounds/"), Save, Share and Home.
#include <array>

#include "core/Aplikacija.h"
#include "localisation/LanguageBinders.h"
#include "platform/ui/Selectable.h"
#include "scenes/DecorKit.h"
#include "scenes/Look.h"

using kit::Box;

namespace {
constexpr std::array<const char*, 7> kBackgrounds = {"Pastel", "Meadow", "Sky", "SpringFlowers", "Dots", "WoodTable", "Twilight"};
}  // namespace

void BuildSaveShareScreen(DecorScene& s) {
  s.saveShare = kit::ScreenPanel("SaveShareMenu", s.canvas);
  decor::TopBar bar = decor::MakeTopBar(s.saveShare, "Btn_Back", false, "Icon_Background");
  bar.back->gameObject()->name = "ButtonBackToEmoticon";
  eng::Button* home = kit::IconButton("ButtonHome", s.saveShare->FindChild("TopBar"),
                                      Box::At(1, 0.5f, -110, -10, look::kRound, look::kRound), "Btn_Home", "Back");
  kit::OnClick(home, s.controller, "GoHome");

  // Seven backgrounds in a row need the width of a phone: the card starts further left here (the
  // egg needs no room for the band buttons and the slider on this screen).
  eng::GameObject* tools = decor::ToolCard(s.saveShare, 520, 0.35f);
  eng::GameObject* row = kit::Node("Backgrounds", tools, Box{{0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-40, 170}});
  for (size_t i = 0; i < kBackgrounds.size(); ++i) {
    const float x = (static_cast<float>(i) + 0.5f) / kBackgrounds.size();
    eng::GameObject* b = kit::Node(kBackgrounds[i], row, Box::At(x, 0.5f, 0, 0, 136, 150));
    kit::AddImage(b, kit::SheetSprite("Texture/BackgroundButtons", kBackgrounds[i]));
    auto* button = b->AddComponent<eng::Button>();
    kit::Gate(b);
    kit::OnClick(button, s.controller, "ChangeBackGround", b);
  }

  // Neither carries an ad tag: a save's ad action comes when its alert closes, a share's when the
  // native side reports the picture shared; a tag would make two of each (and an ad must not be
  // on the screen while the picture is taken).
  eng::Button* save = kit::PillButton("ButtonSave", tools, Box::At(0.5f, 0, -240, 150, 440, 160),
                                      {"Button_Pill_Mint", "Save", "Icon_Save"});
  eng::Button* share = kit::PillButton("ButtonShare", tools, Box::At(0.5f, 0, 240, 150, 440, 160),
                                       {"Button_Pill_Sky", "Share", "Icon_Share"});
  kit::OnClick(save, s.controller, "SaveDesignFunc");
  // Share is wired with the share-picture panel (DecorPopUps).

  auto* binder = s.saveShare->AddComponent<Language_MainShare>();
  binder->share = kit::CaptionOf(share);
  binder->save = kit::CaptionOf(save);
}
