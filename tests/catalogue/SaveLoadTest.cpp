// Saving a design over its four frames and opening it again, through the frame loop: numbers and
// files, the thumbnail's crop, the interface camera, write failures at every file, and damaged
// or hostile design files.
#include <gtest/gtest.h>

#include "core/GlobalVariables.h"
#include "core/PopUpInfo.h"
#include "localisation/LanguageManager.h"
#include "platform/ui/Graphic.h"
#include "platform/graphics/Png.h"
#include "platform/storage/Durability.h"
#include "platform/storage/FileWriter.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "tests/catalogue/SaveScenes.h"
#include "tests/support/HeldWrite.h"

namespace savetest {
namespace {

class SaveLoadTest : public SaveSceneTest {
 protected:
  // A fresh installation, then the decorating scene.
  void StartDecorating() {
    LoadMainMenu();
    LoadDecorating();
  }
  int Save() {
    Saves()->SaveDesignFunc();
    const int n = Parser::saveIndex;
    RunSave();
    EXPECT_FALSE(Saves()->isSaving());
    return n;
  }
  void SetFace(const char* id) {
    EmoticonItem face;
    face.IdEmoticon(id);
    face.materialTextura = "Emoticons";
    EggOf()->SetEmoItem(face);
  }
  // Opens design n from the gallery: back to the menu, pick it, into the decorating scene.
  void Open(int n) {
    LoadMainMenu();
    SaveItemPtr item;
    for (auto& i : Parser::listSaveItem)
      if (i->indexName == n) item = i;
    ASSERT_NE(item, nullptr) << n;
    SaveManager::LoadDesign(item);
    LoadDecorating();
  }
  static bool IndexReadsAndEveryEntryIsComplete() {
    std::optional<std::string> text = eng::Files::ReadText(SavePaths::IndexFile());
    if (!text || !Parser::ReadXMLsavedDesign(*text)) return false;
    for (auto& item : Parser::listSaveItem) {
      if (SavePaths::IsBundled(item->indexName)) continue;
      for (const std::string& path :
           {SavePaths::DesignFile(item->indexName), SavePaths::MainTexFile(item->indexName), SavePaths::MaskFile(item->indexName)})
        if (!eng::Files::Exists(path)) return false;
    }
    return true;
  }
};

TEST(ThumbnailCropTest, TheSquareAndTheThumbnailForCommonScreens) {
  struct Case {
    int w, h;
    ThumbnailCrop crop;
  };
  const Case cases[] = {
      {1080, 1920, {0, 648, 1080, 270}},   // 9:16: k = 192
      {1536, 2048, {0, 512, 1536, 384}},   // 3:4: k = 0
      {1200, 1920, {0, 592, 1200, 300}},   // 0.625: k = 128
      {1080, 2340, {0, 1026, 1080, 270}},  // narrower than 9:16: k = 234
      {1000, 1000, {0, 0, 1000, 250}},     // square: wider than 3:4
      {1920, 1080, {420, 0, 1080, 270}},   // a desktop window: the centred square
      {3, 5, {0, 2, 3, 0}},                // too small for a thumbnail
  };
  for (const Case& c : cases) EXPECT_EQ(SaveManager::CropFor(c.w, c.h), c.crop) << c.w << " x " << c.h;
}

TEST_F(SaveLoadTest, TwoSavesGiveConsecutiveNumbersAndTwoSetsOfFourFiles) {
  StartDecorating();
  PaintSomething({10, 200, 30, 255});
  EXPECT_EQ(Save(), 2);
  EXPECT_EQ(Save(), 3);
  for (int n : {2, 3})
    for (const std::string& path : DesignFiles(n)) EXPECT_TRUE(eng::Files::Exists(path)) << path;
  EXPECT_EQ(eng::PlayerPrefs::GetInt("SaveIndex"), 4);
  ASSERT_GE(Parser::listSaveItem.size(), 2u);
  EXPECT_EQ(Parser::listSaveItem[0]->indexName, 3);
  EXPECT_EQ(Parser::listSaveItem[1]->indexName, 2);
  EXPECT_TRUE(Parser::listSaveItem[0]->HasDate());
  EXPECT_TRUE(log.Contains("CaptureScreenshot : " + SavePaths::ThumbFile(3)));
  EXPECT_TRUE(IndexReadsAndEveryEntryIsComplete());
  for (const std::string& name : eng::Files::List(dataDir)) EXPECT_FALSE(name.ends_with(".tmp~")) << name;
}

TEST_F(SaveLoadTest, TheInterfaceCameraIsOffOnlyWhileTheThumbnailIsCaptured) {
  StartDecorating();
  ASSERT_EQ(Saves()->interfaceCamera(), InterfaceCamera());
  Saves()->SaveDesignFunc();
  EXPECT_TRUE(InterfaceCamera()->enabled());  // still on while the textures are encoded
  Saves()->SaveDesignFunc();  // a second press while saving
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "a save is still running"));
  Frames(SaveManager::kEncodeFrames);
  EXPECT_FALSE(InterfaceCamera()->enabled());  // the frame of the capture
  RunSave();
  EXPECT_TRUE(InterfaceCamera()->enabled());
  EXPECT_TRUE(Alert()->isShowing());
  EXPECT_EQ(Parser::saveIndex, 2);
}

