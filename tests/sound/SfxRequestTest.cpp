// Requests for sound effects: the frame's nearest request is kept, and the service starts, stops
// and shades the effects from them.
#include "sound/Sfx.h"

#include <gtest/gtest.h>

#include <cmath>

#include "SoundTestSupport.h"
#include "sound/SfxTable.h"
#include "sound/SoundGameHooks.h"
#include "sound/SoundWrappers.h"
#include "vu/base/VuTime.h"

namespace {

using soundtest::SinkSound;
using soundtest::SoundFolders;

// What the game answers in these tests.
struct Game {
  bool flying = true, cockpit = false, realism = false, vehicle = false;
  SoundPlayerVehicle player;
};
Game gGame;

void RegisterGame() {
  SoundGameHooks hooks;
  hooks.simFlying = [] { return gGame.flying; };
  hooks.cockpitView = [] { return gGame.cockpit; };
  hooks.realismSwitch = [] { return gGame.realism; };
  hooks.playerVehicle = [](SoundPlayerVehicle& out) {
    out = gGame.player;
    return gGame.vehicle;
  };
  SetSoundGameHooks(hooks);
}

constexpr int kGun = 1;       // biggun1.wav: managed, cockpit-scaled, 3D
constexpr int kGrowl = 6;     // growl.wav: managed loop with pitch
constexpr int kGrowlLock = 7; // growlock.wav: the same kind, the next record
constexpr int kWarning = 63;  // warning.wav: a voice warning
constexpr int kWind = 137;    // wind.wav: managed loop

// The sound system up on the sink, with the table's samples that these tests give files to.
class SfxTest : public testing::Test {
 protected:
  void SetUp() override {
    gGame = Game{};
    RegisterGame();
    for (const char* name : {"biggun1.wav", "growl.wav", "growlock.wav", "warning.wav", "wind.wav", "none.wav"}) {
      soundtest::WriteWave(folder_, name, std::vector<int16_t>(2000, 5000));
      std::filesystem::copy_file(folder_ / name, folders_.Sounds(name));
    }
    ASSERT_EQ(LoadSfxTable(folders_.Objects("zksndtbl.sfx").c_str()), 1);
    LoadSfxSamples();
    SetSoundSystemUp(true);
    ResetSfxRequests();
    SfxFrame = 10;
    vuxRealTime += 100000;  // later than any service of an earlier test
  }
  void TearDown() override {
    SetSoundSystemUp(false);
    FreeSfxTable();
    SetSoundGameHooks(SoundGameHooks{});
    for (int32_t& group : SoundGroupVolume) group = 0;
  }
  // One service, 60 ms after the last.
  void Service(int32_t low, int32_t high) {
    vuxRealTime += 60;
    UpdateSfx(low, high);
  }

