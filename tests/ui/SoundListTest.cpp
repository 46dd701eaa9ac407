// The menus' sound list on a sound manager whose mix the test pulls: its two channels, samples
// and streamed files from sound scripts, resource sounds from memory and from the data file, one
// streamed sound at a time, volume, and what it does without a sound manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "ResourceFixture.h"
#include "sound/SoundTestSupport.h"
#include "sound/SoundWrappers.h"
#include "ui/parser/C_Parser.h"
#include "ui/resources/C_ResEntry.h"
#include "ui/resources/C_SoundList.h"

namespace {

// A constant value identifies its sound in the mix: whatever level is heard tells which sound is
// playing.
std::vector<int16_t> Level(int frames, int16_t value) { return std::vector<int16_t>(static_cast<size_t>(frames), value); }

// Left and right interleaved, each frame (value, -value).
std::vector<int16_t> StereoOf(const std::vector<int16_t>& left) {
  std::vector<int16_t> both;
  for (const int16_t s : left) {
    both.push_back(s);
    // Negating the right side makes swapped channels show up as a wrong sign.
    both.push_back(static_cast<int16_t>(-s));
  }
  return both;
}

// An empty vector passes too, so a caller must ask for a range that has samples in it.
bool AllAre(const std::vector<int16_t>& samples, int16_t value) {
  return std::all_of(samples.begin(), samples.end(), [value](int16_t s) { return s == value; });
}

class MenuSounds : public testing::Test {
 protected:
  void SetUp() override {
    list.Setup();
    // The sound list is the only one the parser gets, so scripts here can fill nothing else.
    parser.Setup(nullptr, nullptr, nullptr, &list, nullptr, nullptr, nullptr, nullptr);
  }
  std::string Wave(const std::string& name, const std::vector<int16_t>& samples) const {
    return soundtest::WriteWave(folder, name, samples);
  }
  // A sound script of the lines; the list it filled.
  C_SoundList* Script(const std::string& text) {
    art.Write("art\\test.snd", std::vector<uint8_t>(text.begin(), text.end()));
    return parser.ParseSoundScript("art\\test.snd");
  }
  // A resource pair "sounds" with a mono and a stereo sound.
  void WritePair() {
    // The two sounds differ in level, 1111 and 2222, so that a test can tell which one it hears.
    // Both are 3000 frames long.
    ResFileEncoder encoder;
    encoder.AddSound("MONO", EncodeWaveFile(soundtest::PcmFormat(22050, 16, 1), soundtest::Bytes(Level(3000, 1111))), 1,
                     false);
    encoder.AddSound("STEREO",
                     EncodeWaveFile(soundtest::PcmFormat(22050, 16, 2), soundtest::Bytes(StereoOf(Level(3000, 2222)))),
                     2, false);
    art.WritePair("sounds", encoder);
  }

  // Declared first, so the manager exists before the list's Setup asks it for channels and is
  // destroyed after the list.
  soundtest::SinkSound sound{false};
  TempFolder folder;
  ArtFolder art;
  C_SoundList list;
  C_Parser parser;
};

}  // namespace

TEST_F(MenuSounds, TwoChannelsOfASecond) {
  EXPECT_NE(list.StereoChannel(), 0);
  EXPECT_NE(list.MonoChannel(), 0);
  EXPECT_NE(list.StereoChannel(), list.MonoChannel());
  // This list is local to the test, so it needs its own Setup and Cleanup; Cleanup sets the
  // channel handle back to 0.
  C_SoundList again;
  again.Setup();
  EXPECT_NE(again.StereoChannel(), list.StereoChannel()) << "each list its own";
  again.Cleanup();
  EXPECT_EQ(again.StereoChannel(), 0);
}

