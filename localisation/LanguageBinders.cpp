// The screen binders: each one's table of element, text and field name.
#include "localisation/LanguageBinders.h"

#include "localisation/LanguageChangeListener.h"
#include "localisation/LanguageManager.h"
#include "platform/log/Log.h"

std::vector<LanguageBase::Binding> Language_Load::Bindings() { return {{&exit, &LanguageManager::back, "exit"}}; }

void Language_Load::OnLanguageChange() {
  LanguageBase::OnLanguageChange();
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
  scroll = map.Map(scroll);
}

std::vector<LanguageBase::Binding> Language_MainMenu::Bindings() { return {{&load, &LanguageManager::load, "load"}}; }

void Language_MainMenu::SetList() {
  LanguageBase::SetList();
  eng::Log::Info("Language_MainMenu: text records made");
}

std::vector<LanguageBase::Binding> Language_MainShare::Bindings() {
  return {{&share, &LanguageManager::share, "share"}, {&save, &LanguageManager::save, "save"}};
}

std::vector<LanguageBase::Binding> Language_Options::Bindings() {
  return {{&languages, &LanguageManager::languages, "languages"}, {&rate, &LanguageManager::rate, "rate"}};
}

std::vector<LanguageBase::Binding> Language_PopUpShare::Bindings() {
  return {{&btnShare, &LanguageManager::btnShare, "btnShare"}};
}

// Yes and No are the yes/no pop-up's own answers.
std::vector<LanguageBase::Binding> Language_PopUpLeave::Bindings() {
  return {{&question, &LanguageManager::leaveWithoutSaving, "question"},
          {&yes, &LanguageManager::listPopUpText[2].buttonYes, "yes"},
          {&no, &LanguageManager::listPopUpText[2].buttonNo, "no"}};
}

std::vector<LanguageBase::Binding> Language_GrownUpGate::Bindings() {
  return {{&title, &LanguageManager::grownUpGate, "title"}};
}
