// The controller's start steps before its first frame. The main menu restores the sound state,
// the language and the saved-design index (creating the app's storage on the very first start);
// the decorating scene reads the catalogue a second in and opens the dye colours.
#include <algorithm>

#include "assets/bundled/BundledDesigns.h"
#include "catalogue/Parser.h"
#include "core/Aplikacija.h"
#include "core/CatalogueItems.h"
#include "core/GlobalVariables.h"
#include "core/ScrollManager.h"
#include "core/SoundManager.h"
#include "localisation/LanguageManager.h"
#include "platform/engine/World.h"
#include "platform/resources/Resources.h"
#include "platform/storage/FileWriter.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Graphic.h"

namespace {
constexpr const char* kFirstStartKey = "isFirstStart";
constexpr const char* kLanguageKey = "choosenLanguage";
// The index text goes to the log whole up to this size; a longer one (an index of many thousand
// designs) only with its beginning, so a start does not write megabytes of log.
constexpr size_t kLoggedIndexText = 16 * 1024;

std::string IndexForLog(const std::string& text) {
  if (text.size() <= kLoggedIndexText) return text;
  return text.substr(0, kLoggedIndexText) + " ... (" + std::to_string(text.size()) + " bytes in all)";
}

constexpr const char* kColorListPath = "Canvas/KuvanjeMenu/ScrolHolderAllColor/Mask/Scroll";

// The first start's storage: folders, the bundled designs' pictures, and the start index
// written as the index file, all by the file writer while the first frame is drawn. The two
// preferences are stored once the index is written, so a start killed halfway (or whose index
// could not be written) is simply done again (nothing it writes can hold a user's design yet).
bool UserDesignsOnDisk() {
  for (const auto& entry : Parser::DesignFilesOnDisk())
    if (!SavePaths::IsBundled(entry.first)) return true;
  return false;
}

void FirstStart(const std::string& dataFolder) {
  for (const char* folder : {"Save", "Save/XML", "Save/Textures"})
    if (!eng::Files::CreateDirectories(dataFolder + "/" + folder))
      eng::Log::Error(std::string("SetStartSaveLoad: cannot create the folder ") + folder);
  BundledDesigns::Install(dataFolder);
}

void MarkFirstStart() {
  eng::PlayerPrefs::SetInt("SaveIndex", 2);
  eng::PlayerPrefs::SetInt(kFirstStartKey, 1);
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
  const std::string indexPath = SavePaths::IndexFile();
  // The preferences alone do not make a first start: they may be lost or damaged while the
  // designs are there, and the start index must never replace the user's. The folder is looked
  // through only when neither the mark nor the index tells (a listing of thousands of files).
  const bool indexOnDisk = eng::Files::NameExists(indexPath);
  const bool marked = eng::PlayerPrefs::HasKey(kFirstStartKey);
  if (!marked && !indexOnDisk && !UserDesignsOnDisk()) {
    std::optional<std::string> text = eng::Resources::LoadText("XML/StartSave");
    if (!text) eng::Log::Error("SetStartSaveLoad: the start index XML/StartSave is missing");
    const std::string result = text.value_or("<saves/>");
    eng::FileWriter::Submit([dataFolder] {
      FirstStart(dataFolder);
      return true;
    });
    eng::Log::Info("result: " + IndexForLog(result));
    Parser::ReadXMLsavedDesign(result);
    // Not marked when the index could not be written: tried again at the next start.
    Parser::SaveXMLsavedDesignLater(MarkFirstStart);
    return;
  }
  if (!marked)
    eng::Log::Warning("SetStartSaveLoad: the preferences are lost, but the data folder holds designs; not a first start");

  // Read a piece at a time: a long index's text is not held whole beside its entries.
  std::string head;
  size_t bytes = 0;
  const std::optional<bool> read =
      indexOnDisk ? Parser::ReadXMLsavedDesignFile(indexPath, SavePaths::kMaxIndexBytes, head, kLoggedIndexText, bytes)
                  : std::nullopt;
  bool whole = false;
  if (read) {
    eng::Log::Info("result: " + (bytes <= kLoggedIndexText ? head : head + " ... (" + std::to_string(bytes) + " bytes in all)"));
    whole = *read;
  } else {
    eng::Log::Error("SetStartSaveLoad: cannot read " + indexPath);
    Parser::listSaveItem = {};
  }
  if (whole) {
    // What killed runs left is settled against the index read whole, at the start of the next
    // frame: after the menu's first picture, before any input reaches the gallery, and long
    // before a save could begin (saving is the other scene's).
    eng::World::Get().Post([] { Parser::SettleLeftovers(); });
  } else {
    // The designs' own files are still there: the gallery shows them too rather than lose them at
    // the next index write. Nothing is removed against an index that was not read whole.
    int added = 0;
    for (const SaveItemPtr& found : Parser::FindSavedDesignFiles()) {
      const bool listed = std::any_of(Parser::listSaveItem.begin(), Parser::listSaveItem.end(),
                                      [&](const SaveItemPtr& e) { return e && e->indexName == found->indexName; });
      if (listed) continue;
      auto at = std::find_if(Parser::listSaveItem.begin(), Parser::listSaveItem.end(),
                             [&](const SaveItemPtr& e) { return e && e->indexName < found->indexName; });
      Parser::listSaveItem.insert(at, found);
      ++added;
    }
    eng::Log::Warning("SetStartSaveLoad: the index was not read whole; the gallery adds " + std::to_string(added) +
                      " designs found by their files");
  }
  if (!marked) eng::PlayerPrefs::SetInt(kFirstStartKey, 1);
}

void Aplikacija::AfterStart() {
  ScrolItemBrushColor::SetBrushColor(Parser::ReadXMLShopItems());
  eng::GameObject* list = eng::GameObject::Find(kColorListPath);
  ScrollManager* manager = list ? list->GetComponent<ScrollManager>() : nullptr;
  if (manager) manager->OpenScroll("ColorAll");
  else eng::Log::Error(std::string("AfterStart: nema liste ") + kColorListPath);
}
