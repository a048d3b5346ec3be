// The main menu's start steps through the frame loop: first and later starts of the saved-design
// index, the bundled designs reaching a fresh gallery, sound and language, and the decorating
// scene's delayed catalogue read.
#include <gtest/gtest.h>

#include "core/SoundManager.h"
#include "localisation/LanguageManager.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Graphic.h"
#include "tests/catalogue/SaveScenes.h"

namespace savetest {
namespace {

class StartUpTest : public SaveSceneTest {
 protected:
  static std::vector<int> Numbers() {
    std::vector<int> out;
    for (auto& item : Parser::listSaveItem) out.push_back(item->indexName);
    return out;
  }
};

TEST_F(StartUpTest, FirstStartCreatesTheStorageAndASecondStartReadsIt) {
  LoadMainMenu();
  // The file writer makes the storage while the first frame is drawn; the preferences are stored
  // at the start of the next frame, once the index is written.
  Frames(1);
  for (const char* folder : {"Save", "Save/XML", "Save/Textures"}) EXPECT_TRUE(eng::Files::IsDirectory(Data(folder))) << folder;
  EXPECT_EQ(eng::PlayerPrefs::GetInt("SaveIndex", -1), 2);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("isFirstStart", -1), 1);
  EXPECT_EQ(Numbers(), (std::vector<int>{1, 0}));  // the start index: the bundled designs
  ASSERT_TRUE(eng::Files::Exists(SavePaths::IndexFile()));
  EXPECT_TRUE(log.Contains("result: "));

  // The bundled designs' pictures are where the gallery and the loader look for every design.
  for (int n : {0, 1})
    for (const std::string& path : {SavePaths::MainTexFile(n), SavePaths::MaskFile(n), SavePaths::ThumbFile(n)}) {
      EXPECT_TRUE(eng::Files::Exists(path)) << path;
      EXPECT_NE(SaveManager::GetTextureFormPath(path), nullptr) << path;
    }

  // A second start (a new process) reads the written file, not the start index.
  eng::Files::WriteText(SavePaths::IndexFile(),
                        R"(<saves><saveItem indexName="5" date="-"/><saveItem indexName="1" date="-"/>)"
                        R"(<saveItem indexName="0" date="-"/></saves>)");
  eng::PlayerPrefs::Reload();
  LoadDecorating();
  LoadMainMenu();
  EXPECT_EQ(Numbers(), (std::vector<int>{5, 1, 0}));
  EXPECT_EQ(eng::PlayerPrefs::GetInt("SaveIndex"), 2);
}

TEST_F(StartUpTest, ADeletedBundledDesignDoesNotComeBackAtTheNextStart) {
  LoadMainMenu();
  for (const std::string& path : {SavePaths::MainTexFile(0), SavePaths::MaskFile(0), SavePaths::ThumbFile(0)})
    ASSERT_TRUE(eng::Files::Delete(path));
  ASSERT_TRUE(Parser::DeleteSaveItemXML(Parser::listSaveItem.back()));
  LoadDecorating();
  LoadMainMenu();
  EXPECT_EQ(Numbers(), std::vector<int>{1});
  EXPECT_FALSE(eng::Files::Exists(SavePaths::MainTexFile(0)));
}

TEST_F(StartUpTest, AFirstStartThatCannotWriteTheIndexIsDoneAgainNextTime) {
  eng::Files::SetWriteFault([](const std::string& path, size_t) { return path != SavePaths::IndexFile(); });
  LoadMainMenu();
  Frames(1);
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("isFirstStart"));
  eng::Files::SetWriteFault({});
  LoadDecorating();
  LoadMainMenu();
  Frames(1);
  EXPECT_TRUE(eng::PlayerPrefs::HasKey("isFirstStart"));
  EXPECT_TRUE(eng::Files::Exists(SavePaths::IndexFile()));
  EXPECT_EQ(Numbers(), (std::vector<int>{1, 0}));
}