TEST_F(MenuSounds, SoundScriptsLoadSamplesAndStreams) {
  const std::string first = Wave("first.wav", Level(500, 100)), second = Wave("second.wav", Level(500, 200));
  // ID 9 is loaded twice and then given loop values; ID 55 is never loaded. TUNE is a name that
  // has no number before this script.
  Script("[LOADSOUND] 9 C_BIT_VERTICAL 2048 \"" + first + "\"\n[LOADSOUND] 9 0 \"" + second +
         "\"\n[STREAMSOUND] TUNE 0 \"" + second + "\"\n[LOOPBACK] 9 1234 [LOOPCOUNT] 9 3 [LOOPCOUNT] 55 3\n");
  const SOUND_RES* sample = list.GetSound(9);
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(sample->fileName, first) << "the first [LOADSOUND] of an ID wins";
  EXPECT_EQ(list.GetSoundFlags(9), 2052u) << "4 and 2048 ORed";
  EXPECT_NE(sample->handle, 0);
  EXPECT_EQ(sample->loopBack, 1234);
  EXPECT_EQ(sample->loopCount, 3);
  // A [LOOPCOUNT] for an unknown ID is passed over and creates no entry.
  EXPECT_EQ(list.GetSound(55), nullptr);
  const int32_t tune = parser.FindID("TUNE");
  ASSERT_GE(tune, 0) << "a new name gets a number";
  EXPECT_EQ(list.GetSoundFlags(tune), C_SoundList::kStreamFile);
  EXPECT_EQ(list.GetSound(tune)->handle, 0) << "nothing is read before it plays";
  // The new flags replace the old ones: ORed with 2052 they would give 2055.
  EXPECT_EQ(list.SetSoundFlags(9, 7)->flags, 7u);
  EXPECT_EQ(list.SetSoundFlags(56, 7), nullptr);
  // An unknown ID also yields 0, so a result of 0 does not show that the sound exists.
  EXPECT_EQ(list.GetSoundFlags(56), 0u);

  // The capture starts after the script has been parsed, so it counts only the messages of the
  // load below. A failed load returns 0, adds no entry and is logged once.
  const LogCapture log("gui");
  EXPECT_EQ(list.LoadSound(10, (folder / "absent.wav").c_str(), 0), 0);
  EXPECT_EQ(list.GetSound(10), nullptr);
  EXPECT_EQ(log.Count("absent.wav (ID 10) does not load"), 1) << log.Text();
}

TEST_F(MenuSounds, ASampleOnceOrInALoop) {
  Script("[LOADSOUND] 1 0 \"" + Wave("a.wav", Level(1000, 300)) + "\"");
  SOUND_RES* entry = list.GetSound(1);
  EXPECT_EQ(list.PlaySound(entry), 1);
  const std::vector<int16_t> once = sound.LeftServiced(3000);
  // Of the 3000 frames pulled, the first 1000 are the sample and the rest must be silence.
  EXPECT_TRUE(AllAre({once.begin(), once.begin() + 1000}, 300));
  EXPECT_TRUE(AllAre({once.begin() + 1000, once.end()}, 0));
  EXPECT_EQ(list.LoopSound(entry), 1);
  // 3000 frames run through the 1000-frame sample three times, so a gap at the seam would show as
  // a 0.
  EXPECT_TRUE(AllAre(sound.LeftServiced(3000), 300));
  // A loop does not end by itself; it is stopped through the entry's handle.
  SoundStopSample(entry->handle);
  EXPECT_EQ(list.PlaySound(nullptr), 0);
  EXPECT_EQ(list.LoopSound(nullptr), 0);
}

TEST_F(MenuSounds, ANewStreamStopsTheOld) {
  // Each sound lasts 30000 frames and at most 2000 are pulled between two steps, so none of them
  // runs out: a sound that falls silent was stopped.
  Script("[STREAMSOUND] 1 0 \"" + Wave("one.wav", Level(30000, 400)) + "\"\n[STREAMSOUND] 2 0 \"" +
         Wave("two.wav", Level(30000, 500)) + "\"\n[LOADSOUND] 3 0 \"" + Wave("three.wav", Level(30000, 600)) + "\"");
  ASSERT_EQ(list.PlaySound(list.GetSound(1)), 1);
  // The handle is kept because FileStream gives that of the new stream once another one plays.
  const int first = list.FileStream();
  ASSERT_NE(first, 0);
  EXPECT_TRUE(AllAre(sound.LeftServiced(2000), 400));
  ASSERT_EQ(list.PlaySound(list.GetSound(2)), 1);
  EXPECT_EQ(sound.manager.IsStreamPlaying(first), 0) << "the first stream is gone";
  EXPECT_TRUE(AllAre(sound.LeftServiced(2000), 500)) << "only the second is heard";
  const int second = list.FileStream();
  ASSERT_EQ(list.PlaySound(list.GetSound(3)), 1);
  EXPECT_EQ(sound.manager.IsStreamPlaying(second), 0) << "a sample stops the stream too";
  EXPECT_TRUE(AllAre(sound.LeftServiced(2000), 600));
  // The sample has most of its length left, and unless it is stopped here it would spoil the check
  // for silence at the end.
  SoundStopSample(list.GetSound(3)->handle);
  ASSERT_EQ(list.PlaySound(list.GetSound(1)), 1);
  // StopAll with 0 returns 0 and leaves the file stream open; with 1 it ends the stream and clears
  // its handle.
  EXPECT_EQ(list.StopAll(0), 0);
  EXPECT_NE(list.FileStream(), 0);
  EXPECT_EQ(list.StopAll(1), 1);
  EXPECT_EQ(list.FileStream(), 0);
  EXPECT_TRUE(AllAre(sound.LeftServiced(2000), 0));
}

