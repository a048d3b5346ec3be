// Pieces both scenes have: the interface camera "Camera", the root interface "Canvas" with its
// menu switcher and music, the event system, the keep-alive sound manager and native bridge, and
// the object that carries the scene's controller and its helpers.
#pragma once
#include <string>

#include "platform/engine/Engine.h"

namespace eng {
class Camera;
class Canvas;
}  // namespace eng

namespace parts {

// The camera that draws the interface (layer 5 only), over whatever the 3-D cameras drew.
eng::Camera* InterfaceCamera(bool clearsScreen);
// The scaler of the app's canvases: 1080 x 1920 units on a portrait phone, the full height of
// 1080 units on a landscape screen, and never less room than the layouts of each shape need;
// and the letterbox of screens too small for any layout.
void ShapeScaler(eng::Canvas* canvas);
// "Canvas": drawn by the interface camera, scaled from 1080 x 1920; carries the MenuManager and
// the scene's music (an AudioSource that loops `music`, e.g. "Audio/MusicMenu").
eng::GameObject* MakeCanvas(eng::Camera* interfaceCamera, const std::string& music);
eng::GameObject* MakeEventSystem();
// "SoundManager" with "Money", "Click_Interface" and "Click_Next"; keeps itself alive.
eng::GameObject* MakeSoundManager();
// The native bridge with the ad manager and the video-ad provider on one object.
eng::GameObject* MakeNativeBridge();
// "Aplikacija": the controller, the input facade, the click wiring, the design storage and the
// back key.
eng::GameObject* MakeController(const std::string& rateUrl);

// Every untagged button under "Canvas" plays the interface click through the controller's
// ClickSound (tagged ones get theirs from the click wiring). List items are left out: an item
// sounds its own click after its action, and a copy of the template would carry a second one.
void WireClickSounds(eng::GameObject* canvas, eng::GameObject* controller);

// "GrownUpGate" over everything on canvas: the title, the sum, the digits "Digit0" .. "Digit9"
// and "ButtonClose"; the back key closes it. Returns the panel (hidden).
eng::GameObject* MakeGrownUpGate(eng::GameObject* canvas, eng::GameObject* controller);

inline constexpr const char* kStoreUrl = "https://play.example.org/store/apps/details?id=org.eggstudio.app";

}  // namespace parts
