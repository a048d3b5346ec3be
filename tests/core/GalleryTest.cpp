// The saved-design gallery through the frame loop: which entries hold thumbnails, the limit of
// two loads at once and its slots given back however a load ends, opening a design, deleting one
// (exactly its four files and its index entry), refused addresses and damaged thumbnails, hostile
// index numbers, closing the gallery, and the Load caption's language.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <filesystem>
#include <fstream>

#include "core/GlobalVariables.h"
#include "core/PopUpYesNo.h"
#include "localisation/LanguageManager.h"
#include "platform/input/Input.h"
#include "platform/storage/FileWriter.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/EventSystem.h"
#include "tests/core/GalleryScene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HeldWrite.h"

namespace eggtest {
namespace {

class GalleryTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Screen::Set(1080, 1920, 320);
    GlobalVariables::semafor = 0;
    GlobalVariables::scrollLoadForDelete.reset();
    GlobalVariables::currentSaveItem.reset();
    Parser::listSaveItem.clear();
    // The most loads in flight seen at any phase of any frame.
    for (auto phase : {eng::FramePhase::Input, eng::FramePhase::Animate, eng::FramePhase::EndOfFrame, eng::FramePhase::Present})
      eng::World::Get().AddSystem(phase, [this] { maxInFlight = std::max(maxInFlight, GlobalVariables::semafor); });
  }
  void TearDown() override {
    EngineTest::TearDown();
    EXPECT_EQ(GlobalVariables::semafor, 0) << "a thumbnail slot was never given back";
    GlobalVariables::semafor = 0;
    GlobalVariables::scrollLoadForDelete.reset();
    GlobalVariables::currentSaveItem.reset();
    Parser::listSaveItem.clear();
  }
  // Opens the gallery and runs until the window has been evaluated and its loads are done.
  void Open(GalleryScene& s) {
    s.list->OpenScroll();
    RunFor(0.15f);
    Frames(40);
  }
  static std::vector<int> Numbers() {
    std::vector<int> out;
    for (const SaveItemPtr& save : Parser::listSaveItem) out.push_back(save->indexName);
    return out;
  }

  int maxInFlight = 0;
};

TEST_F(GalleryTest, TwentyDesignsAtTheTopLoadTheWindowOnly) {
  WriteGallery(20);  // designs 21 (first) down to 2
  GalleryScene s = GalleryScene::Build();
  Open(s);
  ASSERT_FLOAT_EQ(s.bar->size(), 0.25f);
  ASSERT_FLOAT_EQ(s.bar->value(), 1.0f);
  // The window is [-5, 6]: entries 1 to 6 hold thumbnails, the rest stay black.
  EXPECT_EQ(s.Thumbs(), "11111100000000000000");
  EXPECT_EQ(maxInFlight, 2);
  EXPECT_EQ(GlobalVariables::semafor, 0);

  // Each thumbnail is the centred square of its picture, drawn white.
  std::vector<ScrollItemLoad*> items = s.Items();
  eng::Image* image = items[0]->gameObject()->FindChild("Images/Image")->GetComponent<eng::Image>();
  ASSERT_TRUE(image->sprite);
  EXPECT_EQ(image->sprite->rect, (eng::Rect{1, 0, 6, 6}));
  EXPECT_EQ(image->sprite->pivot, (eng::Vector2{0, 0}));
  EXPECT_EQ(image->sprite->texture->GetPixel32(3, 3), ThumbColour(21));
  EXPECT_EQ(image->color, eng::Color::white());
  // Far entries hold nothing: they are not even built (the window and two beyond it are).
  for (size_t k = 0; k < items.size(); ++k) EXPECT_EQ(items[k] != nullptr, k < 8) << k;
  EXPECT_FALSE(items[0]->gameObject()->FindChild("Images/Loading")->activeSelf());
  eng::Image* near = items[7]->gameObject()->FindChild("Images/Image")->GetComponent<eng::Image>();
  EXPECT_EQ(near->sprite, nullptr);
  EXPECT_EQ(near->color, eng::Color::black());

  // The entries lie one under another, and the content is as long as all of them.
  for (size_t k = 0; k < items.size(); ++k)
    if (items[k]) {
      EXPECT_FLOAT_EQ(items[k]->GetComponent<eng::RectTransform>()->anchoredPosition().y, -100.0f * k);
    }
  EXPECT_FLOAT_EQ(s.content->GetComponent<eng::RectTransform>()->rect().height, 2000.0f);

  // Scrolled to the bottom: the window is [15, 26]; the top entries let go of theirs.
  s.bar->SetValue(0);
  Frames(40);
  EXPECT_EQ(s.Thumbs(), "00000000000000111111");
  EXPECT_LE(maxInFlight, 2);
}

