// The test scenes for saving and opening designs.
#include "tests/catalogue/SaveScenes.h"

#include "ads/DravikCMS.h"
#include "core/GlobalVariables.h"
#include "core/MenuManager.h"
#include "localisation/LanguageManager.h"
#include "platform/input/Input.h"
#include "platform/storage/FileWriter.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Graphic.h"
#include "tests/support/DecoratingScene.h"

namespace savetest {
namespace {
using eggtest::FilledTexture;

// Builds a main menu scene and a decorating scene in code and gives the tests ways to load them,
// reach their objects and fill them with known pixels. SetUp puts the static catalogue and
// language state back to known values and then registers the two builders, which run when their
// scene is loaded; TearDown clears that state again. The lookup helpers search by object name at
// each call, so they follow the scene now loaded, and a name changed in a builder must be changed
// in its helper too.
void BuildMainMenu() {
  eng::GameObject::Create("Canvas")->AddComponent<MenuManager>();
  eng::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
  eng::GameObject::Create("DravikCMS")->AddComponent<DravikCMS>();
  auto* appObject = eng::GameObject::Create("Aplikacija");
  auto* app = appObject->AddComponent<Aplikacija>();
  appObject->AddComponent<SaveManager>();  // the gallery's; clears the design to open
  app->soundButton = eng::GameObject::Create("SoundButton")->AddComponent<eng::Image>();
  app->curentlanguageImage = eng::GameObject::Create("CurrentLanguage")->AddComponent<eng::Image>();
  app->sprtSoundOn = eng::Sprite::Create(FilledTexture(4, {0, 255, 0, 255}), {0, 0, 4, 4}, {0.5f, 0.5f}, "SoundOn");
  app->sprtSoundOff = eng::Sprite::Create(FilledTexture(4, {255, 0, 0, 255}), {0, 0, 4, 4}, {0.5f, 0.5f}, "SoundOff");
  eng::GameObject* holder = eng::GameObject::Create("Languages");
  for (const char* code : {"_eng", "_srb", "_ger"}) {
    auto* image = eng::GameObject::Create(code, holder)->AddComponent<eng::Image>();
    // The three textures have the same colour, so the sprite's name is what tells a test which
    // language is shown.
    image->sprite = eng::Sprite::Create(FilledTexture(4, {1, 2, 3, 255}), {0, 0, 4, 4}, {0.5f, 0.5f}, code);
  }
  app->btnLanguageHolder = holder;
}

// The shared decorating scene with saving, in plain start textures.
void BuildDecorating() {
  eggtest::DecoratingOptions options;
  options.colourStart = FilledTexture(kTex, kStartColour);
  options.glitterStart = FilledTexture(kTex, {0, 0, 0, 0});
  options.brush = {255, 255, 255, 255};
  options.paint = false;
  options.saving = true;
  eggtest::BuildDecoratingScene(options);
}
}  // namespace

void SaveSceneTest::SetUp() {
  EngineTest::SetUp();
  // With false here, the first load of the decorating scene would send the test on to the main
  // menu.
  GlobalVariables::isFirstSceneLoaded = true;
  GlobalVariables::currentSaveItem = nullptr;
  Parser::listSaveItem.clear();
  // The bundled designs are numbers 0 and 1, and a first start is expected to store 2 as
  // "SaveIndex".
  Parser::saveIndex = 2;
  LanguageManager::ResetToDefaults();
  eng::RegionalDates::SetLocale("en_US");
  eng::Screen::Set(540, 960, 160);
  capture = std::make_shared<eng::HeadlessFrameCapture>();
  // The fixture keeps its own pointer to the same object, so SetScreen can still change the frame
  // that a save will capture.
  eng::FrameCapture::Set(capture);
  RegisterScenes();
}

void SaveSceneTest::TearDown() {
  eng::FrameCapture::Set(nullptr);
  GlobalVariables::currentSaveItem = nullptr;
  Parser::listSaveItem.clear();
  LanguageManager::ResetToDefaults();
  EngineTest::TearDown();
}

void SaveSceneTest::RegisterScenes() {
  eng::World::Get().RegisterScene("MainMenu", 0, BuildMainMenu);
  eng::World::Get().RegisterScene("Decorating", 1, BuildDecorating);
}

void SaveSceneTest::LoadMainMenu() {
  eng::World::Get().LoadScene(0);
  Frames(1);
  // What the start handed to the file writer is on disk, as a person's first tap would find it.
  eng::FileWriter::WaitIdle();
}

void SaveSceneTest::LoadDecorating() {
  eng::World::Get().LoadScene(1);
  Frames(1);
}

// Checks before each frame, so no frame runs when nothing is being saved. A save still going after
// the limit is not reported here; the caller has to check isSaving() itself.
void SaveSceneTest::RunSave(int limit) {
  for (int i = 0; i < limit && Saves()->isSaving(); ++i) Frames(1);
}

SaveManager* SaveSceneTest::Saves() const { return eng::GameObject::Find("Aplikacija")->GetComponent<SaveManager>(); }
Farbanje* SaveSceneTest::Engine() const { return eng::GameObject::Find("Farbanje")->GetComponent<Farbanje>(); }
Egg* SaveSceneTest::EggOf() const { return eng::GameObject::Find("EggHolder")->GetComponent<Egg>(); }
eng::Camera* SaveSceneTest::InterfaceCamera() const { return eng::GameObject::Find("Camera")->GetComponent<eng::Camera>(); }
// Returns nullptr when "Canvas" has no such child, but "Canvas" itself must exist.
PopUpInfo* SaveSceneTest::Alert() const {
  eng::GameObject* o = eng::GameObject::Find("Canvas")->FindChild("PopUpInfo");
  return o ? o->GetComponent<PopUpInfo>() : nullptr;
}

void SaveSceneTest::PaintSomething(eng::Color32 colour) {
  Farbanje* f = Engine();
  for (int y = 0; y < kTex; ++y)
    for (int x = 0; x < kTex; ++x) {
      // A checkerboard of 8 x 8 squares: x = 20, y = 3 gives 2 + 0, even, so the given colour; x =
      // 9, y = 3 gives 1 + 0, odd, so {36, 12, 9, 255}. The odd squares vary with position, so a
      // shifted or mirrored copy differs.
      const bool stripe = (x / 8 + y / 8) % 2 == 0;
      f->teksturaFarbe->SetPixel32(x, y, stripe ? colour : eng::Color32{uint8_t(x * 4), uint8_t(y * 4), 9, 255});
      // Glitter lies on exactly the squares that got the given colour.
      f->teksturaSljokice->SetPixel32(x, y, stripe ? eng::Color32{255, 255, 255, 255} : eng::Color32{0, 0, 0, 0});
    }
  f->teksturaFarbe->Apply();
  f->teksturaSljokice->Apply();
}

std::string SaveSceneTest::Data(const std::string& name) { return eng::DataFolder::Get() + "/" + name; }

std::vector<std::string> SaveSceneTest::DesignFiles(int n) {
  return {SavePaths::DesignFile(n), SavePaths::MainTexFile(n), SavePaths::MaskFile(n), SavePaths::ThumbFile(n)};
}

void SaveSceneTest::SetScreen(int w, int h) {
  eng::Screen::Set(w, h, 160);
  // Row by row, index y * w + x; the cast comes first so that the product is not computed in int.
  std::vector<eng::Color32> pixels(static_cast<size_t>(w) * h);
  // Each pixel tells its own row: red = y / 8, so a capture shows which rows it took.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = {uint8_t(y / 8), uint8_t(x / 8), 77, 255};
  // The frame must have the size just given to Screen, so both are set in this one method.
  capture->SetFrame(w, h, pixels);
}

}  // namespace savetest
