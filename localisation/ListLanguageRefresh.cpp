// The gallery binder's request to its scrolling list.
#include "localisation/LanguageBinders.h"
#include "platform/log/Log.h"

#if __has_include("lists/Scroll.h")
#include "lists/Scroll.h"

// Raises a flag on the object's scrolling list to request a language refresh; a null object or one
// without a Scroll is logged and yields false.
bool RequestListLanguageRefresh(eng::GameObject* listObject) {
  Scroll* list = listObject ? listObject->GetComponent<Scroll>() : nullptr;
  if (!list) {
    eng::Log::Error("The gallery's language binder has no scrolling list to refresh");
    return false;
  }
  list->refreshLaguage = true;
  return true;
}
#else
// Stands in when lists/Scroll.h is absent, so callers still link.
bool RequestListLanguageRefresh(eng::GameObject*) {
  eng::Log::Error("The gallery's language binder has no scrolling list to refresh");
  return false;
}
#endif
