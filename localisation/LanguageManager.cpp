// The language table: built-in texts, reading a language file by positions, Arabic reshaping,
// and the language's font.
#include "localisation/LanguageManager.h"

#include <utility>

#include "localisation/LanguageBase.h"
#include "localisation/LanguageFile.h"
#include "platform/resources/Resources.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/ArabicShaper.h"

// Holds the app's translatable texts as process-wide strings and refills them by position from the
// chosen language's file. A language change stores the code, runs RefreshTexts and then notifies
// the registered screens. Texts are written here through SetText, which also keeps an unshaped
// source copy; Arabic shaping alone writes the shown string directly, working from that copy.
// Built-in texts go in during static initialisation, so the table is filled before a manager
// exists. GetFont chooses by the same language code.
std::string LanguageManager::chosenLanguage, LanguageManager::badLanguages, LanguageManager::badLanguages2;
std::string LanguageManager::load, LanguageManager::soundOn, LanguageManager::soundOff,
    LanguageManager::languages, LanguageManager::rate, LanguageManager::logIn, LanguageManager::logOut,
    LanguageManager::back, LanguageManager::loadItem, LanguageManager::delete_, LanguageManager::exit,
    LanguageManager::chooseColor, LanguageManager::change, LanguageManager::place,
    LanguageManager::footer2, LanguageManager::copy, LanguageManager::undo, LanguageManager::reset,
    LanguageManager::resetAll, LanguageManager::zoom, LanguageManager::share, LanguageManager::save,
    LanguageManager::mainMenu, LanguageManager::footer4, LanguageManager::shareText,
    LanguageManager::btnShare, LanguageManager::btnClose, LanguageManager::watchVideo,
    LanguageManager::downloadInstall, LanguageManager::shareInApp, LanguageManager::visitPage,
    LanguageManager::dailyAwards, LanguageManager::info, LanguageManager::day,
    LanguageManager::loginSuccesufull, LanguageManager::loginError, LanguageManager::postImage,
    LanguageManager::postError, LanguageManager::noVideoAvailable, LanguageManager::noMoreMoney,
    LanguageManager::designSaved, LanguageManager::designNotSaved, LanguageManager::leaveApp,
    LanguageManager::sharedToPictures, LanguageManager::leaveWithoutSaving, LanguageManager::grownUpGate,
    LanguageManager::logInStatus;
std::array<DataPopUpText, 3> LanguageManager::listPopUpText;

