// The application controller's life in its scene: the cold-start bounce to "MainMenu", finding
// the scene's menu switcher and painting engine, and the small scene-wide commands.
#include "core/Aplikacija.h"

#include "core/EggDesignCanvas.h"
#include "core/GlobalVariables.h"
#include "core/GrownUpGate.h"
#include "core/MenuManager.h"
#include "core/PopUpInfo.h"
#include "core/SliderNumber.h"
#include "lists/Scroll.h"
#include "paint/Egg.h"
#include "paint/Farbanje.h"
#include "paint/PaintHost.h"
#include "platform/anim/Animator.h"
#include "platform/backend/Application.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"

namespace {
// Awake both compares the active scene's name with this text and loads the scene by it, so it has
// to match the menu scene's name exactly.
constexpr const char* kMainMenu = "MainMenu";
}  // namespace

Aplikacija::Aplikacija() {
  // The scene-wired references are listed here by member pointer. The sprites, the rate address
  // and lastColorAll are not Ref fields and stay out of the list.
  RegisterReferences(&Aplikacija::menuManager, &Aplikacija::soundButton, &Aplikacija::curentlanguageImage,
                     &Aplikacija::btnLanguageHolder, &Aplikacija::serpa, &Aplikacija::scrollColorAllHolder,
                     &Aplikacija::btnNextFromKuvanje, &Aplikacija::btnHomeFromKuvanje,
                     &Aplikacija::kuvanjeDecor, &Aplikacija::farbanje, &Aplikacija::eggMain,
                     &Aplikacija::patternImage, &Aplikacija::patternImageThumb, &Aplikacija::stickerImage,
                     &Aplikacija::colorSelectImage, &Aplikacija::colorAllStencilImage,
                     &Aplikacija::btnUndoPattern, &Aplikacija::btnUndoSticker, &Aplikacija::btnRedoPattern,
                     &Aplikacija::btnRedoSticker, &Aplikacija::slideNumEmoticon, &Aplikacija::slidePatternV,
                     &Aplikacija::slidePatternH, &Aplikacija::slideStickerV, &Aplikacija::slideStickerH,
                     &Aplikacija::animSharePicture, &Aplikacija::popUpInfo, &Aplikacija::popUpLeave,
                     &Aplikacija::grownUpGate, &Aplikacija::listScrollToRefresh);
  // The strings are the names these commands are called by, separate from the C++ method names:
  // renaming a method must leave its string as it is, or calls by the old name no longer find it.
  Expose("OpenScena", &Aplikacija::OpenScena);
  Expose("EnableBtnUndo", &Aplikacija::EnableBtnUndo);
  Expose("EnableBtnRedo", &Aplikacija::EnableBtnRedo);
  Expose("GoHome", &Aplikacija::GoHome);
  Expose("SetBrushSize", &Aplikacija::SetBrushSize);
  Expose("StayInScene", &Aplikacija::StayInScene);
  Expose("RateApp", &Aplikacija::RateApp);
  Expose("Unload", &Aplikacija::Unload);
  Expose("ChangeSizePattern", &Aplikacija::ChangeSizePattern);
  Expose("ChangeRotationPattern", &Aplikacija::ChangeRotationPattern);
  Expose("ChangeRotationPatternX", &Aplikacija::ChangeRotationPatternX);
  Expose("UpdateSlider", &Aplikacija::UpdateSlider);
  Expose("ChangeBackGround", &Aplikacija::ChangeBackGround);
  ExposeStartCommands();
}

// The cached reference tests false once its controller is destroyed with its scene, so the next
// call searches again. The result is null when the scene has no controller, which is why callers
// test it.
Aplikacija* Aplikacija::Instance() {
  if (!instance) instance = eng::GameObject::FindObjectOfType<Aplikacija>();
  return instance.get();
}

void Aplikacija::Awake() {
  const std::string scene = eng::SceneManager::GetActiveScene().name;
  // Whatever scene the process starts in, the first one that really runs is the main menu.
  if (!GlobalVariables::isFirstSceneLoaded && scene != kMainMenu)
    eng::SceneManager::LoadScene(kMainMenu);
  else
    eng::Log::Info("Awake LevelLoaded : " + scene);
  // Set after the test above and on both branches, so the bounce happens at most once per process.
  // Starting in another scene requests the menu and sets the flag; when the menu's controller
  // wakes, it finds the flag true and only logs. The rest of Awake runs even when the menu was
  // just requested.
  GlobalVariables::isFirstSceneLoaded = true;
  PaintHost::spriteByName = &GlobalVariables::GetSpriteByName;
  // The hook captures nothing and looks the controller up at each call, so it stays usable after
  // the scene that installed it is gone. Without a controller or its slider the count is 8.
  PaintHost::stickerCount = [] {
    Aplikacija* app = Instance();
    return app && app->slideNumEmoticon ? app->slideNumEmoticon->GetSliderValue() : 8;
  };
  // SaveManager reaches the egg only through the installed canvas; until this runs, its saves and
  // texture loads find none and fail.
  DesignCanvas::Install(&EggDesignCanvas::Get());
  // A scene with a grown-up gate sends every outward link through it.
  if (grownUpGate) GrownUpGate::InstallAsOutwardGate();
  PaintHost::showHistory = [](bool canUndo, bool canRedo) {
    if (Aplikacija* app = Instance()) {
      app->EnableBtnUndo(canUndo);
      app->EnableBtnRedo(canRedo);
    }
  };

  if (eng::GameObject* canvas = eng::GameObject::Find("Canvas"))
    menuManager = canvas->GetComponent<MenuManager>();
  if (scene != kMainMenu)
    if (eng::GameObject* engine = eng::GameObject::Find("Farbanje")) farbanje = engine->GetComponent<Farbanje>();
}

void Aplikacija::OnLevelWasLoaded(int /*buildIndex*/) {
  eng::Log::Info("LevelLoaded : " + eng::SceneManager::GetActiveScene().name);
}

// Index 0 has a side effect: when that scene loads, SaveManager forgets the design chosen for
// opening.
void Aplikacija::OpenScena(int ind) { eng::SceneManager::LoadScene(ind); }

// The pattern and sticker buttons show the same history, so they switch together; a scene may lack
// either one.
void Aplikacija::EnableBtnRedo(bool enabled) {
  if (btnRedoPattern) btnRedoPattern->SetActive(enabled);
  if (btnRedoSticker) btnRedoSticker->SetActive(enabled);
}

void Aplikacija::EnableBtnUndo(bool enabled) {
  if (btnUndoPattern) btnUndoPattern->SetActive(enabled);
  if (btnUndoSticker) btnUndoSticker->SetActive(enabled);
}

void Aplikacija::RateApp() { eng::Application::OpenOutside(rateUrlGooglePlay); }

void Aplikacija::Unload() { eng::Resources::UnloadUnusedAssets(); }