TEST_F(GalleryTest, ThreeRefreshesInOneFrameStartTwoLoads) {
  WriteGallery(3);
  GalleryScene s = GalleryScene::Build();
  s.list->OpenScroll();
  s.list->CancelInvoke();
  Frames(1);
  std::vector<ScrollItemLoad*> items = s.Items();
  for (ScrollItemLoad* item : items) item->RefreshItem();
  for (ScrollItemLoad* item : items) item->RefreshItem();  // repeats merge into the running load
  Frames(1);
  EXPECT_EQ(GlobalVariables::semafor, 2);
  // The third shows its indicator while it waits for a slot.
  EXPECT_TRUE(items[2]->gameObject()->FindChild("Images/Loading")->activeSelf());
  EXPECT_FALSE(items[2]->showsThumbnail());
  Frames(12);
  EXPECT_EQ(s.Thumbs(), "111");
  EXPECT_EQ(maxInFlight, 2);
  EXPECT_EQ(GlobalVariables::semafor, 0);
  for (ScrollItemLoad* item : items) EXPECT_FALSE(item->gameObject()->FindChild("Images/Loading")->activeSelf());
}

// Every way a load can be cut short gives its slot back at once.
TEST_F(GalleryTest, CutShortLoadsGiveTheirSlotBack) {
  struct Case {
    const char* what;
    int framesBefore;  // frames the load runs before it is cut
    void (*cut)(ScrollItemLoad* item);
  } cases[] = {
      {"deleted while fetching", 1, [](ScrollItemLoad* item) { item->DeleteItemData(); }},
      {"deleted before its first frame", 0, [](ScrollItemLoad* item) { item->DeleteItemData(); }},
      {"scrolled away while fetching", 1, [](ScrollItemLoad* item) { item->ClearItemTexture(); }},
      {"destroyed with its object", 1, [](ScrollItemLoad* item) { eng::GameObject::Destroy(item->gameObject()); }},
      {"hidden with the gallery", 1, [](ScrollItemLoad* item) { item->gameObject()->parent()->parent()->SetActive(false); }},
  };
  for (const Case& c : cases) {
    eng::World::Get().Reset();
    WriteGallery(1);
    GalleryScene s = GalleryScene::Build();
    s.list->OpenScroll();
    s.list->CancelInvoke();
    Frames(1);
    ScrollItemLoad* item = s.Items()[0];
    GlobalVariables::semafor = 0;
    item->RefreshItem();
    Frames(c.framesBefore);
    c.cut(item);
    Frames(2);
    EXPECT_EQ(GlobalVariables::semafor, 0) << c.what;
  }
}

TEST_F(GalleryTest, AWaitingLoadEndsWhenItsEntryShowsAnotherDesign) {
  WriteGallery(2);
  GalleryScene s = GalleryScene::Build();
  s.list->OpenScroll();
  s.list->CancelInvoke();
  Frames(1);
  ScrollItemLoad* item = s.Items()[0];
  GlobalVariables::semafor = 2;  // both slots taken elsewhere
  item->RefreshItem();
  Frames(3);
  EXPECT_TRUE(item->isLoading());
  item->SetData(Parser::listSaveItem[1]);
  Frames(2);
  EXPECT_FALSE(item->isLoading());
  EXPECT_FALSE(item->gameObject()->FindChild("Images/Loading")->activeSelf());
  EXPECT_EQ(GlobalVariables::semafor, 2);
  GlobalVariables::semafor = 0;
}

TEST_F(GalleryTest, OpeningADesignWhileLoadingLeavesNoSlotTaken) {
  WriteGallery(10);
  eng::World::Get().RegisterScene("MainMenu", 0, [] {});
  eng::World::Get().RegisterScene("Decorating", 1, [] {});
  GalleryScene s = GalleryScene::Build();
  s.list->OpenScroll();
  RunFor(0.1f);
  Frames(2);
  ASSERT_GT(GlobalVariables::semafor, 0);
  ScrollItemLoad* item = s.Items()[3];
  SaveItemPtr chosen = item->data;
  eng::LogCapture log;
  item->gameObject()->FindChild("Load")->GetComponent<eng::Button>()->onClick.Invoke();
  EXPECT_TRUE(log.Contains("Klikno na Load 8"));
  EXPECT_EQ(GlobalVariables::currentSaveItem, chosen);
  Frames(2);
  EXPECT_EQ(eng::World::Get().activeScene().buildIndex, 1);
  EXPECT_EQ(GlobalVariables::semafor, 0);
}

