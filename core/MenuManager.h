// The menu switcher on the scene object "Canvas": opens and closes the screens' panels and
// handles the back key. The controller finds it when it is created.
#pragma once
#include "platform/engine/Engine.h"

class MenuManager : public eng::ComponentBase<MenuManager> {
 public:
};
