// The voice manager: which conversation each channel speaks, what the radios hear, queues and
// resets, and the speech heard at the mixer's test sink.
#include "sound/VoiceManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numbers>

#include "SoundTestSupport.h"
#include "app/CommandLine.h"
#include "sound/Sfx.h"
#include "sound/SoundGameHooks.h"
#include "sound/SpeexFragmentEncoder.h"
#include "sound/SpeexVoiceCodec.h"
#include "sound/TalkFile.h"
#include "sound/VoiceFilter.h"
#include "vu/base/VuTime.h"

namespace {

using soundtest::SinkSound;
using soundtest::SoundFolders;
using soundtest::VoiceSet;

// The hooks give kPlayer as both the local player and the player's vehicle, and kTower as the
// tuned station. Calls between kWingman and kOther therefore concern neither.
const VU_ID kPlayer{5, 1};
const VU_ID kWingman{6, 1};
const VU_ID kTower{9, 1};
const VU_ID kOther{7, 1};

// What the hooks answer; the tests change it while the voice thread reads it.
struct Game {
  std::atomic<bool> local = false, vehicle = false, campaign = false, tower = false;
  std::atomic<int> flyState = 0;

  // The state is global and would carry over from one test to the next. Chaining the assignments
  // works because assigning to an atomic returns the plain value.
  void Reset() {
    local = vehicle = campaign = tower = false;
    flyState = 0;
  }
};
Game gGame;

void RegisterGame() {
  SoundGameHooks hooks;
  hooks.simFlying = [] { return false; };
  // The structure is filled in whatever the answer is; the returned flag alone says whether there
  // is a local player. The vehicle and tower hooks work the same way.
  hooks.localPlayer = [](SoundLocalPlayer& out) {
    out.entity = kPlayer;
    out.flyState = gGame.flyState.load();
    return gGame.local.load();
  };
  hooks.playerVehicle = [](SoundPlayerVehicle& out) {
    out.id = kPlayer;
    return gGame.vehicle.load();
  };
  hooks.campaignGame = [] { return gGame.campaign.load(); };
  hooks.tunedTower = [](VU_ID& station) {
    station = kTower;
    return gGame.tower.load();
  };
  hooks.cameraPosition = [](float*) { return false; };
  hooks.flightController = [](VU_ID) { return vuNullId; };
  SetSoundGameHooks(hooks);
}

std::vector<int16_t> Tone(double hz, int samples) {
  std::vector<int16_t> tone(static_cast<size_t>(samples));
  // The tones are made for speech at 8000 samples a second, so 160 samples are one 20 ms frame and
  // 2400 are 0.3 seconds.
  for (int i = 0; i < samples; ++i) tone[static_cast<size_t>(i)] = static_cast<int16_t>(9000 * std::sin(2 * std::numbers::pi * hz * i / 8000.0));
  return tone;
}

// Fragment 0 the click, 1 and 2 a word each; every message says words 1 and 2.
VoiceSet ManagerSet() {
  VoiceSet set;
  // The message numbers in these tests are mainly marks to recognise a call by, so 300 identical
  // messages leave them free to choose.
  set.messages.assign(300, CommMessage{2, 1, -1, -1, {1, 2}});
  set.evals.resize(1);
  set.groups.resize(3);
  for (int16_t g = 0; g < 3; ++g) {
    // All 14 voices share one recording per group, so the chosen voice does not change what is
    // heard.
    for (int16_t voice = 0; voice < 14; ++voice) set.groups[static_cast<size_t>(g)].emplace_back(voice, g);
  }
  set.fragments = {EncodeSpeexFragment(Tone(1000, 160)), EncodeSpeexFragment(Tone(300, 2400)),
                   EncodeSpeexFragment(Tone(500, 2400))};
  return set;
}

// Builds a conversation without going through the filter, so a test sets priority, parties and
// time itself. The default audience 0x01 is heard on every tuning except off. The fragments last
// 160 + 2400 + 2400 + 160 samples, 0.64 seconds in all.
Conversation Call(int message, int channel, int priority, VU_ID from, VU_ID to, VU_TIME time, int audience = 0x01) {
  Conversation c;
  c.message = static_cast<int16_t>(message);
  c.channel = static_cast<int8_t>(channel);
  c.priority = static_cast<int8_t>(priority);
  c.from = from;
  c.to = to;
  c.time = static_cast<int32_t>(time);
  c.audience = audience;
  c.fragments = {0, 1, 2, 0};
  c.fragmentCount = 4;
  return c;
}

// Tests queue calls or change the game state and clock, wake the voice thread, and then poll what
// each channel speaks. Queue counts and the effects of direct calls such as Reset are mostly
// checked without waiting.
class VoiceManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    gGame.Reset();
    RegisterGame();
    // Calls stamped 1000 are due at once, later ones wait until a test moves the clock. The hooks
    // and the clock are set before the manager is created, so its thread never sees values of an
    // earlier test.
    vuxGameTime = 1000;
    ManagerSet().WriteTo(folders_);
    filter_ = std::make_unique<VoiceFilter>();
    filter_->OpenFiles();
    filter_->CreateVoiceManager();
    // A talk file that cannot be used leaves this null, and a fatal failure here keeps the test
    // body from running.
    ASSERT_NE(gVoiceManager, nullptr);
    manager_ = gVoiceManager;
    // Radio 0 hears the package and radio 1 the guard channel, so calls for the default audience
    // are audible from the start.
    manager_->SetRadioFrequency(RadioChannel::package, 0);
    manager_->SetRadioFrequency(RadioChannel::guard, 1);
  }
  void TearDown() override {
    // The filter that created the manager goes first, while the hooks still answer and the sound
    // manager, a member, still exists.
    filter_.reset();
    SetSoundGameHooks(SoundGameHooks{});
  }
  bool Speaking(int channel, int message) {
    return soundtest::Eventually([&] { return manager_->Current(channel).message == message; });
  }
  // A negative answer can only be waited for: the thread has had its time to act.
  void Settle() {
    manager_->Wake();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
  }

  SoundFolders folders_;
  // Nothing is played until a test renders, so a call that has started stays current for as long
  // as the test needs to look at it.
  SinkSound sound_{false};
  std::unique_ptr<VoiceFilter> filter_;
  VoiceManager* manager_ = nullptr;
};

