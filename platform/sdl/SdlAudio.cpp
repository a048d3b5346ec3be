// SDL2_mixer sound. A channel is credited to a source only while it still plays that source's
// chunk, so a finished channel taken over by another sound does not count as the old one playing.
#include "platform/sdl/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/log/Log.h"

namespace eng {
namespace {
constexpr int kChannels = 32;
}

SdlAudioDevice*& SdlAudioDevice::LiveDevice() {
  static SdlAudioDevice* live = nullptr;
  return live;
}

SdlAudioDevice::SdlAudioDevice() {
  LiveDevice() = this;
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
  if (LiveDevice() == this) LiveDevice() = nullptr;
  if (open_) {
    Mix_HaltChannel(-1);
    for (auto& [k, c] : chunks_) {
      if (c.pending.valid()) c.pending.wait();
      if (c.chunk) Mix_FreeChunk(c.chunk);
    }
    Mix_CloseAudio();
  }
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {
// Shorter clips, and clips at the device's rate, convert in well under a millisecond: they play
// on the frame they are asked for.
constexpr double kConvertAloneSeconds = 0.25;

// A clip still to decode (Ogg) is decoded here too, into a copy: the clip itself is not changed.
std::vector<uint8_t> Convert(SDL_AudioCVT cvt, const AudioClip& clip) {
  std::vector<int16_t> decoded;
  if (clip.decodePending()) decoded = clip.DecodedCopy();
  const std::vector<int16_t>& pcm = clip.decodePending() ? decoded : clip.data;
  if (pcm.empty()) return {};
  const size_t len = pcm.size() * sizeof(int16_t);
  std::vector<uint8_t> bytes(len * static_cast<size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(bytes.data(), pcm.data(), len);
  cvt.len = static_cast<int>(len);
  cvt.buf = bytes.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return {};
  bytes.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
  return bytes;
}
}  // namespace

Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClipPtr& clip, bool& converting) {
  converting = false;
  auto it = chunks_.find(clip.get());
  if (it != chunks_.end()) {
    Converted& c = it->second;
    if (c.clip.lock() == clip) {
      if (c.pending.valid()) {
        if (c.pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
          converting = true;
          return nullptr;
        }
        if (!Finish(c)) return nullptr;
      }
      return c.chunk;
    }
    // A new clip at a freed one's address.
    if (c.pending.valid()) c.pending.wait();
    if (c.chunk) Mix_FreeChunk(c.chunk);
    chunks_.erase(it);
  }
  if (clip->samples() <= 0 || clip->channels < 1 || clip->channels > 8 || clip->frequency <= 0) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->frequency, deviceFormat_,
                        static_cast<Uint8>(deviceChannels_), deviceRate_) < 0) {
    Log::Warning("Sound " + clip->name + " cannot be converted: " + SDL_GetError());
    return nullptr;
  }
  Converted& c = chunks_[clip.get()];
  c.clip = clip;
  const double seconds = static_cast<double>(clip->samples()) / clip->frequency;
  if ((clip->frequency != deviceRate_ && seconds > kConvertAloneSeconds) || clip->decodePending()) {
    // The clip stays alive with the helper; clips are never changed once loaded.
    std::shared_ptr<const AudioClip> source = clip;
#ifdef __EMSCRIPTEN__
    // The page has no threads: the work runs just after the browser's frame instead.
    c.pending = std::async(std::launch::deferred, [cvt, source] { return Convert(cvt, *source); });
    if (!finishScheduled_) {
      finishScheduled_ = true;
      emscripten_async_call(&SdlAudioDevice::FinishAfterFrame, this, 0);
    }
#else
    c.pending = std::async(std::launch::async, [cvt, source] { return Convert(cvt, *source); });
#endif
    converting = true;
    return nullptr;
  }
  c.pending = std::async(std::launch::deferred, [cvt, source = clip] { return Convert(cvt, *source); });
  return Finish(c) ? c.chunk : nullptr;
}

bool SdlAudioDevice::Finish(Converted& c) {
  c.bytes = c.pending.get();
  if (c.bytes.empty()) {
    if (auto clip = c.clip.lock()) Log::Warning("Sound " + clip->name + " could not be converted");
    return false;
  }
  c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
  return c.chunk != nullptr;
}

void SdlAudioDevice::FinishAfterFrame(void* device) {
  // The device may have closed before the browser called back.
  if (LiveDevice() != device) return;
  auto* self = static_cast<SdlAudioDevice*>(device);
  self->finishScheduled_ = false;
  for (auto& [key, c] : self->chunks_)
    if (c.pending.valid()) self->Finish(c);
  self->Poll();
}

void SdlAudioDevice::Poll() {
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    auto chunk = chunks_.find(it->second.clip);
    AudioClipPtr clip = chunk == chunks_.end() ? nullptr : chunk->second.clip.lock();
    bool converting = false;
    Mix_Chunk* ready = clip ? ChunkFor(clip, converting) : nullptr;
    if (converting) {
      ++it;
      continue;
    }
    const int sourceId = it->first;
    const Waiting w = it->second;
    it = waiting_.erase(it);
    if (ready) Start(sourceId, ready, w.loop, w.volume);
  }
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
  bool converting = false;
  Mix_Chunk* chunk = ChunkFor(clip, converting);
  if (converting) waiting_[sourceId] = {clip.get(), loop, volume};
  else if (chunk) Start(sourceId, chunk, loop, volume);
}

void SdlAudioDevice::Start(int sourceId, Mix_Chunk* chunk, bool loop, float volume) {
  int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (ch < 0 || ch >= kChannels) return;  // every channel busy: this sound is dropped
  Mix_Volume(ch, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  channelOfSource_[sourceId] = ch;
  sourceOnChannel_[static_cast<size_t>(ch)] = sourceId;
  chunkOnChannel_[static_cast<size_t>(ch)] = chunk;
}

void SdlAudioDevice::Stop(int sourceId) {
  if (!open_) return;
  waiting_.erase(sourceId);
  int ch = ChannelOf(sourceId);
  if (ch >= 0) Mix_HaltChannel(ch);
  channelOfSource_.erase(sourceId);
}

bool SdlAudioDevice::IsPlaying(int sourceId) const {
  return open_ && (waiting_.count(sourceId) > 0 || ChannelOf(sourceId) >= 0);
}

void SdlAudioDevice::SetVolume(int sourceId, float volume) {
  if (auto w = waiting_.find(sourceId); w != waiting_.end()) w->second.volume = volume;
  int ch = open_ ? ChannelOf(sourceId) : -1;
  if (ch >= 0) Mix_Volume(ch, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace eng
