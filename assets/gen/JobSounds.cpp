// Sounds, synthesised: 16-bit PCM mono WAV under Audio/.
//   Audio/Click         interface click (a soft wooden tick)
//   Audio/ClickNext     next-step click (two rising bell notes)
//   Audio/Money         money (a coin's two bright notes and a sparkle)
//   Audio/MusicMenu     the main menu's tune, C major, 96 beats a minute, 8 bars, loops seamlessly
//   Audio/MusicDecorate the decorating scene's tune, F major, 104 beats a minute, 8 bars, loops
// The tunes are rendered into a ring the length of the loop, so note tails that run past the end
// sound at the start, and the last sample runs on into the first.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "Draw.h"
#include "Image.h"
#include "Jobs.h"

namespace art {
namespace {

constexpr double kTau = 2 * kPi;

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

void WriteWav(const std::string& path, const std::vector<double>& samples, int rate, double peakTarget) {
  double peak = 1e-9;
  for (double s : samples) peak = std::max(peak, std::abs(s));
  double gain = peakTarget / peak;
  std::vector<uint8_t> bytes;
  auto u32 = [&bytes](uint32_t v) { for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> (8 * i))); };
  auto u16 = [&bytes](uint16_t v) { bytes.push_back(uint8_t(v)); bytes.push_back(uint8_t(v >> 8)); };
  auto tag = [&bytes](const char* t) { for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(t[i])); };
  uint32_t dataBytes = uint32_t(samples.size() * 2);
  tag("RIFF"); u32(36 + dataBytes); tag("WAVE");
  tag("fmt "); u32(16); u16(1); u16(1); u32(uint32_t(rate)); u32(uint32_t(rate * 2)); u16(2); u16(16);
  tag("data"); u32(dataBytes);
  for (double s : samples) {
    long v = std::lround(std::clamp(s * gain, -1.0, 1.0) * 32767);
    u16(uint16_t(int16_t(v)));
  }
  EnsureParent(path);
  std::string tmp = path + ".part";
  {
    std::ofstream out(tmp, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
  }
  std::filesystem::rename(tmp, path);
}

// ---- effects ----

// The last fraction of an effect fades out, so it ends in silence however its voices decay.
std::vector<double> FadeOut(std::vector<double> s, double fraction = 0.2) {
  size_t n = size_t(s.size() * fraction);
  for (size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * double(i) / n);
  return s;
}

std::vector<double> Click(int rate) {
  std::vector<double> s(size_t(rate * 0.06));
  Rng rng(3);
  double lp = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / rate;
    double f = 1500 - 600 * std::min(1.0, t / 0.02);
    double tone = std::sin(kTau * f * t) * std::exp(-t * 90);
    lp += (rng.Uniform(-1, 1) - lp) * 0.25;  // a breath of filtered noise for the tick's wood
    double noise = lp * std::exp(-t * 400);
    double attack = std::min(1.0, t / 0.0015);
    s[i] = attack * (tone * 0.8 + noise * 0.5);
  }
  return s;
}

// A bell-like note: a few inharmonic partials with their own decays.
double Bell(double f, double t) {
  if (t < 0) return 0;
  double attack = std::min(1.0, t / 0.003);
  return attack * (std::sin(kTau * f * t) * std::exp(-t * 7) + 0.35 * std::sin(kTau * f * 2.76 * t) * std::exp(-t * 16) +
                   0.12 * std::sin(kTau * f * 5.4 * t) * std::exp(-t * 30));
}

std::vector<double> ClickNext(int rate) {
  std::vector<double> s(size_t(rate * 0.6));
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / rate;
    s[i] = Bell(Midi(81), t) + 0.9 * Bell(Midi(88), t - 0.085);
  }
  return s;
}

std::vector<double> Money(int rate) {
  std::vector<double> s(size_t(rate * 0.9));
  Rng rng(9);
  std::vector<std::pair<double, double>> sparkles;  // start time, frequency
  for (int i = 0; i < 10; ++i) sparkles.push_back({0.16 + i * 0.045, Midi(96 + int(rng.Next() % 8))});
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / rate;
    auto coin = [t](double f, double at) {
      double u = t - at;
      if (u < 0) return 0.0;
      double env = std::min(1.0, u / 0.002) * std::exp(-u * 9);
      // a soft square: the first odd harmonics only
      return env * (std::sin(kTau * f * u) + std::sin(3 * kTau * f * u) / 5 + std::sin(5 * kTau * f * u) / 12);
    };
    double v = coin(Midi(83), 0) * 0.7 + coin(Midi(88), 0.08);
    for (auto [at, f] : sparkles) v += 0.18 * Bell(f, t - at);
    s[i] = v;
  }
  return s;
}

// ---- tunes ----

struct Note {
  int midi;      // -1: rest
  int eighths;
};

struct Tune {
  double bpm;
  std::vector<std::vector<Note>> melody;   // one list per bar, 8 eighths each
  std::vector<std::vector<int>> chords;    // one triad per bar (midi, octave 4)
  std::vector<int> bass;                   // one root per bar
  double brightness;                       // 0..1, the melody voice's overtones
};

// A mallet voice (marimba or music box): fundamental, octave and a soft decaying third partial.
double Mallet(double f, double t, double len, double brightness) {
  if (t < 0) return 0;
  double attack = std::min(1.0, t / 0.004);
  double release = t > len ? std::exp(-(t - len) * 18) : 1.0;
  double body = std::sin(kTau * f * t) * std::exp(-t * 3.2) + brightness * 0.3 * std::sin(kTau * 2 * f * t) * std::exp(-t * 6) +
                brightness * 0.12 * std::sin(kTau * 3.98 * f * t) * std::exp(-t * 12);
  return attack * release * body;
}

