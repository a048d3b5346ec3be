// Sound through SDL2_mixer: each playing source on a mixer channel, clips converted once to the
// device's format. Without a sound device (or with SDL_AUDIODRIVER=dummy) it stays silent and
// every call is a harmless no-op.
#pragma once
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

 private:
  struct Converted {
    std::weak_ptr<AudioClip> clip;
    std::vector<uint8_t> bytes;
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
  int ChannelOf(int sourceId) const;  // -1 when the source is not on a channel now

  bool open_ = false;
  bool sdlStarted_ = false;
  int deviceRate_ = 44100, deviceChannels_ = 2;
  unsigned short deviceFormat_ = 0;
  std::map<const AudioClip*, Converted> chunks_;
  std::map<int, int> channelOfSource_;
  std::vector<int> sourceOnChannel_;
  std::vector<Mix_Chunk*> chunkOnChannel_;
};

}  // namespace eng