namespace {

// The spelling is part of the stored data: under a changed key StartUp would not find an earlier
// choice and would fall back to "_eng".
constexpr const char* kPreferenceKey = "choosenLanguage";
// The language code is appended as it stands, underscore included: "_eng" gives
// XML/Language/Language_eng, and RefreshTexts supplies the extensions to try.
constexpr const char* kFilePrefix = "XML/Language/Language";
constexpr const char* kArabic = "_ar";

// The optional texts after the 54, each with the text that stands in when a file stops before it.
struct OptionalText {
  int position;
  std::string* text;
  const char* builtIn;
};
const OptionalText kOptionalTexts[] = {
    {kNotSavedPosition, &LanguageManager::designNotSaved, "DESIGN NOT SAVED"},
    {kLeaveAppPosition, &LanguageManager::leaveApp, "Leave the app?"},
    {kSharedToPicturesPosition, &LanguageManager::sharedToPictures, "The picture is in your Pictures folder."},
    {kLeaveUnsavedPosition, &LanguageManager::leaveWithoutSaving, "Leave without saving?"},
    {kGrownUpGatePosition, &LanguageManager::grownUpGate, "For grown-ups: tap the answer"},
};

// A row with a null text still takes part in ReadOrder, so its position must exist for a file to
// count as complete.
struct TableRow {
  int position;
  std::string* text;
  const char* builtIn;
};

// Positions of the language file and the texts they fill, with the built-in English texts.
// Positions 0 and 2 are not read; 26..33 are the pop-up sets (PopUpReads); 41..43 are read and
// discarded.
const TableRow kTable[] = {
    {1, &LanguageManager::load, "Load"},
    {3, &LanguageManager::soundOn, "SOUND ON"},
    {4, &LanguageManager::soundOff, "SOUND OFF"},
    {5, &LanguageManager::languages, "LANGUAGES"},
    {6, &LanguageManager::rate, "RATE"},
    {7, &LanguageManager::logIn, "LOG IN"},
    {8, &LanguageManager::logOut, "LOG OUT"},
    {9, &LanguageManager::back, "BACK"},
    {10, &LanguageManager::loadItem, "LOAD"},
    {11, &LanguageManager::delete_, "DELETE"},
    {12, &LanguageManager::exit, "EXIT"},
    {13, &LanguageManager::chooseColor, "CHOOSE COLOR"},
    {14, &LanguageManager::change, "CHANGE"},
    {15, &LanguageManager::place, "PLACE"},
    {16, &LanguageManager::footer2, "EDIT PARTS OF THE SHOE"},
    {17, &LanguageManager::copy, "COPY"},
    {18, &LanguageManager::undo, "Undo"},
    {19, &LanguageManager::reset, "Reset"},
    {20, &LanguageManager::resetAll, "Reset All"},
    {21, &LanguageManager::zoom, "Zoom out"},
    {22, &LanguageManager::share, "SHARE"},
    {23, &LanguageManager::save, "SAVE"},
    {24, &LanguageManager::mainMenu, "MAIN MENU"},
    {25, &LanguageManager::footer4, "SHARE YOUR DESIGN WITH FRIENDS"},
    {34, &LanguageManager::shareText, "Share text"},
    {35, &LanguageManager::btnShare, "Share"},
    {36, &LanguageManager::btnClose, "Close"},
    {37, &LanguageManager::watchVideo, "WATCH VIDEO"},
    {38, &LanguageManager::downloadInstall, "DOWNLOAD/INSTALL"},
    {39, &LanguageManager::shareInApp, "SHARE"},
    {40, &LanguageManager::visitPage, "VISIT PAGE"},
    {41, nullptr, nullptr},
    {42, nullptr, nullptr},
    {43, nullptr, nullptr},
    {44, &LanguageManager::dailyAwards, "DAILY AWARDS"},
    {45, &LanguageManager::info, "INFO"},
    {46, &LanguageManager::day, "DAY"},
    {47, &LanguageManager::loginSuccesufull, "Login successfull"},
    {48, &LanguageManager::loginError, "Login Error"},
    {49, &LanguageManager::postImage, "Image Posted!"},
    {50, &LanguageManager::postError, "Post Error!"},
    {51, &LanguageManager::noVideoAvailable, "No Video Available!"},
    {52, &LanguageManager::noMoreMoney, "No more money!"},
    {53, &LanguageManager::designSaved, "DESIGN SAVED"},
};
// Splits kTable into the rows read before the pop-up sets and those read after them.
constexpr int kFirstPopUpPosition = 26;
constexpr int kYesPosition = 28, kNoPosition = 29;
// Each set's question sits one position after its title (26/27, 30/31, 32/33), which leaves 28 and
// 29 for the shared buttons.
constexpr int kTitlePositions[3] = {26, 30, 32};

// One read of the refresh, in the order the reads happen: texts up to position 25, the three
// pop-up sets (title, question, Yes, No each), then the texts from position 34.
struct Read {
  int position;
  std::string* text;  // null: read and discarded
};

// The order decides what a short file still fills, because RefreshTexts stops at the first missing
// position. With 30 children (0..29), the texts up to 25 and the whole first pop-up set are
// replaced; the second set's title at 30 is missing, so the other sets and everything from 34 on
// keep their texts.
std::vector<Read> ReadOrder() {
  std::vector<Read> order;
  for (const TableRow& row : kTable)
    if (row.position < kFirstPopUpPosition) order.push_back({row.position, row.text});
  for (int set = 0; set < 3; ++set) {
    DataPopUpText& p = LanguageManager::listPopUpText[set];
    order.push_back({kTitlePositions[set], &p.naslov});
    order.push_back({kTitlePositions[set] + 1, &p.pitanje});
    order.push_back({kYesPosition, &p.buttonYes});
    order.push_back({kNoPosition, &p.buttonNo});
  }
  // No row of kTable lies in 26..33, so this picks up at 34. The last read is position 53, hence
  // 54 children for a complete file.
  for (const TableRow& row : kTable)
    if (row.position > kFirstPopUpPosition) order.push_back({row.position, row.text});
  return order;
}

// Every text the screens can show: the table, the four texts of each pop-up set, logInStatus.
std::vector<std::string*> AllTexts() {
  std::vector<std::string*> all;
  for (const TableRow& row : kTable)
    if (row.text) all.push_back(row.text);
  for (DataPopUpText& p : LanguageManager::listPopUpText)
    for (std::string* t : {&p.naslov, &p.pitanje, &p.buttonNo, &p.buttonYes}) all.push_back(t);
  for (const OptionalText& o : kOptionalTexts) all.push_back(o.text);
  all.push_back(&LanguageManager::logInStatus);
  return all;
}

// The texts as read, before Arabic shaping, by the address of the shown text. Shaping always
// starts from these, so a text a failed read left in place is never shaped a second time (which
// would turn its letters back round).
std::vector<std::pair<std::string*, std::string>>& Sources() {
  // Being local to the function, the list is constructed on first use and is therefore ready when
  // ResetToDefaults runs during static initialisation.
  static std::vector<std::pair<std::string*, std::string>> sources;
  return sources;
}

void SetSource(std::string* text, const std::string& value) {
  for (auto& [t, v] : Sources())
    if (t == text) {
      v = value;
      return;
    }
  Sources().emplace_back(text, value);
}

// The result may refer into the source list, so it is valid only until SetSource next adds or
// replaces an entry. A text with no entry yet is its own source.
const std::string& SourceOf(std::string* text) {
  for (auto& [t, v] : Sources())
    if (t == text) return v;
  return *text;
}

// Takes the value by copy on purpose: callers pass results of SourceOf, which SetSource could
// invalidate by growing the list.
void SetText(std::string* text, std::string value) {
  SetSource(text, value);
  *text = std::move(value);
}

// Goes string by string instead of assigning the array, so that each text's source copy changes
// with it; otherwise Arabic shaping would bring back the old wording.
void SetPopUpTexts(const std::array<DataPopUpText, 3>& sets) {
  for (int i = 0; i < 3; ++i) {
    DataPopUpText& p = LanguageManager::listPopUpText[i];
    SetText(&p.naslov, sets[i].naslov);
    SetText(&p.pitanje, sets[i].pitanje);
    SetText(&p.buttonNo, sets[i].buttonNo);
    SetText(&p.buttonYes, sets[i].buttonYes);
  }
}

// Exists for its initialiser's side effect. It has to stay below the strings, the pop-up array and
// the tables, because variables in one source file are initialised in order of definition.
const bool kBuiltInTextsSet = (LanguageManager::ResetToDefaults(), true);

}  // namespace