// A lower number is more urgent: priority 1 is spoken before priority 3, although it was queued
// later.
TEST_F(VoiceManagerTest, TheMoreUrgentOfTwoDueConversationsSpeaksAndTheOtherExpires) {
  manager_->QueueConversation(Call(10, 0, 3, kOther, kWingman, 2000));
  manager_->QueueConversation(Call(11, 0, 1, kWingman, kOther, 2000));
  Settle();
  EXPECT_FALSE(manager_->Current(0).Busy());  // not due yet
  vuxGameTime = 2000;
  manager_->Wake();
  ASSERT_TRUE(Speaking(0, 11));
  EXPECT_EQ(manager_->QueuedCount(0), 1u);
  EXPECT_EQ(radioTalkerId.load(), kWingman);
  // Priority 3 lives 60000 / 3 ms after its time.
  vuxGameTime = 2000 + 20001;
  // The waiting call lives 60000 / 3 = 20000 ms after its time of 2000, so 22001 is the first
  // moment past its end.
  manager_->Wake();
  EXPECT_TRUE(soundtest::Eventually([&] { return manager_->QueuedCount(0) == 0; }));
}

// Both calls have priority 2, so it is the player being the sender that makes the second cut the
// first.
TEST_F(VoiceManagerTest, TheNewestCallOfThePlayerCutsACallToThePlayer) {
  gGame.local = gGame.vehicle = true;
  manager_->QueueConversation(Call(20, 1, 2, kTower, kPlayer, 1000));
  ASSERT_TRUE(Speaking(1, 20));
  manager_->QueueConversation(Call(21, 1, 2, kPlayer, kTower, 1000));
  EXPECT_TRUE(Speaking(1, 21));
  // An urgent call for others does not cut the player's own.
  manager_->QueueConversation(Call(22, 1, 0, kOther, kWingman, 1000));
  Settle();
  EXPECT_EQ(manager_->Current(1).message, 21);
  // The one call left waiting is 22; the call that was cut does not go back into the queue.
  EXPECT_EQ(manager_->QueuedCount(1), 1u);
}

