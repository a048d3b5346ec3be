// The sound output. Sources are told apart by an id (the AudioSource's instance id); playing a
// source again restarts it. Volume is 0..1 (a muted source plays at 0).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace eng {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void Play(int sourceId, const AudioClipPtr& clip, bool loop, float volume) = 0;
  virtual void Stop(int sourceId) = 0;
  virtual bool IsPlaying(int sourceId) const = 0;
  // Changes the volume of a playing source (no effect when it is not playing).
  virtual void SetVolume(int sourceId, float volume) = 0;

  // The active device; with none set, a HeadlessAudioDevice.
  static void Set(std::shared_ptr<AudioDevice> device);
  static AudioDevice& Get();
};

// No sound: records every Play and Stop. A sound that does not loop ends once its clip's length
// has passed on the frame clock (World time).
class HeadlessAudioDevice : public AudioDevice {
 public:
  struct Played {
    int sourceId;
    std::string clip;
    bool loop;
    float volume;
    double time;  // World time of the call
  };
  void Play(int sourceId, const AudioClipPtr& clip, bool loop, float volume) override;
  void Stop(int sourceId) override;
  bool IsPlaying(int sourceId) const override;
  void SetVolume(int sourceId, float volume) override;

  const std::vector<Played>& played() const { return played_; }
  const std::vector<int>& stopped() const { return stopped_; }
  void Clear();

 private:
  struct Voice {
    int sourceId;
    double start, end;  // end: infinity when looping
    float volume;
  };
  std::vector<Played> played_;
  std::vector<int> stopped_;
  std::vector<Voice> voices_;
};

}  // namespace eng
