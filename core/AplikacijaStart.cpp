// The controller's start steps before its first frame. The main menu restores the sound state,
// the language and the saved-design index (creating the app's storage on the very first start);
// the decorating scene reads the catalogue a second in and opens the dye colours.
#include "assets/bundled/BundledDesigns.h"
#include "catalogue/Parser.h"
#include "core/Aplikacija.h"
#include "core/GlobalVariables.h"
#include "core/SoundManager.h"
#include "lists/ScrollManager.h"
#include "localisation/LanguageManager.h"
#include "platform/resources/Resources.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Graphic.h"

namespace {
constexpr const char* kFirstStartKey = "isFirstStart";
constexpr const char* kLanguageKey = "choosenLanguage";
constexpr const char* kColorListPath = "Canvas/KuvanjeMenu/ScrolHolderAllColor/Mask/Scroll";

// The first start's storage: folders, the bundled designs' pictures, and the start index
// written as the index file. The two preferences are stored last, so a start killed halfway is
// simply done again (nothing it writes can hold a user's design yet).
void FirstStart(const std::string& dataFolder) {
  for (const char* folder : {"Save", "Save/XML", "Save/Textures"})
    if (!eng::Files::CreateDirectories(dataFolder + "/" + folder))
      eng::Log::Error(std::string("SetStartSaveLoad: cannot create the folder ") + folder);
  BundledDesigns::Install(dataFolder);
}
}  // namespace

void Aplikacija::ExposeStartCommands() {
  Expose("SetStartSound", &Aplikacija::SetStartSound);
  Expose("SetSound", &Aplikacija::SetSound);
  Expose("SetSoundOn", &Aplikacija::SetSoundOn);
  Expose("SetSoundOff", &Aplikacija::SetSoundOff);
  Expose("SetStartLanguage", &Aplikacija::SetStartLanguage);
  Expose("SetLanguage", &Aplikacija::SetLanguage);
  Expose("SetStartSaveLoad", &Aplikacija::SetStartSaveLoad);
  Expose("AfterStart", &Aplikacija::AfterStart);
  Expose("ShowPopUpSaved", &Aplikacija::ShowPopUpSaved);
}

void Aplikacija::Start() {
  if (eng::SceneManager::GetActiveScene().name == "MainMenu") {
    SetStartSound();
    SetStartLanguage();
    SetStartSaveLoad();
  } else {
    Invoke("AfterStart", 1.0f);
  }
}

void Aplikacija::SetStartSound() {
  if (SoundManager::soundOn) SetSoundOn();
  else SetSoundOff();
}

void Aplikacija::SetSound() {
  if (SoundManager::soundOn) SetSoundOff();
  else SetSoundOn();
}

void Aplikacija::SetSoundOn() {
  SoundManager::SoundOn();
  if (soundButton) soundButton->sprite = sprtSoundOn;
}

void Aplikacija::SetSoundOff() {
  SoundManager::SoundOff();
  if (soundButton) soundButton->sprite = sprtSoundOff;
}

void Aplikacija::SetStartLanguage() {
  const std::string code =
      eng::PlayerPrefs::HasKey(kLanguageKey) ? eng::PlayerPrefs::GetString(kLanguageKey) : std::string("_eng");
  if (!btnLanguageHolder) {
    eng::Log::Error("SetStartLanguage: nema btnLanguageHolder");
    return;
  }
  for (eng::GameObject* button : btnLanguageHolder->children())
    if (button && button->name == code) {
      SetLanguage(button);
      return;
    }
  eng::Log::Error("SetStartLanguage: nema dugmeta za jezik " + code);
}

void Aplikacija::SetLanguage(eng::GameObject* button) {
  if (!button) return;
  eng::Log::Info("Jezik za namestanje: " + button->name);
  if (curentlanguageImage)
    if (auto* image = button->GetComponent<eng::Image>()) curentlanguageImage->sprite = image->sprite;
  if (LanguageManager* manager = LanguageManager::Instance()) manager->setChangeLanguageSceneMenu(button->name);
  else eng::Log::Error("SetLanguage: nema LanguageManager-a");
}

void Aplikacija::SetStartSaveLoad() {
  const std::string dataFolder = GlobalVariables::GetDataPath();
  const bool firstStart = !eng::PlayerPrefs::HasKey(kFirstStartKey);
  std::string result;
  if (!firstStart) {
    std::optional<std::string> text = eng::Files::ReadText(SavePaths::IndexFile());
    if (!text) {
      // The designs' own files are still there: show those rather than an empty gallery, which
      // the next save would make the whole index. Nothing is written here.
      eng::Log::Error("SetStartSaveLoad: cannot read " + SavePaths::IndexFile());
      Parser::listSaveItem = Parser::FindSavedDesignFiles();
      eng::Log::Warning("SetStartSaveLoad: the gallery is rebuilt from " + std::to_string(Parser::listSaveItem.size()) +
                        " design files");
      return;
    }
    result = std::move(*text);
  } else {
    std::optional<std::string> text = eng::Resources::LoadText("XML/StartSave");
    if (!text) eng::Log::Error("SetStartSaveLoad: the start index XML/StartSave is missing");
    result = text.value_or("<saves/>");
    FirstStart(dataFolder);
  }
  eng::Log::Info("result: " + result);
  const bool read = Parser::ReadXMLsavedDesign(result);
  if (!firstStart && !read && Parser::listSaveItem.empty()) {
    eng::Log::Warning("SetStartSaveLoad: the index is unreadable; the gallery is rebuilt from the design files");
    Parser::listSaveItem = Parser::FindSavedDesignFiles();
  }
  if (firstStart) {
    if (!Parser::SaveXMLsavedDesign()) return;  // tried again at the next start
    eng::PlayerPrefs::SetInt("SaveIndex", 2);
    eng::PlayerPrefs::SetInt(kFirstStartKey, 1);
  }
}

void Aplikacija::AfterStart() {
  Parser::ReadXMLShopItems();
  eng::GameObject* list = eng::GameObject::Find(kColorListPath);
  ScrollManager* manager = list ? list->GetComponent<ScrollManager>() : nullptr;
  if (manager) manager->OpenScroll("ColorAll");
  else eng::Log::Error(std::string("AfterStart: nema liste ") + kColorListPath);
}
