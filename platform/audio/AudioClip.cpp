// A small RIFF/WAVE reader and writer: chunks are walked with every length checked against the
// bytes that are really there. Ogg Vorbis goes through stb_vorbis, decoded whole at load.
#include "platform/audio/AudioClip.h"

#include <cstring>
#include <filesystem>
#include <limits>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "platform/log/Log.h"
#include "platform/storage/Files.h"

namespace eng {
namespace {
uint32_t U32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
void Put32(std::vector<uint8_t>& o, uint32_t v) { for (int i = 0; i < 4; ++i) o.push_back(uint8_t(v >> (8 * i))); }
void Put16(std::vector<uint8_t>& o, uint16_t v) { o.push_back(uint8_t(v)); o.push_back(uint8_t(v >> 8)); }
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::vector<uint8_t>& b, const std::string& name) {
  auto fail = [&](const char* why) {
    Log::Error("Audio clip " + name + ": " + why);
    return nullptr;
  };
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
    return fail("not a WAV file");
  int channels = 0, rate = 0, bits = 0;
  bool haveFormat = false;
  size_t pos = 12;
  while (pos + 8 <= b.size()) {
    std::string id(b.begin() + pos, b.begin() + pos + 4);
    const size_t len = U32(&b[pos + 4]);
    const size_t body = pos + 8;
    if (len > b.size() - body) return fail("truncated chunk");
    if (id == "fmt ") {
      if (len < 16) return fail("short format chunk");
      uint16_t tag = U16(&b[body]);
      channels = U16(&b[body + 2]);
      rate = static_cast<int>(U32(&b[body + 4]));
      bits = U16(&b[body + 14]);
      if (tag != 1 && tag != 0xFFFE) return fail("not PCM");
      if ((bits != 8 && bits != 16) || channels < 1 || channels > 2 || rate < 1000 || rate > 192000)
        return fail("unsupported sample format");
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) return fail("data before format");
      auto clip = std::make_shared<AudioClip>();
      clip->name = name;
      clip->channels = channels;
      clip->frequency = rate;
      const size_t bytesPer = bits / 8;
      const size_t count = len / bytesPer / channels * channels;
      clip->data.resize(count);
      for (size_t i = 0; i < count; ++i)
        clip->data[i] = bits == 16 ? static_cast<int16_t>(U16(&b[body + 2 * i]))
                                   : static_cast<int16_t>((int(b[body + i]) - 128) << 8);
      return clip;
    }
    pos = body + len + (len & 1);  // chunks are padded to even lengths
  }
  return fail("no sample data");
}

namespace {
// An open Ogg Vorbis stream over bytes, checked to be one the engine plays.
struct OggStream {
  stb_vorbis* v = nullptr;
  stb_vorbis_info info{};
  unsigned frames = 0;
  ~OggStream() {
    if (v) stb_vorbis_close(v);
  }
};

// Opens the stream; on failure returns the reason and leaves s.v null.
std::string OpenOgg(const std::vector<uint8_t>& b, OggStream& s) {
  if (b.size() < 4 || std::memcmp(b.data(), "OggS", 4) != 0) return "not an Ogg file";
  if (b.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return "too large";
  int error = 0;
  s.v = stb_vorbis_open_memory(b.data(), static_cast<int>(b.size()), &error, nullptr);
  if (!s.v) return "not an Ogg Vorbis stream (" + std::to_string(error) + ")";
  s.info = stb_vorbis_get_info(s.v);
  s.frames = stb_vorbis_stream_length_in_samples(s.v);
  const bool usable = s.info.channels >= 1 && s.info.channels <= 2 && s.info.sample_rate >= 1000 &&
                      s.info.sample_rate <= 192000 && s.frames > 0 && s.frames <= 192000u * 3600u;
  if (!usable) {
    const std::string why = "unsupported stream (" + std::to_string(s.info.channels) + " channels, " +
                            std::to_string(s.info.sample_rate) + " Hz)";
    stb_vorbis_close(s.v);
    s.v = nullptr;
    return why;
  }
  return {};
}

// Every sample of an open stream; fewer than its length promised when it breaks off.
std::vector<int16_t> DecodeAll(OggStream& s) {
  std::vector<int16_t> out(size_t(s.frames) * s.info.channels);
  size_t at = 0;
  while (at < out.size()) {
    const int got = stb_vorbis_get_samples_short_interleaved(s.v, s.info.channels, out.data() + at,
                                                             static_cast<int>(out.size() - at));
    if (got <= 0) break;
    at += size_t(got) * s.info.channels;
  }
  out.resize(at);
  return out;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromOgg(const std::vector<uint8_t>& b, const std::string& name) {
  auto clip = FromOggDeferred(b, name);
  if (!clip || !clip->Decode()) return nullptr;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromOggDeferred(std::vector<uint8_t> b, const std::string& name) {
  OggStream s;
  if (std::string why = OpenOgg(b, s); !why.empty()) {
    Log::Error("Audio clip " + name + ": " + why);
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->channels = s.info.channels;
  clip->frequency = static_cast<int>(s.info.sample_rate);
  clip->pendingFrames_ = static_cast<int>(s.frames);
  clip->encoded_ = std::make_shared<const std::vector<uint8_t>>(std::move(b));
  return clip;
}

std::vector<int16_t> AudioClip::DecodedCopy() const {
  if (!encoded_) return data;
  OggStream s;
  if (std::string why = OpenOgg(*encoded_, s); !why.empty()) {
    Log::Error("Audio clip " + name + ": " + why);
    return {};
  }
  std::vector<int16_t> out = DecodeAll(s);
  if (out.size() < size_t(pendingFrames_) * channels) {
    Log::Error("Audio clip " + name + ": truncated stream");
    return {};
  }
  return out;
}

bool AudioClip::Decode() {
  if (!decodePending()) return true;
  data = DecodedCopy();
  return !data.empty();
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::vector<uint8_t>& b, const std::string& name) {
  if (b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0) return FromOgg(b, name);
  return FromWav(b, name);
}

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