TEST_F(SaveLoadTest, TheThumbnailIsTheCroppedSquareShrunkToAQuarter) {
  StartDecorating();
  SetScreen(1080, 1920);
  const int n = Save();
  std::optional<std::vector<uint8_t>> bytes = eng::Files::ReadBytes(SavePaths::ThumbFile(n));
  ASSERT_TRUE(bytes);
  std::optional<eng::DecodedImage> thumb = eng::Png::Decode(*bytes);
  ASSERT_TRUE(thumb);
  EXPECT_EQ(thumb->width, 270);
  EXPECT_EQ(thumb->height, 270);
  EXPECT_FALSE(thumb->hasAlpha);
  // Red tells the screen row / 8: the square spans rows 648..1727.
  EXPECT_NEAR(thumb->pixels[0].r, 648 / 8, 1);
  EXPECT_NEAR(thumb->pixels[269 * 270].r, 1727 / 8, 1);
  EXPECT_NEAR(thumb->pixels[269].g, 1079 / 8, 1);
}

TEST_F(SaveLoadTest, ASavedDesignReopensWithTheSamePixelsAndFace) {
  StartDecorating();
  PaintSomething({10, 200, 30, 255});
  SetFace("Emoticon_3");
  const std::vector<eng::Color32> colour = Engine()->teksturaFarbe->GetPixels32();
  const std::vector<eng::Color32> glitter = Engine()->teksturaSljokice->GetPixels32();
  const int n = Save();

  Open(n);
  EXPECT_EQ(Engine()->teksturaFarbeStart, Saves()->MainTex);
  EXPECT_EQ(Engine()->teksturaFarbe->GetPixels32(), colour);
  EXPECT_EQ(Engine()->teksturaSljokice->GetPixels32(), glitter);
  EXPECT_EQ(EggOf()->GetEmoItem().IdEmoticon(), "Emoticon_3");
  EXPECT_EQ(EggOf()->GetEmoItem().materialTextura, "Emoticons");
  EXPECT_TRUE(log.Contains("LoadDesign : " + std::to_string(n)));

  // Painted further and saved: a new design; the opened one stays as it was.
  PaintSomething({1, 2, 250, 255});
  const int again = Save();
  EXPECT_EQ(again, n + 1);
  EXPECT_EQ(GlobalVariables::currentSaveItem->indexName, n);
  Open(n);
  EXPECT_EQ(Engine()->teksturaFarbe->GetPixels32(), colour);

  // Back to the menu and in again without a pick: a new egg.
  LoadMainMenu();
  EXPECT_EQ(GlobalVariables::currentSaveItem, nullptr);
  LoadDecorating();
  EXPECT_EQ(Engine()->teksturaFarbe->GetPixel32(5, 5), kStartColour);
}

