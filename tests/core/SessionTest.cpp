// One whole session in the app's own two scenes, through the frame loop with real files: a
// design is saved, shows in the gallery with its thumbnail, reopens with its pixels, is painted
// further and saved as a new design, the first one is deleted from the gallery, and a share
// picture is written and handed to the desktop native side.
#include <gtest/gtest.h>

#include <stdlib.h>

#include "ads/desktop/DesktopNativeActivity.h"
#include "catalogue/Parser.h"
#include "catalogue/SaveManager.h"
#include "core/GlobalVariables.h"
#include "core/ScrollItemLoad.h"
#include "core/ScrollLoad.h"
#include "localisation/LanguageManager.h"
#include "paint/Farbanje.h"
#include "platform/graphics/FrameCapture.h"
#include "platform/input/Input.h"
#include "platform/scene3d/Camera.h"
#include "platform/storage/Files.h"
#include "platform/time/DateTime.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "scenes/Scenes.h"
#include "share/ShareManager.h"
#include "tests/support/EngineFixture.h"

namespace eggtest {
namespace {

class SessionTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Log::SetStderrLevel(eng::LogLevel::Warning);
    GlobalVariables::isFirstSceneLoaded = false;
    GlobalVariables::currentSaveItem = nullptr;
    GlobalVariables::semafor = 0;
    Parser::listSaveItem.clear();
    LanguageManager::ResetToDefaults();
    eng::RegionalDates::SetLocale("en_US");
    eng::Screen::Set(540, 960, 160);
    capture = std::make_shared<eng::HeadlessFrameCapture>();
    eng::FrameCapture::Set(capture);
    SetEnv("HOME", dataDir + "/home");
    SetEnv("XDG_CONFIG_HOME", dataDir + "/home/.config");
    eng::NativeActivity::Set(std::make_shared<DesktopNativeActivity>());
    RegisterScenes();
  }
  void TearDown() override {
    eng::NativeActivity::Set(nullptr);
    eng::FrameCapture::Set(nullptr);
    EngineTest::TearDown();
    for (auto& [name, old] : savedEnv) {
      if (old) setenv(name.c_str(), old->c_str(), 1);
      else unsetenv(name.c_str());
    }
    GlobalVariables::currentSaveItem = nullptr;
    Parser::listSaveItem.clear();
    LanguageManager::ResetToDefaults();
    eng::Log::SetStderrLevel(eng::LogLevel::Info);
  }
  void SetEnv(const std::string& name, const std::string& value) {
    const char* old = getenv(name.c_str());
    savedEnv.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    setenv(name.c_str(), value.c_str(), 1);
  }

  // By path from an active root; what lies below it may be hidden (closed panels).
  static eng::GameObject* At(const std::string& path) {
    size_t slash = path.find('/');
    eng::GameObject* root = eng::GameObject::Find(path.substr(0, slash));
    eng::GameObject* go = root && slash != std::string::npos ? root->FindChild(path.substr(slash + 1)) : root;
    EXPECT_NE(go, nullptr) << path;
    return go;
  }
  void Tap(const std::string& path) {
    eng::GameObject* go = At(path);
    ASSERT_NE(go, nullptr);
    go->GetComponent<eng::Button>()->onClick.Invoke();
  }
  void Tap(eng::GameObject* go, const std::string& child) { go->FindChild(child)->GetComponent<eng::Button>()->onClick.Invoke(); }
  static int Scene() { return eng::World::Get().activeScene().buildIndex; }
  // Runs until the decorating scene has read its catalogue and opened its dye list.
  void EnterDecorating() {
    Frames(2);
    ASSERT_EQ(Scene(), 1);
    RunFor(1.5f);
  }
  void Save() {
    Tap("Canvas/SaveShareMenu/Tools/ButtonSave");
    SaveManager* saves = At("Aplikacija")->GetComponent<SaveManager>();
    for (int i = 0; i < 30 && saves->isSaving(); ++i) Frames(1);
    ASSERT_FALSE(saves->isSaving());
    RunFor(0.2f);
  }
  Farbanje* Engine() { return At("Farbanje")->GetComponent<Farbanje>(); }
  void Paint(eng::Color32 colour, int y0) {
    Farbanje* f = Engine();
    for (int y = y0; y < y0 + 16; ++y)
      for (int x = 0; x < f->teksturaFarbe->width(); ++x) f->teksturaFarbe->SetPixel32(x, y, colour);
    f->teksturaFarbe->Apply();
  }
  // Opens the gallery from the main menu and waits for its thumbnails.
  ScrollLoad* OpenGallery() {
    EXPECT_EQ(Scene(), 0);
    Tap("Canvas/MainMenu/ButtonLoad");
    RunFor(0.3f);
    Frames(30);
    eng::GameObject* list = At("Canvas/Load/ScrollHolder/Mask/Scroll");
    return list ? list->GetComponent<ScrollLoad>() : nullptr;
  }
  static ScrollItemLoad* EntryOf(ScrollLoad* list, int n) {
    for (eng::GameObject* c : list->gameObject()->children())
      if (auto* item = c->GetComponent<ScrollItemLoad>(); item && item->data && item->data->indexName == n) return item;
    return nullptr;
  }
  static std::vector<std::string> DesignFiles(int n) {
    return {SavePaths::DesignFile(n), SavePaths::MainTexFile(n), SavePaths::MaskFile(n), SavePaths::ThumbFile(n)};
  }