TEST_F(StartUpTest, AnUnreadableIndexShowsTheDesignsStillOnDiskAndWritesNothing) {
  LoadMainMenu();
  for (int n : {4, 7, 9}) ASSERT_TRUE(eng::Files::WriteText(SavePaths::DesignFile(n), "<egg/>"));
  for (int n : {4, 7})
    for (const std::string& path : {SavePaths::MainTexFile(n), SavePaths::MaskFile(n)})
      ASSERT_TRUE(eng::Files::WriteText(path, "png"));  // 9: a save cut short before its textures
  struct Case {
    const char* name;
    bool present;
    std::string text;
  };
  for (const Case& c : {Case{"missing", false, ""}, Case{"empty", true, ""}, Case{"garbage", true, "\x89PNG..."}}) {
    if (c.present) ASSERT_TRUE(eng::Files::WriteText(SavePaths::IndexFile(), c.text));
    else ASSERT_TRUE(eng::Files::Delete(SavePaths::IndexFile()));
    log.Clear();
    LoadDecorating();
    LoadMainMenu();
    EXPECT_EQ(Numbers(), (std::vector<int>{7, 4, 1, 0})) << c.name;
    EXPECT_GE(log.CountLevel(eng::LogLevel::Error), 1) << c.name;
    EXPECT_EQ(eng::Files::Exists(SavePaths::IndexFile()), c.present) << c.name;
    if (c.present) {
      EXPECT_EQ(eng::Files::ReadText(SavePaths::IndexFile()).value(), c.text) << c.name;
    }
  }
}

TEST_F(StartUpTest, SoundAndLanguageAreRestoredOnEveryEntry) {
  eng::PlayerPrefs::SetString("choosenLanguage", "_srb");
  SoundManager::soundOn = false;
  LoadMainMenu();
  Aplikacija* app = App();
  EXPECT_EQ(app->soundButton->sprite, app->sprtSoundOff);
  EXPECT_EQ(LanguageManager::chosenLanguage, "_srb");
  EXPECT_EQ(app->curentlanguageImage->sprite->name, "_srb");
  EXPECT_TRUE(log.Contains("Jezik za namestanje: _srb"));

  app->SetSound();
  EXPECT_TRUE(SoundManager::soundOn);
  EXPECT_EQ(app->soundButton->sprite, app->sprtSoundOn);
  app->CallByName("SetSound");
  EXPECT_FALSE(SoundManager::soundOn);
  EXPECT_EQ(app->soundButton->sprite, app->sprtSoundOff);
  app->SetSound();

  // Back from the decorating scene: the stored state comes back.
  LoadDecorating();
  LoadMainMenu();
  EXPECT_EQ(App()->soundButton->sprite, App()->sprtSoundOn);
  EXPECT_EQ(App()->curentlanguageImage->sprite->name, "_srb");
  SoundManager::soundOn = false;
}

TEST_F(StartUpTest, NoStoredLanguageAppliesEnglishAndAnUnknownCodeAppliesNone) {
  LoadMainMenu();
  EXPECT_EQ(App()->curentlanguageImage->sprite->name, "_eng");
  eng::PlayerPrefs::SetString("choosenLanguage", "_xxx");
  log.Clear();
  LoadDecorating();
  LoadMainMenu();
  EXPECT_EQ(App()->curentlanguageImage->sprite, nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "_xxx"));
  EXPECT_TRUE(log.Contains("ReadXMLsavedDesign = 2"));  // the bootstrap went on
}

TEST_F(StartUpTest, TheDecoratingSceneReadsTheCatalogueOneSecondIn) {
  LoadMainMenu();
  LoadDecorating();
  log.Clear();
  RunFor(0.9f);
  EXPECT_FALSE(log.Contains("AfterStart"));
  RunFor(0.2f);
  // The test scene has no colour list: the catalogue was read, then the open was logged.
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "AfterStart: nema liste Canvas/KuvanjeMenu/ScrolHolderAllColor/Mask/Scroll"));
  EXPECT_NE(Parser::GetCategoryShop("ColorAll"), nullptr);
}

}  // namespace
}  // namespace savetest
