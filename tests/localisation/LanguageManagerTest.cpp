// The language manager: start-up, reading a language file by positions, failures, Arabic
// reshaping, the font per language and the scene-load hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localisation/LanguageManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/ArabicShaper.h"
#include "tests/localisation/LanguageFixture.h"

namespace eggtest {
namespace {

using LM = LanguageManager;

// Points at the table's static strings, so the same list can be checked after any number of
// language changes.
struct Field {
  int position;
  std::string* text;
};

// Where each text of the table comes from in a language file.
std::vector<Field> TableFields() {
  // Positions count the children from 0. Left out are 0, 2 and 41 to 43, which these tests tie to
  // no field, and 26 to 33, which belong to the pop-ups below.
  return {{1, &LM::load},         {3, &LM::soundOn},        {4, &LM::soundOff},
          {5, &LM::languages},    {6, &LM::rate},           {7, &LM::logIn},
          {8, &LM::logOut},       {9, &LM::back},           {10, &LM::loadItem},
          {11, &LM::delete_},     {12, &LM::exit},          {13, &LM::chooseColor},
          {14, &LM::change},      {15, &LM::place},         {16, &LM::footer2},
          {17, &LM::copy},        {18, &LM::undo},          {19, &LM::reset},
          {20, &LM::resetAll},    {21, &LM::zoom},          {22, &LM::share},
          {23, &LM::save},        {24, &LM::mainMenu},      {25, &LM::footer4},
          {34, &LM::shareText},   {35, &LM::btnShare},      {36, &LM::btnClose},
          {37, &LM::watchVideo},  {38, &LM::downloadInstall}, {39, &LM::shareInApp},
          {40, &LM::visitPage},   {44, &LM::dailyAwards},   {45, &LM::info},
          {46, &LM::day},         {47, &LM::loginSuccesufull}, {48, &LM::loginError},
          {49, &LM::postImage},   {50, &LM::postError},     {51, &LM::noVideoAvailable},
          {52, &LM::noMoreMoney}, {53, &LM::designSaved}};
}

// Each set has its own title and question, at 26 and 27, 30 and 31, 32 and 33, while positions 28
// and 29 appear three times because all sets share the same two button texts.
std::vector<Field> PopUpFields() {
  auto& p = LM::listPopUpText;
  return {{26, &p[0].naslov}, {27, &p[0].pitanje}, {28, &p[0].buttonYes}, {29, &p[0].buttonNo},
          {30, &p[1].naslov}, {31, &p[1].pitanje}, {28, &p[1].buttonYes}, {29, &p[1].buttonNo},
          {32, &p[2].naslov}, {33, &p[2].pitanje}, {28, &p[2].buttonYes}, {29, &p[2].buttonNo}};
}


class LanguageManagerTest : public LanguageTest {};

TEST_F(LanguageManagerTest, StartsInEnglishWithoutStoredChoiceAndStoresIt) {
  WriteLanguageFile("_eng", NumberedTexts("_eng", 54));
  MakeManager();
  // The frame step lets the manager start up, which is when it picks the language and reads the
  // file.
  Frames(1);
  EXPECT_EQ(LM::chosenLanguage, "_eng");
  EXPECT_EQ(eng::PlayerPrefs::GetString("choosenLanguage"), "_eng");
  EXPECT_EQ(LM::load, Text("_eng", 1));
  EXPECT_EQ(binder->changes, 1);
  // The binder copied the text when it was told, so finding the new text there proves the order;
  // checking the table afterwards would not.
  EXPECT_EQ(binder->seenLoad, Text("_eng", 1)) << "screens are told after the texts are read";
}

TEST_F(LanguageManagerTest, StartsInTheStoredLanguageAndRewritesIt) {
  WriteLanguageFile("_de", NumberedTexts("_de", 54));
  eng::PlayerPrefs::SetString("choosenLanguage", "_de");
  eng::PlayerPrefs::Reload();
  MakeManager();
  Frames(1);
  EXPECT_EQ(LM::chosenLanguage, "_de");
  EXPECT_EQ(LM::back, Text("_de", 9));
  eng::PlayerPrefs::Reload();  // the choice reached storage
  EXPECT_EQ(eng::PlayerPrefs::GetString("choosenLanguage"), "_de");
}

TEST_F(LanguageManagerTest, CompleteFileFillsEveryField) {
  WriteLanguageFile("_fr", NumberedTexts("_fr", 54));
  MakeManager()->setChangeLanguageSceneMenu("_fr");
  for (const Field& f : TableFields()) EXPECT_EQ(*f.text, Text("_fr", f.position)) << "position " << f.position;
  for (const Field& f : PopUpFields()) EXPECT_EQ(*f.text, Text("_fr", f.position)) << "position " << f.position;
  // The status has no position of its own. It takes the text of logIn here, since it equalled
  // logIn before the read.
  EXPECT_EQ(LM::logInStatus, Text("_fr", 7));
}

// The texts after the 54 are optional, each on its own: a file that has one sets it, a complete
// file that stops before it gives its built-in text (never the last language's), a short file
// leaves it as it was.
TEST_F(LanguageManagerTest, TheTextsAfterTheFiftyFourAreOptionalOneByOne) {
  struct Optional {
    int position;
    std::string* text;
    const char* builtIn;
  };
  const Optional optional[] = {{54, &LM::designNotSaved, "DESIGN NOT SAVED"},
                               {55, &LM::leaveApp, "Leave the app?"},
                               {56, &LM::sharedToPictures, "The picture is in your Pictures folder."},
                               {57, &LM::leaveWithoutSaving, "Leave without saving?"},
                               {58, &LM::grownUpGate, "For grown-ups: tap the answer"}};
  WriteLanguageFile("_fr", NumberedTexts("_fr", 59));
  WriteLanguageFile("_pl", NumberedTexts("_pl", 30));
  auto* manager = MakeManager();
  // No file has been read yet, so the table still holds the built-in texts.
  for (const Optional& o : optional) EXPECT_EQ(*o.text, o.builtIn) << o.position;
  // A file of n children ends at position n - 1. With 56 children, positions 54 and 55 come from
  // the file and 56 to 58 fall back to the built-in texts.
  for (int children = 54; children <= 59; ++children) {
    const std::string code = "_c" + std::to_string(children);
    WriteLanguageFile(code, NumberedTexts(code, children));
    // Fills all five optional texts with French ones first, so a text left over from the previous
    // language would show up as "_fr-" and its position.
    manager->setChangeLanguageSceneMenu("_fr");
    eng::LogCapture log;
    manager->setChangeLanguageSceneMenu(code);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0) << children << ": a file without them is complete";
    for (const Optional& o : optional)
      EXPECT_EQ(*o.text, o.position < children ? Text(code, o.position) : o.builtIn)
          << children << " children, position " << o.position;
  }
  manager->setChangeLanguageSceneMenu("_fr");
  // With 30 children the file is short of the 54, so the optional texts keep their French values
  // instead of falling back.
  manager->setChangeLanguageSceneMenu("_pl");
  for (const Optional& o : optional) EXPECT_EQ(*o.text, Text("_fr", o.position)) << o.position;
}

TEST_F(LanguageManagerTest, ThirtyChildrenFillUpToTheFirstPopUpSetAndLogTheError) {
  WriteLanguageFile("_de", NumberedTexts("_de", 54));
  WriteLanguageFile("_pl", NumberedTexts("_pl", 30));
  auto* manager = MakeManager();
  manager->setChangeLanguageSceneMenu("_de");
  LM::logInStatus = LM::logOut;  // logged in: a partial read must leave this alone

  eng::LogCapture log;
  manager->setChangeLanguageSceneMenu("_pl");
  EXPECT_EQ(log.Count("Error XML parssing...."), 1);
  for (const Field& f : TableFields())
    EXPECT_EQ(*f.text, Text(f.position < 30 ? "_pl" : "_de", f.position)) << "position " << f.position;
  auto& p = LM::listPopUpText;
  EXPECT_EQ(p[0].naslov, Text("_pl", 26));
  EXPECT_EQ(p[0].pitanje, Text("_pl", 27));
  EXPECT_EQ(p[0].buttonYes, Text("_pl", 28));
  EXPECT_EQ(p[0].buttonNo, Text("_pl", 29));
  // The second and third sets keep even their old button texts, although the short file does hold
  // positions 28 and 29: a set's buttons change only once the read gets as far as that set.
  for (int set : {1, 2}) {
    EXPECT_EQ(p[set].naslov, Text("_de", set == 1 ? 30 : 32));
    EXPECT_EQ(p[set].buttonYes, Text("_de", 28));
    EXPECT_EQ(p[set].buttonNo, Text("_de", 29));
  }
  // logOut itself has become "_pl-8", but the status is brought up to date only by a complete
  // read, so it still shows the German text.
  EXPECT_EQ(LM::logInStatus, Text("_de", 8));
  EXPECT_EQ(binder->changes, 2) << "a partial read still tells the screens";
}

TEST_F(LanguageManagerTest, MissingFileChangesNothingButScreensAreTold) {
  WriteLanguageFile("_it", NumberedTexts("_it", 54));
  auto* manager = MakeManager();
  manager->setChangeLanguageSceneMenu("_it");
  eng::LogCapture log;
  manager->setChangeLanguageSceneMenu("_xx");
  // The code is taken over and stored even though there is no file for it, so the chosen language
  // and the language of the texts can differ.
  EXPECT_EQ(LM::chosenLanguage, "_xx");
  EXPECT_EQ(eng::PlayerPrefs::GetString("choosenLanguage"), "_xx");
  for (const Field& f : TableFields()) EXPECT_EQ(*f.text, Text("_it", f.position));
  // A missing file is an accepted case and logs neither an error nor a warning, unlike a malformed
  // one.
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error) + log.CountLevel(eng::LogLevel::Warning), 0);
  EXPECT_EQ(binder->changes, 2);
}