TEST_F(GalleryTest, DeletingRemovesExactlyTheFourFilesAndTheIndexEntry) {
  WriteGallery(3);  // 4, 3, 2
  const std::string dir = dataDir;
  // Neighbours whose names start like design 3's files.
  eng::Files::WriteText(dir + "/MainTex33.png", "x");
  eng::Files::WriteText(dir + "/thumbScreenShoot3.png.bak", "x");
  eng::Files::WriteText(dir + "/Save/XML/EggSave30.xml", "x");
  GalleryScene s = GalleryScene::Build();
  eng::World::Get().BeginBuild();
  PopUpYesNo* popUp = eng::GameObject::Create("PopUpYesNo")->AddComponent<PopUpYesNo>();
  eng::World::Get().EndBuild();
  Open(s);
  ASSERT_EQ(s.Thumbs(), "111");

  ScrollItemLoad* three = s.Items()[1];
  ASSERT_EQ(three->data->indexName, 3);
  eng::Ref<eng::GameObject> threeObject(three->gameObject());
  eng::LogCapture log;
  three->gameObject()->FindChild("Delete")->GetComponent<eng::Button>()->onClick.Invoke();
  EXPECT_TRUE(log.Contains("Button OnDelete!"));
  popUp->DeleteSaveItem();  // the question's yes
  eng::FileWriter::WaitIdle();  // the file writer writes the index and removes the files

  for (std::string gone : {"/thumbScreenShoot3.png", "/Save/XML/EggSave3.xml", "/MainTex3.png", "/Maskazasljokice3.png"}) {
    EXPECT_FALSE(eng::Files::Exists(dir + gone)) << gone;
    EXPECT_TRUE(log.Contains("Delete file at : " + dir + gone)) << gone;
  }
  for (int other : {2, 4})
    for (const std::string& kept : {SavePaths::ThumbFile(other), SavePaths::DesignFile(other), SavePaths::MainTexFile(other), SavePaths::MaskFile(other)})
      EXPECT_TRUE(eng::Files::Exists(kept)) << kept;
  for (std::string kept : {"/MainTex33.png", "/thumbScreenShoot3.png.bak", "/Save/XML/EggSave30.xml"})
    EXPECT_TRUE(eng::Files::Exists(dir + kept)) << kept;

  EXPECT_EQ(Numbers(), (std::vector<int>{4, 2}));
  auto indexText = eng::Files::ReadText(SavePaths::IndexFile());
  ASSERT_TRUE(indexText);
  Parser::ReadXMLsavedDesign(*indexText);
  EXPECT_EQ(Numbers(), (std::vector<int>{4, 2}));

  Frames(1);
  EXPECT_FALSE(threeObject);
  ASSERT_EQ(s.Items().size(), 2u);
  EXPECT_FLOAT_EQ(s.Items()[1]->GetComponent<eng::RectTransform>()->anchoredPosition().y, -100.0f);

  // A further yes finds no entry: nothing is deleted twice.
  log.Clear();
  popUp->DeleteSaveItem();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Item za brisanje nije upisan"));
  EXPECT_EQ(s.Items().size(), 2u);
}

TEST_F(GalleryTest, DeletingAPartlyMissingDesignDeletesWhatExists) {
  WriteGallery(2);  // 3, 2
  eng::Files::Delete(SavePaths::MainTexFile(3));
  eng::Files::Delete(SavePaths::ThumbFile(3));
  GalleryScene s = GalleryScene::Build();
  Open(s);
  eng::LogCapture log;
  s.Items()[0]->DeleteItemData();
  eng::FileWriter::WaitIdle();
  EXPECT_TRUE(log.Contains("Nepostoji file at : " + SavePaths::MainTexFile(3)));
  EXPECT_TRUE(log.Contains("Nepostoji file at : " + SavePaths::ThumbFile(3)));
  EXPECT_TRUE(log.Contains("Delete file at : " + SavePaths::MaskFile(3)));
  EXPECT_FALSE(eng::Files::Exists(SavePaths::DesignFile(3)));
  EXPECT_EQ(Numbers(), std::vector<int>{2});
  // Half a second later the window is evaluated again.
  RunFor(0.6f);
  EXPECT_EQ(s.Thumbs(), "1");
}

