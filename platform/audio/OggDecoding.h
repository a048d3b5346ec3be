// An Ogg Vorbis stream in memory decoded a block at a time, so that a long one can be spread
// over several frames; the samples are the same however the blocks are cut.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stb_vorbis;

namespace eng {

class OggDecoding {
 public:
  // Opens and checks the stream (mono or stereo, a sane rate and length); error() says why not.
  explicit OggDecoding(std::shared_ptr<const std::vector<uint8_t>> bytes);
  ~OggDecoding();
  OggDecoding(const OggDecoding&) = delete;
  OggDecoding& operator=(const OggDecoding&) = delete;

  // Empty when the stream opened and is one the engine plays.
  const std::string& error() const { return error_; }
  int channels() const { return channels_; }
  int rate() const { return rate_; }
  size_t frames() const { return frames_; }  // as the stream's header promises

  // Decodes up to `maxFrames` more frames into samples(); false once nothing is left to do (the
  // whole length decoded, or the stream broke off or never opened: then failed() is set).
  bool DecodeSome(size_t maxFrames);
  bool DecodeAll() {
    while (DecodeSome(frames_)) {
    }
    return !failed();
  }
  bool done() const { return done_; }
  bool failed() const { return !error_.empty() || (done_ && decodedSamples_ < samples_.size()); }
  // Interleaved 16-bit samples, frames() * channels() once done and not broken.
  std::vector<int16_t>& samples() { return samples_; }

 private:
  std::shared_ptr<const std::vector<uint8_t>> bytes_;  // the decoder reads from them
  stb_vorbis* v_ = nullptr;
  std::string error_;
  int channels_ = 0, rate_ = 0;
  size_t frames_ = 0;
  std::vector<int16_t> samples_;
  size_t decodedSamples_ = 0;
  bool done_ = false;
};

}  // namespace eng
