// Samples through the sound manager, heard at the mixer's test sink: volumes, loops, duplicates,
// single instances, restarts, pitch and the master volume.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "SoundTestSupport.h"

namespace {

using soundtest::SinkSound;

// Each frame has its own value, so the output shows where the cursor stands, and the sums show
// which frames of two overlapping instances were mixed.
const std::vector<int16_t> kShort = {1000, 2000, 3000, 4000};

// Turns a volume in hundredths of a decibel into an amplitude: -600 is a factor of 10^(-0.3),
// about 0.501, so 1000 becomes 501 after rounding.
int Scaled(int value, int hundredthsDb) { return static_cast<int>(std::lround(value * std::pow(10.0, hundredthsDb / 2000.0))); }

TEST(SoundMgrSamples, TheMixPlaysWhatTheCallsAskFor) {
  const TempFolder folder;
  const std::string path = soundtest::WriteWave(folder, "short.wav", kShort);
  const struct {
    const char* name;
    std::function<std::vector<int16_t>(SinkSound&, int id)> play;
    std::vector<int16_t> expected;  // the left channel
  } cases[] = {
      {"full volume", [](SinkSound& s, int id) { s.manager.PlaySample(id, 0); return s.Left(6); },
       {1000, 2000, 3000, 4000, 0, 0}},
      {"own volume",
       [](SinkSound& s, int id) {
         s.manager.SetSampleVolume(id, -600);
         s.manager.PlaySample(id, 0);
         return s.Left(4);
       },
       {static_cast<int16_t>(Scaled(1000, -600)), static_cast<int16_t>(Scaled(2000, -600)),
        static_cast<int16_t>(Scaled(3000, -600)), static_cast<int16_t>(Scaled(4000, -600))}},
      {"master and own volume add",
       [](SinkSound& s, int id) {
         // The two volumes are added before scaling, -400 and -200 giving -600, so the first frame
         // is expected to be 501.
         s.manager.SetMasterVolume(-400);
         s.manager.SetSampleVolume(id, -200);
         s.manager.PlaySample(id, 0);
         return s.Left(1);
       },
       {static_cast<int16_t>(Scaled(1000, -600))}},
      {"master and own volume below silence",
       [](SinkSound& s, int id) {
         // The sum is -12000, beyond the -10000 at which a single volume bottoms out, and the
         // output has to be exact zeros.
         s.manager.SetMasterVolume(-6000);
         s.manager.SetSampleVolume(id, -6000);
         s.manager.PlaySample(id, 0);
         return s.Left(2);
       },
       {0, 0}},
      {"looping", [](SinkSound& s, int id) { s.manager.PlaySample(id, 0x4); return s.Left(10); },
       {1000, 2000, 3000, 4000, 1000, 2000, 3000, 4000, 1000, 2000}},
      {"a second play starts a duplicate",
       [](SinkSound& s, int id) {
         s.manager.PlaySample(id, 0);
         std::vector<int16_t> out = s.Left(2);
         // The first instance has two frames left when the second starts, so they overlap as 3000
         // + 1000 and 4000 + 2000. The duplicate then plays 3000 and 4000 alone, and silence
         // follows.
         EXPECT_EQ(s.manager.PlaySample(id, 0), 1);
         const std::vector<int16_t> rest = s.Left(5);
         out.insert(out.end(), rest.begin(), rest.end());
         return out;
       },
       {1000, 2000, 4000, 6000, 3000, 4000, 0}},
      {"a third play starts a second duplicate",
       [](SinkSound& s, int id) {
         // All three instances start on the same frame, so the output is three times the sample.
         for (int i = 0; i < 3; ++i) s.manager.PlaySample(id, 0);
         return s.Left(2);
       },
       {3000, 6000}},
      {"a single instance does not sound twice",
       [](SinkSound& s, int id) {
         s.manager.PlaySample(id, 0x800);
         std::vector<int16_t> out = s.Left(1);
         // A refused play returns 0 and leaves the running instance alone: its remaining 2000,
         // 3000 and 4000 come out unmixed and on time.
         EXPECT_EQ(s.manager.PlaySample(id, 0x800), 0);
         EXPECT_EQ(s.manager.PlaySample(id, 0), 0);  // the sample stays single from now on
         const std::vector<int16_t> rest = s.Left(4);
         out.insert(out.end(), rest.begin(), rest.end());
         return out;
       },
       {1000, 2000, 3000, 4000, 0}},
      {"a restart starts again from the beginning",
       [](SinkSound& s, int id) {
         s.manager.PlaySample(id, 0x800);
         std::vector<int16_t> out = s.Left(2);
         // The running instance is rewound rather than joined by another. With a duplicate the
         // next frame would be 3000 + 1000; a restart gives a plain 1000.
         EXPECT_EQ(s.manager.PlaySample(id, 0x400), 1);
         const std::vector<int16_t> rest = s.Left(4);
         out.insert(out.end(), rest.begin(), rest.end());
         return out;
       },
       {1000, 2000, 1000, 2000, 3000, 4000}},
      {"half the pitch",
       [](SinkSound& s, int id) {
         // At half pitch the cursor moves half a frame per output frame and the values between are
         // interpolated, so 1500 falls between 1000 and 2000. The eighth frame, at position 3.5,
         // has no later neighbour and repeats 4000.
         s.manager.SetSamplePitch(id, 0.5f);
         s.manager.PlaySample(id, 0);
         return s.Left(8);
       },
       {1000, 1500, 2000, 2500, 3000, 3500, 4000, 4000}},
      {"stopped", [](SinkSound& s, int id) {
         // The sample loops so that the silence afterwards can only come from the stop, not from
         // reaching the end.
         s.manager.PlaySample(id, 0x4);
         s.Left(1);
         EXPECT_EQ(s.manager.StopSample(id), 1);
         EXPECT_EQ(s.manager.IsSamplePlaying(id), 0);
         return s.Left(2);
       },
       {0, 0}},
  };
  for (const auto& c : cases) {
    // A new manager for each case keeps master volume, pitch and the single-instance mark from
    // carrying over.
    SinkSound sound;
    const int id = sound.manager.LoadSample(path.c_str(), 0, nullptr);
    // A failed load returns 0, so this also guards the calls below against an id that stands for
    // no sample.
    ASSERT_GE(id, 100) << c.name;
    EXPECT_EQ(c.play(sound, id), c.expected) << c.name;
  }
}

TEST(SoundMgrSamples, BothChannelsCarryAMonoSample) {
  const TempFolder folder;
  SinkSound sound;
  const int id = sound.manager.LoadSample(soundtest::WriteWave(folder, "short.wav", kShort).c_str(), 0, nullptr);
  sound.manager.PlaySample(id, 0);
  // Render returns interleaved frames, left then right, so two frames make four values.
  EXPECT_EQ(sound.Render(2), (std::vector<int16_t>{1000, 1000, 2000, 2000}));
}

TEST(SoundMgrSamples, PitchIsClampedToTheDevicesRange) {
  const TempFolder folder;
  std::vector<int16_t> ramp(100);
  // Sample i has the value 100 * i, so an output value divided by 100 is the cursor's position in
  // the file.
  for (int i = 0; i < 100; ++i) ramp[static_cast<size_t>(i)] = static_cast<int16_t>(100 * i);
  const std::string path = soundtest::WriteWave(folder, "ramp.wav", ramp);
  const struct {
    float factor;
    int16_t second;  // the second frame: where the cursor stands after one output frame
  } cases[] = {
      {50.0f / 22050.0f, static_cast<int16_t>(std::lround(100.0 * 100.0 / 22050.0))},       // 50 Hz sets 100 Hz
      {300000.0f / 22050.0f, static_cast<int16_t>(std::lround(100.0 * 200000.0 / 22050.0))},  // 300000 Hz sets 200000
      {2.0f, 200},
  };
  for (const auto& c : cases) {
    SinkSound sound;
    const int id = sound.manager.LoadSample(path.c_str(), 0, nullptr);
    // The factor multiplies the file's 22050 Hz. For the request of 300000 Hz the cursor moves
    // 200000 / 22050 = 9.07 frames, giving 907; without the clamp it would be 1361. A factor of 2
    // stays within the range and gives 200.
    sound.manager.SetSamplePitch(id, c.factor);
    sound.manager.PlaySample(id, 0);
    EXPECT_EQ(sound.Left(2)[1], c.second) << c.factor;
  }
}

TEST(SoundMgrSamples, MasterVolumeKeepsToItsRange) {
  SinkSound sound;
  // The return value is the volume now in force, not the one before: 500 is held to 0 and -20000
  // to -10000.
  EXPECT_EQ(sound.manager.SetMasterVolume(500), 0);
  EXPECT_EQ(sound.manager.SetMasterVolume(-20000), -10000);
  sound.manager.SetMasterVolume(-4900);
  // The steps build on each other: -4900 goes down to -5000, and the rise then starts from there
  // and ends at -4500.
  sound.manager.MasterVolumeDown(1.0f);
  EXPECT_EQ(sound.manager.GetMasterVolume(), -5000);
  sound.manager.MasterVolumeUp(2.0f);
  EXPECT_EQ(sound.manager.GetMasterVolume(), -4500);
}

TEST(SoundMgrSamples, IdsVolumesAndFormatsThatCannotLoad) {
  const TempFolder folder;
  SinkSound sound;
  const std::string path = soundtest::WriteWave(folder, "short.wav", kShort);
  const int first = sound.manager.LoadSample(path.c_str(), 0, nullptr);
  const int second = sound.manager.LoadSample(path.c_str(), 0, nullptr);
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(sound.manager.GetSampleVolume(first), 100);  // never set
  EXPECT_EQ(sound.manager.GetSampleVolume(9999), -10000);
  // Only the first id is freed. An id kept by a caller must stay dead, so the next load takes
  // second + 1 instead of filling the gap.
  sound.manager.FreeSample(first);
  EXPECT_EQ(sound.manager.PlaySample(first, 0), 0);
  EXPECT_EQ(sound.manager.LoadSample(path.c_str(), 0, nullptr), second + 1);  // ids are not reused

  platform::audio::WaveFormat adpcm = platform::audio::PcmFormat(22050, 4, 1);
  adpcm.formatTag = 2;
  const std::string other = folder / "msadpcm.wav";
  testsupport::WriteBytes(other, EncodeWaveFile(adpcm, std::vector<uint8_t>(64, 0)));
  // Capturing starts just before the refused load because the text is compared whole. The missing
  // file is tried only after that comparison, so whatever it prints does not count.
  const soundtest::DebugCapture debug;
  EXPECT_EQ(sound.manager.LoadSample(other.c_str(), 0, nullptr), 0);
  EXPECT_EQ(debug.Text(), "Unsupported file format\n");
  EXPECT_EQ(sound.manager.LoadSample((folder / "missing.wav").c_str(), 0, nullptr), 0);
}

TEST(SoundMgrSamples, NothingHappensWithoutADevice) {
  const TempFolder folder;
  // This manager is never given a device, so loading fails even though the wave file exists, and
  // each call answers with its failure value.
  CSoundMgr manager;
  EXPECT_EQ(manager.LoadSample(soundtest::WriteWave(folder, "short.wav", kShort).c_str(), 0, nullptr), 0);
  EXPECT_EQ(manager.PlaySample(100, 0), 0);
  EXPECT_EQ(manager.CreateStream(platform::audio::PcmFormat(8000, 16, 1), 1.0f), 0);
  EXPECT_EQ(manager.SetStreamVolume(50, 0), -10000);
  EXPECT_EQ(manager.IsStreamPlaying(50), 0);
}

}  // namespace