// The index is written before any file goes: when it cannot be (a full disk), the design stays
// whole, listed, and in the gallery.
TEST_F(GalleryTest, ADeleteWhoseIndexCannotBeWrittenKeepsTheDesign) {
  WriteGallery(2);  // 3, 2
  GalleryScene s = GalleryScene::Build();
  Open(s);
  eng::LogCapture log;
  eng::Files::SetWriteFault([](const std::string& path, size_t) { return path != SavePaths::IndexFile(); });
  s.Items()[0]->DeleteItemData();
  eng::Files::SetWriteFault({});
  Frames(1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "the index could not be written; design 3 is kept"));
  EXPECT_EQ(Numbers(), (std::vector<int>{3, 2}));
  for (const std::string& path : {SavePaths::ThumbFile(3), SavePaths::DesignFile(3), SavePaths::MainTexFile(3), SavePaths::MaskFile(3)})
    EXPECT_TRUE(eng::Files::Exists(path)) << path;
  EXPECT_EQ(s.Items().size(), 2u);
  // Once the disk has room again the same entry deletes.
  s.Items()[0]->DeleteItemData();
  eng::FileWriter::WaitIdle();
  EXPECT_EQ(Numbers(), std::vector<int>{2});
  EXPECT_FALSE(eng::Files::Exists(SavePaths::MainTexFile(3)));
}

// The file writer writes a deletion while the frames go on: on a disk that holds the index's
// write the entry leaves the gallery at once and its files stay until the index no longer
// lists it; should that write fail, the entry comes back, whole.
TEST_F(GalleryTest, ADeleteOnASlowDiskHoldsNoFrameAndEndsAsTheIndexWrite) {
  EGG_SKIP_WITHOUT_FILE_WRITER_THREAD();
  for (const bool fails : {false, true}) {
    WriteGallery(2);  // 3, 2
    GalleryScene s = GalleryScene::Build();
    Open(s);
    {
      HeldWrite disk(SavePaths::IndexFile(), fails);
      s.Items()[0]->DeleteItemData();
      ASSERT_TRUE(disk.AwaitReached()) << fails;
      for (int frame = 0; frame < 10; ++frame) eng::World::Get().Frame(1.0f / 60.0f);  // none waits
      EXPECT_FALSE(disk.gaveWay()) << fails << ": a frame waited for the disk";
      EXPECT_EQ(Numbers(), std::vector<int>{2}) << fails;
      EXPECT_EQ(s.Items().size(), 1u) << fails;
      EXPECT_TRUE(eng::Files::Exists(SavePaths::MainTexFile(3))) << fails << ": removed only after the index";
    }
    Frames(1);
    EXPECT_EQ(Numbers(), fails ? (std::vector<int>{3, 2}) : std::vector<int>{2}) << fails;
    EXPECT_EQ(s.Items().size(), fails ? 2u : 1u) << fails;
    for (const std::string& path : {SavePaths::ThumbFile(3), SavePaths::DesignFile(3), SavePaths::MainTexFile(3), SavePaths::MaskFile(3)})
      EXPECT_EQ(eng::Files::Exists(path), fails) << fails << ": " << path;
    EXPECT_FALSE(eng::Files::NameExists(SavePaths::DeletingMarkerFile(3))) << fails;
    auto indexText = eng::Files::ReadText(SavePaths::IndexFile());
    ASSERT_TRUE(indexText);
    Parser::ReadXMLsavedDesign(*indexText);
    EXPECT_EQ(Numbers(), fails ? (std::vector<int>{3, 2}) : std::vector<int>{2}) << fails << ": the list mirrors the index";
    eng::World::Get().Reset();
  }
}

TEST_F(GalleryTest, ThumbnailsThatCannotBeFetchedLeaveTheEntryBlack) {
  WriteGallery(1);  // design 2
  GalleryScene s = GalleryScene::Build();
  s.list->OpenScroll();
  s.list->CancelInvoke();
  Frames(1);
  ScrollItemLoad* item = s.Items()[0];
  struct Case {
    const char* what;
    std::string address;
    void (*prepare)();
    std::string logged;
  } cases[] = {
      {"a web address", "http://example.org/thumbScreenShoot2.png", [] {}, "Unsupported address"},
      {"a data address", "data:image/png;base64,AAAA", [] {}, "Cannot open file"},
      {"a missing file", "", [] { eng::Files::Delete(SavePaths::ThumbFile(2)); }, "Cannot open file"},
      {"a truncated PNG", "", [] {
         auto bytes = eng::Files::ReadBytes(SavePaths::ThumbFile(2));
         if (!bytes) WriteDesign(2), bytes = eng::Files::ReadBytes(SavePaths::ThumbFile(2));
         eng::Files::WriteBytes(SavePaths::ThumbFile(2), bytes->data(), bytes->size() / 2);
       }, "Not a readable PNG"},
      {"an empty file", "", [] { eng::Files::WriteText(SavePaths::ThumbFile(2), ""); }, "Not a readable PNG"},
  };
  for (const Case& c : cases) {
    c.prepare();
    eng::LogCapture log;
    std::string address = c.address.empty() ? SavePaths::ThumbFile(2) : c.address;
    item->StartCoroutine(item->DownloadImage(address));
    Frames(6);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "--------------------------- ")) << c.what;
    EXPECT_TRUE(log.Contains(c.logged)) << c.what;
    EXPECT_FALSE(item->showsThumbnail()) << c.what;
    EXPECT_EQ(item->gameObject()->FindChild("Images/Image")->GetComponent<eng::Image>()->sprite, nullptr) << c.what;
    EXPECT_FALSE(item->gameObject()->FindChild("Images/Loading")->activeSelf()) << c.what;
    EXPECT_TRUE(item->gameObject()->FindChild("Images/NoThumbnail")->activeSelf()) << c.what;
    EXPECT_EQ(GlobalVariables::semafor, 0) << c.what;
  }
}

