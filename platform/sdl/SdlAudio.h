// Sound over SDL's audio device: each playing source on a channel of our own mixer, clips
// converted once to the device's format (16-bit, its rate and channels). A long clip that must be
// resampled (the music), or a clip still to decode, is converted aside: on a helper thread, or
// (the page, which has no threads) a few milliseconds' slice after each frame. Its source counts
// as playing at once and starts sounding on the frame the conversion is ready (Poll). Without a
// sound device it stays silent and every call is a harmless no-op; SDL_AUDIODRIVER=dummy mixes
// into nothing.
#pragma once
#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/ChannelMixer.h"
#include "platform/sdl/ClipConversion.h"

namespace eng {

class SdlAudioDevice : public AudioDevice {
 public:
  enum class Aside {
    HelperThreads,  // each long conversion on a thread of its own
    SlicePerFrame,  // a slice of kSliceBudget after each frame (the page's way; desktop tests)
  };
#ifdef __EMSCRIPTEN__
  static constexpr Aside kAside = Aside::SlicePerFrame;
#else
  static constexpr Aside kAside = Aside::HelperThreads;
#endif
  // A slice's share of a frame (on a phone some four times this much work): the frame and the
  // slice together stay well inside a frame of 60 a second.
  static constexpr std::chrono::milliseconds kSliceBudget{3};

  explicit SdlAudioDevice(Aside aside = kAside);
  ~SdlAudioDevice() override;
  // False (logged as a warning) when no device opened; the object still works, silently.
  bool open() const { return open_; }

  void Play(int sourceId, const AudioClipPtr& clip, bool loop, float volume) override;
  void Stop(int sourceId) override;
  bool IsPlaying(int sourceId) const override;
  void SetVolume(int sourceId, float volume) override;
  // Once a frame: sources whose clip has finished converting start playing. Sliced, the next
  // slice runs after the frame (in the page; elsewhere here and now).
  void Poll();
  // One slice of the clips converting a slice at a time; true while some are left.
  bool ConvertSlice();
  // True while the source waits for its clip's conversion (it counts as playing meanwhile).
  bool IsWaiting(int sourceId) const { return waiting_.count(sourceId) > 0; }
  // Clips being converted aside.
  size_t Converting() const;

 private:
  struct Converted {
    std::weak_ptr<AudioClip> clip;
    std::future<std::unique_ptr<ClipConversion>> pending;  // valid while a helper converts the clip
    std::unique_ptr<ClipConversion> slicing;               // set while converted slice by slice
    std::vector<int16_t> samples;  // in the device's format; never changed once set
    bool ready = false;            // converted and not empty
    std::chrono::steady_clock::time_point asked;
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
  bool Finish(Converted& c, ClipConversion& done, bool aside);
  // Sources waiting for a clip now converted start playing (those whose clip failed give up).
  void StartReadySources();
  // Has the next slice run after this frame, once.
  void ScheduleSlice();
  // In the page: called back just after the browser's frame.
  static void SliceAfterFrame(void* device);
  static SdlAudioDevice*& LiveDevice();  // the open device, for that callback to check
  void Start(int sourceId, const std::vector<int16_t>& samples, bool loop, float volume);
  // The source's voice while it still sounds; invalid otherwise. Called with the device locked.
  ChannelMixer::Voice VoiceOf(int sourceId) const;
  // Called on SDL's sound thread (in the page, from the browser's sound callback).
  static void Fill(void* device, uint8_t* stream, int len);

  Aside aside_;
  bool open_ = false;
  bool sdlStarted_ = false;
  uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 when none opened
  int deviceRate_ = 44100, deviceChannels_ = 2;
  ChannelMixer mixer_;  // shared with the sound thread: touched only with the device locked
  std::map<const AudioClip*, Converted> chunks_;
  std::map<int, ChannelMixer::Voice> voiceOfSource_;
  std::map<int, Waiting> waiting_;
  bool sliceScheduled_ = false;
};

}  // namespace eng
