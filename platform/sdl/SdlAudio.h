// Sound through SDL2_mixer: each playing source on a mixer channel, clips converted once to the
// device's format. A long clip that must be resampled (the music), or a clip still to decode, is
// converted on a helper thread (in the page, just after the browser's frame): its source counts
// as playing at once and starts sounding on the frame the conversion is ready (Poll). Without a sound device (or with SDL_AUDIODRIVER=dummy) it stays silent and
// every call is a harmless no-op.
#pragma once
#include <future>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"

struct Mix_Chunk;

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
    std::future<std::vector<uint8_t>> pending;  // valid while a helper converts the clip
    std::vector<uint8_t> bytes;
    Mix_Chunk* chunk = nullptr;
  };
  // A source asked to play a clip still being converted.
  struct Waiting {
    const AudioClip* clip;
    bool loop;
    float volume;
  };
  // The clip's chunk; null while it converts (then `converting` is set) or when it cannot play.
  Mix_Chunk* ChunkFor(const AudioClipPtr& clip, bool& converting);
  // Takes a finished conversion's bytes as the clip's chunk; false when it failed.
  bool Finish(Converted& c);
  // In the page: the conversions run inline, called back just after the browser's frame.
  static void FinishAfterFrame(void* device);
  static SdlAudioDevice*& LiveDevice();  // the open device, for that callback to check
  void Start(int sourceId, Mix_Chunk* chunk, bool loop, float volume);
  int ChannelOf(int sourceId) const;  // -1 when the source is not on a channel now

  bool open_ = false;
  bool sdlStarted_ = false;
  int deviceRate_ = 44100, deviceChannels_ = 2;
  unsigned short deviceFormat_ = 0;
  std::map<const AudioClip*, Converted> chunks_;
  std::map<int, int> channelOfSource_;
  std::map<int, Waiting> waiting_;
  std::vector<int> sourceOnChannel_;
  std::vector<Mix_Chunk*> chunkOnChannel_;
  bool finishScheduled_ = false;
};

}  // namespace eng