TEST_F(LanguageManagerTest, BrokenFileChangesNoTextAndStopsBeforeTheScreens) {
  struct Case {
    const char* what;
    std::string xml;
  };
  const Case cases[] = {
      {"unclosed element", "<Language><a>one</a><b>two</Language>"},
      {"not xml at all", "just some words"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    // The cases share one test, so each starts with the built-in texts and an empty world;
    // otherwise a manager or text from the previous case could hide a change.
    LM::ResetToDefaults();
    eng::World::Get().Reset();
    WriteRaw("_tr", c.xml);
    auto* manager = MakeManager();
    eng::LogCapture log;
    manager->setChangeLanguageSceneMenu("_tr");
    EXPECT_EQ(LM::load, "Load") << c.what;
    EXPECT_EQ(LM::listPopUpText[2].pitanje, "Da li zelite da obrisete save?") << c.what;
    // Here a malformed file differs from a missing or short one: the screens are not told at all.
    EXPECT_EQ(binder->changes, 0) << c.what;
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 1) << c.what;
    EXPECT_EQ(eng::PlayerPrefs::GetString("choosenLanguage"), "_tr") << c.what << ": stored before reading";
  }
}

TEST_F(LanguageManagerTest, BuiltInTextsAndSharedYesNo) {
  MakeManager();
  // A reference to the static list, not a copy, so the loop at the end of the test sees the texts
  // read from the Spanish file.
  const auto& p = LM::listPopUpText;
  EXPECT_EQ(p[0].naslov, "Reset design");
  EXPECT_EQ(p[0].pitanje, "Da li zelite da uklonite dizajn sa nokta?");
  EXPECT_EQ(p[1].naslov, "ResetAll design");
  EXPECT_EQ(p[1].pitanje, "Da li zelite da uklonite dizajn sa cele sake?");
  EXPECT_EQ(p[2].naslov, "Delete save");
  EXPECT_EQ(p[2].pitanje, "Da li zelite da obrisete save?");
  for (const auto& set : p) {
    EXPECT_EQ(set.buttonYes, "Yes");
    EXPECT_EQ(set.buttonNo, "No");
  }
  EXPECT_EQ(LM::footer2, "EDIT PARTS OF THE SHOE");
  EXPECT_EQ(LM::designSaved, "DESIGN SAVED");
  EXPECT_EQ(LM::logInStatus, LM::logIn);

  // A file read gives all three sets the same two button texts.
  std::vector<std::string> texts = NumberedTexts("_es", 54);
  // The replaced texts sit at the two button positions; one has a letter outside ASCII, which must
  // come through the file unchanged.
  texts[28] = "Sí";
  texts[29] = "No";
  WriteLanguageFile("_es", texts);
  LM::Instance()->setChangeLanguageSceneMenu("_es");
  for (const auto& set : p) {
    EXPECT_EQ(set.buttonYes, "Sí");
    EXPECT_EQ(set.buttonNo, "No");
  }
}