  TempFolder folder_;
  SoundFolders folders_;
  SinkSound sound_;
};

TEST_F(SfxTest, TheFramesNearestRequestIsKept) {
  PlaySfx(kWind, 0, 400, 1.5f, 0);
  PlaySfx(kWind, 1, 100, 0.7f, 0);
  PlaySfx(kWind, 0, 400, 2.0f, 0);
  EXPECT_EQ(SfxTable[kWind].nearest, 100);
  EXPECT_EQ(SfxTable[kWind].pitch, 0.7f);
  EXPECT_EQ(SfxTable[kWind].retrigger, 1);
  EXPECT_EQ(SfxTable[kWind].stamp, 10);
  SfxFrame = 11;  // a new frame takes any request
  PlaySfx(kWind, 0, 900, 1.0f, 0);
  EXPECT_EQ(SfxTable[kWind].nearest, 900);
}

TEST_F(SfxTest, RequestsThatAreIgnored) {
  const struct {
    const char* name;
    std::function<void()> request;
    int index;
  } cases[] = {
      {"at the maximum distance", [] { PlaySfx(kWind, 0, 40000000, 1, 0); }, kWind},
      {"index 0", [] { PlaySfx(0, 0, 0, 1, 0); }, 0},
      {"a negative index", [] { PlaySfx(-3, 0, 0, 1, 0); }, 0},
      {"an index past the table", [] { PlaySfx(kBuiltInSfxCount, 0, 0, 1, 0); }, 0},
      {"a position beyond the maximum", [] { PlaySfxAtPos(kWind, 0, 7000, 0, 0, 1, 0); }, kWind},
  };
  for (const auto& c : cases) {
    ResetSfxRequests();
    c.request();
    EXPECT_EQ(SfxTable[c.index].stamp, 0) << c.name;
  }
  SoundLoopSample(SfxTable[0].sampleId);
  EXPECT_EQ(SoundIsSamplePlaying(SfxTable[0].sampleId), 1);
  EXPECT_EQ(IsSfxPlaying(0), 0);
}

TEST_F(SfxTest, ACockpitViewScalesTheDistanceOfEffectsThatAskForIt) {
  gGame.cockpit = true;
  PlaySfx(kGun, 0, 1000, 1, 0);
  PlaySfx(kWind, 0, 1000, 1, 0);
  EXPECT_EQ(SfxTable[kGun].nearest, 20500);
  EXPECT_EQ(SfxTable[kWind].nearest, 1000);
}

TEST_F(SfxTest, APositionedRequestIsItsSquaredDistanceLessTheRadius) {
  const float position[3] = {100, 200, 0};
  const float identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  SetSfxListener(position, identity);
  PlaySfxAtPos(kGun, 0, 130, 240, 0, 1, 500);  // 30² + 40² - 500
  EXPECT_EQ(SfxTable[kGun].nearest, 2000);
  SfxFrame = 11;
  PlaySfxAtPos(kGun, 0, 110, 200, 0, 1, 500);  // inside the radius
  EXPECT_EQ(SfxTable[kGun].nearest, 0);
}

TEST_F(SfxTest, VoiceWarningsSpeakOnlyWhileThePlayersAircraftAllowsThem) {
  const struct {
    const char* name;
    bool realism, vehicle, armed, muted, cockpit, ejected;
    bool heard;
  } cases[] = {
      {"no realism switch", false, true, false, false, false, false, true},
      {"no player vehicle", true, false, false, false, false, false, true},
      {"an ejected pilot", true, true, false, false, false, true, true},
      {"warnings not armed", true, true, false, false, false, false, false},
      {"warnings armed", true, true, true, false, false, false, true},
      {"armed but muted in the cockpit", true, true, true, true, true, false, false},
      {"muted outside the cockpit", true, true, true, true, false, false, true},
  };
  for (const auto& c : cases) {
    ResetSfxRequests();
    gGame.realism = c.realism;
    gGame.vehicle = c.vehicle;
    gGame.cockpit = c.cockpit;
    gGame.player.voiceWarningsArmed = c.armed;
    gGame.player.cockpitMuted = c.muted;
    gGame.player.ejectedPilot = c.ejected;
    PlaySfx(kWarning, 0, 0, 1, 0);
    EXPECT_EQ(SfxTable[kWarning].stamp == 10, c.heard) << c.name;
  }
}

TEST_F(SfxTest, TheServiceStartsALoopAtItsDistanceAndStopsItWhenNoLongerRequested) {
  SetSoundGroupVolume(5, -1000);
  PlaySfx(kWind, 0, 10000000, 1, 0);  // a quarter of the maximum
  EXPECT_EQ(SfxTable[kWind].volume, -1000);
  Service(10, 10);
  const int id = SfxTable[kWind].sampleId;
  EXPECT_EQ(IsSfxPlaying(kWind), 1);
  // cap - nearest x span / maximum: -1000 - (1/4)(-1000 + 10000)
  EXPECT_EQ(SoundGetSampleVolume(id), -3250);
  EXPECT_EQ(sound_.Left(3), std::vector<int16_t>(3, static_cast<int16_t>(std::lround(5000 * std::pow(10.0, -3250 / 2000.0)))));
  SfxFrame = 11;
  PlaySfx(kWind, 0, 10000000, 1, 0);
  Service(11, 11);
  EXPECT_EQ(IsSfxPlaying(kWind), 1);
  // No request in frames 12 to 14: the stamp of frame 11 falls out of the window.
  Service(14, 14);
  EXPECT_EQ(IsSfxPlaying(kWind), 0);
  EXPECT_EQ(SfxTable[kWind].nearest, SfxTable[kWind].maxDistSq);
}

TEST_F(SfxTest, APlayingLoopFollowsItsPitchAndItsVolumeOneRecordInFourPerService) {
  for (const int index : {kGrowl, kGrowlLock}) PlaySfx(index, 0, 0, 1.0f, 0);
  Service(10, 10);
  const int growl = SfxTable[kGrowl].sampleId, lock = SfxTable[kGrowlLock].sampleId;
  ASSERT_EQ(SoundIsSamplePlaying(growl) + SoundIsSamplePlaying(lock), 2);
  EXPECT_EQ(SoundGetSampleVolume(growl), 0);
  // Half the maximum distance and twice the pitch from now on: the pitch follows at once, the
  // volume in each record's turn, and the two neighbours' turns differ.
  bool turnsDiffered = false;
  for (int frame = 11; frame < 15; ++frame) {
    SfxFrame = frame;
    for (const int index : {kGrowl, kGrowlLock}) PlaySfx(index, 0, 50000, 2.0f, 0);
    Service(frame, frame);
    EXPECT_EQ(SfxTable[kGrowl].pitchApplied, 2.0f);
    turnsDiffered |= SoundGetSampleVolume(growl) != SoundGetSampleVolume(lock);
  }
  EXPECT_TRUE(turnsDiffered);
  EXPECT_EQ(SoundGetSampleVolume(growl), -5000);
  EXPECT_EQ(SoundGetSampleVolume(lock), -5000);
}

TEST_F(SfxTest, AOneShotPlaysOnceAndARetriggerRestartsIt) {
  PlaySfx(kGun, 0, 0, 1, 0);
  Service(10, 10);
  EXPECT_EQ(IsSfxPlaying(kGun), 1);
  sound_.Left(100);
  SfxFrame = 11;
  PlaySfx(kGun, 1, 0, 1, 0);
  Service(11, 11);
  // Restarted: the whole sample is heard again from here.
  EXPECT_EQ(sound_.Left(2000), std::vector<int16_t>(2000, 5000));
  EXPECT_EQ(IsSfxPlaying(kGun), 0);
}

TEST_F(SfxTest, TheServiceWaitsFiftyMillisecondsAndRunsOnlyWhileFlying) {
  Service(9, 9);
  PlaySfx(kWind, 0, 0, 1, 0);
  vuxRealTime += 30;
  UpdateSfx(10, 10);
  EXPECT_EQ(IsSfxPlaying(kWind), 0);
  gGame.flying = false;
  Service(10, 10);
  EXPECT_EQ(IsSfxPlaying(kWind), 0);
  gGame.flying = true;
  Service(10, 10);
  EXPECT_EQ(IsSfxPlaying(kWind), 1);
  StopAllSfx();
  EXPECT_EQ(IsSfxPlaying(kWind), 0);
}

}  // namespace