  std::shared_ptr<eng::HeadlessFrameCapture> capture;
  std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv;
};

TEST_F(SessionTest, SaveShowReopenSaveAgainDeleteAndShare) {
  const eng::Color32 red{200, 30, 40, 255}, blue{20, 40, 220, 255};
  eng::World::Get().LoadSceneNow(0);
  Frames(3);
  ASSERT_EQ(Scene(), 0);

  // A design is saved.
  Tap("Canvas/MainMenu/ButtonPlay");
  EnterDecorating();
  Paint(red, 100);
  Save();
  for (const std::string& f : DesignFiles(2)) EXPECT_TRUE(eng::Files::Exists(f)) << f;
  ASSERT_FALSE(Parser::listSaveItem.empty());
  EXPECT_EQ(Parser::listSaveItem.front()->indexName, 2);

  // It shows in the gallery with its thumbnail.
  Tap("Canvas/SaveShareMenu/TopBar/ButtonHome");
  Frames(3);
  if (Scene() != 0) {
    eng::World::Get().LoadScene(0);
    Frames(2);
  }
  ScrollLoad* list = OpenGallery();
  ASSERT_NE(list, nullptr);
  ScrollItemLoad* two = EntryOf(list, 2);
  ASSERT_NE(two, nullptr);
  EXPECT_TRUE(two->showsThumbnail());
  eng::Image* thumb = two->gameObject()->FindChild("Images/Image")->GetComponent<eng::Image>();
  ASSERT_TRUE(thumb->sprite);
  EXPECT_GT(thumb->sprite->rect.width, 0);
  EXPECT_EQ(GlobalVariables::semafor, 0);

  // It reopens with its pixels, is painted further and saved as a new design.
  Tap(two->gameObject(), "Load");
  EnterDecorating();
  ASSERT_TRUE(GlobalVariables::currentSaveItem);
  EXPECT_EQ(GlobalVariables::currentSaveItem->indexName, 2);
  EXPECT_EQ(Engine()->teksturaFarbe->GetPixel32(5, 105), red);
  Paint(blue, 300);
  Save();
  EXPECT_EQ(Parser::listSaveItem.front()->indexName, 3);
  for (const std::string& f : DesignFiles(3)) EXPECT_TRUE(eng::Files::Exists(f)) << f;

  // The first design is deleted from the gallery, through its Delete button and the question.
  eng::World::Get().LoadScene(0);
  Frames(2);
  list = OpenGallery();
  ASSERT_NE(list, nullptr);
  two = EntryOf(list, 2);
  ASSERT_NE(two, nullptr);
  ASSERT_NE(EntryOf(list, 3), nullptr);
  Tap(two->gameObject(), "Delete");
  Frames(20);
  Tap("Canvas/PopUpYesNo/Card/BtnYes");
  Frames(2);
  for (const std::string& f : DesignFiles(2)) EXPECT_FALSE(eng::Files::Exists(f)) << f;
  for (const std::string& f : DesignFiles(3)) EXPECT_TRUE(eng::Files::Exists(f)) << f;
  EXPECT_EQ(EntryOf(list, 2), nullptr);
  ASSERT_NE(EntryOf(list, 3), nullptr);
  auto index = eng::Files::ReadText(SavePaths::IndexFile());
  ASSERT_TRUE(index);
  EXPECT_EQ(index->find("indexName=\"2\""), std::string::npos) << *index;
  EXPECT_NE(index->find("indexName=\"3\""), std::string::npos) << *index;

  // A share picture is written and handed to the desktop native side.
  Tap(EntryOf(list, 3)->gameObject(), "Load");
  EnterDecorating();
  eng::LogCapture log;
  Tap("Canvas/SaveShareMenu/Tools/ButtonShare");
  Frames(4);
  ASSERT_TRUE(eng::Files::Exists(ShareManager::SharedFilePath()));
  EXPECT_NE(At("Canvas/SharePicture/Card/ImageShare")->GetComponent<eng::Image>()->sprite, nullptr);
  EXPECT_TRUE(At("Camera")->GetComponent<eng::Camera>()->enabled());
  Tap("Canvas/SharePicture/Card/ButtonShareTo");
  Frames(2);
  std::vector<std::string> copies = eng::Files::List(dataDir + "/home/Pictures");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(eng::Files::ReadBytes(dataDir + "/home/Pictures/" + copies[0]), eng::Files::ReadBytes(ShareManager::SharedFilePath()));
  EXPECT_TRUE(log.Contains("SaveToAllShared : "));
}

}  // namespace
}  // namespace eggtest
