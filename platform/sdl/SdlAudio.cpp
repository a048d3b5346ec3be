// SDL's audio device with our own mixer in its callback. A source is credited with its voice
// only while that voice still sounds, so a finished channel taken over by another sound does not
// count as the old one playing.
#include "platform/sdl/SdlAudio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/log/Log.h"

namespace eng {
namespace {
constexpr int kChannels = 32;

// Holds the device's lock: the sound thread mixes only between these (a no-op in the page, whose
// sound callback runs on the one thread).
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
    if (device_) SDL_LockAudioDevice(device_);
  }
  ~DeviceLock() {
    if (device_) SDL_UnlockAudioDevice(device_);
  }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};
}  // namespace

SdlAudioDevice*& SdlAudioDevice::LiveDevice() {
  static SdlAudioDevice* live = nullptr;
  return live;
}

SdlAudioDevice::SdlAudioDevice(Aside aside) : aside_(aside), mixer_(kChannels) {
  LiveDevice() = this;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("No sound: ") + SDL_GetError());
    return;
  }
  sdlStarted_ = true;
  // The mixer works in 16 bits: SDL converts to the hardware's format behind the callback. The
  // rate and the channels are the hardware's own, so that the clips are converted once, here,
  // rather than every block.
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioDevice::Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0) {
    Log::Warning(std::string("No sound device: ") + SDL_GetError());
    return;
  }
  deviceRate_ = have.freq;
  deviceChannels_ = have.channels;
  open_ = true;
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
  if (LiveDevice() == this) LiveDevice() = nullptr;
  // Closing waits for the sound thread to leave the callback: the samples are freed after it.
  if (device_) SDL_CloseAudioDevice(device_);
  for (auto& [k, c] : chunks_)
    if (c.pending.valid()) c.pending.wait();
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Fill(void* device, uint8_t* stream, int len) {
  // The stream is 16-bit samples, as opened.
  static_cast<SdlAudioDevice*>(device)->mixer_.Mix(reinterpret_cast<int16_t*>(stream),
                                                   static_cast<size_t>(len) / sizeof(int16_t));
}

namespace {
// Shorter clips, and clips at the device's rate, convert in well under a millisecond: they play
// on the frame they are asked for.
constexpr double kConvertAloneSeconds = 0.25;

double MsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}
}  // namespace

const std::vector<int16_t>* SdlAudioDevice::ChunkFor(const AudioClipPtr& clip, bool& converting) {
  converting = false;
  auto it = chunks_.find(clip.get());
  if (it != chunks_.end()) {
    Converted& c = it->second;
    if (c.clip.lock() == clip) {
      if (c.slicing) {
        converting = true;
        return nullptr;
      }
      if (c.pending.valid()) {
        if (c.pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
          converting = true;
          return nullptr;
        }
        if (!Finish(c, *c.pending.get(), true)) return nullptr;
      }
      return c.ready ? &c.samples : nullptr;
    }
    // A new clip at a freed one's address: what still plays the old one stops with it.
    if (c.pending.valid()) c.pending.wait();
    {
      DeviceLock lock(device_);
      mixer_.HaltAllOf(c.samples.data());
    }
    chunks_.erase(it);
  }
  if (clip->samples() <= 0 || clip->channels < 1 || clip->channels > 8 || clip->frequency <= 0) return nullptr;
  std::string error;
  // The conversion keeps the clip alive; clips are never changed once loaded.
  std::unique_ptr<ClipConversion> conversion = ClipConversion::Start(clip, deviceChannels_, deviceRate_, error);
  if (!conversion) {
    Log::Warning("Sound " + clip->name + " cannot be converted: " + error);
    return nullptr;
  }
  Converted& c = chunks_[clip.get()];
  c.clip = clip;
  c.asked = std::chrono::steady_clock::now();
  const double seconds = static_cast<double>(clip->samples()) / clip->frequency;
  if ((clip->frequency != deviceRate_ && seconds > kConvertAloneSeconds) || clip->decodePending()) {
    if (aside_ == Aside::SlicePerFrame) {
      c.slicing = std::move(conversion);
      ScheduleSlice();
    } else {
      c.pending = std::async(std::launch::async, [job = std::move(conversion)]() mutable {
        job->RunToEnd();
        return std::move(job);
      });
    }
    converting = true;
    return nullptr;
  }
  conversion->RunToEnd();
  return Finish(c, *conversion, false) ? &c.samples : nullptr;
}

bool SdlAudioDevice::Finish(Converted& c, ClipConversion& done, bool aside) {
  c.samples = done.TakeSamples();
  c.ready = !c.samples.empty();
  const std::string& name = done.clip().name;
  if (!c.ready) {
    Log::Warning("Sound " + name + " could not be converted: " + done.error());
  } else if (aside) {
    // How long its sources waited (and over how many frames, sliced).
    char took[96];
    std::snprintf(took, sizeof took, ": %.0f ms after it was asked for", MsSince(c.asked));
    Log::Info("Sound " + name + " ready" + took +
              (aside_ == Aside::SlicePerFrame ? ", in " + std::to_string(done.steps()) + (done.steps() == 1 ? " slice" : " slices")
                                              : std::string()));
  }
  return c.ready;
}

