// The sum runs in 32 bits over a block on the stack, so the sound thread never allocates, and
// two loud sounds clip once at the end instead of at every partial sum.
#include "platform/audio/ChannelMixer.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// Mixes a fixed set of channels into one 16-bit stream. Play hands out a voice made of a channel
// index and a serial number, and the other calls act on a voice only while both still match, so an
// old voice cannot touch a sound that later took its channel. Volume is kept as a whole number
// from 0 to 256, where 256 leaves samples unchanged.
int GainOf(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 256.0f));
}
}  // namespace

ChannelMixer::ChannelMixer(int channels) : channels_(static_cast<size_t>(std::max(0, channels))) {}

// Takes the first free channel and never cuts off a sound; with none free it returns an empty
// voice. Empty chunks must be refused, because a looping one would keep Mix in its inner loop for
// ever.
ChannelMixer::Voice ChannelMixer::Play(Chunk chunk, bool loop, float volume) {
  if (!chunk.samples || chunk.count == 0) return {};
  for (size_t i = 0; i < channels_.size(); ++i) {
    Channel& c = channels_[i];
    if (c.active) continue;
    c = {chunk, 0, GainOf(volume), loop, true, nextSerial_++};
    return {static_cast<int>(i), c.serial};
  }
  return {};
}

const ChannelMixer::Channel* ChannelMixer::Find(Voice voice) const {
  if (voice.channel < 0 || voice.channel >= channels()) return nullptr;
  const Channel& c = channels_[static_cast<size_t>(voice.channel)];
  return c.active && c.serial == voice.serial ? &c : nullptr;
}

void ChannelMixer::Halt(Voice voice) {
  if (Find(voice)) channels_[static_cast<size_t>(voice.channel)].active = false;
}

// Chunks point at samples the mixer does not own, so this must run before such a buffer is freed.
void ChannelMixer::HaltAllOf(const int16_t* samples) {
  for (Channel& c : channels_)
    if (c.chunk.samples == samples) c.active = false;
}

void ChannelMixer::HaltAll() {
  for (Channel& c : channels_) c.active = false;
}

void ChannelMixer::SetVolume(Voice voice, float volume) {
  if (Find(voice)) channels_[static_cast<size_t>(voice.channel)].gain = GainOf(volume);
}

bool ChannelMixer::Playing(Voice voice) const { return Find(voice) != nullptr; }

void ChannelMixer::Mix(int16_t* out, size_t count) {
  constexpr size_t kBlock = 512;
  int32_t sum[kBlock];
  while (count > 0) {
    const size_t n = std::min(count, kBlock);
    std::fill_n(sum, n, 0);
    for (Channel& c : channels_) {
      size_t done = 0;
      // Repeats so that a short loop can fill the block: 200 samples looping into 512 are taken as
      // 200, 200 and 112, and the next block goes on from position 112.
      while (c.active && done < n) {
        const size_t take = std::min(n - done, c.chunk.count - c.position);
        const int16_t* src = c.chunk.samples + c.position;
        // At gain 128 a sample of 20000 adds 10000.
        for (size_t i = 0; i < take; ++i) sum[done + i] += (src[i] * c.gain) >> 8;
        done += take;
        c.position += take;
        // A sound that does not loop frees its channel here and adds nothing to the rest of the
        // block.
        if (c.position == c.chunk.count) {
          c.position = 0;
          c.active = c.loop;
        }
      }
    }
    // Two samples of 20000 add up to 40000, which is held at 32767 instead of wrapping to a
    // negative value.
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<int16_t>(std::clamp(sum[i], -32768, 32767));
    out += n;
    count -= n;
  }
}

}  // namespace eng
