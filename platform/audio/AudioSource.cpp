// AudioSource over the active AudioDevice.
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioDevice.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"

namespace eng {

// Passes a component's sound requests to the active device, with the instance id as the key. The
// device decides whether the source is playing, so no such state is kept here. Volume and mute are
// stored apart, and the device gets 0 while muted, so unmuting brings back the last volume set,
// even one set during the mute.
void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  AudioDevice::Get().SetVolume(GetInstanceID(), mute_ ? 0.0f : volume_);
}

void AudioSource::SetMute(bool m) {
  mute_ = m;
  AudioDevice::Get().SetVolume(GetInstanceID(), mute_ ? 0.0f : volume_);
}

void AudioSource::Play() {
  if (!gameObject() || !isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source");
    return;
  }
  if (!clip) {
    Log::Warning("AudioSource " + (gameObject() ? gameObject()->name : std::string()) + " has no clip to play");
    return;
  }
  AudioDevice::Get().Play(GetInstanceID(), clip, loop, mute_ ? 0.0f : volume_);
}

void AudioSource::Stop() { AudioDevice::Get().Stop(GetInstanceID()); }

bool AudioSource::isPlaying() const { return AudioDevice::Get().IsPlaying(GetInstanceID()); }

// The clip test keeps a source without a clip from logging a warning each time it is enabled.
void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  if (isPlaying()) Stop();
}

// When the sound has already been stopped, the check keeps a second Stop from reaching the device.
void AudioSource::OnDestroy() {
  if (isPlaying()) Stop();
}

}  // namespace eng
