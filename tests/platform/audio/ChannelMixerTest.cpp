// The sound device's mixer, driven without a device: sums, volume, clipping, loops and channels.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/audio/ChannelMixer.h"

using eng::ChannelMixer;

namespace {

// Drives ChannelMixer by hand and compares the exact samples it puts out. Of wraps a vector as a
// Chunk, which is only a pointer and a count, so the vector has to outlive the sound playing from
// it. Play returns a Voice used to query, change or halt that sound, and Mixed asks for the next
// block, moving the playing sounds on by that many samples. Successive Mixed calls therefore
// continue where the previous one stopped.
ChannelMixer::Chunk Of(const std::vector<int16_t>& s) { return {s.data(), s.size()}; }

std::vector<int16_t> Mixed(ChannelMixer& m, size_t count) {
  std::vector<int16_t> out(count, 12345);  // whatever the buffer held before is overwritten
  m.Mix(out.data(), out.size());
  return out;
}

TEST(ChannelMixer, SumsChannelsAtTheirVolumesAndClipsTheSumOnce) {
  struct Case {
    const char* what;
    std::vector<std::pair<int16_t, float>> sounds;  // a constant sample and its volume
    int16_t expected;
  };
  // The last case tells one final clip from clipping at each step: 30000 + 30000 - 30000 is 30000,
  // while clipping the first sum to 32767 would leave 2767.
  const Case cases[] = {
      {"nothing playing is silence", {}, 0},
      {"full volume", {{1000, 1.0f}}, 1000},
      {"half volume", {{1000, 0.5f}}, 500},
      {"muted", {{1000, 0.0f}}, 0},
      {"above 1 is full volume", {{1000, 3.0f}}, 1000},
      {"below 0 is muted", {{1000, -1.0f}}, 0},
      {"two add", {{1000, 1.0f}, {-300, 1.0f}}, 700},
      {"loud sum clips high", {{30000, 1.0f}, {30000, 1.0f}}, 32767},
      {"loud sum clips low", {{-30000, 1.0f}, {-30000, 1.0f}}, -32768},
      {"clipped once, after the whole sum", {{30000, 1.0f}, {30000, 1.0f}, {-30000, 1.0f}}, 30000},
  };
  for (const Case& c : cases) {
    ChannelMixer m(8);
    // Holds the samples that the playing chunks point at, so it must live until Mixed has run.
    std::vector<std::vector<int16_t>> chunks;
    chunks.reserve(c.sounds.size());
    for (auto [sample, volume] : c.sounds) {
      chunks.emplace_back(64, sample);
      EXPECT_TRUE(m.Play(Of(chunks.back()), true, volume).valid()) << c.what;
    }
    EXPECT_EQ(Mixed(m, 16), std::vector<int16_t>(16, c.expected)) << c.what;
  }
}

TEST(ChannelMixer, LoopsWrapAndFinishedChunksFreeTheirChannel) {
  ChannelMixer m(1);
  const std::vector<int16_t> a{1, 2, 3};
  ChannelMixer::Voice loop = m.Play(Of(a), true, 1.0f);
  // Eight samples from a loop of three stop after the 2 of the third pass, so the next block has
  // to open with 3.
  EXPECT_EQ(Mixed(m, 8), (std::vector<int16_t>{1, 2, 3, 1, 2, 3, 1, 2}));
  EXPECT_EQ(Mixed(m, 2), (std::vector<int16_t>{3, 1})) << "a loop goes on where the last block ended";
  EXPECT_TRUE(m.Playing(loop));
  EXPECT_FALSE(m.Play(Of(a), false, 1.0f).valid()) << "the one channel is busy: the sound is dropped";
  m.Halt(loop);
  EXPECT_FALSE(m.Playing(loop));
  EXPECT_EQ(Mixed(m, 3), std::vector<int16_t>(3, 0));

  ChannelMixer::Voice once = m.Play(Of(a), false, 1.0f);
  // The chunk ends inside the block and the rest is filled with silence, not left at the 12345 the
  // buffer started with.
  EXPECT_EQ(Mixed(m, 5), (std::vector<int16_t>{1, 2, 3, 0, 0}));
  EXPECT_FALSE(m.Playing(once)) << "the ended chunk freed its channel";
  // The next sound takes that channel: the old voice neither counts as playing nor reaches it.
  const std::vector<int16_t> b{7, 7, 7, 7};
  ChannelMixer::Voice next = m.Play(Of(b), false, 1.0f);
  ASSERT_TRUE(next.valid());
  // Same channel number, different sound: a Voice must carry more than the channel for the old one
  // to be told apart.
  EXPECT_EQ(next.channel, once.channel);
  EXPECT_FALSE(m.Playing(once));
  // Halting or muting through the old voice must do nothing; otherwise the sound that now owns the
  // channel would be cut off or silenced.
  m.Halt(once);
  m.SetVolume(once, 0.0f);
  EXPECT_TRUE(m.Playing(next));
  EXPECT_EQ(Mixed(m, 2), (std::vector<int16_t>{7, 7}));
  m.SetVolume(next, 0.5f);
  // 7 * 0.5 = 3.5 is cut to 3. Two of the four samples were already taken, so two remain and the
  // third output is silence.
  EXPECT_EQ(Mixed(m, 3), (std::vector<int16_t>{3, 3, 0}));
}

// Output longer than the mixer's working block, with a chunk that ends inside it and one that
// wraps across the block's edge.
TEST(ChannelMixer, LongOutputsKeepEveryChunkInStep) {
  ChannelMixer m(2);
  // Different lengths make each sound's position visible: sample 599 is 599 + 5 = 604, sample 600
  // is 600 alone as brief has ended, and sample 700 is 0 as ramp wraps.
  std::vector<int16_t> ramp(700), brief(600, 5);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int16_t>(i);
  m.Play(Of(ramp), true, 1.0f);
  ChannelMixer::Voice b = m.Play(Of(brief), false, 1.0f);
  const std::vector<int16_t> out = Mixed(m, 2000);
  for (size_t i = 0; i < out.size(); ++i)
    ASSERT_EQ(out[i], static_cast<int16_t>(i % 700 + (i < 600 ? 5 : 0))) << "sample " << i;
  EXPECT_FALSE(m.Playing(b));
}

TEST(ChannelMixer, EmptyChunksAndFreedSamplesNeverSound) {
  ChannelMixer m(4);
  // An empty chunk has nothing to repeat, so even a looping one gets no voice.
  EXPECT_FALSE(m.Play({}, true, 1.0f).valid());
  // The two levels differ so that a remnant of a would show in the sum: 101 with one of its voices
  // left, 1 with none.
  const std::vector<int16_t> a(10, 100), b(10, 1);
  ChannelMixer::Voice a1 = m.Play(Of(a), true, 1.0f), a2 = m.Play(Of(a), false, 1.0f);
  ChannelMixer::Voice b1 = m.Play(Of(b), true, 1.0f);
  // Matches by the address of the samples, so it ends the looping and the one-shot voice of a
  // together and leaves b playing.
  m.HaltAllOf(a.data());  // its owner is about to free a's samples
  EXPECT_FALSE(m.Playing(a1));
  EXPECT_FALSE(m.Playing(a2));
  EXPECT_TRUE(m.Playing(b1));
  EXPECT_EQ(Mixed(m, 4), std::vector<int16_t>(4, 1));
  m.HaltAll();
  EXPECT_FALSE(m.Playing(b1));
  EXPECT_EQ(Mixed(m, 4), std::vector<int16_t>(4, 0));
}

}  // namespace
