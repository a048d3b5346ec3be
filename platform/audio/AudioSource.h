// A sound player on a scene object. It plays only while enabled on an active object; switching
// it off or destroying it stops its sound.
#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace eng {

class AudioSource : public ComponentBase<AudioSource> {
 public:
  AudioClipPtr clip;
  bool loop = false;
  bool playOnAwake = false;

  float volume() const { return volume_; }
  void SetVolume(float v);      // clamped to 0..1
  bool mute() const { return mute_; }
  void SetMute(bool m);

  // Starts the clip from its beginning (restarting it when playing). A switched-off source or
  // one without a clip logs a warning and stays silent.
  void Play();
  void Stop();
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float volume_ = 1.0f;
  bool mute_ = false;
};

}  // namespace eng
