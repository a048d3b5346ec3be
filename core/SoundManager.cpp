// Sound switch, music and effects. The preference "SoundOn" (1 or 0) is written on every switch.
#include "core/SoundManager.h"

#include "lists/ScrollItem.h"
#include "platform/audio/AudioSource.h"
#include "platform/storage/PlayerPrefs.h"

SoundManager::SoundManager() {
  Expose("SoundOn", &SoundManager::SoundOn);
  Expose("SoundOff", &SoundManager::SoundOff);
  Expose("SoundSwitch", &SoundManager::SoundSwitch);
  Expose("PlayClick", &SoundManager::PlayClick);
  Expose("StopClick", &SoundManager::StopClick);
  Expose("PlayClickNext", &SoundManager::PlayClickNext);
  Expose("StopClickNext", &SoundManager::StopClickNext);
  Expose("PlayMoney", &SoundManager::PlayMoney);
  Expose("StopMoney", &SoundManager::StopMoney);
  Expose("SoundAction", &SoundManager::SoundAction);
  Expose("SoundStopAction", &SoundManager::SoundStopAction);
  Expose("StopAllEffect", &SoundManager::StopAllEffect);
}

void SoundManager::Awake() {
  eng::GameObject::DontDestroyOnLoad(gameObject());
  // The search counts this object as well, so more than one means another manager already exists.
  // The copy has to leave before the lines below, or it would point the shared static references
  // at its own children, which are destroyed with it.
  if (eng::GameObject::FindObjectsOfType<SoundManager>(true).size() > 1) {
    eng::GameObject::DestroyImmediate(gameObject());
    return;
  }
  money = gameObject()->FindChild("Money");
  clickInterface = gameObject()->FindChild("Click_Interface");
  clickNext = gameObject()->FindChild("Click_Next");
  // List items call the click through this static function pointer, so they need no reference to a
  // manager.
  ScrollItemBase::clickSound = &SoundManager::PlayClick;
  // With nothing stored yet, sound starts switched on, and SoundOn writes the 1 that later
  // launches read back.
  if (!eng::PlayerPrefs::HasKey("SoundOn")) {
    SoundOn();
  } else {
    soundOn = eng::PlayerPrefs::GetInt("SoundOn") != 0;
    CheckBackgroundMusic();
  }
}

void SoundManager::OnLevelWasLoaded(int) {
  // The effect's source lives on an object that survives scene changes, so a money sound still
  // playing would otherwise run on into the new scene.
  StopMoney();
  // Awake does not run again for the surviving manager, so the new scene's own music source gets
  // the switch here.
  CheckBackgroundMusic();
}

void SoundManager::SoundOn() {
  // Set before CheckBackgroundMusic, which reads it to decide the music's state.
  soundOn = true;
  eng::PlayerPrefs::SetInt("SoundOn", 1);
  eng::PlayerPrefs::Save();
  CheckBackgroundMusic();
}

void SoundManager::SoundOff() {
  soundOn = false;
  eng::PlayerPrefs::SetInt("SoundOn", 0);
  eng::PlayerPrefs::Save();
  CheckBackgroundMusic();
}

void SoundManager::SoundSwitch() {
  if (soundOn) SoundOff();
  else SoundOn();
}

// Music is switched by enabling or disabling its source, not by Play and Stop. A scene without a
// "Canvas", or one with no audio source on it, is passed over silently.
void SoundManager::CheckBackgroundMusic() {
  eng::GameObject* canvas = eng::GameObject::Find("Canvas");
  if (!canvas) return;
  if (auto* music = canvas->GetComponent<eng::AudioSource>()) music->SetEnabled(soundOn);
}

// The switch is tested at the moment of the call, so an effect asked for while sound is off is
// dropped, not queued.
void SoundManager::PlayOnObject(eng::GameObject* childSource) {
  if (!childSource || !soundOn) return;
  if (auto* src = childSource->GetComponent<eng::AudioSource>()) src->Play();
}

void SoundManager::StopOnObject(eng::GameObject* childSource) {
  if (!childSource || !soundOn) return;
  if (auto* src = childSource->GetComponent<eng::AudioSource>()) src->Stop();
}

void SoundManager::PlayClick() { PlayOnObject(clickInterface.get()); }
void SoundManager::StopClick() { StopOnObject(clickInterface.get()); }
void SoundManager::PlayClickNext() { PlayOnObject(clickNext.get()); }
void SoundManager::StopClickNext() { StopOnObject(clickNext.get()); }
void SoundManager::PlayMoney() { PlayOnObject(money.get()); }
void SoundManager::StopMoney() { StopOnObject(money.get()); }
void SoundManager::StopAllEffect() { StopMoney(); }

// "Money" is the only name known, matched exactly; any other is logged and plays nothing.
void SoundManager::SoundAction(const std::string& sound) {
  if (sound == "Money") PlayMoney();
  else eng::Log::Error("Ne postoji akcija za SoundAction_" + sound);
}

void SoundManager::SoundStopAction(const std::string& sound) {
  if (sound == "Money") StopMoney();
  else eng::Log::Error("Ne postoji akcija za SoundAction_" + sound);
}
