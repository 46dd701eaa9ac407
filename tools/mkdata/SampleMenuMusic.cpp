// Short procedural tunes: a few notes of a pentatonic scale over a held root, each tune its own key
// and tempo, so the theme and the pieces of the play list are told apart by ear.
#include "SampleMenuMusic.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Installation.h"
#include "platform/media/Audio.h"
#include "sound/ImaAdpcm.h"
#include "sound/WaveFile.h"

namespace {

constexpr uint32_t kRate = 22050;
constexpr uint32_t kAdpcmBlock = 1024;  // stereo blocks of 2041 sample frames

struct Tune {
  int32_t sound;
  const char* file;  // under sounds\music
  double rootHz;
  double seconds;
  int notesPerSecond;
  bool adpcm;
};

// The first sound ID of each set and section of the built-in play list table.
constexpr Tune kTunes[] = {
    {500051, "theme_a.wav", 220.0, 6.0, 2, false},  {500052, "theme_b.wav", 196.0, 6.0, 2, true},
    {500053, "campaign_well.wav", 262.0, 4.0, 3, true}, {500054, "campaign_even.wav", 233.0, 4.0, 2, true},
    {500055, "campaign_badly.wav", 175.0, 4.0, 1, true},
    {600001, "set0_section0.wav", 247.0, 4.0, 3, false}, {600007, "set0_section1.wav", 277.0, 4.0, 4, false},
    {600013, "set0_section2.wav", 294.0, 4.0, 2, false}, {600019, "set0_section3.wav", 330.0, 4.0, 3, false},
    {600025, "set0_section4.wav", 370.0, 4.0, 4, false}, {600031, "set1_section0.wav", 208.0, 4.0, 3, true},
    {600047, "set1_section1.wav", 185.0, 4.0, 2, true},  {600053, "set1_section2.wav", 165.0, 4.0, 4, true},
    {600066, "set1_section3.wav", 156.0, 4.0, 3, true},  {600074, "set1_section4.wav", 147.0, 4.0, 2, true},
};

// Interleaved stereo samples: the melody leans left, the held root right.
std::vector<int16_t> Render(const Tune& tune) {
  static constexpr double kScale[] = {1.0, 9.0 / 8, 5.0 / 4, 3.0 / 2, 5.0 / 3, 2.0};
  const auto frames = static_cast<size_t>(tune.seconds * kRate);
  const size_t noteFrames = kRate / static_cast<size_t>(tune.notesPerSecond);
  std::vector<int16_t> samples;
  samples.reserve(2 * frames);
  uint32_t pick = static_cast<uint32_t>(tune.sound);
  double noteHz = tune.rootHz;
  for (size_t i = 0; i < frames; ++i) {
    if (i % noteFrames == 0) {
      pick = pick * 1103515245u + 12345u;
      noteHz = 2 * tune.rootHz * kScale[(pick >> 16) % 6];
    }
    const double t = static_cast<double>(i) / kRate;
    const double inNote = static_cast<double>(i % noteFrames) / static_cast<double>(noteFrames);
    const double melody = std::sin(2 * std::numbers::pi * noteHz * t) * std::exp(-3.0 * inNote);
    const double root = std::sin(2 * std::numbers::pi * tune.rootHz * t);
    // Ends fade over a tenth of a second, so pieces join without clicks.
    const double edge = std::min({1.0, t / 0.1, (tune.seconds - t) / 0.1});
    samples.push_back(static_cast<int16_t>(std::lround(edge * (7000 * melody + 2000 * root))));
    samples.push_back(static_cast<int16_t>(std::lround(edge * (3000 * melody + 5000 * root))));
  }
  return samples;
}

std::vector<uint8_t> WaveOf(const Tune& tune) {
  const std::vector<int16_t> samples = Render(tune);
  if (!tune.adpcm) {
    std::vector<uint8_t> bytes;
    bytes.reserve(samples.size() * 2);
    for (const int16_t s : samples) {
      bytes.push_back(static_cast<uint8_t>(s));
      bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
    }
    return EncodeWaveFile(platform::audio::PcmFormat(kRate, 16, 2), bytes);
  }
  platform::audio::WaveFormat format;
  format.formatTag = 17;
  format.channels = 2;
  format.samplesPerSec = kRate;
  format.blockAlign = kAdpcmBlock;
  format.bitsPerSample = 4;
  const uint32_t perBlock = ImaSamplesPerBlock(kAdpcmBlock, 2);
  format.avgBytesPerSec = kRate * kAdpcmBlock / perBlock;
  const std::vector<uint8_t> samplesPerBlock = {static_cast<uint8_t>(perBlock), static_cast<uint8_t>(perBlock >> 8)};
  return EncodeWaveFile(format, EncodeImaAdpcm(samples, 2, kAdpcmBlock), static_cast<uint32_t>(samples.size() / 2),
                        samplesPerBlock);
}

}  // namespace

void WriteSampleMenuMusic(const Installation& data) {
  std::string script = "# The menus' music: themes and the play list's pieces, streamed when played.\r\n";
  for (const Tune& tune : kTunes) {
    const std::string path = std::string("sounds\\music\\") + tune.file;
    data.WriteBytes(path, WaveOf(tune));
    script += "[STREAMSOUND] " + std::to_string(tune.sound) + " 0 \"" + path + "\"\r\n";
  }
  data.WriteText("sounds\\music.snd", script);
}
