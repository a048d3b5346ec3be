// Sounds in memory: 16-bit signed PCM samples, channels interleaved. Loaded from WAV files
// (PCM, 8 or 16 bits a sample, any rate, mono or stereo) or Ogg Vorbis files (mono or stereo);
// resources "Audio/Click" are resources/Audio/Click.ogg, else resources/Audio/Click.wav.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/OggDecoding.h"
#include "platform/engine/Object.h"
#include "platform/resources/Resources.h"

namespace eng {

class AudioClip : public Object {
 public:
  int channels = 1;
  int frequency = 44100;
  std::vector<int16_t> data;  // frames * channels samples; empty while the decode is deferred

  // Frames, known before a deferred decode runs.
  int samples() const {
    if (decodePending()) return pendingFrames_;
    return channels > 0 ? static_cast<int>(data.size()) / channels : 0;
  }
  float length() const { return frequency > 0 ? static_cast<float>(samples()) / frequency : 0.0f; }

  // A clip of the WAV bytes, or null (logged) for anything else.
  static std::shared_ptr<AudioClip> FromWav(const std::vector<uint8_t>& bytes, const std::string& name);
  // A clip of the Ogg Vorbis bytes, decoded whole, or null (logged) for anything else.
  static std::shared_ptr<AudioClip> FromOgg(const std::vector<uint8_t>& bytes, const std::string& name);
  // A clip of WAV or Ogg Vorbis bytes, told apart by their first bytes.
  static std::shared_ptr<AudioClip> FromFile(const std::vector<uint8_t>& bytes, const std::string& name);
  // An Ogg Vorbis clip whose stream is checked and measured now but decoded on the first
  // Decode(): a tune takes about a tenth of a second in the page, which the screen that loads it
  // need not wait for. Null (logged) for bytes that are not a usable stream.
  static std::shared_ptr<AudioClip> FromOggDeferred(std::vector<uint8_t> bytes, const std::string& name);
  // Decodes a deferred clip into `data` now (no-op otherwise). False, with the samples left
  // empty and the error logged, when the stream breaks off.
  bool Decode();
  bool decodePending() const { return encoded_ != nullptr && data.empty(); }
  // A deferred clip's samples decoded into a copy, the clip unchanged (a helper thread may make
  // it while the clip is in use); empty, logged, when the stream breaks off.
  std::vector<int16_t> DecodedCopy() const;
  // A decoding of a deferred clip's stream into samples of its own, to run a block at a time
  // (the clip unchanged, as for DecodedCopy); null when the clip has its samples already.
  std::unique_ptr<OggDecoding> StartDecoding() const;
  // WAV bytes of the clip (16-bit PCM).
  std::vector<uint8_t> ToWav() const;

 private:
  std::shared_ptr<const std::vector<uint8_t>> encoded_;  // Ogg bytes of a deferred decode, never changed
  int pendingFrames_ = 0;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

template <> struct ResourceLoader<AudioClip> {
  static constexpr const char* kind = "AudioClip";
  static std::vector<std::string> extensions() { return {".ogg", ".wav"}; }
  static AudioClipPtr One(const std::string& file, const std::string& path);
  static std::vector<AudioClipPtr> All(const std::string& file, const std::string& path);
};

}  // namespace eng