TEST_F(SaveLoadTest, ABundledDesignReadsItsFileFromTheResourcesAndItsPicturesFromTheDataFolder) {
  StartDecorating();
  Open(1);
  EXPECT_TRUE(log.Contains("path: "));
  EXPECT_NE(Saves()->MainTex, nullptr);
  EXPECT_EQ(Engine()->teksturaFarbeStart, Saves()->MainTex);
  EXPECT_EQ(Engine()->teksturaSljokiceStart, Saves()->Maskazasljokice);
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

TEST_F(SaveLoadTest, DamagedDesignFilesAreLoggedAndOpenWithTheDefaults) {
  StartDecorating();
  PaintSomething({10, 200, 30, 255});
  const int n = Save();
  const std::string design = *eng::Files::ReadText(SavePaths::DesignFile(n));
  const std::vector<uint8_t> main = *eng::Files::ReadBytes(SavePaths::MainTexFile(n));
  const std::vector<uint8_t> mask = *eng::Files::ReadBytes(SavePaths::MaskFile(n));

  enum Damage { kNone, kDelete, kText, kBytes };
  struct Case {
    const char* name;
    std::string file;
    Damage damage;
    std::string text;
    std::vector<uint8_t> bytes;
    bool colourLoaded, glitterLoaded;
  };
  const std::vector<Case> cases = {
      {"design file missing", SavePaths::DesignFile(n), kDelete, "", {}, false, false},
      {"design file empty", SavePaths::DesignFile(n), kText, "", {}, false, false},
      {"design file not XML", SavePaths::DesignFile(n), kText, "<egg><Emot", {}, false, false},
      {"no face element", SavePaths::DesignFile(n), kText, "<egg/>", {}, false, false},
      {"face without id", SavePaths::DesignFile(n), kText, R"(<egg><Emoticon materialTextura="Emoticons"/></egg>)", {}, false, false},
      {"colour texture missing", SavePaths::MainTexFile(n), kDelete, "", {}, false, false},
      {"colour texture empty", SavePaths::MainTexFile(n), kBytes, "", {}, false, false},
      {"colour texture truncated", SavePaths::MainTexFile(n), kBytes, "", {main.begin(), main.begin() + main.size() / 2}, false, false},
      {"glitter texture missing", SavePaths::MaskFile(n), kDelete, "", {}, true, false},
      {"glitter texture garbage", SavePaths::MaskFile(n), kBytes, "", {1, 2, 3, 4, 5}, true, false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(eng::Files::WriteText(SavePaths::DesignFile(n), design));
    ASSERT_TRUE(eng::Files::WriteBytes(SavePaths::MainTexFile(n), main.data(), main.size()));
    ASSERT_TRUE(eng::Files::WriteBytes(SavePaths::MaskFile(n), mask.data(), mask.size()));
    if (c.damage == kDelete) eng::Files::Delete(c.file);
    if (c.damage == kText) eng::Files::WriteText(c.file, c.text);
    if (c.damage == kBytes) eng::Files::WriteBytes(c.file, c.bytes.data(), c.bytes.size());
    log.Clear();
    Open(n);
    EXPECT_GE(log.CountLevel(eng::LogLevel::Error), 1) << c.name;
    EXPECT_EQ(Engine()->teksturaFarbe->GetPixel32(0, 0) != kStartColour, c.colourLoaded) << c.name;
    EXPECT_EQ(Engine()->teksturaSljokice->GetPixel32(0, 0).a == 255, c.glitterLoaded) << c.name;
    ASSERT_NE(Engine()->teksturaFarbe, nullptr) << c.name;  // the engine started
  }
}

// Another program may keep its textures at another size: they open scaled to the engine's.
TEST_F(SaveLoadTest, TexturesOfAnotherSizeOpenScaledToTheEngines) {
  StartDecorating();
  PaintSomething({10, 200, 30, 255});
  const int n = Save();
  struct Case {
    int width, height;
    eng::Color32 colour;
  };
  for (const Case& c : {Case{4, 4, {1, 2, 3, 255}}, Case{2048, 512, {200, 100, 50, 255}}, Case{1, 1, {9, 9, 9, 255}}}) {
    const std::vector<eng::Color32> pixels(static_cast<size_t>(c.width) * c.height, c.colour);
    const std::vector<uint8_t> png = eng::Png::Encode(pixels.data(), c.width, c.height, true);
    ASSERT_TRUE(eng::Files::WriteBytes(SavePaths::MainTexFile(n), png.data(), png.size()));
    ASSERT_TRUE(eng::Files::WriteBytes(SavePaths::MaskFile(n), png.data(), png.size()));
    log.Clear();
    Open(n);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0) << c.width;
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "scaled to 1024 x 1024")) << c.width;
    ASSERT_NE(Engine()->teksturaFarbe, nullptr);
    EXPECT_EQ(Engine()->teksturaFarbe->width(), 1024);
    EXPECT_EQ(Engine()->teksturaFarbe->height(), 1024);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{512, 700}, std::pair{1023, 1023}})
      EXPECT_EQ(Engine()->teksturaFarbe->GetPixel32(x, y), c.colour) << c.width << " at " << x << "," << y;
  }
}