// The list asks its entries for their thumbnails on every scroll; one that failed is not fetched
// again until the list is built anew, and shows the no-thumbnail picture meanwhile.
TEST_F(GalleryTest, AThumbnailThatFailedIsNotFetchedAgainUntilTheListIsRebuilt) {
  WriteGallery(3);  // designs 4, 3, 2
  eng::Files::Delete(SavePaths::ThumbFile(3));
  GalleryScene s = GalleryScene::Build();
  eng::LogCapture log;
  auto failedLoads = [&] {
    int n = 0;
    for (const eng::LogEntry& e : log.entries()) n += e.text.find("Cannot open file") != std::string::npos;
    return n;
  };
  Open(s);
  for (int i = 0; i < 10; ++i) {
    s.list->OnScrolling();
    Frames(6);
  }
  EXPECT_EQ(failedLoads(), 1);
  EXPECT_EQ(s.Thumbs(), "101");
  auto shown = [&](int entry, const char* child) { return s.Items()[entry]->gameObject()->FindChild(child)->activeSelf(); };
  EXPECT_TRUE(shown(1, "Images/NoThumbnail"));
  EXPECT_FALSE(shown(1, "Images/Loading"));
  EXPECT_FALSE(shown(0, "Images/NoThumbnail"));

  // Rebuilt, the list tries once more: the thumbnail is there by now.
  WriteDesign(3);
  s.list->ClearScroll();
  Open(s);
  EXPECT_EQ(s.Thumbs(), "111");
  EXPECT_FALSE(shown(1, "Images/NoThumbnail"));
  EXPECT_EQ(failedLoads(), 1);
}

// Numbers from a damaged or hostile index never name a file outside the design's own names.
TEST_F(GalleryTest, HostileNumbersTouchNoFiles) {
  WriteGallery(1);  // design 2
  const std::string outside = dataDir + "/../thumbScreenShoot-1.png";
  std::ofstream(outside) << "not ours";  // the app's own writes refuse a path that leaves its folder
  eng::Files::WriteText(dataDir + "/thumbScreenShoot-1.png", "x");
  eng::Files::WriteText(dataDir + "/MainTex-2147483648.png", "x");
  Parser::listSaveItem.push_back(std::make_shared<SaveItem>(-1, SaveItem::kNoDate));
  Parser::listSaveItem.push_back(std::make_shared<SaveItem>(INT_MIN, SaveItem::kNoDate));
  Parser::listSaveItem.push_back(std::make_shared<SaveItem>(INT_MAX, SaveItem::kNoDate));
  GalleryScene s = GalleryScene::Build();
  Open(s);
  EXPECT_EQ(s.Thumbs(), "1000");
  for (size_t k = 3; k >= 1; --k) s.Items()[k]->DeleteItemData();
  Frames(1);
  EXPECT_EQ(Numbers(), std::vector<int>{2});
  EXPECT_TRUE(eng::Files::Exists(outside));
  EXPECT_TRUE(eng::Files::Exists(dataDir + "/thumbScreenShoot-1.png"));
  EXPECT_TRUE(eng::Files::Exists(dataDir + "/MainTex-2147483648.png"));
  EXPECT_TRUE(eng::Files::Exists(SavePaths::ThumbFile(2)));
  std::filesystem::remove(outside);

  // Read from an index file, such numbers do not become entries at all.
  Parser::ReadXMLsavedDesign(
      R"(<saves><saveItem indexName="../../etc/passwd" date="-"/><saveItem indexName="2/../../x" date="-"/>)"
      R"(<saveItem indexName="-5" date="-"/><saveItem indexName="99999999999" date="-"/><saveItem indexName="7" date="-"/></saves>)");
  EXPECT_EQ(Numbers(), std::vector<int>{7});
}