TEST_F(LanguageManagerTest, CreatingAManagerRestoresTheBuiltInPopUpTexts) {
  WriteLanguageFile("_pt", NumberedTexts("_pt", 54));
  MakeManager()->setChangeLanguageSceneMenu("_pt");
  ASSERT_EQ(LM::listPopUpText[2].pitanje, Text("_pt", 33));
  // Creating the second manager is enough to put back the built-in pop-up texts, with no frame
  // step or language change. Only those are reset, so the Portuguese load text stays.
  MakeManager();
  EXPECT_EQ(LM::listPopUpText[2].pitanje, "Da li zelite da obrisete save?");
  EXPECT_EQ(LM::load, Text("_pt", 1)) << "the rest of the table survives";
}

TEST_F(LanguageManagerTest, LogInStatusFollowsLogInOrLogOut) {
  WriteLanguageFile("_ru", NumberedTexts("_ru", 54));
  WriteLanguageFile("_el", NumberedTexts("_el", 54));
  auto* manager = MakeManager();
  manager->setChangeLanguageSceneMenu("_ru");
  EXPECT_EQ(LM::logInStatus, Text("_ru", 7)) << "with the defaults it follows logIn";
  // Puts the status in the logged-in state. From here it must follow position 8 through each
  // change, from "_ru-8" to "_el-8" and back, instead of returning to logIn at position 7.
  LM::logInStatus = LM::logOut;
  manager->setChangeLanguageSceneMenu("_el");
  EXPECT_EQ(LM::logInStatus, Text("_el", 8));
  manager->setChangeLanguageSceneMenu("_ru");
  EXPECT_EQ(LM::logInStatus, Text("_ru", 8));
}

