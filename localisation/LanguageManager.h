// The language table: every translatable text of the app, read from the language file of the
// chosen language, reshaped for Arabic, and pushed to the registered screens. The texts and the
// language code are process-wide; the fonts and the screens belong to the component in a scene.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "localisation/DataPopUpText.h"
#include "localisation/LanguageFont.h"
#include "platform/engine/Engine.h"

class LanguageManager : public eng::ComponentBase<LanguageManager> {
 public:
  LanguageManager();

  // ---- process-wide state (built-in values in LanguageManager.cpp) ----
  static std::string chosenLanguage;  // "_eng" until a language is applied
  static std::string badLanguages;    // codes drawn with the fallback font, one after another
  static std::string badLanguages2;   // codes drawn with the Korean font

  // The text table. Each text is read from one position of the language file (see the table in
  // LanguageManager.cpp); positions 26..33 fill listPopUpText.
  static std::string load, soundOn, soundOff, languages, rate, logIn, logOut, back, loadItem;
  static std::string delete_;  // `delete` is a keyword
  static std::string exit, chooseColor, change, place, footer2, copy, undo, reset, resetAll, zoom;
  static std::string share, save, mainMenu, footer4, shareText, btnShare, btnClose, watchVideo;
  static std::string downloadInstall, shareInApp, visitPage, dailyAwards, info, day;
  static std::string loginSuccesufull, loginError, postImage, postError, noVideoAvailable;
  static std::string noMoreMoney, designSaved;
  // Optional texts after the 54 (LanguageFile.h); built-in texts stand in when a file lacks them.
  static std::string designNotSaved;    // 54: the alert when a design could not be saved
  static std::string leaveApp;          // 55: the question before the app closes
  static std::string sharedToPictures;  // 56: where a picture shared on the desktop went
  static std::string leaveWithoutSaving;  // 57: the question before leaving a changed egg
  static std::string grownUpGate;         // 58: the grown-up gate's title
  static std::string logInStatus;  // equals logIn or logOut; kept so across refreshes

  // Yes/no pop-up texts by index: 0 reset the design, 1 reset everything, 2 delete a saved
  // design. Title and question come from positions 26/27, 30/31 and 32/33; all three sets take
  // Yes from 28 and No from 29. Rebuilt with the built-in texts whenever a manager is created.
  static std::array<DataPopUpText, 3> listPopUpText;
  static std::array<DataPopUpText, 3> BuiltInPopUpTexts();

  // ---- set in the scene ----
  // Unset when the manager is created: the shipped families are taken then.
  LanguageFont fallBackFont;  // wide script coverage, for the codes in badLanguages
  LanguageFont koreanFont;    // for the codes in badLanguages2
  std::vector<eng::Ref<eng::GameObject>> arrAllMeniWithLanguage;  // objects carrying a LanguageBase

  // The manager of the loaded scenes; looked up again when the cached one was destroyed.
  static LanguageManager* Instance();

  // Stores the code as the chosen language, reads its file and tells every registered screen.
  void setChangeLanguageSceneMenu(const std::string& code);

  // Reads the language file of chosenLanguage into the table. Returns false (logged) when the
  // file is there but is not a well-formed XML document: then no text has changed. A missing
  // file changes nothing and counts as done.
  static bool RefreshTexts();

  // The font a text element shows for the current language, given the font it had at first.
  LanguageFont GetFont(const LanguageFont& myFont) const;

  // Built-in texts and "_eng" again, as at process start (tests, and a full reset).
  static void ResetToDefaults();

  void Awake() override;
  void Start() override;
  void OnLevelWasLoaded(int buildIndex) override;

 private:
  void StartUp();
  static inline eng::Ref<LanguageManager> instance;
};
