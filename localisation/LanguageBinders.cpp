// The screen binders: each one's elements bound to their texts.
#include "localisation/LanguageBinders.h"

#include "localisation/LanguageChangeListener.h"
#include "localisation/LanguageManager.h"
#include "platform/log/Log.h"

// Each constructor ties text fields to strings of LanguageManager by address, and LanguageBase
// does the font and text work from those bindings. Only addresses are kept, so the strings must
// stay where they are while a binder lives, and a new language has to be assigned into them.
Language_Load::Language_Load() {
  Bind(&Language_Load::exit, &LanguageManager::back, "exit");
  RegisterReferences(&Language_Load::scroll);
}

void Language_Load::OnLanguageChange() {
  LanguageBase::OnLanguageChange();
  // The entries are reached through the list's flag, after this frame's updates.
  LanguageChangeListener* list = scroll ? scroll->GetComponent<LanguageChangeListener>() : nullptr;
  // Null covers two cases: scroll is unset, or its object carries no LanguageChangeListener. The
  // exit text has already been written by then.
  if (!list) {
    eng::Log::Error("Language_Load: the gallery's scrolling list is not set");
    return;
  }
  list->LanguageChanged();
}

Language_MainMenu::Language_MainMenu() { Bind(&Language_MainMenu::load, &LanguageManager::load, "load"); }

// Reached from SetFont only while no records exist, so the message marks the first language
// application rather than each change.
void Language_MainMenu::SetList() {
  LanguageBase::SetList();
  eng::Log::Info("Language_MainMenu: text records made");
}

Language_MainShare::Language_MainShare() {
  Bind(&Language_MainShare::share, &LanguageManager::share, "share");
  Bind(&Language_MainShare::save, &LanguageManager::save, "save");
}

Language_Options::Language_Options() {
  Bind(&Language_Options::languages, &LanguageManager::languages, "languages");
  Bind(&Language_Options::rate, &LanguageManager::rate, "rate");
}

Language_PopUpShare::Language_PopUpShare() {
  Bind(&Language_PopUpShare::btnShare, &LanguageManager::btnShare, "btnShare");
}

// Yes and No are the yes/no pop-up's own answers.
Language_PopUpLeave::Language_PopUpLeave() {
  Bind(&Language_PopUpLeave::question, &LanguageManager::leaveWithoutSaving, "question");
  // Points inside the entry at index 2, so listPopUpText must hold at least three entries before a
  // binder is constructed and must not move them afterwards.
  Bind(&Language_PopUpLeave::yes, &LanguageManager::listPopUpText[2].buttonYes, "yes");
  Bind(&Language_PopUpLeave::no, &LanguageManager::listPopUpText[2].buttonNo, "no");
}

Language_GrownUpGate::Language_GrownUpGate() {
  Bind(&Language_GrownUpGate::title, &LanguageManager::grownUpGate, "title");
}
