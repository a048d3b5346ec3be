// The screen text binders: texts written, fonts switched and restored, records made once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/Scroll.h"
#include "localisation/LanguageBinders.h"
#include "localisation/LanguageManager.h"
#include "platform/text/ArabicShaper.h"
#include "tests/localisation/LanguageFixture.h"

namespace eggtest {
namespace {

// Stands for a gallery entry: the list calls its "OnLanguageChange" by name.
class EntryProbe : public eng::ComponentBase<EntryProbe> {
 public:
  // The name given here must match the one the list sends, because nothing in these tests calls
  // the method directly.
  EntryProbe() { Expose("OnLanguageChange", &EntryProbe::OnLanguageChange); }
  void OnLanguageChange() {
    ++changes;
    // Copies the table's text at the moment of the call, so a test can tell that the entry was
    // told after the new texts were read, not merely that it was told.
    seenLoadItem = LanguageManager::loadItem;
  }
  int changes = 0;
  std::string seenLoadItem;
};

// A scene with every binder registered, each of its text elements starting in its own font.
class LanguageBindersTest : public LanguageTest {
 protected:
  // The base set-up runs first because the language files go into the folder it creates. Below,
  // every Panel call has to come before the Element calls meant for it, since Element uses the
  // newest panel as parent.
  void SetUp() override {
    LanguageTest::SetUp();
    // 54 children give positions 0 to 53, a complete file without the optional texts after them.
    for (const char* code : {"_eng", "_de"}) WriteLanguageFile(code, NumberedTexts(code, 54));
    own = eng::Font::Get("Noto Sans");
    // A second starting font, so that restoring one common font to every element would fail the
    // font tests.
    serif = eng::Font::Get("DejaVu Serif");

    loadScreen = Panel("LoadScreen")->AddComponent<Language_Load>();
    loadScreen->exit = Element("Exit", own);
    auto* content = eng::GameObject::Create("Scroll", panels.back());
    eng::GameObject::Create("ButtonEmpty", content);
    for (const char* name : {"Entry0", "Entry1"})
      entries.push_back(eng::GameObject::Create(name, content)->AddComponent<EntryProbe>());
    content->AddComponent<Scroll>();
    loadScreen->scroll = content;
    mainMenu = Panel("MainMenu")->AddComponent<Language_MainMenu>();
    mainMenu->load = Element("Load", serif);
    mainShare = Panel("MainShare")->AddComponent<Language_MainShare>();
    mainShare->share = Element("Share", own);
    mainShare->save = Element("Save", serif);
    options = Panel("Options")->AddComponent<Language_Options>();
    options->languages = Element("Languages", own);
    options->rate = Element("Rate", nullptr);  // drawn by family name only
    popUpShare = Panel("PopUpShare")->AddComponent<Language_PopUpShare>();
    popUpShare->btnShare = Element("BtnShare", own);

    manager = eng::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
    manager->arrAllMeniWithLanguage = panels;
  }

  // The new panel becomes both the parent for the Element calls that follow and, through the
  // panels list, a screen the manager tells about changes.
  eng::GameObject* Panel(const std::string& name) {
    auto* go = eng::GameObject::Create(name);
    panels.push_back(go);
    return go;
  }
  // Needs at least one earlier Panel call, because it takes the last entry of panels. The font may
  // be null.
  eng::Text* Element(const std::string& name, LanguageFont font) {
    auto* text = eng::GameObject::Create(name, panels.back())->AddComponent<eng::Text>();
    text->font = std::move(font);
    return text;
  }
  struct Managed {
    eng::Text* text;
    LanguageFont startFont;
    int position;  // of the text it shows
  };
  // Positions are zero-based child indexes, so under "_de" the options screen's languages element
  // shows "_de-5". The load screen's exit element shows position 9, the text the table keeps in
  // back, not position 12 of the table's exit. The element pointers are read on each call and the
  // tests dereference them, so none may be null by then.
  std::vector<Managed> AllManaged() {
    return {{loadScreen->exit, own, 9},         {mainMenu->load, serif, 1},
            {mainShare->share, own, 22},        {mainShare->save, serif, 23},
            {options->languages, own, 5},       {options->rate, nullptr, 6},
            {popUpShare->btnShare, own, 35}};
  }

