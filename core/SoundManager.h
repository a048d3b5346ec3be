// The app's sound: the on/off switch with its stored preference, each scene's background music
// (the audio source on "Canvas") and three short effects. One for the whole process; a later
// copy destroys itself.
#pragma once
#include <string>

#include "platform/engine/Engine.h"

class SoundManager : public eng::ComponentBase<SoundManager> {
 public:
  SoundManager();

  static inline eng::Ref<eng::GameObject> money;           // child "Money"
  static inline eng::Ref<eng::GameObject> clickInterface;  // child "Click_Interface"
  static inline eng::Ref<eng::GameObject> clickNext;       // child "Click_Next"
  static inline bool soundOn = false;

  static void SoundOn();
  static void SoundOff();
  static void SoundSwitch();
  static void CheckBackgroundMusic();
  static void PlayClick();
  static void StopClick();
  static void PlayClickNext();
  static void StopClickNext();
  static void PlayMoney();
  static void StopMoney();
  static void SoundAction(const std::string& sound);
  static void SoundStopAction(const std::string& sound);
  static void StopAllEffect();
  static void PlayOnObject(eng::GameObject* childSource);
  static void StopOnObject(eng::GameObject* childSource);

  void Awake() override;
  void OnLevelWasLoaded(int buildIndex) override;
};