std::array<DataPopUpText, 3> LanguageManager::BuiltInPopUpTexts() {
  return {
      DataPopUpText("Reset design", "Da li zelite da uklonite dizajn sa nokta?", "No", "Yes"),
      DataPopUpText("ResetAll design", "Da li zelite da uklonite dizajn sa cele sake?", "No", "Yes"),
      DataPopUpText("Delete save", "Da li zelite da obrisete save?", "No", "Yes"),
  };
}

// Resets memory only; the language code saved in PlayerPrefs stays and is applied again by the
// next StartUp.
void LanguageManager::ResetToDefaults() {
  chosenLanguage = "_eng";
  badLanguages = "_srb_ru_zh_jp_el_ar_pl_tr";
  badLanguages2 = "_ko";
  for (const TableRow& row : kTable)
    if (row.text) SetText(row.text, row.builtIn);
  for (const OptionalText& o : kOptionalTexts) SetText(o.text, o.builtIn);
  SetPopUpTexts(BuiltInPopUpTexts());
  // Must follow the table loop, which has just given logIn its built-in text; the status then
  // equals logIn, as RefreshTexts expects.
  SetText(&logInStatus, logIn);
  instance.reset();
}

LanguageManager::LanguageManager() {
  RegisterReferences(&LanguageManager::arrAllMeniWithLanguage);
  Expose("setChangeLanguageSceneMenu", &LanguageManager::setChangeLanguageSceneMenu);
}

// A new manager puts the pop-up texts back to the built-in ones, so they stay untranslated until
// StartUp reads the language file again. Fonts assigned beforehand are kept.
void LanguageManager::Awake() {
  SetPopUpTexts(BuiltInPopUpTexts());
  if (!fallBackFont) fallBackFont = eng::Font::Get(kFallBackFontFamily);
  if (!koreanFont) koreanFont = eng::Font::Get(kKoreanFontFamily);
}

void LanguageManager::Start() { StartUp(); }

// Only the scene with build index 0 repeats the start-up and so reads the language file again.
void LanguageManager::OnLevelWasLoaded(int buildIndex) {
  if (buildIndex == 0) StartUp();
}

