// Objects every scene brings.
#include "scenes/SceneParts.h"

#include "ads/AdsManager.h"
#include "ads/DravikCMS.h"
#include "ads/OrvelAds.h"
#include "catalogue/SaveManager.h"
#include "core/Aplikacija.h"
#include "core/EscapeButton.h"
#include "core/GrownUpGate.h"
#include "localisation/LanguageBinders.h"
#include "scenes/UiWidgets.h"
#include "core/EventTest.h"
#include "core/HelpScript.h"
#include "core/MenuManager.h"
#include "core/SoundManager.h"
#include "input/Input.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/resources/Resources.h"
#include "platform/scene3d/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "scenes/Look.h"

namespace parts {

namespace {
// Loads the clip by its resource path and returns the source, so a caller can still adjust it:
// MakeCanvas turns on playOnAwake for the music, while the short sounds keep the default.
eng::AudioSource* Source(eng::GameObject* go, const std::string& clip, bool loop, float volume) {
  auto* s = go->AddComponent<eng::AudioSource>();
  s->clip = eng::Resources::Load<eng::AudioClip>(clip);
  s->loop = loop;
  s->SetVolume(volume);
  return s;
}
}  // namespace

// Portrait weighs width and height equally (0.5), while landscape goes by height alone (1.0): a
// window 2160 pixels high draws 1080 units at scale 2 whatever its width, as long as the minimum
// room fits. The letterbox call takes no canvas, so its setting isn't tied to the one passed in.
void ShapeScaler(eng::Canvas* canvas) {
  canvas->referenceResolution = {1080, 1920};
  canvas->matchWidthOrHeight = 0.5f;
  canvas->minimumSize = look::kPortraitRoom;
  canvas->landscape = eng::Canvas::Scaler{{1920, 1080}, 1.0f, look::kLandscapeRoom};
  eng::SetLetterbox({look::kLetterboxBelow, look::kPortraitRatios, look::kLandscapeRatios});
}

eng::Camera* InterfaceCamera(bool clearsScreen) {
  eng::GameObject* go = eng::GameObject::Create("Camera");
  go->transform().localPosition = {0, 0, -100};
  auto* cam = go->AddComponent<eng::Camera>();
  cam->orthographic = true;
  // A higher depth draws later, so the interface lands on top of cameras with a depth below 10.
  cam->depth = 10;
  // Bit 5 stands for layer 5, the layer MakeCanvas gives its object; change the two together or
  // the interface disappears.
  cam->cullingMask = 1 << 5;
  // Clearing only the depth keeps the picture the 3-D cameras have drawn. A scene with nothing
  // beneath the interface needs the solid colour, and only then does the cream below matter.
  cam->clearFlags = clearsScreen ? eng::CameraClearFlags::SolidColor : eng::CameraClearFlags::Depth;
  cam->backgroundColor = look::kCream;
  return cam;
}

eng::GameObject* MakeCanvas(eng::Camera* interfaceCamera, const std::string& music) {
  eng::GameObject* go = eng::GameObject::Create("Canvas");
  go->layer = 5;
  go->AddComponent<eng::RectTransform>();
  auto* canvas = go->AddComponent<eng::Canvas>();
  canvas->renderMode = eng::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = interfaceCamera;
  canvas->planeDistance = 50;
  ShapeScaler(canvas);
  go->AddComponent<MenuManager>();
  auto* musicSource = Source(go, music, true, 0.45f);
  musicSource->playOnAwake = true;
  return go;
}

eng::GameObject* MakeEventSystem() {
  eng::GameObject* go = eng::GameObject::Create("EventSystem");
  go->AddComponent<eng::EventSystem>();
  go->AddComponent<EventTest>()->dragThresholdCM = 0.5f;
  return go;
}

// The three sources are named children and exist before the SoundManager component is added, so it
// can find them from its first moment.
eng::GameObject* MakeSoundManager() {
  eng::GameObject* go = eng::GameObject::Create("SoundManager");
  Source(eng::GameObject::Create("Money", go), "Audio/Money", false, 0.8f);
  Source(eng::GameObject::Create("Click_Interface", go), "Audio/Click", false, 0.7f);
  Source(eng::GameObject::Create("Click_Next", go), "Audio/ClickNext", false, 0.7f);
  go->AddComponent<SoundManager>();
  return go;
}

eng::GameObject* MakeNativeBridge() {
  // The bridge names its object itself and keeps it alive; messages from the native side are
  // addressed to that name.
  eng::GameObject* go = eng::GameObject::Create("DravikCMS");
  auto* bridge = go->AddComponent<DravikCMS>();
  auto* ads = go->AddComponent<AdsManager>();
  go->AddComponent<OrvelAds>();
  // Both components sit on the same object, so the bridge's pointer lasts as long as the bridge
  // does.
  bridge->adsManager = ads;
  return go;
}

// Needs a controller that already carries its Aplikacija and EscapeButton, since both are handed
// pointers here. With a null controller, or one lacking either component, the panel is still built
// and only that link is left out.
eng::GameObject* MakeGrownUpGate(eng::GameObject* canvas, eng::GameObject* controller) {
  using kit::Box;
  eng::GameObject* panel = kit::Node("GrownUpGate", canvas, Box::Fill());
  // The full-screen scrim takes the taps that miss the card, so nothing behind the gate reacts
  // while it is open.
  kit::ImageNode("Scrim", panel, Box::Fill(), nullptr, look::kScrim)->GetComponent<eng::Image>()->raycastTarget = true;
  eng::GameObject* card = kit::Card("Card", panel, Box::At(0.5f, 0.5f, 0, 0, 900, 1180));
  eng::Text* title = kit::Label("Title", card, Box::At(0.5f, 1, 0, -120, 780, 150), "For grown-ups: tap the answer", {48, look::kInk});
  eng::Text* sum = kit::Label("TextSum", card, Box::At(0.5f, 1, 0, -270, 780, 130), "? + ? = ?", {84, look::kInk});
  auto* gate = panel->AddComponent<GrownUpGate>();
  gate->textSum = sum;
  if (auto* app = controller ? controller->GetComponent<Aplikacija>() : nullptr) app->grownUpGate = gate;
  // Digits as on a phone's keypad: 1 2 3 / 4 5 6 / 7 8 9 / 0. On a landscape screen (1080 units
  // high) the card is wide: the question on its left half, the keypad on its right.
  for (int d = 0; d <= 9; ++d) {
    // Cells count from 0, left to right and then down. Digit 7 is cell 6: column -1, row 2, so it
    // sits at x -220, y -200. Digit 0 skips cell 9 for cell 10, which is column 0, row 3: alone
    // under the 8.
    const int cell = d == 0 ? 10 : d - 1;
    const float col = static_cast<float>(cell % 3 - 1), row = static_cast<float>(cell / 3);
    eng::Button* key = kit::IconButton("Digit" + std::to_string(d), card,
                                       Box::At(0.5f, 0.5f, col * 220, 150 - row * 175, 170, 150), "Button_Round");
    // Columns fall at x 120, 330 and 540, so the keys start at 35, clear of the question, which
    // ends at -40. The 0 lies at y -300, still inside the 880-unit card.
    kit::InLandscape(key->gameObject(), Box::At(0.5f, 0.5f, 330 + col * 210, 195 - row * 165, 170, 145));
    kit::Label("Text", key->gameObject(), Box::Fill(), std::to_string(d), {64, eng::Color::white()});
    // The digit is stored with the listener, so all ten keys share one method on the panel.
    kit::OnClick(key, panel, "Digit", d);
  }
  // The empty path means the card itself. The close button needs no entry: it is anchored to the
  // card's top right corner and follows the new size.
  kit::InLandscape(card, {
                             {"", Box::At(0.5f, 0.5f, 0, 0, 1440, 880)},
                             {"Title", Box::At(0.5f, 0.5f, -350, 130, 620, 240)},
                             {"TextSum", Box::At(0.5f, 0.5f, -350, -130, 620, 160)},
                         });
  eng::Button* close = kit::IconButton("ButtonClose", card, Box::At(1, 1, -70, -70, 120, 120), "Btn_Close");
  kit::OnClick(close, panel, "Close");
  if (auto* esc = controller ? controller->GetComponent<EscapeButton>() : nullptr) esc->btnGrownUpGateClose = close;
  panel->AddComponent<Language_GrownUpGate>()->title = title;
  // Hidden last, once all the parts are wired.
  panel->SetActive(false);
  return panel;
}

// Call this before MakeGrownUpGate, which looks up components on the returned object.
eng::GameObject* MakeController(const std::string& rateUrl) {
  eng::GameObject* go = eng::GameObject::Create("Aplikacija");
  auto* app = go->AddComponent<Aplikacija>();
  app->rateUrlGooglePlay = rateUrl;
  go->AddComponent<Input>();
  go->AddComponent<HelpScript>();
  go->AddComponent<SaveManager>();
  go->AddComponent<EscapeButton>();
  return go;
}

namespace {
// The buttons a list item wires itself (tap -> action, click, "Click" ad): the item template's
// own button and a gallery entry's "Load".
bool ItemHandlesItsTap(const eng::GameObject* go) {
  // A "Load" button counts only directly under a "ButtonEmpty"; one with another parent gets the
  // ordinary click sound.
  const eng::GameObject* parent = go->parent();
  return go->name == "ButtonEmpty" || (go->name == "Load" && parent && parent->name == "ButtonEmpty");
}

// Walks the tree depth first and leaves the root itself unwired.
void WireClickSoundsBelow(eng::GameObject* root, eng::GameObject* controller) {
  for (eng::GameObject* child : root->children()) {
    if (auto* button = child->GetComponent<eng::Button>();
        button && child->tag == "Untagged" && !ItemHandlesItsTap(child)) {
      eng::PersistentCall c;
      c.targetObject = controller;
      c.method = "ClickSound";
      button->onClick.AddPersistentListener(std::move(c));
    }
    // Outside the condition on purpose: children of tagged buttons and of list items are still
    // visited, so other buttons inside them get their sound.
    WireClickSoundsBelow(child, controller);
  }
}
}  // namespace

// Run it once, after the screens are built: buttons added later are not reached, and a second run
// would add a second ClickSound to each button. Does nothing if either object is null.
void WireClickSounds(eng::GameObject* canvas, eng::GameObject* controller) {
  if (canvas && controller) WireClickSoundsBelow(canvas, controller);
}

}  // namespace parts
