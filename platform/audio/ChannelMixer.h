// Sums the sounds on a fixed set of channels into 16-bit interleaved output, each at its volume,
// clipped once after the sum. Not thread-safe: the sound device calls Mix on its own thread and
// holds its lock around every other call.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class ChannelMixer {
 public:
  // Samples already in the output's rate and channel layout; owned by the caller, which keeps
  // them alive while any channel plays them (HaltAllOf before freeing).
  struct Chunk {
    const int16_t* samples = nullptr;
    size_t count = 0;  // samples, all channels together
  };
  // Names one start of a chunk on a channel: a channel freed and taken by the next sound is
  // another Voice, so the first one no longer counts as playing.
  struct Voice {
    int channel = -1;
    uint64_t serial = 0;
    bool valid() const { return channel >= 0; }
  };

  explicit ChannelMixer(int channels);

  // Starts the chunk on the lowest free channel; an invalid Voice when every channel is busy or
  // the chunk is empty (the sound is dropped).
  Voice Play(Chunk chunk, bool loop, float volume);
  void Halt(Voice voice);
  // Frees every channel playing the chunk whose samples start there.
  void HaltAllOf(const int16_t* samples);
  void HaltAll();
  void SetVolume(Voice voice, float volume);  // 0..1, clamped
  // True while the voice's chunk still sounds (a looping one until halted).
  bool Playing(Voice voice) const;
  int channels() const { return static_cast<int>(channels_.size()); }

  // Writes `count` samples: the sum of every playing channel, silence where none plays. A chunk
  // that does not loop frees its channel as it ends; a looping one wraps within the same call.
  void Mix(int16_t* out, size_t count);

 private:
  struct Channel {
    Chunk chunk;
    size_t position = 0;
    int gain = 0;  // 256 is full volume
    bool loop = false;
    bool active = false;
    uint64_t serial = 0;
  };
  const Channel* Find(Voice voice) const;
  std::vector<Channel> channels_;
  uint64_t nextSerial_ = 1;
};

}  // namespace eng
