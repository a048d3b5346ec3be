// A clip turned into the sound device's format (16-bit, its rate and channels), whole or a slice
// at a time: a long clip to decode and resample costs the page about a tenth of a second, which
// spread over frames drops none. Cut anywhere, the slices join into exactly the samples the whole
// conversion gives.
#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL_audio.h>

#include "platform/audio/AudioClip.h"

namespace eng {

class ClipConversion {
 public:
  // Frames a slice decodes or converts before it looks at the clock again.
  static constexpr size_t kBlockFrames = 4096;

  // Null, with the reason in `error`, when SDL has no conversion between the formats.
  static std::unique_ptr<ClipConversion> Start(std::shared_ptr<const AudioClip> clip, int deviceChannels,
                                               int deviceRate, std::string& error, size_t blockFrames = kBlockFrames);

  // Works block after block until `budget` has passed (at least one block); true once finished.
  bool Step(std::chrono::steady_clock::duration budget);
  void RunToEnd() { Step(std::chrono::steady_clock::duration::max()); }
  bool finished() const { return stage_ == Stage::Done; }
  int steps() const { return steps_; }
  const AudioClip& clip() const { return *clip_; }
  // The clip is held only by this conversion: nobody can play it any more.
  bool abandoned() const { return clip_.use_count() == 1; }
  // Once finished: the samples in the device's format, empty when the clip could not be decoded
  // or converted, and then why (nothing is logged here: a helper thread may run the conversion).
  std::vector<int16_t> TakeSamples() { return std::move(out_); }
  const std::string& error() const { return error_; }

 private:
  enum class Stage { Decode, Convert, Done };
  ClipConversion() = default;
  void ConvertBlock();
  void Fail(const std::string& why);

  std::shared_ptr<const AudioClip> clip_;
  std::unique_ptr<OggDecoding> decoding_;  // a deferred clip's own decode; null for one with samples
  SDL_AudioCVT cvt_{};
  int inRate_ = 0, outRate_ = 0, inChannels_ = 1, outChannels_ = 2;
  bool doubled_ = false;  // mono to stereo: SDL converts to mono, each sample then goes out twice
  int64_t period_ = 1;  // input frames after which input and output phases meet again
  int64_t periodOut_ = 1;
  size_t block_ = kBlockFrames;
  Stage stage_ = Stage::Decode;
  int64_t convertedIn_ = 0;  // input frames converted so far, a whole number of periods
  std::vector<float> scratch_;  // a slice through SDL's converter: 16-bit in, float out
  std::vector<int16_t> out_;
  std::string error_;
  int steps_ = 0;
};

}  // namespace eng