// A warm pad: slowly swelling detuned sines.
double Pad(double f, double t, double len) {
  if (t < 0 || t > len + 0.6) return 0;
  double env = std::min(1.0, t / 0.35) * (t > len ? std::exp(-(t - len) * 6) : 1.0);
  return env * (std::sin(kTau * f * t) + std::sin(kTau * f * 1.003 * t) + 0.3 * std::sin(kTau * 2 * f * t)) / 2.3;
}

double Bass(double f, double t, double len) {
  if (t < 0 || t > len + 0.3) return 0;
  double env = std::min(1.0, t / 0.01) * std::exp(-t * 2.0) * (t > len ? std::exp(-(t - len) * 12) : 1.0);
  return env * (std::sin(kTau * f * t) + 0.25 * std::sin(kTau * 2 * f * t));
}

std::vector<double> RenderTune(const Tune& tune, int rate) {
  const double eighth = 60.0 / tune.bpm / 2;
  const double bar = eighth * 8;
  const size_t bars = tune.melody.size();
  const size_t length = size_t(std::lround(bar * bars * rate));
  std::vector<double> ring(length, 0.0);
  auto add = [&](double start, double span, auto voice) {
    size_t from = size_t(std::lround(start * rate));
    size_t n = size_t(span * rate);
    for (size_t i = 0; i < n; ++i) ring[(from + i) % length] += voice(double(i) / rate);
  };
  for (size_t b = 0; b < bars; ++b) {
    double t0 = b * bar;
    int pos = 0;
    for (const Note& n : tune.melody[b]) {
      if (n.midi >= 0) {
        double len = n.eighths * eighth, f = Midi(n.midi);
        add(t0 + pos * eighth, len + 1.2, [&](double t) { return 0.55 * Mallet(f, t, len, tune.brightness); });
        // a quiet echo an eighth later, for space
        add(t0 + (pos + 1) * eighth, len + 1.2, [&](double t) { return 0.12 * Mallet(f, t, len, tune.brightness); });
      }
      pos += n.eighths;
    }
    if (pos != 8) throw std::runtime_error("a bar of the tune is not eight eighths long");
    for (int c : tune.chords[b]) {
      double f = Midi(c);
      add(t0, bar + 0.7, [&](double t) { return 0.07 * Pad(f, t, bar - 0.05); });
    }
    double fb = Midi(tune.bass[b]);
    for (int beat : {0, 4}) add(t0 + beat * eighth, 4 * eighth + 0.4, [&](double t) { return 0.28 * Bass(fb, t, 3.6 * eighth); });
  }
  return ring;
}

Tune MenuTune() {
  return {96,
          {{{76, 1}, {79, 1}, {84, 2}, {79, 1}, {76, 1}, {74, 2}},
           {{72, 1}, {76, 1}, {81, 2}, {79, 2}, {76, 2}},
           {{77, 1}, {81, 1}, {84, 2}, {81, 1}, {77, 1}, {76, 2}},
           {{74, 2}, {79, 2}, {74, 1}, {76, 1}, {77, 2}},
           {{76, 1}, {79, 1}, {84, 2}, {86, 1}, {84, 1}, {79, 2}},
           {{81, 2}, {79, 1}, {76, 1}, {72, 2}, {76, 2}},
           {{74, 1}, {77, 1}, {81, 2}, {79, 1}, {77, 1}, {74, 2}},
           {{71, 2}, {74, 2}, {79, 3}, {-1, 1}}},
          {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {60, 64, 67}, {57, 60, 64}, {50, 53, 57}, {55, 59, 62}},
          {48, 45, 41, 43, 48, 45, 38, 43},
          0.8};
}

Tune DecorateTune() {
  return {104,
          {{{77, 1}, {-1, 1}, {81, 1}, {84, 1}, {81, 2}, {77, 2}},
           {{74, 1}, {-1, 1}, {77, 1}, {81, 1}, {79, 2}, {77, 2}},
           {{82, 1}, {81, 1}, {79, 1}, {77, 1}, {74, 2}, {77, 2}},
           {{79, 2}, {76, 2}, {72, 2}, {76, 2}},
           {{81, 1}, {-1, 1}, {84, 1}, {89, 1}, {88, 2}, {84, 2}},
           {{86, 1}, {84, 1}, {81, 1}, {77, 1}, {81, 2}, {77, 2}},
           {{79, 1}, {82, 1}, {86, 2}, {84, 1}, {82, 1}, {79, 2}},
           {{76, 2}, {79, 2}, {77, 3}, {-1, 1}}},
          {{53, 57, 60}, {50, 53, 57}, {58, 62, 65}, {55, 60, 64}, {53, 57, 60}, {50, 53, 57}, {55, 58, 62}, {55, 60, 64}},
          {41, 38, 46, 48, 41, 38, 43, 48},
          0.45};
}

}  // namespace

void JobSounds(const JobContext& ctx) {
  const std::string dir = ctx.out + "/Audio/";
  WriteWav(dir + "Click.wav", FadeOut(Click(44100)), 44100, 0.5);
  WriteWav(dir + "ClickNext.wav", FadeOut(ClickNext(44100)), 44100, 0.5);
  WriteWav(dir + "Money.wav", FadeOut(Money(44100)), 44100, 0.5);
  WriteWav(dir + "MusicMenu.wav", RenderTune(MenuTune(), 22050), 22050, 0.35);
  WriteWav(dir + "MusicDecorate.wav", RenderTune(DecorateTune(), 22050), 22050, 0.35);
}

}  // namespace art
