// The decorating screens' shared pieces.
#include "scenes/DecorKit.h"

#include "core/ScrollManager.h"
#include "lists/Scroll.h"
#include "platform/ui/Selectable.h"
#include "scenes/Look.h"

namespace decor {

using kit::Box;

// A button that is not asked for stays null in the result, so test it before use. The node names
// matter: WireDecorNavigation finds Next by the path TopBar/ButtonNext.
TopBar MakeTopBar(eng::GameObject* screen, const std::string& backSprite, bool withNext, const std::string& stepIcon) {
  TopBar bar;
  eng::GameObject* strip = kit::Node("TopBar", screen, Box::TopStrip(look::kTopBar));
  if (!stepIcon.empty()) {
    kit::ImageNode("Step", strip, Box::At(0.5f, 0.5f, 0, -10, 560, 140), kit::UiSprite("Panel_Header"));
    kit::ImageNode("StepIcon", strip, Box::At(0.5f, 0.5f, 0, -10, 100, 100), kit::UiSprite(stepIcon));
  }
  if (!backSprite.empty())
    bar.back = kit::IconButton("ButtonBack", strip, Box::At(0, 0.5f, 110, -10, look::kRound, look::kRound), backSprite, "Back");
  if (withNext)
    bar.next = kit::IconButton("ButtonNext", strip, Box::At(1, 0.5f, -110, -10, look::kRound, look::kRound), "Btn_Next", "Next");
  return bar;
}

eng::GameObject* ToolCard(eng::GameObject* screen, float height, float landscapeLeft) {
  // The card starts 30 below the screen's bottom edge, so 30 is added to keep the asked height in
  // view: 300 makes a card 330 tall. A height of 0 or less takes look::kTools.
  const float h = (height > 0 ? height : look::kTools) + 30;
  eng::GameObject* card = kit::Card("Tools", screen, Box{{0, 0}, {1, 0}, {0.5f, 0}, {0, -30}, {-20, h}}, look::kCard);
  kit::InLandscape(card, Box{{landscapeLeft, 0}, {1, 0}, {0.5f, 0}, {5, -30}, {-30, h}});
  return card;
}

kit::ListParts CatalogueList(const std::string& name, eng::GameObject* parent, const Box& box, float item,
                             bool animated) {
  kit::ListOptions cfg;
  cfg.itemSize = {item, item};
  kit::ListParts p = kit::MakeList(name, parent, box, cfg, animated);
  // Both go on the content, not the holder, because OpensList is handed the content and names
  // OpenScrollAfter on it.
  p.content->AddComponent<Scroll>();
  p.content->AddComponent<ScrollManager>();
  return p;
}

// Returns the inner image, not the ring around it, so a colour set on the result is the swatch's
// own.
eng::Image* Swatch(const std::string& name, eng::GameObject* parent, const Box& box) {
  eng::GameObject* ring = kit::ImageNode(name + "Ring", parent, box, kit::UiSprite("Swatch_Ring"));
  eng::GameObject* go = kit::ImageNode(name, ring, Box::Fill(12), kit::UiSprite("Swatch"));
  eng::GameObject* glitter = kit::ImageNode("Glitter", go, Box::Fill(), kit::UiSprite("Swatch_Glitter"));
  // Only the Image component is switched off, so showing the glitter means enabling that component
  // again.
  glitter->GetComponent<eng::Image>()->SetEnabled(false);
  return go->GetComponent<eng::Image>();
}

// The click names its method by a string, so a rename of StateToEscape has to be repeated here.
void SetsEscape(eng::Button* b, DecorScene& s, const char* state) {
  kit::OnClick(b, s.controller, "StateToEscape", std::string(state));
}

void Shows(eng::Button* b, DecorScene& s, eng::GameObject* screen) { kit::OnClick(b, s.canvas, "ShowMenu", screen); }

// listContent has to be the Mask/Scroll node that CatalogueList equips, not the list's holder.
void OpensList(eng::Button* b, eng::GameObject* listContent, const char* category) {
  kit::OnClick(b, listContent, "OpenScrollAfter", std::string(category));
}

}  // namespace decor
