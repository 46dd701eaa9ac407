// Sound as a whole: the wrappers without sound, and the start and stop of the sound system in its
// order, with and without a device, voices or a good table.
#include "sound/SoundSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "SoundTestSupport.h"
#include "app/CommandLine.h"
#include "platform/ByteOrder.h"
#include "sound/Sfx.h"
#include "sound/SfxTable.h"
#include "sound/SoundWrappers.h"
#include "sound/SpeexFragmentEncoder.h"
#include "sound/VoiceFilter.h"
#include "sound/VoiceManager.h"
#include "sound/VoiceRangeTable.h"

namespace {

using soundtest::SoundFolders;
using soundtest::VoiceSet;

TEST(SoundWrappers, WithoutSoundEveryWrapperIsNeutral) {
  // The wrappers' neutral answers depend on there being no manager, so a test that ran earlier and
  // left one behind is caught here.
  ASSERT_EQ(gSoundMgr, nullptr);
  int id = 0;
  SoundFreeSample(&id);
  EXPECT_EQ(id, 0);
  // The caller's id is cleared even though there is no manager to free the sample, so it cannot be
  // used again by mistake.
  id = 123;
  SoundFreeSample(&id);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(SoundLoadSample("x.wav", 0), 0);
  EXPECT_EQ(SoundLoadSfxSample("x.wav", 0, nullptr), 0);
  EXPECT_EQ(SoundCreateStream(soundtest::PcmFormat(8000, 16, 1), 1.0f), 0);
  EXPECT_EQ(SoundPlayWavStream("x.wav", 0), 0);
  EXPECT_EQ(SoundPlayStreamCallback(50, nullptr, nullptr), 0);
  // The neutral answers differ: setting a volume returns -10000, while reading a sample's volume
  // returns 0.
  EXPECT_EQ(SoundSetStreamVolume(50, 0), -10000);
  EXPECT_EQ(SoundSetSampleVolume(100, 0), -10000);
  EXPECT_EQ(SoundGetSampleVolume(100), 0);
  EXPECT_EQ(SoundLoopSample(100), 0);
  EXPECT_EQ(SoundStopSample(100), 0);
  EXPECT_EQ(SoundIsSamplePlaying(100), 0);
  // These calls have no result to check; the test only needs them to return without a manager.
  SoundPlaySample(100);
  SoundPlaySampleFlags(100, 0x4);
  SoundSetSamplePitch(100, 2.0f);
  StopAllSamples();
  EXPECT_EQ(ResumeRadioVoices(), 0);
  EXPECT_EQ(SilenceRadioVoices(), 0);
  EXPECT_EQ(IsSfxPlaying(1), 0);
  PlaySfx(1, 0, 0, 1, 0);
  PlaySfxAtPos(1, 0, 0, 0, 0, 1, 0);
  StopAllSfx();
  // Group 9 is the highest that is accepted. The -7 marks it, so the check shows that 10 is
  // ignored rather than clamped to 9. Setting a valid group works without a manager.
  SoundGroupVolume[9] = -7;
  SetSoundGroupVolume(10, -500);
  SetSoundGroupVolume(-1, -500);
  EXPECT_EQ(SoundGroupVolume[9], -7);
  SetSoundGroupVolume(9, 0);
  EXPECT_EQ(SoundGroupVolume[9], 0);
}

// A sound folder with the radio voices and two of the table's samples.
void WriteSounds(const SoundFolders& folders) {
  VoiceSet set;
  set.messages.assign(4, CommMessage{2, 1, -1, -1, {1}});
  set.evals.resize(1);
  set.groups.assign(2, {});
  // Each of the 14 voices gets one entry in both groups.
  for (int16_t voice = 0; voice < 14; ++voice) {
    set.groups[0].emplace_back(voice, 0);
    set.groups[1].emplace_back(voice, 1);
  }
  set.fragments = {EncodeSpeexFragment(std::vector<int16_t>(160, 100)), EncodeSpeexFragment(std::vector<int16_t>(800, 2000))};
  set.WriteTo(folders);
  // One short wave stands in for both effects. The table's other rows find no file here, which is
  // how the start-up test can expect sample id 0 for flare.wav.
  const std::vector<uint8_t> wave =
      EncodeWaveFile(soundtest::PcmFormat(22050, 16, 1), soundtest::Bytes(std::vector<int16_t>(100, 1000)));
  folders.Write(folders.Sounds("wind.wav"), wave);
  folders.Write(folders.Sounds("cockpit/icp1.wav"), wave);
}

class SoundSystemTest : public testing::Test {
 protected:
  void SetUp() override {
    // The files, the output and the flags have to be in place before a test calls InitSoundSystem,
    // which is left to each test because some change these settings first.
    WriteSounds(folders_);
    platform::audio::SelectAudioOutput(platform::audio::AudioOutput::kTestSink);
    // Without the stream thread nothing is refilled in the background while a test looks at the
    // state.
    CSoundMgr::SetStreamThreadEnabled(false);
    gSoundFlags = SoundFlag::sound | SoundFlag::radioVoices;
  }
  void TearDown() override {
    // Sound goes down first, while the test sink is still selected and the folder still exists.
    // The tests that have already stopped it make this a second call. The output, thread setting
    // and flags are global, so they are put back for later tests.
    ExitSoundSystem();
    platform::audio::SelectAudioOutput(platform::audio::AudioOutput::kSpeakers);
    CSoundMgr::SetStreamThreadEnabled(true);
    gSoundFlags = SoundFlag::sound | SoundFlag::radioVoices;
  }

