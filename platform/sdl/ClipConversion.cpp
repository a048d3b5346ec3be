// SDL's converter keeps no state between calls: it pads each buffer with silence and starts its
// resampling phase at the buffer's first frame. So a slice is converted with some real input on
// either side of it, starting on a frame where the input and output phases meet, and only the
// output frames that belong to the slice are kept: each one then sees the same input, at the same
// phase, as in the whole conversion. SDL is asked for floats, made 16-bit here: its own last step
// rounds the samples its vector code reaches and truncates the others, so where a slice's ends
// fall would change a sample by one. A mono clip for a stereo device is resampled as mono and
// then doubled: SDL would double it first and resample both channels, to the same values.
#include "platform/sdl/ClipConversion.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace eng {
namespace {
// Input frames either side of an output frame that SDL's resampler reads (it reads six), with room.
constexpr int64_t kReach = 64;

int64_t RoundUp(int64_t n, int64_t step) { return (n + step - 1) / step * step; }
}  // namespace

std::unique_ptr<ClipConversion> ClipConversion::Start(std::shared_ptr<const AudioClip> clip, int deviceChannels,
                                                      int deviceRate, std::string& error, size_t blockFrames) {
  std::unique_ptr<ClipConversion> c(new ClipConversion);
  c->doubled_ = clip->channels == 1 && deviceChannels == 2;
  const int sdlChannels = c->doubled_ ? 1 : deviceChannels;
  if (SDL_BuildAudioCVT(&c->cvt_, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->frequency, AUDIO_F32SYS,
                        static_cast<Uint8>(sdlChannels), deviceRate) < 0) {
    error = SDL_GetError();
    return nullptr;
  }
  c->inRate_ = clip->frequency;
  c->outRate_ = deviceRate;
  c->inChannels_ = clip->channels;
  c->outChannels_ = deviceChannels;
  const int64_t common = std::gcd(c->inRate_, c->outRate_);
  c->period_ = c->inRate_ / common;
  c->periodOut_ = c->outRate_ / common;
  c->block_ = std::max<size_t>(blockFrames, 1);
  c->decoding_ = clip->StartDecoding();
  c->clip_ = std::move(clip);
  return c;
}

void ClipConversion::Fail(const std::string& why) {
  error_ = why;
  out_.clear();
  out_.shrink_to_fit();
  stage_ = Stage::Done;
}

bool ClipConversion::Step(std::chrono::steady_clock::duration budget) {
  const auto start = std::chrono::steady_clock::now();
  ++steps_;
  while (stage_ != Stage::Done) {
    if (stage_ == Stage::Decode) {
      if (!decoding_ || !decoding_->DecodeSome(block_)) {
        if (decoding_ && decoding_->failed())
          Fail(decoding_->error().empty() ? "truncated stream" : decoding_->error());
        else
          stage_ = Stage::Convert;
      }
    } else {
      ConvertBlock();
    }
    if (std::chrono::steady_clock::now() - start >= budget) break;
  }
  return stage_ == Stage::Done;
}

void ClipConversion::ConvertBlock() {
  const std::vector<int16_t>& in = decoding_ ? decoding_->samples() : clip_->data;
  const int64_t total = static_cast<int64_t>(in.size()) / inChannels_;
  const int64_t totalOut = total * outRate_ / inRate_;
  if (out_.empty()) out_.reserve(static_cast<size_t>(totalOut * outChannels_));
  const int64_t a = convertedIn_;
  const int64_t b = std::min(total, a + RoundUp(static_cast<int64_t>(block_), period_));
  if (inChannels_ == outChannels_ && inRate_ == outRate_) {
    out_.insert(out_.end(), in.begin() + a * inChannels_, in.begin() + b * inChannels_);
  } else {
    // The slice [a, b) with input on either side; e is a whole number of periods like a.
    const int64_t margin = RoundUp(kReach, period_);
    const int64_t e = std::max<int64_t>(0, a - margin);
    const int64_t f = std::min(total, b + margin);
    const size_t inSamples = static_cast<size_t>((f - e) * inChannels_);
    const size_t bytes = inSamples * sizeof(int16_t) * static_cast<size_t>(std::max(1, cvt_.len_mult));
    scratch_.resize((bytes + sizeof(float) - 1) / sizeof(float));
    std::memcpy(scratch_.data(), in.data() + e * inChannels_, inSamples * sizeof(int16_t));
    SDL_AudioCVT cvt = cvt_;
    cvt.buf = reinterpret_cast<Uint8*>(scratch_.data());
    cvt.len = static_cast<int>(inSamples * sizeof(int16_t));
    if (SDL_ConvertAudio(&cvt) != 0) return Fail(SDL_GetError());
    const int sdlChannels = doubled_ ? 1 : outChannels_;
    const int64_t made = cvt.len_cvt / static_cast<int64_t>(sizeof(float) * sdlChannels);
    // Output frames of the whole conversion that the slice's input frames lead to.
    const int64_t first = a / period_ * periodOut_;
    const int64_t end = b == total ? totalOut : b / period_ * periodOut_;
    const int64_t base = e / period_ * periodOut_;
    const int64_t from = first - base, to = std::min(end - base, made);
    for (int64_t i = from * sdlChannels; i < to * sdlChannels; ++i) {
      const auto sample = static_cast<int16_t>(std::lrintf(std::clamp(scratch_[i], -1.0f, 1.0f) * 32767.0f));
      out_.push_back(sample);
      if (doubled_) out_.push_back(sample);
    }
  }
  convertedIn_ = b;
  if (b == total) {
    stage_ = Stage::Done;
    scratch_ = {};
    decoding_.reset();
    if (out_.empty()) Fail("no samples");
  }
}

}  // namespace eng