TEST_F(SaveLoadTest, HostileDesignNumbersAndFaceSheetsAreRefused) {
  StartDecorating();
  for (int bad : {-1, -2147483647, 2147483647}) {
    log.Clear();
    EXPECT_FALSE(Saves()->LoadDesignFrom(std::make_shared<SaveItem>(bad, SaveItem::kNoDate))) << bad;
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "neispravan broj dizajna")) << bad;
  }
  // A face sheet that is a path is not followed.
  std::optional<EmoticonItem> face =
      Parser::ParseDesignEmoticon(R"(<egg><Emoticon id="Emoticon_2" materialTextura="../../../etc/x"/></egg>)");
  ASSERT_TRUE(face);
  EXPECT_EQ(face->materialTextura, EmoticonItem::kNoFaceSheet);
  EXPECT_EQ(face->IdEmoticon(), EmoticonItem::kNoFaceId);
}

TEST_F(SaveLoadTest, ReloadingWithNothingOpenOnlyLogs) {
  StartDecorating();
  const eng::TexturePtr start = Engine()->teksturaFarbeStart;
  Saves()->CallByName("ReLoadDesign");
  EXPECT_TRUE(log.Contains("ReLoadDesign: no saved design is open"));
  EXPECT_EQ(Engine()->teksturaFarbeStart, start);
}

TEST_F(SaveLoadTest, AWriteFailureAtAnyFileLeavesAReadableIndexAndTheCameraOn) {
  struct Case {
    const char* name;
    std::string failing;  // the file whose write fails
    bool inIndex;         // the design is listed afterwards
  };
  StartDecorating();
  const std::vector<Case> cases = {
      {"design file", "Save/XML/EggSave", false},
      {"colour texture", "/MainTex", false},
      {"glitter texture", "/Maskazasljokice", false},
      {"index", "SavedItems.xml", false},
      {"thumbnail", "/thumbScreenShoot", true},
  };
  for (const Case& c : cases) {
    const std::string failing = c.failing;
    eng::Files::SetWriteFault([failing](const std::string& path, size_t) { return path.find(failing) == std::string::npos; });
    log.Clear();
    Saves()->SaveDesignFunc();
    const int n = Parser::saveIndex;
    RunSave();
    eng::Files::SetWriteFault({});
    EXPECT_TRUE(InterfaceCamera()->enabled()) << c.name;
    EXPECT_GE(log.CountLevel(eng::LogLevel::Error), 1) << c.name;
    EXPECT_TRUE(IndexReadsAndEveryEntryIsComplete()) << c.name;
    bool listed = false;
    for (auto& item : Parser::listSaveItem) listed |= item->indexName == n;
    EXPECT_EQ(listed, c.inIndex) << c.name;
    // "Saved" only when it is; otherwise the user is told it is not.
    EXPECT_TRUE(Alert()->isShowing()) << c.name;
    EXPECT_EQ(Alert()->textPitanje->text, c.inIndex ? LanguageManager::designSaved : LanguageManager::designNotSaved)
        << c.name;
    Alert()->HideAlert();
  }
  // The numbers of the failed saves are not handed out again.
  EXPECT_EQ(Save(), 7);
}

// Where files reach lasting storage only when a flusher copies them (the browser), the alert waits
// for the copy that covers the save's last file and says what became of it.
TEST_F(SaveLoadTest, TheAlertWaitsForTheStoreAndSaysWhetherTheCopyKeptTheDesign) {
  StartDecorating();
  struct NoFlusherAfter {
    ~NoFlusherAfter() { eng::Durability::SetFlusher({}); }
  } restore;
  for (const bool stored : {true, false}) {
    std::vector<uint64_t> asked;
    eng::Durability::SetFlusher([&asked](uint64_t commit) { asked.push_back(commit); });
    Saves()->SaveDesignFunc();
    RunSave(40);
    // Every file is written, yet nothing is said while the store has not answered.
    EXPECT_TRUE(Saves()->isSaving()) << stored;
    EXPECT_FALSE(Alert()->isShowing()) << stored;
    ASSERT_FALSE(asked.empty());
    // An earlier copy ending settles nothing the save wrote after it.
    eng::Durability::Settle(asked.front(), true);
    Frames(2);
    EXPECT_FALSE(Alert()->isShowing()) << stored;
    eng::Durability::Settle(asked.back(), stored);
    RunSave();
    EXPECT_FALSE(Saves()->isSaving()) << stored;
    ASSERT_TRUE(Alert()->isShowing()) << stored;
    EXPECT_EQ(Alert()->textPitanje->text, stored ? LanguageManager::designSaved : LanguageManager::designNotSaved);
    Alert()->HideAlert();
  }
}