TEST_F(GalleryTest, ClosingReleasesEveryThumbnailUntilTheNextOpening) {
  WriteGallery(4);
  GalleryScene s = GalleryScene::Build();
  Open(s);
  ASSERT_EQ(s.Thumbs(), "1111");
  std::vector<eng::Ref<eng::Texture2D>> textures;
  for (ScrollItemLoad* item : s.Items())
    textures.emplace_back(item->gameObject()->FindChild("Images/Image")->GetComponent<eng::Image>()->sprite->texture.get());
  eng::LogCapture log;
  s.list->ClearScroll();
  EXPECT_EQ(log.Count("DestroyItem"), 4);
  EXPECT_EQ(s.Thumbs(), "0000");
  for (auto& t : textures) EXPECT_FALSE(t);
  s.list->OnScrolling();
  Frames(10);
  EXPECT_EQ(s.Thumbs(), "0000");
  EXPECT_EQ(s.Items().size(), 4u);  // the entries stay

  // Opening again rebuilds the list from the index, one entry per design.
  Open(s);
  EXPECT_EQ(s.Thumbs(), "1111");
  EXPECT_EQ(s.content->childCount(), 5);
}

TEST_F(GalleryTest, LoadCaptionFollowsTheLanguageAndGetsItsOwnFontBack) {
  WriteGallery(2);
  GalleryScene s = GalleryScene::Build();
  eng::FontPtr own = eng::Font::Get("Noto Sans");
  s.content->FindChild("ButtonEmpty/Load/Text")->GetComponent<eng::Text>()->font = own;
  eng::World::Get().BeginBuild();
  LanguageManager* manager = eng::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
  eng::World::Get().EndBuild();
  Frames(1);
  Open(s);
  auto caption = [&](size_t k) { return s.Items()[k]->gameObject()->FindChild("Load/Text")->GetComponent<eng::Text>(); };
  ASSERT_FALSE(LanguageManager::loadItem.empty());
  EXPECT_EQ(caption(0)->text, LanguageManager::loadItem);

  for (const char* code : {"_ar", "_eng"}) {
    manager->setChangeLanguageSceneMenu(code);
    s.list->refreshLaguage = true;  // what the gallery's screen binder asks for
    Frames(1);
    for (size_t k = 0; k < 2; ++k) {
      EXPECT_EQ(caption(k)->text, LanguageManager::loadItem) << code;
      EXPECT_EQ(caption(k)->font, std::string(code) == "_ar" ? manager->fallBackFont : own) << code;
    }
  }
  LanguageManager::ResetToDefaults();
}

// A long gallery builds only the entries near its window: the others are neither made, updated
// nor drawn, yet keep their places, and come with the current caption as the window reaches them.
TEST_F(GalleryTest, EntriesFarFromTheWindowAreNotBuiltUntilItReachesThem) {
  WriteGallery(40);  // five entries visible: the window is [c - 5, c + 6]
  GalleryScene s = GalleryScene::Build();
  eng::World::Get().BeginBuild();
  eng::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
  eng::World::Get().EndBuild();
  Frames(1);
  auto active = [&] {
    std::string out;
    for (ScrollItemLoad* item : s.Items()) out += item && item->gameObject()->activeSelf() ? '1' : '0';
    return out;
  };
  const std::string top = std::string(8, '1') + std::string(32, '0');
  // From the opening on: not even the frames before the first window pass build the far ones.
  s.list->OpenScroll();
  EXPECT_EQ(active(), top);
  Frames(30);
  EXPECT_EQ(active(), top);
  EXPECT_EQ(s.Thumbs(), std::string(6, '1') + std::string(34, '0'));
  std::vector<ScrollItemLoad*> items = s.Items();
  for (size_t k = 0; k < items.size(); ++k)
    if (items[k]) {
      EXPECT_FLOAT_EQ(items[k]->GetComponent<eng::RectTransform>()->anchoredPosition().y, -100.0f * k);
    }

  // A language change reaches the entries built later too.
  LanguageManager::loadItem = "Open it";
  s.list->refreshLaguage = true;
  Frames(1);

  // Scrolled to the bottom: the window is [35, 46]; entries 33 to 40 are on.
  s.bar->SetValue(0);
  Frames(40);
  EXPECT_EQ(active(), std::string(32, '0') + std::string(8, '1'));
  EXPECT_EQ(s.Thumbs(), std::string(34, '0') + std::string(6, '1'));
  items = s.Items();
  for (size_t k = 32; k < items.size(); ++k) {
    ASSERT_NE(items[k], nullptr) << k;
    EXPECT_EQ(items[k]->gameObject()->FindChild("Load/Text")->GetComponent<eng::Text>()->text, "Open it") << k;
    EXPECT_FLOAT_EQ(items[k]->GetComponent<eng::RectTransform>()->anchoredPosition().y, -100.0f * k) << k;
  }
  EXPECT_EQ(GlobalVariables::semafor, 0);
  LanguageManager::ResetToDefaults();
}

