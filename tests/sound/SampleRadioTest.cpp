// The sample installation's sound: calix-mkdata's theater starts the whole sound system, and a
// radio message spoken on it is heard at the mixer's test sink.
#include <gtest/gtest.h>

#include "RunProgram.h"
#include "SoundTestSupport.h"
#include "app/CommandLine.h"
#include "sound/Sfx.h"
#include "sound/SfxTable.h"
#include "sound/SoundSystem.h"
#include "sound/VoiceFilter.h"
#include "sound/VoiceManager.h"
#include "sound/VoiceRangeTable.h"
#include "vu/base/VuTime.h"

namespace {

class SampleSound : public testing::Test {
 protected:
  void SetUp() override {
    const ProgramRun made = RunProgram(CALIX_MKDATA, "'" + root_.Path() + "/data'", root_.Path());
    ASSERT_EQ(made.exitCode, 0) << made.errors;
    const std::string data = root_ / "data";
    gFolders.data = data;
    gFolders.sound1 = gFolders.sound2 = data + "\\sounds";
    gFolders.object = data + "\\terrdata\\objects";
    gFolders.campaignSave = data + "\\Campaign\\Save";
    ASSERT_EQ(ResInit(nullptr), 1);
    platform::audio::SelectAudioOutput(platform::audio::AudioOutput::kTestSink);
    gSoundFlags = SoundFlag::sound | SoundFlag::radioVoices;
    ASSERT_EQ(InitSoundSystem(nullptr), 1);
    platform::audio::SelectAudioOutput(platform::audio::AudioOutput::kSpeakers);
  }
  void TearDown() override {
    ExitSoundSystem();
    ResExit();
    gFolders = ProgramFolders{};
  }

  TempFolder root_;
};

TEST_F(SampleSound, TheSampleTheaterStartsSoundWithItsTableEffectsAndVoices) {
  EXPECT_TRUE(SoundSystemUp());
  EXPECT_NE(SfxTable, BuiltInSfxTable());  // read from zksndtbl.sfx
  for (const int index : {6, 35, 36, 63, 137, 188, 217}) EXPECT_NE(SfxTable[index].sampleId, 0) << index;
  ASSERT_NE(gVoiceFilter, nullptr);
  EXPECT_EQ(gVoiceFilter->MessageCount(), 368);
  EXPECT_EQ(gVoiceFilter->VoiceCount(), 14);
  gVoiceRangeTable.Load();
  const int awacs = gVoiceRangeTable.PickVoice(0x8, -1);
  EXPECT_TRUE(awacs == 10 || awacs == 11) << awacs;
  EXPECT_EQ(gVoiceRangeTable.PickVoice(0x2, 3) >= 12, true);
}

TEST_F(SampleSound, ARadioMessageIsHeard) {
  ASSERT_NE(gVoiceManager, nullptr);
  // Message 1: "tower, viper <number>, cleared to land, runway <number>", from a pilot's voice.
  const int16_t words[VoiceFilter::kParameters] = {2, 3};
  const Conversation built = gVoiceFilter->BuildConversation(3, 1, words, vuxGameTime, 0x01, 0, VU_ID{7, 1}, 0, VU_ID{8, 1});
  ASSERT_EQ(built.fragments.size(), 8u);
  EXPECT_EQ(std::vector<uint16_t>(built.fragments.begin() + 1, built.fragments.end() - 1),
            (std::vector<uint16_t>{1, 3, 7, 13, 15, 9}));

  gVoiceFilter->PlayRadioMessage(3, 1, words, vuxGameTime, 0x01, 0, VU_ID{7, 1}, 0, VU_ID{8, 1});
  const int stream = gVoiceManager->ChannelStreamId(0);
  ASSERT_TRUE(soundtest::Eventually([&] { return gSoundMgr->IsStreamPlaying(stream) == 1; }));
  // The sink is pulled as the speakers would; the stream thread and the voice thread keep up.
  double energy = 0;
  size_t loud = 0, frames = 0;
  for (int step = 0; step < 600 && (gVoiceManager->Current(0).Busy() || gSoundMgr->IsStreamPlaying(stream)); ++step) {
    std::vector<int16_t> mix(2 * 1024);
    gSoundMgr->Device()->Render(mix.data(), 1024);
    for (size_t i = 0; i < mix.size(); i += 2) {
      energy += static_cast<double>(mix[i]) * mix[i];
      loud += std::abs(mix[i]) > 1000 ? 1 : 0;
    }
    frames += 1024;
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
  EXPECT_FALSE(gVoiceManager->Current(0).Busy()) << "the message was not spoken to its end";
  // Several words of speech: more than half a second of it well above the noise.
  EXPECT_GT(loud, 11025u) << frames << " frames, energy " << energy;
}

}  // namespace
