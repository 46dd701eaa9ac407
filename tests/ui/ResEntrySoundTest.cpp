// Sound entries of a resource file played through the sound manager's streams, heard at the
// mixer's test sink: from the loaded data once or in a loop, and straight from the data file.
#include <gtest/gtest.h>

#include "ResourceFixture.h"
#include "sound/SoundTestSupport.h"
#include "ui/resources/C_ResEntry.h"
#include "ui/resources/C_ResFile.h"

namespace {

std::vector<int16_t> Ramp(int frames) {
  std::vector<int16_t> ramp(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) ramp[static_cast<size_t>(i)] = static_cast<int16_t>(1 + i);
  return ramp;
}

std::vector<int16_t> Repeated(const std::vector<int16_t>& part, int times) {
  std::vector<int16_t> all;
  for (int i = 0; i < times; ++i) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class SoundEntries : public testing::Test {
 protected:
  void SetUp() override {
    ResFileEncoder encoder;
    // Something before the sounds, so that they do not start the block.
    encoder.AddImage16("PAD", 3, 1, {1, 2, 3}, false);
    encoder.AddSound("ONCE", Wave(), 1, false);
    encoder.AddSound("LOOPED", Wave(), 1, true);
    art.WritePair("art\\sounds", encoder);
    file.Open(1, "art\\sounds", &art.ids);
    stream = sound.manager.CreateStream(soundtest::PcmFormat(22050, 16, 1), 0.5f);
    ASSERT_NE(stream, 0);
  }
  std::vector<uint8_t> Wave() const { return EncodeWaveFile(soundtest::PcmFormat(22050, 16, 1), soundtest::Bytes(data)); }
  const C_ResEntry& Entry(const char* name) { return *file.Find(art.ids.FindText(name)); }

  const std::vector<int16_t> data = Ramp(3000);
  ArtFolder art;
  soundtest::SinkSound sound{false};
  C_ResFile file;
  int stream = 0;
};

}  // namespace

TEST_F(SoundEntries, FromTheLoadedDataOnceOrInALoop) {
  EXPECT_EQ(Entry("ONCE").StreamSound(stream), 0) << "no data loaded yet";
  file.LoadData();
  ASSERT_EQ(Entry("ONCE").StreamSound(stream), 1);
  const std::vector<int16_t> once = sound.LeftServiced(9000);
  EXPECT_EQ(std::vector<int16_t>(once.begin(), once.begin() + 3000), data);
  EXPECT_TRUE(std::all_of(once.begin() + 3000, once.end(), [](int16_t s) { return s == 0; }));

  ASSERT_EQ(Entry("ONCE").LoopSound(stream), 1);
  EXPECT_EQ(sound.LeftServiced(9000), Repeated(data, 3)) << "LoopSound loops whatever the entry says";
  ASSERT_EQ(Entry("LOOPED").StreamSound(stream), 1);
  EXPECT_EQ(sound.LeftServiced(9000), Repeated(data, 3)) << "the entry's loop bit";
  EXPECT_EQ(Entry("PAD").StreamSound(stream), 0) << "an image is no sound";
}

TEST_F(SoundEntries, StraightFromTheDataFile) {
  // The sound list that streams a file's sounds counts their offsets from the file's start.
  for (const char* name : {"ONCE", "LOOPED"}) Entry(name).GetRecord()->offset += 8;
  ASSERT_EQ(Entry("LOOPED").StreamSoundFile(stream), 1) << "the data need not be loaded";
  EXPECT_EQ(sound.LeftServiced(6000), Repeated(data, 2));
  ASSERT_EQ(Entry("ONCE").StreamSoundFile(stream), 1);
  const std::vector<int16_t> once = sound.LeftServiced(6000);
  EXPECT_EQ(std::vector<int16_t>(once.begin(), once.begin() + 3000), data);
  EXPECT_EQ(once[4000], 0);
  // Without a sound manager nothing plays.
  gSoundMgr = nullptr;
  EXPECT_EQ(Entry("ONCE").StreamSoundFile(stream), 0);
  gSoundMgr = &sound.manager;
}

TEST_F(SoundEntries, ASoundIsParsedWithinTheBlock) {
  // A sound whose RIFF size claims more than the block holds plays the whole frames the block
  // holds, and nothing read from past the block.
  std::vector<uint8_t> wave = Wave();
  wave.resize(wave.size() - 100);
  ResFileEncoder encoder;
  encoder.AddSound("CUT", wave, 1, false);
  art.WritePair("cut", encoder);
  C_ResFile cut;
  cut.Open(2, "cut", &art.ids);
  cut.LoadData();
  const C_ResEntry* entry = cut.Find(art.ids.FindText("CUT"));
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(entry->StreamSound(stream), 1);
  const std::vector<int16_t> heard = sound.LeftServiced(6000);
  EXPECT_EQ(std::vector<int16_t>(heard.begin(), heard.begin() + 2950), std::vector<int16_t>(data.begin(), data.begin() + 2950));
  EXPECT_TRUE(std::all_of(heard.begin() + 2950, heard.end(), [](int16_t s) { return s == 0; }));
}