TEST_F(VoiceManagerTest, AnUrgentCallCutsALessUrgentOneWithoutAPlayer) {
  manager_->QueueConversation(Call(30, 0, 2, kOther, kWingman, 1000));
  ASSERT_TRUE(Speaking(0, 30));
  manager_->QueueConversation(Call(31, 0, 0, kWingman, kOther, 1000));
  EXPECT_TRUE(Speaking(0, 31));
}

TEST_F(VoiceManagerTest, ChannelZeroWaitsWhileChannelOneSpeaks) {
  manager_->QueueConversation(Call(40, 1, 1, kTower, kWingman, 1000));
  ASSERT_TRUE(Speaking(1, 40));
  manager_->QueueConversation(Call(41, 0, 1, kOther, kWingman, 1000));
  Settle();
  EXPECT_FALSE(manager_->Current(0).Busy());
  EXPECT_EQ(manager_->QueuedCount(0), 1u);
  // Takes the tower's call off channel 1 before returning, so the next check needs no waiting. The
  // call on channel 0 starts only when the thread next looks.
  manager_->RemoveSpeaker(kTower);
  EXPECT_FALSE(manager_->Current(1).Busy());
  manager_->Wake();
  EXPECT_TRUE(Speaking(0, 41));
  // Starting on channel 1 cuts channel 0.
  manager_->QueueConversation(Call(42, 1, 1, kTower, kWingman, 1000));
  ASSERT_TRUE(Speaking(1, 42));
  // Checked without waiting: once the new call shows as current on channel 1, channel 0 must
  // already be silent.
  EXPECT_FALSE(manager_->Current(0).Busy());
}

TEST_F(VoiceManagerTest, TuningAwayStopsACurrentCallAtOnce) {
  manager_->QueueConversation(Call(50, 0, 1, kOther, kWingman, 1000, RadioAudience::toPackage));
  ASSERT_TRUE(Speaking(0, 50));
  // Both radios have to leave the package's calls before the call stops, because one radio that
  // hears it is enough.
  manager_->SetRadioFrequency(RadioChannel::off, 0);
  manager_->SetRadioFrequency(RadioChannel::flight, 1);
  EXPECT_FALSE(manager_->Current(0).Busy());
  EXPECT_EQ(SavedRadioTuning(0), RadioChannel::off);
  EXPECT_EQ(manager_->GetRadioFrequency(1), RadioChannel::flight);
  manager_->NextRadioFrequency(1);
  EXPECT_EQ(manager_->GetRadioFrequency(1), RadioChannel::package);
  manager_->SetRadioFrequency(RadioChannel::off, 1);
  // Stepping back from off wraps round to the tower channel.
  manager_->PrevRadioFrequency(1);
  EXPECT_EQ(manager_->GetRadioFrequency(1), RadioChannel::tower);
  EXPECT_STREQ(RadioChannel::Name(RadioChannel::fromPackage), "FROM PACKAGE");
}