// Arabic texts: word n is "egg" followed by the number n, so each text is distinct.
std::vector<std::string> ArabicTexts(int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back("\u0628\u064A\u0636\u0629 " + std::to_string(i));
  return out;
}
// Shaping puts the line in drawing order, so the number that ends the source text comes first
// here. Its digits keep their own order: text 12 starts with "12", not "21".
std::string ShapedArabic(int i) { return std::to_string(i) + " \uFE94\uFEC0\uFEF4\uFE91"; }

TEST_F(LanguageManagerTest, ArabicShapesEveryTextExactlyOnce) {
  WriteLanguageFile("_ar", ArabicTexts(54));
  auto* manager = MakeManager();
  eng::LogCapture log;
  manager->setChangeLanguageSceneMenu("_ar");
  manager->setChangeLanguageSceneMenu("_ar");  // applying again must not shape twice
  // One log line per application, so both calls did go through the shaping step.
  EXPECT_EQ(log.Count("RadimoFiksaciju Arapskog"), 2);
  for (const Field& f : TableFields()) EXPECT_EQ(*f.text, ShapedArabic(f.position)) << "position " << f.position;
  // Positions 28 and 29 are each checked in all three sets, which would expose a shared button
  // text shaped once per set.
  for (const Field& f : PopUpFields()) EXPECT_EQ(*f.text, ShapedArabic(f.position)) << "position " << f.position;
  // The status is a copy of a shaped text, so it must not be shaped again on its own.
  EXPECT_EQ(LM::logInStatus, ShapedArabic(7));
}

