// The five screen binders.
#include "localisation/LanguageBinders.h"

#include "localisation/LanguageChangeListener.h"
#include "localisation/LanguageManager.h"
#include "platform/log/Log.h"

void Language_Load::SetList() {
  Inicijalizacija();
  listTextStructura->emplace_back(exit.get());
}

void Language_Load::OnLanguageChange() {
  SetFont();
  Write(exit, LanguageManager::back, "exit");
  // The entries are reached through the list's flag, after this frame's updates.
  LanguageChangeListener* list = scroll ? scroll->GetComponent<LanguageChangeListener>() : nullptr;
  if (!list) {
    eng::Log::Error("Language_Load: the gallery's scrolling list is not set");
    return;
  }
  list->LanguageChanged();
}

void Language_Load::RemapReferences(const eng::CloneMap& map) {
  LanguageBase::RemapReferences(map);
  exit = map.Map(exit);
  scroll = map.Map(scroll);
}

void Language_MainMenu::SetList() {
  Inicijalizacija();
  eng::Log::Info("Language_MainMenu: text records made");
  listTextStructura->emplace_back(load.get());
}

void Language_MainMenu::OnLanguageChange() {
  SetFont();
  Write(load, LanguageManager::load, "load");
}

void Language_MainMenu::RemapReferences(const eng::CloneMap& map) {
  LanguageBase::RemapReferences(map);
  load = map.Map(load);
}

void Language_MainShare::SetList() {
  Inicijalizacija();
  listTextStructura->emplace_back(share.get());
  listTextStructura->emplace_back(save.get());
}

void Language_MainShare::OnLanguageChange() {
  SetFont();
  Write(share, LanguageManager::share, "share");
  Write(save, LanguageManager::save, "save");
}

void Language_MainShare::RemapReferences(const eng::CloneMap& map) {
  LanguageBase::RemapReferences(map);
  share = map.Map(share);
  save = map.Map(save);
}

void Language_Options::SetList() {
  Inicijalizacija();
  listTextStructura->emplace_back(languages.get());
  listTextStructura->emplace_back(rate.get());
}

void Language_Options::OnLanguageChange() {
  SetFont();
  Write(languages, LanguageManager::languages, "languages");
  Write(rate, LanguageManager::rate, "rate");
}

void Language_Options::RemapReferences(const eng::CloneMap& map) {
  LanguageBase::RemapReferences(map);
  languages = map.Map(languages);
  rate = map.Map(rate);
}

void Language_PopUpShare::SetList() {
  Inicijalizacija();
  listTextStructura->emplace_back(btnShare.get());
}

void Language_PopUpShare::OnLanguageChange() {
  SetFont();
  Write(btnShare, LanguageManager::btnShare, "btnShare");
}

void Language_PopUpShare::RemapReferences(const eng::CloneMap& map) {
  LanguageBase::RemapReferences(map);
  btnShare = map.Map(btnShare);
}

void Language_PopUpLeave::SetList() {
  Inicijalizacija();
  for (const auto& t : {question, yes, no}) listTextStructura->emplace_back(t.get());
}

// Yes and No are the yes/no pop-up's own answers.
void Language_PopUpLeave::OnLanguageChange() {
  SetFont();
  Write(question, LanguageManager::leaveWithoutSaving, "question");
  Write(yes, LanguageManager::listPopUpText[2].buttonYes, "yes");
  Write(no, LanguageManager::listPopUpText[2].buttonNo, "no");
}

void Language_PopUpLeave::RemapReferences(const eng::CloneMap& map) {
  LanguageBase::RemapReferences(map);
  question = map.Map(question);
  yes = map.Map(yes);
  no = map.Map(no);
}

void Language_GrownUpGate::SetList() {
  Inicijalizacija();
  listTextStructura->emplace_back(title.get());
}

void Language_GrownUpGate::OnLanguageChange() {
  SetFont();
  Write(title, LanguageManager::grownUpGate, "title");
}

void Language_GrownUpGate::RemapReferences(const eng::CloneMap& map) {
  LanguageBase::RemapReferences(map);
  title = map.Map(title);
}