// Scrolling a long gallery from top to bottom moves a few items along: at every step the built
// items are exactly the entries near the window, in list order among the content's children, each
// showing its own design at its own place, and the same objects serve the whole way down.
TEST_F(GalleryTest, ALongGalleryIsAFewItemsRecycledAsItScrolls) {
  constexpr int kCount = 300;
  WriteGallery(kCount);
  GalleryScene s = GalleryScene::Build();
  Open(s);
  std::set<eng::GameObject*> objects;
  size_t most = 0;
  for (int step = 0; step <= 100; ++step) {
    s.bar->SetValue(1 - step / 100.0f);
    Frames(1);
    const ScrollWindow w = ScrollLoad::WindowFor(s.bar->size(), s.bar->value(), kCount + 1);
    const int lo = std::max(1, static_cast<int>(std::ceil(w.first - ScrollLoad::kLiveMargin)));
    const int hi = std::min(kCount, static_cast<int>(std::floor(w.last + ScrollLoad::kLiveMargin)));
    std::vector<ScrollItemLoad*> built = s.Built();
    ASSERT_EQ(static_cast<int>(built.size()), hi - lo + 1) << "step " << step;
    for (size_t i = 0; i < built.size(); ++i) {
      const int k = lo - 1 + static_cast<int>(i);
      ASSERT_EQ(built[i]->data, Parser::listSaveItem[static_cast<size_t>(k)]) << "step " << step;
      ASSERT_EQ(s.list->ItemAt(k), built[i]);
      ASSERT_FLOAT_EQ(built[i]->GetComponent<eng::RectTransform>()->anchoredPosition().y, -100.0f * k);
      ASSERT_TRUE(built[i]->gameObject()->activeSelf());
      objects.insert(built[i]->gameObject());
    }
    most = std::max(most, built.size());
  }
  EXPECT_LE(most, 16u);
  EXPECT_LE(objects.size(), most + 8) << "items are made anew instead of recycled";
  Frames(40);
  EXPECT_EQ(s.Thumbs(), std::string(kCount - 6, '0') + std::string(6, '1'));
  // Each shown thumbnail is its own design's, not the one its item showed before.
  for (ScrollItemLoad* item : s.Built()) {
    if (item->showsThumbnail()) {
      EXPECT_EQ(item->gameObject()->FindChild("Images/Image")->GetComponent<eng::Image>()->sprite->texture->GetPixel32(3, 3),
                ThumbColour(item->data->indexName));
    }
  }
}

// The log tells each entry's data once per opening, as it would with an item per entry: scrolled
// down and back up again, recycled items take entries already told without a word, and entries
// seen for the first time are told once. A new opening tells them again.
TEST_F(GalleryTest, EachEntryLogsItsDataOncePerOpeningHoweverOftenItIsScrolledPast) {
  constexpr int kCount = 120;
  WriteGallery(kCount);
  GalleryScene s = GalleryScene::Build();
  eng::LogCapture log;
  Open(s);
  std::set<int> seen;
  auto noteBuilt = [&] {
    for (ScrollItemLoad* item : s.Built()) seen.insert(item->data->indexName);
  };
  noteBuilt();
  for (int pass = 0; pass < 2; ++pass)
    for (int step = 0; step <= 40; ++step) {
      s.bar->SetValue(pass == 0 ? 1 - step / 40.0f : step / 40.0f);
      Frames(1);
      noteBuilt();
    }
  ASSERT_EQ(seen.size(), static_cast<size_t>(kCount));
  EXPECT_EQ(log.Count("SetDataLoadSave"), kCount);
  for (int n : {2, 60, kCount + 1}) EXPECT_EQ(log.Count("SaveItem " + std::to_string(n)), 1) << n;

  log.Clear();
  Open(s);
  const int told = log.Count("SetDataLoadSave");
  EXPECT_EQ(told, static_cast<int>(s.Built().size()));
  EXPECT_GT(told, 0);
}