TEST_F(LanguageManagerTest, ArabicPartialReadShapesTheOldTextsOnceToo) {
  WriteLanguageFile("_ar", ArabicTexts(54));
  auto* manager = MakeManager();
  manager->setChangeLanguageSceneMenu("_ar");
  // The shorter file renews positions 0 to 19 only. Those from 20 on still hold text shaped by the
  // first read, and shaping it a second time would garble it. The next two calls check this once
  // and then again with the same short file.
  WriteLanguageFile("_ar", ArabicTexts(20));
  manager->setChangeLanguageSceneMenu("_ar");
  manager->setChangeLanguageSceneMenu("_ar");
  for (const Field& f : TableFields()) EXPECT_EQ(*f.text, ShapedArabic(f.position)) << "position " << f.position;
  // Texts that were never Arabic (the built-in ones) go through the shaper unchanged.
  LM::ResetToDefaults();
  // The empty element still counts as position 0, which puts the Arabic text at position 1, in
  // load. Two children are a partial read, yet what was read is shaped, and soundOn at position 3
  // keeps its built-in text.
  WriteRaw("_ar", "<Language><a/><b>\u0628\u064A\u0636\u0629 1</b></Language>");
  manager->setChangeLanguageSceneMenu("_ar");
  EXPECT_EQ(LM::load, ShapedArabic(1));
  EXPECT_EQ(LM::soundOn, "SOUND ON");
}

TEST_F(LanguageManagerTest, MissingArabicFileShapesNothing) {
  auto* manager = MakeManager();
  eng::LogCapture log;
  manager->setChangeLanguageSceneMenu("_ar");
  // With no file read, the shaping step is skipped entirely, so the built-in texts stay as they
  // are.
  EXPECT_EQ(log.Count("RadimoFiksaciju Arapskog"), 0);
  EXPECT_EQ(LM::load, "Load");
}

TEST_F(LanguageManagerTest, FontFollowsTheLanguage) {
  auto* manager = MakeManager();
  // Both fonts must be there as soon as the manager is created, before any frame step. The lines
  // below dereference them.
  ASSERT_TRUE(manager->fallBackFont && manager->koreanFont);
  EXPECT_EQ(manager->fallBackFont->family(), "DejaVu Sans");
  EXPECT_EQ(manager->koreanFont->family(), "Noto Sans CJK KR");
  LanguageFont own = eng::Font::Get("Noto Sans");
  struct Case {
    const char* code;
    const LanguageFont* expected;
  };
  const Case cases[] = {{"_srb", &manager->fallBackFont}, {"_ru", &manager->fallBackFont},
                        {"_zh", &manager->fallBackFont},  {"_jp", &manager->fallBackFont},
                        {"_el", &manager->fallBackFont},  {"_ar", &manager->fallBackFont},
                        {"_pl", &manager->fallBackFont},  {"_tr", &manager->fallBackFont},
                        {"_ko", &manager->koreanFont},    {"_eng", &own},
                        {"_de", &own},                    {"_fr", &own},
                        {"_es", &own},                    {"_it", &own},
                        {"_pt", &own}};
  for (const Case& c : cases) {
    // No language files are written for this test, so the font follows from the code alone and not
    // from whether a file was read.
    manager->setChangeLanguageSceneMenu(c.code);
    // GetFont hands back the font it was given unless the language needs a special one, which is
    // how each element keeps its own.
    EXPECT_EQ(manager->GetFont(own), *c.expected) << c.code;
  }
}