void SdlAudioDevice::ScheduleSlice() {
  if (sliceScheduled_) return;
#ifdef __EMSCRIPTEN__
  sliceScheduled_ = true;
  emscripten_async_call(&SdlAudioDevice::SliceAfterFrame, this, 0);
#endif
}

void SdlAudioDevice::SliceAfterFrame(void* device) {
  // The device may have closed before the browser called back.
  if (LiveDevice() != device) return;
  auto* self = static_cast<SdlAudioDevice*>(device);
  self->sliceScheduled_ = false;
  self->ConvertSlice();
}

bool SdlAudioDevice::ConvertSlice() {
  const auto start = std::chrono::steady_clock::now();
  // Shortest first: a click asked for while the music converts sounds after this frame, not
  // after the music.
  std::vector<std::map<const AudioClip*, Converted>::iterator> queue;
  for (auto it = chunks_.begin(); it != chunks_.end(); ++it)
    if (it->second.slicing) queue.push_back(it);
  std::stable_sort(queue.begin(), queue.end(), [](const auto& x, const auto& y) {
    return x->second.slicing->clip().samples() < y->second.slicing->clip().samples();
  });
  bool left = false;
  for (auto it : queue) {
    Converted& c = it->second;
    // A clip let go of while it converted (its scene closed): nobody will play it.
    if (c.slicing->abandoned()) {
      chunks_.erase(it);
      continue;
    }
    const auto spent = std::chrono::steady_clock::now() - start;
    if (spent >= kSliceBudget) {
      left = true;
      continue;
    }
    if (c.slicing->Step(kSliceBudget - spent)) {
      Finish(c, *c.slicing, true);
      c.slicing.reset();
    } else {
      left = true;
    }
  }
  StartReadySources();
  return left;
}

size_t SdlAudioDevice::Converting() const {
  return static_cast<size_t>(std::count_if(chunks_.begin(), chunks_.end(), [](const auto& entry) {
    return entry.second.slicing != nullptr || entry.second.pending.valid();
  }));
}

void SdlAudioDevice::Poll() {
  StartReadySources();
  if (aside_ != Aside::SlicePerFrame) return;
  if (std::none_of(chunks_.begin(), chunks_.end(), [](const auto& entry) { return entry.second.slicing != nullptr; }))
    return;
#ifdef __EMSCRIPTEN__
  ScheduleSlice();
#else
  ConvertSlice();
#endif
}

void SdlAudioDevice::StartReadySources() {
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    auto chunk = chunks_.find(it->second.clip);
    AudioClipPtr clip = chunk == chunks_.end() ? nullptr : chunk->second.clip.lock();
    bool converting = false;
    const std::vector<int16_t>* ready = clip ? ChunkFor(clip, converting) : nullptr;
    if (converting) {
      ++it;
      continue;
    }
    const int sourceId = it->first;
    const Waiting w = it->second;
    it = waiting_.erase(it);
    if (ready) Start(sourceId, *ready, w.loop, w.volume);
  }
}

ChannelMixer::Voice SdlAudioDevice::VoiceOf(int sourceId) const {
  auto it = voiceOfSource_.find(sourceId);
  if (it == voiceOfSource_.end() || !mixer_.Playing(it->second)) return {};
  return it->second;
}

void SdlAudioDevice::Play(int sourceId, const AudioClipPtr& clip, bool loop, float volume) {
  if (!open_ || !clip) return;
  Stop(sourceId);
  bool converting = false;
  const std::vector<int16_t>* samples = ChunkFor(clip, converting);
  if (converting) waiting_[sourceId] = {clip.get(), loop, volume};
  else if (samples) Start(sourceId, *samples, loop, volume);
}

void SdlAudioDevice::Start(int sourceId, const std::vector<int16_t>& samples, bool loop, float volume) {
  DeviceLock lock(device_);
  // Every channel busy: this sound is dropped.
  ChannelMixer::Voice voice = mixer_.Play({samples.data(), samples.size()}, loop, volume);
  if (voice.valid()) voiceOfSource_[sourceId] = voice;
}

void SdlAudioDevice::Stop(int sourceId) {
  if (!open_) return;
  waiting_.erase(sourceId);
  auto it = voiceOfSource_.find(sourceId);
  if (it == voiceOfSource_.end()) return;
  {
    DeviceLock lock(device_);
    mixer_.Halt(it->second);
  }
  voiceOfSource_.erase(it);
}

bool SdlAudioDevice::IsPlaying(int sourceId) const {
  if (!open_) return false;
  if (waiting_.count(sourceId) > 0) return true;
  DeviceLock lock(device_);
  return VoiceOf(sourceId).valid();
}

void SdlAudioDevice::SetVolume(int sourceId, float volume) {
  if (auto w = waiting_.find(sourceId); w != waiting_.end()) w->second.volume = volume;
  if (!open_) return;
  DeviceLock lock(device_);
  if (ChannelMixer::Voice voice = VoiceOf(sourceId); voice.valid()) mixer_.SetVolume(voice, volume);
}

}  // namespace eng
