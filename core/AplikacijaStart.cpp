// The controller's start steps before its first frame. The main menu restores the sound state,
// the language and the saved-design index; the decorating scene reads the catalogue a second in.
// The steps are registered by name by the files that implement them, so a scene runs those
// that exist.
#include "core/Aplikacija.h"

void Aplikacija::Start() {
  if (eng::SceneManager::GetActiveScene().name == "MainMenu") {
    for (const char* step : {"SetStartSound", "SetStartLanguage", "SetStartSaveLoad"})
      if (HasMethod(step)) CallByName(step);
  } else if (HasMethod("AfterStart")) {
    Invoke("AfterStart", 1.0f);
  }
}
