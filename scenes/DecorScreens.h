// The decorating scene's pieces: the 3-D set (cameras, egg, stencil, bowl, background, painting
// engine) and one builder per screen, in the order the user meets them.
#pragma once
#include "platform/engine/Engine.h"

class Aplikacija;
namespace eng {
class Camera;
}

struct DecorScene {
  // 3-D set
  eng::Camera* eggCamera = nullptr;  // draws the egg; the painting engine casts its rays from it
  eng::GameObject* egg = nullptr;    // carries Egg; child "Egg" is the painted surface
  eng::GameObject* stencil = nullptr;
  eng::GameObject* bowl = nullptr;   // "Serpa" with "Casa/VodaButj"
  eng::GameObject* background = nullptr;
  eng::GameObject* farbanje = nullptr;
  // interface
  eng::GameObject* canvas = nullptr;
  eng::GameObject* controller = nullptr;
  Aplikacija* app = nullptr;
  eng::GameObject* kuvanje = nullptr;
  eng::GameObject* pattern = nullptr;
  eng::GameObject* sticker = nullptr;
  eng::GameObject* emoticon = nullptr;
  eng::GameObject* saveShare = nullptr;
  eng::GameObject* popUpInfo = nullptr;
  eng::GameObject* sharePicture = nullptr;
  eng::GameObject* popUpLeave = nullptr;
};

void BuildDecorWorld(DecorScene& s);
void BuildKuvanjeScreen(DecorScene& s);
void BuildPatternScreen(DecorScene& s);
void BuildStickerScreen(DecorScene& s);
void BuildEmoticonScreen(DecorScene& s);
void BuildSaveShareScreen(DecorScene& s);
void BuildDecorPopUps(DecorScene& s);
// Navigation between the screens, wired once every screen exists.
void WireDecorNavigation(DecorScene& s);

// The decorating scene, build index 1.
void BuildDecorScene();