TEST_F(VoiceManagerTest, WhatEachRadioChannelHears) {
  // Some audiences combine bits, and the combination matters: 0x10 alone is heard on no channel,
  // but proximity hears it together with 0x02 or 0x08, and does not hear those two alone.
  const int all[] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x12, 0x18, 0x20, 0x40};
  const struct {
    int tuning;
    std::vector<int> heard;  // the audiences of `all` that are heard
  } cases[] = {
      {RadioChannel::off, {}},
      {RadioChannel::flight, {0x01}},
      {RadioChannel::package, {0x01, 0x02, 0x12}},
      {RadioChannel::fromPackage, {0x01, 0x04}},
      {RadioChannel::proximity, {0x01, 0x12, 0x18}},
      {RadioChannel::guard, {0x01, 0x04, 0x08, 0x18}},
      {RadioChannel::broadcast, {0x01, 0x04, 0x08, 0x18, 0x20}},
      {RadioChannel::tower, {0x01, 0x40}},
  };
  gGame.tower = true;
  // Switched off so that the answers come from radio 0 alone.
  manager_->SetRadioFrequency(RadioChannel::off, 1);
  for (const auto& c : cases) {
    manager_->SetRadioFrequency(c.tuning, 0);
    std::vector<int> heard;
    for (const int audience : all) {
      if (manager_->IsAudible(Call(1, 0, 1, kTower, kOther, 0, audience)) != 0) heard.push_back(audience);
    }
    EXPECT_EQ(heard, c.heard) << RadioChannel::Name(c.tuning);
  }
  // The tower channel hears a station only when the navigation is tuned to it.
  EXPECT_EQ(manager_->IsAudible(Call(1, 0, 1, kOther, kWingman, 0, 0x40)), 0);
  // Radio 0 is still on the tower channel from the last case. With no station tuned in the
  // navigation, even the tower's own call goes unheard.
  gGame.tower = false;
  EXPECT_EQ(manager_->IsAudible(Call(1, 0, 1, kTower, kOther, 0, 0x40)), 0);
  // Either radio may hear it.
  manager_->SetRadioFrequency(RadioChannel::flight, 1);
  EXPECT_EQ(manager_->IsAudible(Call(1, 0, 1, kTower, kOther, 0, 0x01)), 1);
  // A negative message number is never audible, whatever the radios are set to.
  EXPECT_EQ(manager_->IsAudible(Call(-1, 0, 1, kTower, kOther, 0, 0x01)), 0);
}

TEST_F(VoiceManagerTest, InACampaignWhileNotFlyingTheMenusHearAll) {
  gGame.campaign = gGame.local = true;
  manager_->SetRadioFrequency(RadioChannel::off, 0);
  manager_->SetRadioFrequency(RadioChannel::off, 1);
  // With audience 0 and both radios off, no radio can hear this call, so an answer of 1 can come
  // only from the menus.
  const Conversation call = Call(1, 0, 1, kOther, kWingman, 0, 0);
  gGame.flyState = 0;
  EXPECT_EQ(manager_->IsAudible(call), 1);
  gCommandLine.noUIComms = true;
  EXPECT_EQ(manager_->IsAudible(call), 0);
  // The command line is global, so the option is switched back for later tests. The check before
  // it does not end the test on failure, so this line is still reached.
  gCommandLine.noUIComms = false;
  gGame.flyState = 1;
  EXPECT_EQ(manager_->IsAudible(call), 0);
  gGame.flyState = 3;  // flying: the radios decide
  EXPECT_EQ(manager_->IsAudible(call), 0);
}

TEST_F(VoiceManagerTest, QueuesKeepTimeOrderDropDuplicatesAndClearForKindTwo) {
  const int16_t none[VoiceFilter::kParameters] = {};
  // The time of 50000 lies far ahead of the clock, which keeps these calls in the queue to be
  // counted. The second copy has the same message, sender and addressee and is dropped.
  for (int i = 0; i < 2; ++i) filter_->PlayRadioMessage(1, 12, none, 50000, 1, 0, kOther, 0, kWingman);
  EXPECT_EQ(manager_->QueuedCount(0), 1u);
  // Message 46 is exempt from the duplicate check: both copies stay, making three.
  for (int i = 0; i < 2; ++i) filter_->PlayRadioMessage(1, 46, none, 50000, 1, 0, kOther, 0, kWingman);
  EXPECT_EQ(manager_->QueuedCount(0), 3u);
  filter_->PlayRadioMessage(1, 12, none, 50000, 1, 0, kOther, 0, kTower);  // another addressee
  EXPECT_EQ(manager_->QueuedCount(0), 4u);
  filter_->PlayRadioMessage(1, 12, none, 50000, 1, 2, kOther, 0, kTower);  // no such channel
  EXPECT_EQ(manager_->QueuedCount(0) + manager_->QueuedCount(1), 4u);
  Conversation clearing = Call(60, 0, 1, kOther, kWingman, 60000);
  // A call of kind 2 empties its channel's queue and then joins it, so the count falls from 4 to
  // 1.
  clearing.kind = 2;
  manager_->QueueConversation(clearing);
  EXPECT_EQ(manager_->QueuedCount(0), 1u);
  manager_->QueueConversation(Call(61, 1, 1, kOther, kWingman, 3000));
  manager_->QueueConversation(Call(62, 1, 1, kOther, kWingman, 2000));
  manager_->QueueConversation(Call(63, 1, 1, kOther, kWingman, 2000));
  vuxGameTime = 2000;
  manager_->Wake();
  EXPECT_TRUE(Speaking(1, 62));  // the earliest, and of two at the same time the first queued
  manager_->Reset();
  EXPECT_FALSE(manager_->Current(1).Busy());
  EXPECT_EQ(manager_->QueuedCount(0) + manager_->QueuedCount(1), 0u);
  EXPECT_FALSE(manager_->ChannelMuted(0));
}