// A recycled item is a new entry: a Delete question asked for its old design finds no entry (and
// deletes nothing), and a thumbnail that failed stays failed when its entry comes back.
TEST_F(GalleryTest, RecyclingForgetsTheDeleteQuestionAndRemembersFailedThumbnails) {
  WriteGallery(40);  // designs 41 down to 2
  eng::Files::Delete(SavePaths::ThumbFile(40));
  GalleryScene s = GalleryScene::Build();
  eng::World::Get().BeginBuild();
  PopUpYesNo* popUp = eng::GameObject::Create("PopUpYesNo")->AddComponent<PopUpYesNo>();
  eng::World::Get().EndBuild();
  eng::LogCapture log;
  Open(s);
  ASSERT_EQ(s.Thumbs().substr(0, 6), "101111");
  s.Items()[0]->gameObject()->FindChild("Delete")->GetComponent<eng::Button>()->onClick.Invoke();
  ASSERT_TRUE(GlobalVariables::scrollLoadForDelete);

  s.bar->SetValue(0);
  Frames(40);
  EXPECT_FALSE(GlobalVariables::scrollLoadForDelete);
  popUp->DeleteSaveItem();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Item za brisanje nije upisan"));
  EXPECT_EQ(Parser::listSaveItem.size(), 40u);
  EXPECT_TRUE(eng::Files::Exists(SavePaths::MainTexFile(41)));

  s.bar->SetValue(1);
  Frames(40);
  EXPECT_EQ(s.Thumbs().substr(0, 6), "101111");
  int failedLoads = 0;
  for (const eng::LogEntry& e : log.entries()) failedLoads += e.text.find("Cannot open file") != std::string::npos;
  EXPECT_EQ(failedLoads, 1);
  EXPECT_TRUE(s.Items()[1]->gameObject()->FindChild("Images/NoThumbnail")->activeSelf());
  EXPECT_FALSE(s.Items()[2]->gameObject()->FindChild("Images/NoThumbnail")->activeSelf());
}


// An index of a million and a half entries makes a list 1.5e8 units long, where a float steps by
// 16 units. At its far end the last entries sit exactly where they belong (the last one's foot on
// the view's foot, each one a whole entry above the next), and a drag of one pixel moves them by
// exactly one pixel.
TEST_F(GalleryTest, FarDownALongIndexEntriesSitExactlyAndMoveByThePixel) {
  constexpr int kCount = 1'500'000;
  Parser::listSaveItem.reserve(kCount);
  for (int i = 0; i < kCount; ++i) Parser::listSaveItem.push_back(std::make_shared<SaveItem>(kCount + 1 - i, SaveItem::kNoDate));
  GalleryScene s = GalleryScene::Build();
  eng::World::Get().AddSystem(eng::FramePhase::Input, [] { eng::Input::BeginFrame(); });
  eng::World::Get().BeginBuild();
  eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
  eng::World::Get().EndBuild();
  s.list->OpenScroll();
  Frames(2);
  s.bar->SetValue(0);
  Frames(10);

  auto rectOf = [&](int k) {
    ScrollItemLoad* item = s.list->ItemAt(k);
    return item ? eng::ui::FindScreenRect(item->gameObject()).rect : eng::Rect{};
  };
  const eng::Rect view = eng::ui::FindScreenRect(s.view->gameObject()).rect;
  ASSERT_NE(s.list->ItemAt(kCount - 1), nullptr);
  auto expectInPlace = [&](float shift, const char* when) {
    for (int back = 0; back < 5; ++back) {
      const eng::Rect r = rectOf(kCount - 1 - back);
      EXPECT_NEAR(r.y, view.y + shift + GalleryScene::kItemHeight * static_cast<float>(back), 1e-3f) << when << ", entry " << back << " from the end";
      EXPECT_NEAR(r.height, GalleryScene::kItemHeight, 1e-3f) << when;
    }
  };
  expectInPlace(0, "at the end");

  auto pointer = [](eng::InputEvent::Kind kind, eng::Vector2 at) { eng::Input::Queue({kind, at, 0, eng::KeyCode::None}); };
  const eng::Vector2 start{view.x + view.width / 2, view.y + view.height / 2};
  pointer(eng::InputEvent::Kind::PointerDown, start);
  Frames(1);
  for (float y : {-10.0f, -20.0f, -30.0f, -40.0f}) {  // down, past the drag threshold
    pointer(eng::InputEvent::Kind::PointerMove, {start.x, start.y + y});
    Frames(1);
  }
  const float before = rectOf(kCount - 1).y;
  pointer(eng::InputEvent::Kind::PointerMove, {start.x, start.y - 41});
  Frames(1);
  EXPECT_NEAR(rectOf(kCount - 1).y - before, -1, 1e-3f) << "a one-pixel drag";
  expectInPlace(before - view.y - 1, "dragged");
  pointer(eng::InputEvent::Kind::PointerUp, {start.x, start.y - 41});
  Frames(1);
}

}  // namespace
}  // namespace eggtest