TEST_F(LanguageManagerTest, AScreenWithoutABinderIsLoggedAndTheOthersAreStillTold) {
  WriteLanguageFile("_de", NumberedTexts("_de", 54));
  auto* manager = MakeManager();
  auto* bare = eng::GameObject::Create("PanelWithoutBinder");
  auto* second = eng::GameObject::Create("Second")->AddComponent<CountingBinder>();
  // The screen without a binder and the null one come first and account for one error each.
  // Stopping at either would leave both counters below at 0.
  manager->arrAllMeniWithLanguage = {bare, nullptr, binder->gameObject(), second->gameObject()};
  eng::LogCapture log;
  manager->setChangeLanguageSceneMenu("_de");
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 2);
  EXPECT_EQ(binder->changes, 1);
  EXPECT_EQ(second->changes, 1);
}

TEST_F(LanguageManagerTest, LanguageButtonsCanApplyALanguageByName) {
  WriteLanguageFile("_it", NumberedTexts("_it", 54));
  auto* manager = MakeManager();
  // The call goes by method name, with the language code as its argument. A true result means some
  // component on the object took the message.
  EXPECT_TRUE(manager->gameObject()->SendMessage("setChangeLanguageSceneMenu", std::string("_it")));
  EXPECT_EQ(LM::chosenLanguage, "_it");
  EXPECT_EQ(binder->changes, 1);
}

TEST_F(LanguageManagerTest, InstanceIsLookedUpAgainAfterItsSceneWent) {
  // With no manager in the world the lookup gives null rather than creating one.
  EXPECT_EQ(LM::Instance(), nullptr);
  auto* first = MakeManager();
  EXPECT_EQ(LM::Instance(), first);
  eng::GameObject::Destroy(first->gameObject());
  // The step lies between destroying the first manager and making the second, so a pointer
  // remembered from the first lookup would be stale by the last check.
  Frames(1);
  auto* second = MakeManager();
  EXPECT_EQ(LM::Instance(), second);
}

TEST_F(LanguageManagerTest, LoadingTheStartSceneReadsTheStoredLanguageAgain) {
  WriteLanguageFile("_eng", NumberedTexts("_eng", 54));
  WriteLanguageFile("_ko", NumberedTexts("_ko", 54));
  // Both scenes create their own manager, so loading either one runs the start-up again while the
  // static table carries over.
  eng::World::Get().RegisterScene("MainMenu", 0, [] { eng::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>(); });
  eng::World::Get().RegisterScene("Decorate", 1, [] { eng::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>(); });
  eng::World::Get().LoadSceneNow(0);
  Frames(1);
  ASSERT_EQ(LM::chosenLanguage, "_eng");

  eng::LogCapture log;
  eng::PlayerPrefs::SetString("choosenLanguage", "_ko");
  // Storage and memory are made to disagree on purpose. Ending up with "_ko" can then only mean
  // that the new scene's manager read the stored choice.
  LM::chosenLanguage = "_eng";
  eng::World::Get().LoadScene(1);
  Frames(1);
  EXPECT_EQ(LM::chosenLanguage, "_ko") << "the decorating scene's manager starts up too";
  // The same check in the other direction: memory now holds "_ko" and storage "_eng".
  eng::PlayerPrefs::SetString("choosenLanguage", "_eng");
  eng::World::Get().LoadScene(0);
  Frames(1);
  EXPECT_EQ(LM::chosenLanguage, "_eng");
  EXPECT_EQ(LM::load, Text("_eng", 1));
}

}  // namespace
}  // namespace eggtest
