// Sounds in memory: 16-bit signed PCM samples, channels interleaved. Loaded from WAV files
// (PCM, 8 or 16 bits a sample, any rate, mono or stereo) or Ogg Vorbis files (mono or stereo);
// resources "Audio/Click" are resources/Audio/Click.ogg, else resources/Audio/Click.wav.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/resources/Resources.h"

namespace eng {

class AudioClip : public Object {
 public:
  int channels = 1;
  int frequency = 44100;
  std::vector<int16_t> data;  // frames * channels samples

  int samples() const { return channels > 0 ? static_cast<int>(data.size()) / channels : 0; }  // frames
  float length() const { return frequency > 0 ? static_cast<float>(samples()) / frequency : 0.0f; }

  // A clip of the WAV bytes, or null (logged) for anything else.
  static std::shared_ptr<AudioClip> FromWav(const std::vector<uint8_t>& bytes, const std::string& name);
  // A clip of the Ogg Vorbis bytes, decoded whole, or null (logged) for anything else.
  static std::shared_ptr<AudioClip> FromOgg(const std::vector<uint8_t>& bytes, const std::string& name);
  // A clip of WAV or Ogg Vorbis bytes, told apart by their first bytes.
  static std::shared_ptr<AudioClip> FromFile(const std::vector<uint8_t>& bytes, const std::string& name);
  // WAV bytes of the clip (16-bit PCM).
  std::vector<uint8_t> ToWav() const;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

template <> struct ResourceLoader<AudioClip> {
  static constexpr const char* kind = "AudioClip";
  static std::vector<std::string> extensions() { return {".ogg", ".wav"}; }
  static AudioClipPtr One(const std::string& file, const std::string& path);
  static std::vector<AudioClipPtr> All(const std::string& file, const std::string& path);
};

}  // namespace eng
