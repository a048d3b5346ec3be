// SDL2_mixer sound. A channel is credited to a source only while it still plays that source's
// chunk, so a finished channel taken over by another sound does not count as the old one playing.
#include "platform/sdl/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "platform/log/Log.h"

namespace eng {
namespace {
constexpr int kChannels = 32;
}

SdlAudioDevice::SdlAudioDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("No sound: ") + SDL_GetError());
    return;
  }
  sdlStarted_ = true;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warning(std::string("No sound device: ") + Mix_GetError());
    return;
  }
  int freq = 0, chans = 0;
  Uint16 fmt = 0;
  Mix_QuerySpec(&freq, &fmt, &chans);
  deviceRate_ = freq;
  deviceFormat_ = fmt;
  deviceChannels_ = chans;
  Mix_AllocateChannels(kChannels);
  sourceOnChannel_.assign(kChannels, 0);
  chunkOnChannel_.assign(kChannels, nullptr);
  open_ = true;
}

SdlAudioDevice::~SdlAudioDevice() {
  if (open_) {
    Mix_HaltChannel(-1);
    for (auto& [k, c] : chunks_)
      if (c.chunk) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
  }
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClipPtr& clip) {
  auto it = chunks_.find(clip.get());
  if (it != chunks_.end()) {
    if (it->second.clip.lock() == clip) return it->second.chunk;
    Mix_FreeChunk(it->second.chunk);  // a new clip at a freed one's address
    chunks_.erase(it);
  }
  if (clip->data.empty() || clip->channels < 1 || clip->channels > 8 || clip->frequency <= 0) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->frequency, deviceFormat_,
                        static_cast<Uint8>(deviceChannels_), deviceRate_) < 0) {
    Log::Warning("Sound " + clip->name + " cannot be converted: " + SDL_GetError());
    return nullptr;
  }
  Converted c;
  c.clip = clip;
  size_t len = clip->data.size() * sizeof(int16_t);
  c.bytes.resize(len * static_cast<size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(c.bytes.data(), clip->data.data(), len);
  cvt.len = static_cast<int>(len);
  cvt.buf = c.bytes.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
  c.bytes.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
  c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
  if (!c.chunk) return nullptr;
  Mix_Chunk* chunk = c.chunk;
  chunks_.emplace(clip.get(), std::move(c));
  return chunk;
}

int SdlAudioDevice::ChannelOf(int sourceId) const {
  auto it = channelOfSource_.find(sourceId);
  if (it == channelOfSource_.end()) return -1;
  int ch = it->second;
  if (sourceOnChannel_[static_cast<size_t>(ch)] != sourceId || !Mix_Playing(ch) ||
      Mix_GetChunk(ch) != chunkOnChannel_[static_cast<size_t>(ch)])
    return -1;
  return ch;
}

void SdlAudioDevice::Play(int sourceId, const AudioClipPtr& clip, bool loop, float volume) {
  if (!open_ || !clip) return;
  Stop(sourceId);
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (ch < 0 || ch >= kChannels) return;  // every channel busy: this sound is dropped
  Mix_Volume(ch, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  channelOfSource_[sourceId] = ch;
  sourceOnChannel_[static_cast<size_t>(ch)] = sourceId;
  chunkOnChannel_[static_cast<size_t>(ch)] = chunk;
}

void SdlAudioDevice::Stop(int sourceId) {
  if (!open_) return;
  int ch = ChannelOf(sourceId);
  if (ch >= 0) Mix_HaltChannel(ch);
  channelOfSource_.erase(sourceId);
}

bool SdlAudioDevice::IsPlaying(int sourceId) const { return open_ && ChannelOf(sourceId) >= 0; }

void SdlAudioDevice::SetVolume(int sourceId, float volume) {
  int ch = open_ ? ChannelOf(sourceId) : -1;
  if (ch >= 0) Mix_Volume(ch, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace eng
