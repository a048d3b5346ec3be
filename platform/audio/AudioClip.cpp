// A small RIFF/WAVE reader and writer: chunks are walked with every length checked against the
// bytes that are really there. Ogg Vorbis goes through OggDecoding (a resource's when first played).
#include "platform/audio/AudioClip.h"

#include <cstring>
#include <filesystem>

#include "platform/log/Log.h"
#include "platform/storage/Files.h"

namespace eng {
namespace {
// Builds clips from WAV or Ogg bytes and writes them back as WAV. WAV samples are converted to 16
// bits at once, while an Ogg stream can be kept encoded and decoded later. The deferred state is
// not a flag: a clip is pending while it holds encoded bytes and its sample vector is empty, so
// filling that vector is what ends it. Resource loading defers Ogg, whereas FromFile decodes it
// before returning.
uint32_t U32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// Least significant byte first, whatever the machine's own order: 44100 is written as 44 AC 00 00
// in hex.
void Put32(std::vector<uint8_t>& o, uint32_t v) { for (int i = 0; i < 4; ++i) o.push_back(uint8_t(v >> (8 * i))); }
void Put16(std::vector<uint8_t>& o, uint16_t v) { o.push_back(uint8_t(v)); o.push_back(uint8_t(v >> 8)); }
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::vector<uint8_t>& b, const std::string& name) {
  auto fail = [&](const char* why) {
    Log::Error("Audio clip " + name + ": " + why);
    return nullptr;
  };
  // The size test comes first because the two comparisons read up to byte 12.
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
    return fail("not a WAV file");
  int channels = 0, rate = 0, bits = 0;
  bool haveFormat = false;
  size_t pos = 12;
  // Fewer than 8 bytes left cannot hold a chunk header, so they end the walk.
  while (pos + 8 <= b.size()) {
    std::string id(b.begin() + pos, b.begin() + pos + 4);
    const size_t len = U32(&b[pos + 4]);
    const size_t body = pos + 8;
    // Compared by subtraction because body + len could overflow where size_t has 32 bits; the loop
    // condition guarantees that body is not past the end.
    if (len > b.size() - body) return fail("truncated chunk");
    if (id == "fmt ") {
      if (len < 16) return fail("short format chunk");
      uint16_t tag = U16(&b[body]);
      channels = U16(&b[body + 2]);
      rate = static_cast<int>(U32(&b[body + 4]));
      bits = U16(&b[body + 14]);
      if (tag != 1 && tag != 0xFFFE) return fail("not PCM");
      // A rate too large for int turns negative in the cast above and is refused here by the lower
      // bound.
      if ((bits != 8 && bits != 16) || channels < 1 || channels > 2 || rate < 1000 || rate > 192000)
        return fail("unsupported sample format");
      haveFormat = true;
    } else if (id == "data") {
      // The format must come first, since the sample size and channel count are needed to read the
      // data. The first data chunk ends the walk.
      if (!haveFormat) return fail("data before format");
      auto clip = std::make_shared<AudioClip>();
      clip->name = name;
      clip->channels = channels;
      clip->frequency = rate;
      const size_t bytesPer = bits / 8;
      // Rounds down to whole frames: 10 bytes of 16-bit stereo hold 5 samples, of which 4 are
      // kept.
      const size_t count = len / bytesPer / channels * channels;
      clip->data.resize(count);
      // 8-bit WAV samples are unsigned around 128, so 128 becomes 0, 0 becomes -32768 and 255
      // becomes 32512.
      for (size_t i = 0; i < count; ++i)
        clip->data[i] = bits == 16 ? static_cast<int16_t>(U16(&b[body + 2 * i]))
                                   : static_cast<int16_t>((int(b[body + i]) - 128) << 8);
      return clip;
    }
    pos = body + len + (len & 1);  // chunks are padded to even lengths
  }
  return fail("no sample data");
}

std::shared_ptr<AudioClip> AudioClip::FromOgg(const std::vector<uint8_t>& b, const std::string& name) {
  auto clip = FromOggDeferred(b, name);
  if (!clip || !clip->Decode()) return nullptr;
  return clip;
}

// Opening the stream is enough to check it and read its channels, rate and frame count. The bytes
// sit behind a shared pointer to const, so decoders started later can read them without a copy.
std::shared_ptr<AudioClip> AudioClip::FromOggDeferred(std::vector<uint8_t> b, const std::string& name) {
  auto bytes = std::make_shared<const std::vector<uint8_t>>(std::move(b));
  OggDecoding stream(bytes);
  if (!stream.error().empty()) {
    Log::Error("Audio clip " + name + ": " + stream.error());
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->channels = stream.channels();
  clip->frequency = stream.rate();
  clip->pendingFrames_ = static_cast<int>(stream.frames());
  clip->encoded_ = std::move(bytes);
  return clip;
}

std::unique_ptr<OggDecoding> AudioClip::StartDecoding() const {
  if (!encoded_) return nullptr;
  return std::make_unique<OggDecoding>(encoded_);
}

// Works through a decoder of its own and never writes to the clip. A clip without encoded bytes
// returns a copy of its samples.
std::vector<int16_t> AudioClip::DecodedCopy() const {
  if (!encoded_) return data;
  OggDecoding stream(encoded_);
  if (!stream.DecodeAll()) {
    Log::Error("Audio clip " + name + ": " + (stream.error().empty() ? std::string("truncated stream") : stream.error()));
    return {};
  }
  return std::move(stream.samples());
}

// After a failure the samples are still empty, so the clip stays pending and another call tries
// again. After success the encoded bytes are kept.
bool AudioClip::Decode() {
  if (!decodePending()) return true;
  data = DecodedCopy();
  return !data.empty();
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::vector<uint8_t>& b, const std::string& name) {
  if (b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0) return FromOgg(b, name);
  return FromWav(b, name);
}

// Writes a 44-byte header and then the samples. The RIFF size leaves out its own 8 bytes: 100
// samples take 200 bytes, giving 236 in a file of 244. Only decoded samples are written, so a
// pending clip must be decoded first.
std::vector<uint8_t> AudioClip::ToWav() const {
  std::vector<uint8_t> o;
  const uint32_t dataBytes = static_cast<uint32_t>(data.size() * 2);
  o.insert(o.end(), {'R', 'I', 'F', 'F'});
  Put32(o, 36 + dataBytes);
  o.insert(o.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(o, 16);
  Put16(o, 1);
  Put16(o, static_cast<uint16_t>(channels));
  Put32(o, static_cast<uint32_t>(frequency));
  Put32(o, static_cast<uint32_t>(frequency * channels * 2));
  Put16(o, static_cast<uint16_t>(channels * 2));
  Put16(o, 16);
  o.insert(o.end(), {'d', 'a', 't', 'a'});
  Put32(o, dataBytes);
  for (int16_t s : data) Put16(o, static_cast<uint16_t>(s));
  return o;
}

// The clip is named after the file without its extension, so "Click.ogg" gives "Click". Ogg bytes
// are moved rather than copied into the deferred clip.
AudioClipPtr ResourceLoader<AudioClip>::One(const std::string& file, const std::string& path) {
  auto bytes = Files::ReadBytes(file);
  if (!bytes) {
    Log::Error("Audio resource could not be read: " + path);
    return nullptr;
  }
  const std::string name = std::filesystem::path(file).stem().string();
  if (bytes->size() >= 4 && std::memcmp(bytes->data(), "OggS", 4) == 0) return AudioClip::FromOggDeferred(std::move(*bytes), name);
  return AudioClip::FromWav(*bytes, name);
}

std::vector<AudioClipPtr> ResourceLoader<AudioClip>::All(const std::string& file, const std::string& path) {
  if (auto c = One(file, path)) return {c};
  return {};
}

}  // namespace eng
