// The active sound device and the recording headless one.
#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"

namespace eng {
namespace {
std::shared_ptr<AudioDevice>& Active() {
  static std::shared_ptr<AudioDevice> active = std::make_shared<HeadlessAudioDevice>();
  return active;
}
}  // namespace

void AudioDevice::Set(std::shared_ptr<AudioDevice> device) {
  Active() = device ? std::move(device) : std::make_shared<HeadlessAudioDevice>();
}
AudioDevice& AudioDevice::Get() { return *Active(); }

void HeadlessAudioDevice::Play(int sourceId, const AudioClipPtr& clip, bool loop, float volume) {
  if (!clip) return;
  const double now = World::Get().time();
  played_.push_back({sourceId, clip->name, loop, volume, now});
  std::erase_if(voices_, [&](const Voice& v) { return v.sourceId == sourceId; });
  // A clip of 2.5 seconds started at 10 ends at 12.5, and at exactly 12.5 it no longer counts as
  // playing.
  voices_.push_back({sourceId, now, loop ? INFINITY : now + clip->length(), volume});
}

// The call is logged even when the source has no voice.
void HeadlessAudioDevice::Stop(int sourceId) {
  stopped_.push_back(sourceId);
  std::erase_if(voices_, [&](const Voice& v) { return v.sourceId == sourceId; });
}

bool HeadlessAudioDevice::IsPlaying(int sourceId) const {
  const double now = World::Get().time();
  // A restarted world (time back at 0) has no sounds from before.
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.sourceId == sourceId && now >= v.start && now < v.end; });
}

// Changes the voice only; the log keeps the volume given to Play.
void HeadlessAudioDevice::SetVolume(int sourceId, float volume) {
  for (Voice& v : voices_)
    if (v.sourceId == sourceId) v.volume = volume;
}

void HeadlessAudioDevice::Clear() {
  played_.clear();
  stopped_.clear();
  voices_.clear();
}

}  // namespace eng