// The file writer writes a save's files while the frames go on: a disk that holds the colour
// texture's write holds no frame and lets nothing after it (the index entry, the thumbnail) land
// first. Let go, the save ends as the write did: saved, or not saved with none of its files
// left; a save whose routine ends meanwhile (its scene left) leaves an index whose entries open.
TEST_F(SaveLoadTest, SlowWritesHoldNoFrameAndTheSaveEndsAsTheyDo) {
  EGG_SKIP_WITHOUT_FILE_WRITER_THREAD();
  struct Case {
    const char* name;
    bool fails;    // the held write fails once let go
    bool cutShort; // the save's routine ends while the write is held
  };
  StartDecorating();
  PaintSomething({10, 200, 30, 255});
  for (const Case& c : {Case{"slow", false, false}, Case{"slow, then full", true, false}, Case{"left meanwhile", false, true}}) {
    const size_t listed = Parser::listSaveItem.size();
    int n = 0;
    {
      eggtest::HeldWrite disk("/MainTex", c.fails);
      Saves()->SaveDesignFunc();
      n = Parser::saveIndex;
      // Frames straight from the world (not the fixture's, which wait for the writer): none waits.
      for (int frame = 0; frame < 30; ++frame) eng::World::Get().Frame(1.0f / 60.0f);
      ASSERT_TRUE(disk.AwaitReached()) << c.name;
      EXPECT_FALSE(disk.gaveWay()) << c.name << ": a frame waited for the disk";
      EXPECT_FALSE(eng::FileWriter::Idle()) << c.name;
      EXPECT_TRUE(Saves()->isSaving()) << c.name;
      EXPECT_FALSE(Alert()->isShowing()) << c.name;
      EXPECT_TRUE(InterfaceCamera()->enabled()) << c.name << ": the thumbnail's square is read meanwhile";
      EXPECT_EQ(Parser::listSaveItem.size(), listed) << c.name;
      EXPECT_FALSE(eng::Files::Exists(SavePaths::ThumbFile(n))) << c.name;
      if (c.cutShort) Saves()->StopAllCoroutines();
    }
    RunSave();
    EXPECT_FALSE(Saves()->isSaving()) << c.name;
    const bool saved = !c.fails && !c.cutShort;
    bool inList = false;
    for (auto& item : Parser::listSaveItem) inList |= item->indexName == n;
    EXPECT_EQ(inList, saved) << c.name;
    // Cut short, the design's files are whole but nothing names them: the next start removes them.
    for (const std::string& path : DesignFiles(n))
      EXPECT_EQ(eng::Files::Exists(path), saved || (c.cutShort && path != SavePaths::ThumbFile(n))) << c.name << ": " << path;
    for (const std::string& name : eng::Files::List(dataDir)) EXPECT_FALSE(name.ends_with(".tmp~")) << c.name << ": " << name;
    EXPECT_TRUE(IndexReadsAndEveryEntryIsComplete()) << c.name;
    if (!c.cutShort) {
      ASSERT_TRUE(Alert()->isShowing()) << c.name;
      EXPECT_EQ(Alert()->textPitanje->text, saved ? LanguageManager::designSaved : LanguageManager::designNotSaved) << c.name;
      Alert()->HideAlert();
    }
  }
}

TEST_F(SaveLoadTest, ASaveCutShortLeavesAReadableIndexAndTheCameraOn) {
  StartDecorating();
  // Cut while the textures are encoded, and after the files and the index are written.
  const int e = SaveManager::kEncodeFrames;
  for (int framesIn : {0, 1, e - 1, e, e + 1, e + 2, e + 3}) {
    Saves()->SaveDesignFunc();
    Frames(framesIn);
    Saves()->StopAllCoroutines();  // the save's routine ends here, as when its object goes
    Frames(1);
    EXPECT_TRUE(InterfaceCamera()->enabled()) << framesIn;
    EXPECT_FALSE(Saves()->isSaving()) << framesIn;
    EXPECT_TRUE(IndexReadsAndEveryEntryIsComplete()) << framesIn;
  }
  // A design whose thumbnail never came still opens.
  ASSERT_FALSE(Parser::listSaveItem.empty());
  Open(Parser::listSaveItem.front()->indexName);
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
  EXPECT_EQ(Engine()->teksturaFarbeStart, Saves()->MainTex);
}

}  // namespace
}  // namespace savetest
