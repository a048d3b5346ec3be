// stb_vorbis' pull interface over bytes in memory: each call decodes as many packets as the
// block asks for and keeps the rest of the last one for the next call.
#include "platform/audio/OggDecoding.h"

#include <algorithm>
#include <cstring>
#include <limits>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace eng {

OggDecoding::OggDecoding(std::shared_ptr<const std::vector<uint8_t>> bytes) : bytes_(std::move(bytes)) {
  done_ = true;  // until the stream is known to be usable
  const std::vector<uint8_t>& b = *bytes_;
  if (b.size() < 4 || std::memcmp(b.data(), "OggS", 4) != 0) {
    error_ = "not an Ogg file";
    return;
  }
  if (b.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    error_ = "too large";
    return;
  }
  int code = 0;
  v_ = stb_vorbis_open_memory(b.data(), static_cast<int>(b.size()), &code, nullptr);
  if (!v_) {
    error_ = "not an Ogg Vorbis stream (" + std::to_string(code) + ")";
    return;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(v_);
  const unsigned frames = stb_vorbis_stream_length_in_samples(v_);
  if (info.channels < 1 || info.channels > 2 || info.sample_rate < 1000 || info.sample_rate > 192000 || frames == 0 ||
      frames > 192000u * 3600u) {
    error_ = "unsupported stream (" + std::to_string(info.channels) + " channels, " + std::to_string(info.sample_rate) + " Hz)";
    stb_vorbis_close(v_);
    v_ = nullptr;
    return;
  }
  channels_ = info.channels;
  rate_ = static_cast<int>(info.sample_rate);
  frames_ = frames;
  done_ = false;
}

OggDecoding::~OggDecoding() {
  if (v_) stb_vorbis_close(v_);
}

bool OggDecoding::DecodeSome(size_t maxFrames) {
  if (done_) return false;
  if (samples_.empty()) samples_.resize(frames_ * channels_);
  const size_t want = std::min(std::max<size_t>(maxFrames, 1) * channels_, samples_.size() - decodedSamples_);
  const int got = stb_vorbis_get_samples_short_interleaved(v_, channels_, samples_.data() + decodedSamples_,
                                                           static_cast<int>(want));
  if (got > 0) decodedSamples_ += static_cast<size_t>(got) * channels_;
  // A stream that gives nothing before its promised length has broken off.
  if (got <= 0 || decodedSamples_ >= samples_.size()) done_ = true;
  return !done_;
}

}  // namespace eng