  LanguageFont own, serif;
  std::vector<eng::Ref<eng::GameObject>> panels;
  std::vector<EntryProbe*> entries;
  Language_Load* loadScreen = nullptr;
  Language_MainMenu* mainMenu = nullptr;
  Language_MainShare* mainShare = nullptr;
  Language_Options* options = nullptr;
  Language_PopUpShare* popUpShare = nullptr;
  LanguageManager* manager = nullptr;
};

TEST_F(LanguageBindersTest, EachElementShowsItsTextOfTheTable) {
  // No frame step is needed: the registered binders write their texts during this call.
  manager->setChangeLanguageSceneMenu("_de");
  for (const Managed& m : AllManaged())
    EXPECT_EQ(m.text->text, Text("_de", m.position)) << m.text->gameObject()->name;
}

TEST_F(LanguageBindersTest, ArabicGivesTheFallbackFontAndEnglishGivesEachElementItsOwnBack) {
  // The letters are stored in reading order and unjoined. Shaping replaces them with joined forms
  // and reverses them for drawing, so the first letter U+0628 ends up last as U+FE91 and the last
  // letter U+0629 comes first as U+FE94.
  std::vector<std::string> arabic(54, "\u0628\u064A\u0636\u0629");
  WriteLanguageFile("_ar", arabic);
  manager->setChangeLanguageSceneMenu("_ar");
  for (const Managed& m : AllManaged()) {
    EXPECT_EQ(m.text->font, manager->fallBackFont) << m.text->gameObject()->name;
    EXPECT_EQ(m.text->text, "\uFE94\uFEC0\uFEF4\uFE91") << m.text->gameObject()->name;
  }
  // No "_ko" file is written here. The font switches all the same, because a missing file leaves
  // the texts alone but the screens are still told.
  manager->setChangeLanguageSceneMenu("_ko");
  for (const Managed& m : AllManaged()) EXPECT_EQ(m.text->font, manager->koreanFont) << m.text->gameObject()->name;
  // The fonts have been replaced twice by now, so each element can only get its own back from what
  // was recorded at the start. For the rate element that means going back to null.
  manager->setChangeLanguageSceneMenu("_eng");
  for (const Managed& m : AllManaged()) EXPECT_EQ(m.text->font, m.startFont) << m.text->gameObject()->name;
}

TEST_F(LanguageBindersTest, RecordsAreMadeOnceAndKeepTheFontsFromBeforeTheFirstLanguage) {
  LanguageBase* binders[] = {loadScreen, mainMenu, mainShare, options, popUpShare};
  // Records do not exist until the first language change, which is why they can capture the fonts
  // the elements started with.
  for (LanguageBase* b : binders) EXPECT_FALSE(b->records().has_value());
  eng::LogCapture log;
  manager->setChangeLanguageSceneMenu("_de");
  manager->setChangeLanguageSceneMenu("_eng");
  manager->setChangeLanguageSceneMenu("_de");
  // One record per text element, in the order of binders: the share and options screens have two
  // each, the others one.
  const size_t expected[] = {1, 1, 2, 2, 1};
  for (size_t i = 0; i < 5; ++i) {
    // An assertion rather than an expectation, because the next line dereferences the optional.
    ASSERT_TRUE(binders[i]->records().has_value());
    EXPECT_EQ(binders[i]->records()->size(), expected[i]) << binders[i]->gameObject()->name;
  }
  EXPECT_EQ(log.Count("Language_MainMenu: text records made"), 1);

  // A font set on an element later is not what "its own font" means.
  mainMenu->load->font = own;
  manager->setChangeLanguageSceneMenu("_eng");
  EXPECT_EQ(mainMenu->load->font, serif);
}

TEST_F(LanguageBindersTest, GalleryEntriesFollowOneFrameStepLaterThroughTheList) {
  manager->setChangeLanguageSceneMenu("_de");
  // The manager tells only the screens in its list. The entries are reached through the load
  // screen's scroll, which passes the change on at the next frame step.
  for (EntryProbe* e : entries) EXPECT_EQ(e->changes, 0) << "not told directly";
  Frames(1);
  for (EntryProbe* e : entries) {
    EXPECT_EQ(e->changes, 1);
    EXPECT_EQ(e->seenLoadItem, Text("_de", 10));
  }
  // The count goes from 1 to 2, not 3, since both changes fall before the same frame step.
  manager->setChangeLanguageSceneMenu("_eng");
  manager->setChangeLanguageSceneMenu("_de");
  Frames(1);
  for (EntryProbe* e : entries) EXPECT_EQ(e->changes, 2) << "two changes in one frame: one refresh";
}

TEST_F(LanguageBindersTest, AMissingElementIsLoggedAndTheOthersStillChange) {
  // Cleared before the first language change, so the binder meets the gap while making its
  // records. The checks cover the other element of the same binder and a screen that comes later
  // in the manager's list.
  mainShare->share = nullptr;
  eng::LogCapture log;
  manager->setChangeLanguageSceneMenu("_de");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "'share'"));
  EXPECT_EQ(mainShare->save->text, Text("_de", 23));
  EXPECT_EQ(popUpShare->btnShare->text, Text("_de", 35));
}

// A copy of a panel, made after its records, shows the language in its own elements: the binding
// table and the records follow the copy, and the original's elements are left alone.
TEST_F(LanguageBindersTest, ACopiedPanelsBinderWritesIntoItsOwnElements) {
  manager->setChangeLanguageSceneMenu("_de");
  // The copy is made after the first change so that it carries existing records, whose pointers
  // have to be moved over to the copy's own elements.
  eng::GameObject* copy = eng::GameObject::Instantiate(mainShare->gameObject());
  auto* copiedBinder = copy->GetComponent<Language_MainShare>();
  ASSERT_NE(copiedBinder, nullptr);
  // Both pointers must be set before the parent checks below dereference them.
  ASSERT_TRUE(copiedBinder->share && copiedBinder->save);
  EXPECT_EQ(copiedBinder->share->gameObject()->parent(), copy);
  EXPECT_EQ(copiedBinder->save->gameObject()->parent(), copy);
  ASSERT_TRUE(copiedBinder->records().has_value());
  for (const TextSturuktua& record : *copiedBinder->records()) EXPECT_EQ(record.textGUI->gameObject()->parent(), copy);

  // Marker texts on the originals reveal any write that still goes through an old pointer. The
  // copy's binder is then called directly, because going through the manager would update the
  // original panel too and wipe the markers.
  mainShare->share->text = mainShare->save->text = "the original";
  copiedBinder->OnLanguageChange();
  EXPECT_EQ(copiedBinder->share->text, Text("_de", 22));
  EXPECT_EQ(copiedBinder->save->text, Text("_de", 23));
  EXPECT_EQ(mainShare->share->text, "the original");
  EXPECT_EQ(mainShare->save->text, "the original");
}

}  // namespace
}  // namespace eggtest
