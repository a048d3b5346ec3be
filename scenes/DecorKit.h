// Pieces the decorating screens repeat: the top bar with its back and next buttons, the tool card
// along the bottom, a catalogue list with its list behaviour, and the colour swatch indicators.
#pragma once
#include <string>

#include "scenes/DecorScreens.h"
#include "scenes/Look.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "scenes/UiWidgets.h"

namespace eng {
class Button;
class Image;
}  // namespace eng

namespace decor {

// Back (or Home) at the top left and Next at the top right; either may be "" for none. The back
// button is tagged "Back" and Next "Next", the ad actions of moving between screens.
struct TopBar {
  eng::Button* back = nullptr;
  eng::Button* next = nullptr;
};
TopBar MakeTopBar(eng::GameObject* screen, const std::string& backSprite, bool withNext, const std::string& stepIcon);

// The card the tools sit on: along the bottom of a portrait screen; on a landscape one at the
// bottom right, from `landscapeLeft` (a fraction of the width) to the right edge, the egg beside it.
eng::GameObject* ToolCard(eng::GameObject* screen, float height = 0, float landscapeLeft = look::kToolsLeft);

// A horizontal catalogue list: holder "<name>" with "Mask/Scroll" carrying Scroll and
// ScrollManager. An animated holder opens and closes with "IsOpen" (it starts closed).
kit::ListParts CatalogueList(const std::string& name, eng::GameObject* parent, const kit::Box& box, float item = 170,
                             bool animated = false);

// A round swatch showing a colour, with its child "Glitter".
eng::Image* Swatch(const std::string& name, eng::GameObject* parent, const kit::Box& box);

// The escape state a button sets, and moving to another full-screen panel.
void SetsEscape(eng::Button* b, DecorScene& s, const char* state);
void Shows(eng::Button* b, DecorScene& s, eng::GameObject* screen);
// Opens the list's category a moment after the screen has begun to open.
void OpensList(eng::Button* b, eng::GameObject* listContent, const char* category);

}  // namespace decor