TEST_F(MenuSounds, ResourceSoundsPlayOnTheChannelOfTheirChannelCount) {
  WritePair();
  Script("[LOADRESOURCE] BANK \"sounds\"");
  // Loading the resource makes the names of its sounds known to the parser, so they can be looked
  // up like any ID in a script.
  const int32_t mono = parser.FindID("MONO"), stereo = parser.FindID("STEREO");
  ASSERT_NE(list.GetSound(mono), nullptr);
  EXPECT_EQ(list.GetSoundFlags(mono), C_SoundList::kResource);
  ASSERT_EQ(list.PlaySound(list.GetSound(stereo)), 1);
  EXPECT_NE(sound.manager.IsStreamPlaying(list.StereoChannel()), 0);
  EXPECT_EQ(sound.manager.IsStreamPlaying(list.MonoChannel()), 0);
  // Rendered frames are interleaved, left first, so index 0 is left and index 1 is right.
  const std::vector<int16_t> both = sound.Render(512);
  EXPECT_EQ(both[0], 2222);
  EXPECT_EQ(both[1], -2222) << "left and right as the record gives them";
  // The stereo sound is only 512 frames into its 3000, so it is still playing when the mono one
  // starts and has to be stopped by it.
  ASSERT_EQ(list.PlaySound(list.GetSound(mono)), 1);
  EXPECT_EQ(sound.manager.IsStreamPlaying(list.StereoChannel()), 0) << "starting either stops both";
  EXPECT_NE(sound.manager.IsStreamPlaying(list.MonoChannel()), 0);
  const std::vector<int16_t> once = sound.LeftServiced(6000);
  EXPECT_TRUE(AllAre({once.begin(), once.begin() + 3000}, 1111));
  EXPECT_TRUE(AllAre({once.begin() + 3000, once.end()}, 0));
  ASSERT_EQ(list.LoopSound(list.GetSound(mono)), 1);
  // 7000 frames pass the end of the 3000-frame sound twice.
  EXPECT_TRUE(AllAre(sound.LeftServiced(7000), 1111)) << "looped";

  // The volume of both channels.
  list.SetVolume(-10000);
  EXPECT_TRUE(AllAre(sound.LeftServiced(2000), 0));
  list.SetVolume(0);
  EXPECT_TRUE(AllAre(sound.LeftServiced(2000), 1111));
  EXPECT_EQ(list.LoadResource(71, "absent"), 0) << "no index";
}

TEST_F(MenuSounds, StreamedResourceSoundsPlayFromTheDataFile) {
  WritePair();
  // Called on the list directly, without a script; the parser still finds the name MONO
  // afterwards.
  ASSERT_EQ(list.LoadStreamResource(70, "sounds"), 1);
  const int32_t mono = parser.FindID("MONO");
  SOUND_RES* entry = list.GetSound(mono);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->flags, C_SoundList::kResource | C_SoundList::kStreamResource);
  EXPECT_EQ(entry->resource->GetData(), nullptr) << "nothing in memory";
  ASSERT_EQ(list.PlaySound(entry), 1);
  const std::vector<int16_t> heard = sound.LeftServiced(6000);
  EXPECT_TRUE(AllAre({heard.begin(), heard.begin() + 3000}, 1111)) << "read from the file at its offset";
  EXPECT_TRUE(AllAre({heard.begin() + 3000, heard.end()}, 0));
  // The call returns 1 although nothing is heard, so its result does not tell whether a sound is
  // playing.
  ASSERT_EQ(list.LoopSound(entry), 1);
  EXPECT_TRUE(AllAre(sound.LeftServiced(2000), 0)) << "nothing in memory to loop";
  EXPECT_EQ(list.LoadStreamResource(70, "sounds"), 0) << "the file ID is taken";
}

// A plain TEST without the fixture, so no sound manager is set up for it.
TEST(MenuSoundsWithoutManager, NothingLoadsOrPlays) {
  const TempFolder folder;
  C_SoundList list;
  list.Setup();
  EXPECT_EQ(list.StereoChannel(), 0);
  // The wave file is written and valid, so the load fails only for want of a manager.
  EXPECT_EQ(list.LoadSound(1, soundtest::WriteWave(folder, "a.wav", Level(100, 1)).c_str(), 0), 0);
  // b.wav is never written: StreamSound just records the entry and opens nothing. Playing it then
  // returns 1 too, while FileStream stays 0.
  EXPECT_EQ(list.StreamSound(2, "b.wav", 0), 1);
  EXPECT_EQ(list.PlaySound(list.GetSound(2)), 1);
  EXPECT_EQ(list.FileStream(), 0);
  list.SetVolume(0);
  EXPECT_EQ(list.StopAll(1), 1);
}