  SoundFolders folders_;
};

TEST_F(SoundSystemTest, StartingAndStoppingInOrder) {
  ASSERT_EQ(InitSoundSystem(nullptr), 1);
  EXPECT_TRUE(SoundSystemUp());
  ASSERT_NE(gSoundMgr, nullptr);
  EXPECT_NE(gVoiceFilter, nullptr);
  EXPECT_NE(gVoiceManager, nullptr);
  EXPECT_EQ(gVoiceRangeTable.Count(), 14);
  EXPECT_EQ(gVoiceRangeTable.Mask(12), 0xff2);
  EXPECT_NE(SfxTable[137].sampleId, 0);  // wind.wav
  EXPECT_NE(SfxTable[120].sampleId, 0);  // cockpit\icp1.wav, found without regard to the separator
  EXPECT_EQ(SfxTable[138].sampleId, 0);  // flare.wav: no file
  // The two radio voice channels' streams.
  EXPECT_NE(gVoiceManager->ChannelStreamId(0), 0);
  EXPECT_EQ(SilenceRadioVoices(), 1);
  EXPECT_TRUE(gVoiceManager->ChannelMuted(1));
  EXPECT_EQ(ResumeRadioVoices(), 1);
  EXPECT_FALSE(gVoiceManager->ChannelMuted(1));

  // Running already: nothing is made twice.
  CSoundMgr* manager = gSoundMgr;
  VoiceFilter* filter = gVoiceFilter;
  EXPECT_EQ(InitSoundSystem(nullptr), 1);
  EXPECT_EQ(gSoundMgr, manager);
  EXPECT_EQ(gVoiceFilter, filter);

  // The id is kept because stopping resets the table's entry to 0; the old id must then count as
  // not playing.
  const int wind = SfxTable[137].sampleId;
  ExitSoundSystem();
  EXPECT_FALSE(SoundSystemUp());
  EXPECT_EQ(gSoundMgr, nullptr);
  EXPECT_EQ(gVoiceFilter, nullptr);
  EXPECT_EQ(gVoiceManager, nullptr);
  EXPECT_EQ(SfxTable[137].sampleId, 0);
  EXPECT_EQ(SoundIsSamplePlaying(wind), 0);
}

TEST_F(SoundSystemTest, WithoutRadioVoicesOnlyEffectsStart) {
  // SetUp wrote the voice files, so it is the missing flag alone that keeps the voice filter and
  // manager from being made.
  gSoundFlags = SoundFlag::sound;
  ASSERT_EQ(InitSoundSystem(nullptr), 1);
  EXPECT_EQ(gVoiceFilter, nullptr);
  EXPECT_EQ(gVoiceManager, nullptr);
  EXPECT_EQ(ResumeRadioVoices(), 0);
}

TEST_F(SoundSystemTest, ATableCutShortLeavesTheManagerWithSoundDown) {
  std::vector<uint8_t> table = EncodeSfxTable(BuiltInSfxTable(), kBuiltInSfxCount);
  // The count at offset 4 now claims 220 records while 219 follow, which makes the table one that
  // is refused rather than replaced.
  platform::StoreI32LE(table.data() + 4, 220);
  folders_.Write(folders_.Objects("zksndtbl.sfx"), table);
  EXPECT_EQ(InitSoundSystem(nullptr), 0);
  // A manager that exists does not mean that sound is up: after a refused table gSoundMgr is set
  // while SoundSystemUp is false.
  EXPECT_NE(gSoundMgr, nullptr);
  EXPECT_FALSE(SoundSystemUp());
  // The unusual frame number serves as a marker: it must not appear as the record's stamp after
  // the request.
  SfxFrame = 12345;
  PlaySfx(137, 0, 0, 1, 0);
  EXPECT_NE(SfxTable[137].stamp, 12345);  // table requests are ignored
}

TEST_F(SoundSystemTest, WithoutADeviceSoundStaysOffAndTheVoicesStillGoAtTheEnd) {
  platform::audio::SelectAudioOutput(platform::audio::AudioOutput::kSpeakers);
  const char* const kept = std::getenv("SDL_AUDIODRIVER");
  // The value is copied because the setenv calls may invalidate the pointer that getenv returned.
  const std::string driver = kept != nullptr ? kept : "";
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_EQ(InitSoundSystem(nullptr), 0);
  ::setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
  EXPECT_EQ(gSoundMgr, nullptr);
  // A failed start still leaves the voice filter and the range table loaded, so ExitSoundSystem is
  // needed after a result of 0 as well.
  EXPECT_NE(gVoiceFilter, nullptr);
  EXPECT_EQ(gVoiceRangeTable.Count(), 14);
  EXPECT_EQ(SoundSetStreamVolume(50, 0), -10000);
  ExitSoundSystem();
  EXPECT_EQ(gVoiceFilter, nullptr);
  EXPECT_EQ(gVoiceManager, nullptr);
}

}  // namespace