TEST_F(VoiceManagerTest, AMutedChannelTakesNoCallsAndResumesAtItsGroupVolume) {
  manager_->SilenceChannel(0);
  EXPECT_TRUE(manager_->ChannelMuted(0));
  const int16_t none[VoiceFilter::kParameters] = {};
  // The call is due at once, yet it is dropped rather than kept until the channel resumes.
  filter_->PlayRadioMessage(1, 12, none, 1000, 1, 0, kOther, 0, kWingman);
  EXPECT_EQ(manager_->QueuedCount(0), 0u);
  SoundGroupVolume[3] = -1500;
  manager_->ResumeChannel(0);
  EXPECT_FALSE(manager_->ChannelMuted(0));
  EXPECT_EQ(sound_.manager.SetStreamVolume(manager_->ChannelStreamId(0), -1500), -1500);
  // The group volumes are shared by the whole program, so the default goes back for the tests that
  // follow.
  SoundGroupVolume[3] = 0;
}

TEST_F(VoiceManagerTest, ASpokenCallIsHeardAndItsStreamPausesAfterASecondOfSilence) {
  const int stream = manager_->ChannelStreamId(0);
  EXPECT_EQ(sound_.manager.IsStreamPlaying(stream), 0);  // paused until someone speaks
  manager_->QueueConversation(Call(70, 0, 1, kOther, kWingman, 1000));
  ASSERT_TRUE(Speaking(0, 70));
  ASSERT_TRUE(soundtest::Eventually([&] { return sound_.manager.IsStreamPlaying(stream) == 1; }));
  // The stream is rendered and serviced in steps; the voice thread decodes as the halves empty.
  double energy = 0;
  int steps = 0;
  // Runs until the call has ended and the stream has paused itself. The 400 steps, about 18
  // seconds of sound at 22050 frames a second, are only a stop for a call that never ends. The
  // short sleep lets the voice thread refill the stream between steps.
  for (; steps < 400 && (manager_->Current(0).Busy() || sound_.manager.IsStreamPlaying(stream) == 1); ++steps) {
    for (const int16_t s : sound_.Left(1024)) energy += static_cast<double>(s) * s;
    sound_.manager.ServiceAllStreams();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_LT(steps, 400);
  // The mean is taken over the silent second as well, so the limit is set low: 1.0e5 is an
  // effective level of about 316 out of 32767.
  EXPECT_GT(energy / (steps * 1024.0), 1.0e5) << "the call was not heard";
  EXPECT_FALSE(manager_->Current(0).Busy());
  EXPECT_EQ(sound_.manager.IsStreamPlaying(stream), 0);
  // The next call resumes it.
  manager_->QueueConversation(Call(71, 0, 1, kOther, kWingman, 1000));
  EXPECT_TRUE(soundtest::Eventually([&] { return sound_.manager.IsStreamPlaying(stream) == 1; }));
}

TEST(VoiceManagerTalkFile, AFragmentCutByTheEndOfTheFileSpeaksTheFramesItHolds) {
  SoundFolders folders;
  const std::vector<uint8_t> word = EncodeSpeexFragment(Tone(300, 1600));  // ten frames
  const std::vector<uint8_t> whole = EncodeTalkFile(kTalkCodecSpeex, {word, word});
  // The cut below is counted in whole frames, which works only if the ten frames are equally long.
  // Each length here includes the frame's length word.
  ASSERT_EQ(word.size() % 10, 0u) << "each frame the same length at a fixed quality";
  const size_t frameBytes = word.size() / 10;
  // The second word ends the file, so removing six and a half frames leaves it three and a half.
  // The half frame's length word then points past the data, and decoding stops there.
  std::vector<uint8_t> cut(whole.begin(), whole.end() - static_cast<long>(frameBytes * 6 + frameBytes / 2));
  const std::string path = folders.Sounds("cut.tlk");
  folders.Write(path, cut);
  const soundtest::SoundLog log;
  TalkFile file;
  ASSERT_EQ(file.Open(path), 1);
  VoiceCursor cursor;
  ASSERT_TRUE(file.Fragment(0, cursor));
  EXPECT_EQ(cursor.compressedSize, static_cast<int32_t>(word.size()));
  ASSERT_TRUE(file.Fragment(1, cursor));
  EXPECT_EQ(cursor.compressedSize, static_cast<int32_t>(word.size() - frameBytes * 6 - frameBytes / 2));
  std::vector<int16_t> speech(1600);
  // Decode takes its capacity in samples but returns bytes, hence the factor 2: 3 * 160 * 2 = 960.
  EXPECT_EQ(SpeexVoiceCodec().Decode(cursor, speech.data(), 1600), 3 * 160 * 2) << "the three whole frames";
  EXPECT_TRUE(cursor.Consumed());
  EXPECT_NE(log.Text().find(path + ": fragment 1 runs past the end of the file"), std::string::npos) << log.Text();
}

TEST(VoiceManagerCodec, ATalkFileOfAnotherCodecLeavesNoVoices) {
  SoundFolders folders;
  VoiceSet set = ManagerSet();
  // The filter's three files are good, so OpenFiles succeeds and the codec is refused only when
  // the manager is created. Unlike a missing talk file, this is logged and the program goes on
  // without voices.
  set.codec = 2;
  set.WriteTo(folders);
  const soundtest::SoundLog log;
  VoiceFilter filter;
  filter.OpenFiles();
  filter.CreateVoiceManager();
  EXPECT_EQ(gVoiceManager, nullptr);
  EXPECT_NE(log.Text().find("<voice/fatal>:No voice codec type found"), std::string::npos) << log.Text();
}

TEST(VoiceManagerCodec, ATalkFileCutShortIsNamedWithTheFragmentsItLoses) {
  SoundFolders folders;
  ManagerSet().WriteTo(folders);
  std::vector<uint8_t> bytes = testsupport::ReadBytes(folders.Sounds("vortan.tlk"));
  // One byte less damages just the last of the three fragments, so the log must count 1.
  bytes.resize(bytes.size() - 1);
  folders.Write(folders.Sounds("vortan.tlk"), bytes);
  const soundtest::SoundLog log;
  VoiceFilter filter;
  filter.OpenFiles();
  filter.CreateVoiceManager();
  EXPECT_NE(log.Text().find("vortan.tlk: 1 of its "), std::string::npos) << log.Text();
  EXPECT_NE(log.Text().find("fragments lie outside the file"), std::string::npos) << log.Text();
}

TEST(VoiceManagerCodec, AMissingTalkFileEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  SoundFolders folders;
  ManagerSet().WriteTo(folders);
  // The filter's own files are still there, so the exit can come only from CreateVoiceManager.
  std::filesystem::remove(folders.Sounds("vortan.tlk"));
  EXPECT_EXIT(
      {
        VoiceFilter filter;
        filter.OpenFiles();
        filter.CreateVoiceManager();
      },
      testing::ExitedWithCode(255), "Can't open vortan.tlk");
}

}  // namespace