// Without a stored choice "_eng" is used, and the call below also writes it to the preferences.
void LanguageManager::StartUp() {
  std::string code = eng::PlayerPrefs::HasKey(kPreferenceKey) ? eng::PlayerPrefs::GetString(kPreferenceKey) : "_eng";
  chosenLanguage = code;
  setChangeLanguageSceneMenu(code);
}

// Can return null when no manager is found, so callers have to check, as TextSturuktua::SetFont
// does.
LanguageManager* LanguageManager::Instance() {
  if (!instance) instance = eng::GameObject::FindObjectOfType<LanguageManager>();
  return instance.get();
}

// The code is saved and made current before its file is read. If the file turns out unreadable or
// malformed, the choice therefore stands while the texts remain as they were and no screen is
// notified.
void LanguageManager::setChangeLanguageSceneMenu(const std::string& code) {
  eng::PlayerPrefs::SetString(kPreferenceKey, code);
  eng::PlayerPrefs::Save();
  chosenLanguage = code;
  // A missing file still returns true, so the screens are notified even then and can take up the
  // font for the new code.
  if (!RefreshTexts()) return;
  for (const eng::Ref<eng::GameObject>& menu : arrAllMeniWithLanguage) {
    LanguageBase* binder = menu ? menu->GetComponent<LanguageBase>() : nullptr;
    if (!binder) {
      eng::Log::Error("Registered language screen has no text binder: " + (menu ? menu->Path() : std::string("(none)")));
      continue;
    }
    binder->OnLanguageChange();
  }
}

bool LanguageManager::RefreshTexts() {
  const std::string path = kFilePrefix + chosenLanguage;
  // A missing file is not an error here: the texts simply stay as they are.
  auto file = eng::Resources::FindFile(path, {".xml", ".txt", ""});
  if (!file) return true;
  auto text = eng::Files::ReadText(*file);
  if (!text) {
    eng::Log::Error("Language file " + path + " cannot be read");
    return false;
  }
  // The whole document is parsed before the first text is written, which is what lets a malformed
  // file leave the table untouched.
  LanguageFileContent content = ParseLanguageFile(*text);
  if (!content.wellFormed) {
    eng::Log::Error("Language file " + path + " is not well-formed XML: " + content.error);
    return false;
  }

  // Has to be worked out before the reads below replace logIn; afterwards the old status could no
  // longer be matched against the old word.
  const bool statusWasLogIn = logInStatus == logIn;
  bool complete = true;
  for (const Read& read : ReadOrder()) {
    // Positions count from zero, so 53 needs at least 54 children. Texts already set in this loop
    // are not rolled back.
    if (read.position >= static_cast<int>(content.children.size())) {
      complete = false;
      break;
    }
    if (read.text) SetText(read.text, content.children[read.position]);
  }
  if (complete) {
    // Moves the status to the new language's word for the same state: a status that showed the old
    // logIn gets the new logIn, otherwise the new logOut.
    SetText(&logInStatus, statusWasLogIn ? SourceOf(&logIn) : SourceOf(&logOut));
    for (const OptionalText& o : kOptionalTexts) {
      const bool there = static_cast<int>(content.children.size()) > o.position;
      // The built-in text is written even when nothing was read, so that wording from the
      // previously chosen language does not linger. A file with 56 children supplies 54 and 55,
      // and positions 56 to 58 become built-in.
      SetText(o.text, there ? content.children[o.position] : o.builtIn);
    }
  } else
    eng::Log::Error("Error XML parssing....");

  if (chosenLanguage == kArabic) {
    eng::Log::Info("RadimoFiksaciju Arapskog");
    eng::ArabicShapeOptions options;  // vowel marks dropped, digits as written
    // Assigns the shown string directly, since SetText would store the shaped form as the source
    // and the next refresh would shape it twice.
    for (std::string* t : AllTexts()) *t = eng::ArabicShaper::Shape(SourceOf(t), options);
  }
  // An incomplete file also ends here: it is logged, but the caller still notifies the screens of
  // the texts that did change.
  return true;
}

// Looks for the code as a substring of each run of codes: "_pl" is found in badLanguages, "_ko"
// only in badLanguages2, and "_eng" in neither, so it keeps the element's own font. A new code
// must not be a fragment of a listed one, as "_p" would be of "_pl".
LanguageFont LanguageManager::GetFont(const LanguageFont& myFont) const {
  if (badLanguages.find(chosenLanguage) != std::string::npos) return fallBackFont;
  if (badLanguages2.find(chosenLanguage) != std::string::npos) return koreanFont;
  return myFont;
}
