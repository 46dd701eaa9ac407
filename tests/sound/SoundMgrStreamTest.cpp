// Streams through the sound manager, heard at the mixer's test sink: files that end or loop, loop
// starts and counts, fades, memory images and producers, and the reasons the event function gets.
#include <gtest/gtest.h>

#include <cmath>
#include <mutex>

#include "SoundTestSupport.h"
#include "sound/SoundWrappers.h"

namespace {

using soundtest::SinkSound;

// The reasons each stream reported, in order.
std::mutex gReasonsLock;
std::vector<int> gReasons;

void RecordReason(StreamEntry*, int reason) {
  std::lock_guard lock(gReasonsLock);
  gReasons.push_back(reason);
}

std::vector<int> TakeReasons() {
  std::lock_guard lock(gReasonsLock);
  std::vector<int> taken;
  taken.swap(gReasons);
  return taken;
}

std::vector<int16_t> Ramp(int frames, int from = 1) {
  std::vector<int16_t> ramp(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) ramp[static_cast<size_t>(i)] = static_cast<int16_t>(from + i);
  return ramp;
}

// A half-second stream of 22050 Hz mono: halves of 5512 frames.
int Stream(SinkSound& sound) {
  const int id = sound.manager.CreateStream(soundtest::PcmFormat(22050, 16, 1), 0.5f);
  EXPECT_NE(id, 0);
  sound.manager.SetStreamCallback(id, RecordReason);
  TakeReasons();
  return id;
}

std::vector<int16_t> Join(std::initializer_list<std::vector<int16_t>> parts) {
  std::vector<int16_t> joined;
  for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

TEST(SoundMgrStreams, AFileShorterThanTheBufferPlaysThenStopsAtItsEnd) {
  const TempFolder folder;
  SinkSound sound(false);
  const int id = Stream(sound);
  const std::vector<int16_t> data = Ramp(3000);
  ASSERT_EQ(sound.manager.PlayStreamFile(id, soundtest::WriteWave(folder, "short.wav", data).c_str(), 0, 0), 1);
  EXPECT_EQ(TakeReasons(), std::vector<int>{5});  // the source ran out while the buffer was first filled
  const std::vector<int16_t> heard = sound.LeftServiced(3 * 11024);
  EXPECT_EQ(std::vector<int16_t>(heard.begin(), heard.begin() + 3000), data);
  EXPECT_TRUE(std::all_of(heard.begin() + 3000, heard.end(), [](int16_t s) { return s == 0; }));
  // Each refill after the end finds the source exhausted; after two that delivered nothing the
  // next pass stopped it.
  EXPECT_EQ(TakeReasons(), (std::vector<int>{5, 5, 4}));
  EXPECT_EQ(sound.manager.IsStreamPlaying(id), 0);
}

TEST(SoundMgrStreams, ALoopingFileWithACountPlaysItsDataThatManyMoreTimesFromTheLoopStart) {
  const TempFolder folder;
  SinkSound sound(false);
  const int id = Stream(sound);
  const std::vector<int16_t> data = Ramp(3000);
  const std::string path = soundtest::WriteWave(folder, "loop.wav", data);
  sound.manager.SetStreamLoopCount(id, 2);
  sound.manager.SetStreamLoopStart(id, 2 * 1000);
  ASSERT_EQ(sound.manager.PlayStreamFile(id, path.c_str(), StreamFlag::loop, 0), 1);
  EXPECT_EQ(TakeReasons(), std::vector<int>{5});  // the third end, within the first fill
  const std::vector<int16_t> tail(data.begin() + 1000, data.end());
  const std::vector<int16_t> expected = Join({data, tail, tail, std::vector<int16_t>(1000, 0)});
  EXPECT_EQ(sound.LeftServiced(static_cast<uint32_t>(expected.size())), expected);
}

TEST(SoundMgrStreams, AFileThatLoopsForEverRefillsHalfByHalf) {
  const TempFolder folder;
  SinkSound sound(false);
  const int id = Stream(sound);
  const std::vector<int16_t> data = Ramp(7000);
  ASSERT_EQ(sound.manager.PlayStreamFile(id, soundtest::WriteWave(folder, "long.wav", data).c_str(), StreamFlag::loop, 0), 1);
  const std::vector<int16_t> expected = Join({data, data, data, data});
  EXPECT_EQ(sound.LeftServiced(static_cast<uint32_t>(expected.size())), expected);
  EXPECT_TRUE(TakeReasons().empty());
  EXPECT_EQ(sound.manager.IsStreamPlaying(id), 1);
}

TEST(SoundMgrStreams, TheStreamThreadRefillsOnTheBuffersNotificationsAndStopsAStreamAtItsEnd) {
  const TempFolder folder;
  SinkSound sound(true);
  const int id = Stream(sound);
  const std::vector<int16_t> data = Ramp(20000, -10000);
  ASSERT_EQ(sound.manager.PlayStreamFile(id, soundtest::WriteWave(folder, "long.wav", data).c_str(), 0, 0), 1);
  std::vector<int16_t> heard;
  // Rendering an eighth of a half at a time gives the thread six steps to refill a half it is
  // told about a quarter into the other.
  while (heard.size() < data.size() + 3 * 11024) {
    const std::vector<int16_t> part = sound.Left(689);
    heard.insert(heard.end(), part.begin(), part.end());
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
  }
  EXPECT_EQ(std::vector<int16_t>(heard.begin(), heard.begin() + static_cast<long>(data.size())), data);
  EXPECT_TRUE(soundtest::Eventually([&] { return sound.manager.IsStreamPlaying(id) == 0; }));
  const std::vector<int> reasons = TakeReasons();
  ASSERT_GE(reasons.size(), 2u);
  EXPECT_EQ(reasons.back(), 4);
  EXPECT_TRUE(std::all_of(reasons.begin(), reasons.end() - 1, [](int r) { return r == 5; }));
}

int Scaled(int value, int hundredthsDb) { return static_cast<int>(std::lround(value * std::pow(10.0, hundredthsDb / 2000.0))); }

TEST(SoundMgrStreams, FadesStepOncePerServiceAndReportWhenDone) {
  SinkSound sound(false);
  const int id = Stream(sound);
  const std::vector<uint8_t> bytes = soundtest::Bytes(std::vector<int16_t>(100, 10000));
  WaveInfo wave;
  wave.format = soundtest::PcmFormat(22050, 16, 1);
  wave.data = bytes.data();
  wave.dataSize = static_cast<uint32_t>(bytes.size());
  ASSERT_EQ(sound.manager.PlayStreamMemory(id, wave, StreamFlag::loop | StreamFlag::fadingIn), 1);
  EXPECT_EQ(sound.Left(1)[0], 0);  // the fade starts from silence
  // From below -3000 the fade jumps to -3000, then rises 25 a service up to the volume (0).
  std::vector<int> levels;
  for (int level = -3000; level < 0; level += 25) levels.push_back(level);
  for (const int level : levels) {
    sound.manager.ServiceAllStreams();
    ASSERT_EQ(sound.Left(1)[0], Scaled(10000, level)) << level;
  }
  EXPECT_TRUE(TakeReasons().empty());
  sound.manager.ServiceAllStreams();
  EXPECT_EQ(sound.Left(1)[0], 10000);
  EXPECT_EQ(TakeReasons(), std::vector<int>{2});

  // A fade-out goes down to the stream's own volume: from there it ends at the next service.
  sound.manager.FadeOutStream(id);
  sound.manager.ServiceAllStreams();
  EXPECT_EQ(TakeReasons(), std::vector<int>{3});
  EXPECT_EQ(sound.Left(1)[0], 10000);
}

TEST(SoundMgrStreams, TheLastLoopFadesOutToAFloorBelowTheVolume) {
  SinkSound sound(false);
  const int id = Stream(sound);
  const std::vector<uint8_t> bytes = soundtest::Bytes(std::vector<int16_t>(20000, 10000));
  WaveInfo wave;
  wave.format = soundtest::PcmFormat(22050, 16, 1);
  wave.data = bytes.data();
  wave.dataSize = static_cast<uint32_t>(bytes.size());
  sound.manager.SetStreamVolume(id, -2960);
  sound.manager.SetStreamLoopCount(id, 1);
  ASSERT_EQ(sound.manager.PlayStreamMemory(id, wave, StreamFlag::loop | StreamFlag::fadingOut), 1);  // floor -2960
  sound.manager.SetStreamVolume(id, -2900);
  // The second refill, after 22 steps of 512 frames, runs out of data: the last loop begins and
  // the fade-out to -2960 takes its first step.
  EXPECT_EQ(sound.LeftServiced(22 * 512)[0], Scaled(10000, -2900));
  EXPECT_EQ(TakeReasons(), std::vector<int>{1});
  for (int level = -2915; level > -2960; level -= 15) {
    ASSERT_EQ(sound.Left(1)[0], Scaled(10000, level)) << level;
    sound.manager.ServiceAllStreams();
  }
  EXPECT_EQ(TakeReasons(), std::vector<int>{3});
  EXPECT_EQ(sound.Left(1)[0], Scaled(10000, -2960));
}

uint32_t CountingProducer(void* context, uint8_t* destination, uint32_t bytes) {
  auto* next = static_cast<int*>(context);
  const uint32_t give = std::min<uint32_t>(bytes, 2 * 1000);  // 1000 frames per call
  for (uint32_t i = 0; i + 1 < give; i += 2) {
    const int16_t value = static_cast<int16_t>((*next)++);
    destination[i] = static_cast<uint8_t>(value);
    destination[i + 1] = static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8);
  }
  return give;
}

TEST(SoundMgrStreams, AProducerFillsWhatItGivesAndSilenceTheRest) {
  SinkSound sound(false);
  const int id = Stream(sound);
  int next = 1;
  sound.manager.SetStreamVolume(id, 0);
  ASSERT_EQ(SoundPlayStreamCallback(id, &next, CountingProducer), 1);
  // The first fill asked once for the whole buffer; each half is asked for once more.
  const std::vector<int16_t> heard = sound.LeftServiced(11024 + 5512);
  EXPECT_EQ(std::vector<int16_t>(heard.begin(), heard.begin() + 1000), Ramp(1000));
  EXPECT_TRUE(std::all_of(heard.begin() + 1000, heard.begin() + 11024, [](int16_t s) { return s == 0; }));
  EXPECT_EQ(std::vector<int16_t>(heard.begin() + 11024, heard.begin() + 12024), Ramp(1000, 1001));
}

TEST(SoundMgrStreams, VolumesPausesAndStops) {
  const TempFolder folder;
  SinkSound sound(false);
  const int id = Stream(sound);
  EXPECT_EQ(sound.manager.SetStreamVolume(id, -500), 0);
  EXPECT_EQ(sound.manager.SetStreamVolume(id, -700), -500);
  EXPECT_EQ(sound.manager.SetStreamVolume(id + 100, 0), -10000);
  const std::string path = soundtest::WriteWave(folder, "tone.wav", std::vector<int16_t>(30000, 8000));
  ASSERT_EQ(sound.manager.PlayStreamFile(id, path.c_str(), 0, 0), 1);
  EXPECT_EQ(sound.Left(1)[0], Scaled(8000, -700));
  sound.manager.PauseStream(id);
  EXPECT_EQ(sound.manager.IsStreamPlaying(id), 0);
  EXPECT_EQ(sound.Left(1)[0], 0);
  sound.manager.ResumeStream(id);
  EXPECT_EQ(sound.Left(1)[0], Scaled(8000, -700));
  sound.manager.StopStream(id);
  EXPECT_EQ(sound.Left(1)[0], 0);
  EXPECT_EQ(sound.manager.PlayStreamFile(id, (folder / "missing.wav").c_str(), 0, 0), 0);
  sound.manager.RemoveStream(id);
  EXPECT_EQ(sound.manager.IsStreamPlaying(id), 0);
  EXPECT_EQ(sound.manager.SetStreamCallback(id, RecordReason), nullptr);
}

TEST(SoundMgrStreams, AStreamAtAnOffsetInsideAFileStartsThere) {
  const TempFolder folder;
  SinkSound sound(false);
  const int id = Stream(sound);
  std::vector<uint8_t> file(100, 0xAB);
  const std::vector<int16_t> data = Ramp(500);
  const std::vector<uint8_t> wave = EncodeWaveFile(soundtest::PcmFormat(22050, 16, 1), soundtest::Bytes(data));
  file.insert(file.end(), wave.begin(), wave.end());
  const std::string path = folder / "bundle.bin";
  testsupport::WriteBytes(path, file);
  ASSERT_EQ(sound.manager.PlayStreamFile(id, path.c_str(), 0, 100), 1);
  EXPECT_EQ(sound.Left(500), data);
}

}  // namespace
