// Sound over SDL's audio device: each playing source on a channel of our own mixer, clips
// converted once to the device's format (16-bit, its rate and channels). A long clip that must be resampled (the music), or a clip still to decode, is
// converted on a helper thread (in the page, just after the browser's frame): its source counts
// as playing at once and starts sounding on the frame the conversion is ready (Poll). Without a
// sound device it stays silent and every call is a harmless no-op; SDL_AUDIODRIVER=dummy mixes
// into nothing.
#pragma once
#include <future>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/ChannelMixer.h"

namespace eng {

class SdlAudioDevice : public AudioDevice {
 public:
  SdlAudioDevice();
  ~SdlAudioDevice() override;
  // False (logged as a warning) when no device opened; the object still works, silently.
  bool open() const { return open_; }

  void Play(int sourceId, const AudioClipPtr& clip, bool loop, float volume) override;
  void Stop(int sourceId) override;
  bool IsPlaying(int sourceId) const override;
  void SetVolume(int sourceId, float volume) override;
  // Once a frame: sources whose clip has finished converting start playing.
  void Poll();
  // True while the source waits for its clip's conversion (it counts as playing meanwhile).
  bool IsWaiting(int sourceId) const { return waiting_.count(sourceId) > 0; }

 private:
  struct Converted {
    std::weak_ptr<AudioClip> clip;
    std::future<std::vector<int16_t>> pending;  // valid while a helper converts the clip
    std::vector<int16_t> samples;               // in the device's format; never changed once set
    bool ready = false;                          // converted and not empty
  };
  // A source asked to play a clip still being converted.
  struct Waiting {
    const AudioClip* clip;
    bool loop;
    float volume;
  };
  // The clip's samples; null while it converts (then `converting` is set) or when it cannot play.
  const std::vector<int16_t>* ChunkFor(const AudioClipPtr& clip, bool& converting);
  // Takes a finished conversion's samples as the clip's; false when it failed.
  bool Finish(Converted& c);
  // In the page: the conversions run inline, called back just after the browser's frame.
  static void FinishAfterFrame(void* device);
  static SdlAudioDevice*& LiveDevice();  // the open device, for that callback to check
  void Start(int sourceId, const std::vector<int16_t>& samples, bool loop, float volume);
  // The source's voice while it still sounds; invalid otherwise. Called with the device locked.
  ChannelMixer::Voice VoiceOf(int sourceId) const;
  // Called on SDL's sound thread (in the page, from the browser's sound callback).
  static void Fill(void* device, uint8_t* stream, int len);

  bool open_ = false;
  bool sdlStarted_ = false;
  uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 when none opened
  int deviceRate_ = 44100, deviceChannels_ = 2;
  ChannelMixer mixer_;  // shared with the sound thread: touched only with the device locked
  std::map<const AudioClip*, Converted> chunks_;
  std::map<int, ChannelMixer::Voice> voiceOfSource_;
  std::map<int, Waiting> waiting_;
  bool finishScheduled_ = false;
};

}  // namespace eng
