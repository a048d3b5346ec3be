// The start scene's screens. Each builder adds one panel under "Canvas" and wires its buttons;
// the scene file assembles them in order.
#pragma once
#include "platform/engine/Engine.h"

class Aplikacija;

struct MenuScene {
  eng::GameObject* canvas = nullptr;
  eng::GameObject* controller = nullptr;  // "Aplikacija": controller, back key, click wiring
  Aplikacija* app = nullptr;
  eng::GameObject* mainMenu = nullptr;
  eng::GameObject* options = nullptr;
  eng::GameObject* load = nullptr;         // the gallery
  eng::GameObject* galleryList = nullptr;  // "Load/ScrollHolder/Mask/Scroll"
  eng::GameObject* popUpDelete = nullptr;
  eng::GameObject* privacy = nullptr;
};

void BuildMainMenuPanel(MenuScene& s);
void BuildOptionsPanel(MenuScene& s);
void BuildGalleryPanel(MenuScene& s);
void BuildDeletePopUp(MenuScene& s);
void BuildPrivacyPanel(MenuScene& s);
// Buttons that need panels built later (the main menu's openers) are wired last.
void WireMainMenuPanel(MenuScene& s);

// The scene: "MainMenu", build index 0.
void BuildMainMenuScene();
