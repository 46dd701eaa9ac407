// Force feedback from config\feedback.ini on a recording haptic device of the platform layer:
// the effects made from the file, what playing, stopping and releasing them asks of the device,
// the counts the file may not exceed and the debugger texts.
#include "sim/input/ForceFeedback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "app/ConfigVars.h"
#include "app/GlobalSettings.h"
#include "platform/DebugOutput.h"
#include "platform/desktop/Haptic.h"
#include "sim/input/DeviceSlots.h"

namespace {

using platform::HapticType;
using platform::HapticWaveform;
using Calls = std::vector<std::string>;

// The fixture's recorder offers each of these types, so a create call that is absent from its
// record comes from the values in the file and not from the device.
const std::vector<HapticType> kAllTypes = {HapticType::constant, HapticType::ramp, HapticType::periodic,
                                           HapticType::spring, HapticType::custom};

// Five effects as the sample has them: a directional jolt, a constant push, the centring
// spring and the two runway rumbles (the second without a waveform of its own).
const char* const kFiveEffects = R"([EffectData]
numEffects=5
[Effect0]
effectType=1
constantForceMagnitude=10000
duration=150000
numAxes=2
axes0=0
axes1=1
hasDirection=1
envelopeAttackLevel=10000
envelopeFadeTime=100000
[Effect1]
effectType=1
constantForceMagnitude=5000
numAxes=1
axes0=1
[Effect2]
effectType=4
numAxes=2
axes0=0
axes1=1
conditionPositiveCoefficient=10000
[Effect3]
effectType=3
periodicType=0
periodicForceMagnitude=1000
periodicForcePeriod=80000
numAxes=2
[Effect4]
effectType=3
periodicForceMagnitude=1000
numAxes=2
)";

// Playing, stopping and releasing take no device argument, so the effects made on `device_` live
// on in the joystick module's shared state between calls. Each test therefore starts from the same
// globals here and must leave none of its effects behind.
class ForceFeedbackTest : public InputTest {
 protected:
  // The sink captures `this`, so it may not outlive the fixture; the destructor takes it out
  // again. The active flag has to be on, because plays are refused without it.
  ForceFeedbackTest() {
    platform::SetDebugOutputSink([this](std::string_view text) { debug_.emplace_back(text); });
    gInputDevices.forceFeedbackActive = true;
  }
  // The effects go first: releasing them calls into `device_`, which is still alive here because
  // members are destroyed only after this body has run. The sink is emptied before `debug_`
  // disappears.
  ~ForceFeedbackTest() override {
    JoystickReleaseEffects();
    gInputDevices.forceFeedbackActive = false;
    platform::SetDebugOutputSink({});
    g_nFFEffectAutoCenter = savedAutoCenter_;
  }
  void Ini(const std::string& text) const { WriteFile(folder_ / "config/feedback.ini", text); }
  // Makes the effects on the device from the text and starts the device's record afresh.
  bool Create(const std::string& text) {
    // The text must be on disk before the next call, which reads it. Afterwards only the call
    // record is cleared; `device_.effects` stays, so tests can still look at the effects that were
    // made.
    Ini(text);
    const bool made = JoystickCreateEffects(&device_);
    device_.calls.clear();
    return made;
  }
  // Matches any part of a single debug text. A message that arrived in two pieces would not be
  // found, since the texts are not joined.
  bool SawDebug(const std::string& text) const {
    for (const std::string& line : debug_) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // Two axes are the limit that the `numAxes=3` row exceeds. Triangle stands first on purpose:
  // Effect4 names no waveform and must get the first one, while Effect3 asks for sine, so the two
  // cases cannot be confused.
  platform::HapticRecorder device_{2, kAllTypes, {HapticWaveform::triangle, HapticWaveform::sine}};
  std::vector<std::string> debug_;
  int32_t savedAutoCenter_ = g_nFFEffectAutoCenter;
};

TEST_F(ForceFeedbackTest, WithoutTheFileThereAreNoEffects) {
  // No `Ini` call comes before this, so the file is absent and creation returns false. A file with
  // zero effects gives true instead.
  EXPECT_FALSE(JoystickCreateEffects(&device_));
  EXPECT_TRUE(SawDebug("Unable to open force feedback data file"));
  EXPECT_TRUE(device_.calls.empty());
}

TEST_F(ForceFeedbackTest, NoEffectsLeaveFeedbackOnAndEveryPlayRefused) {
  ASSERT_TRUE(Create("[EffectData]\nnumEffects=0\n"));
  EXPECT_TRUE(gInputDevices.forceFeedbackActive);
  // Covers a negative number, the numbers 0 to 4 that a five-effect file would fill, and 20, one
  // past the highest index that a limit of 20 effects allows.
  for (int n : {-1, 0, 1, 2, 3, 4, 20}) EXPECT_FALSE(JoystickPlayEffect(n, 50)) << n;
  EXPECT_TRUE(device_.calls.empty());
}

TEST_F(ForceFeedbackTest, TheFileMakesEachEffectWithItsTypeAndWaveform) {
  Ini(kFiveEffects);
  // Called directly and not through `Create`, which would clear the very create calls compared
  // below.
  ASSERT_TRUE(JoystickCreateEffects(&device_));
  EXPECT_EQ(device_.calls, (Calls{"create 0 constant", "create 1 constant", "create 2 spring", "create 3 periodic sine",
                                  "create 4 periodic triangle"}))
      << "without periodicType the device's first waveform";
  const platform::HapticEffect& jolt = device_.effects[0];
  EXPECT_EQ(jolt.axes, (std::vector<int>{0, 1}));
  EXPECT_TRUE(jolt.hasEnvelope);
  EXPECT_EQ(jolt.envelope.attackLevel, 10000);
  EXPECT_EQ(jolt.envelope.fadeTime, 100000);
  EXPECT_FALSE(device_.effects[1].hasEnvelope) << "no attack level, no envelope";
  // The file gives the coefficient once, without an axis number, yet the second axis has it too:
  // one value serves both conditions.
  ASSERT_EQ(device_.effects[2].conditions.size(), 2u) << "one condition per axis";
  EXPECT_EQ(device_.effects[2].conditions[1].positiveCoefficient, 10000);
}

TEST_F(ForceFeedbackTest, TheRunwayRumbleTakesItsPeriodFromTheValue) {
  ASSERT_TRUE(Create(kFiveEffects));
  // The value 80 replaces the file's period of 80000, and the magnitude becomes 2000 in place of
  // the file's 1000. The change has to reach the device before the start.
  EXPECT_TRUE(JoystickPlayEffect(3, 80));
  EXPECT_EQ(device_.calls, (Calls{"change 3", "start 3"}));
  const platform::HapticEffect& rumble = device_.effects[3];
  EXPECT_EQ(rumble.magnitude, 2000);
  EXPECT_EQ(rumble.period, 80);
  EXPECT_EQ(rumble.offset, 0);
  EXPECT_TRUE(SawDebug("Started effect 3\n"));
}

TEST_F(ForceFeedbackTest, TheJoltTurnsToItsDirectionAndTheSpringTakesItsStrength) {
  ASSERT_TRUE(Create(kFiveEffects));
  EXPECT_TRUE(JoystickPlayEffect(0, 90));
  EXPECT_TRUE(device_.effects[0].polar);
  EXPECT_EQ(device_.effects[0].direction[0], 9000) << "hundredths of a degree";
  // The value 6000 overrides the coefficient of 10000 from the file and also sets the saturation,
  // on both axes alike. The dead band of 100 does not depend on the value.
  EXPECT_TRUE(JoystickPlayEffect(2, 6000));
  const std::vector<platform::HapticCondition>& spring = device_.effects[2].conditions;
  ASSERT_EQ(spring.size(), 2u);
  for (const platform::HapticCondition& c : spring) {
    EXPECT_EQ(c.positiveCoefficient, 6000);
    EXPECT_EQ(c.negativeSaturation, 6000);
    EXPECT_EQ(c.deadBand, 100);
  }
  // A plain effect just starts.
  device_.calls.clear();
  EXPECT_TRUE(JoystickPlayEffect(1, 0));
  // No change call appears: for this effect the value is not used, so nothing is sent ahead of the
  // start.
  EXPECT_EQ(device_.calls, (Calls{"start 1"}));
}

TEST_F(ForceFeedbackTest, NumbersOutsideTheEffectsAndFeedbackOffAreRefused) {
  ASSERT_TRUE(Create(kFiveEffects));
  // With five effects the valid numbers are 0 to 4, so 5 is the first one too high. Stopping
  // applies the same range as playing.
  for (int n : {-1, -5, 5, 100}) {
    EXPECT_FALSE(JoystickPlayEffect(n, 1)) << n;
    EXPECT_FALSE(JoystickStopEffect(n)) << n;
  }
  // Effect 1 exists, so only the flag can cause this refusal. The record was not cleared since
  // creation, so the empty check also covers the numbers refused above.
  gInputDevices.forceFeedbackActive = false;
  EXPECT_FALSE(JoystickPlayEffect(1, 1));
  EXPECT_TRUE(device_.calls.empty());
}

TEST_F(ForceFeedbackTest, StopAllSparesTheNamedEffectAndReleaseFreesEveryOne) {
  ASSERT_TRUE(Create(kFiveEffects));
  // Effect 2 is the spring, which is skipped below. The other four are stopped although none was
  // started: the stop does not depend on an effect playing.
  g_nFFEffectAutoCenter = 2;
  JoystickStopAllEffects();
  EXPECT_EQ(device_.calls, (Calls{"stop 0", "stop 1", "stop 3", "stop 4"}));
  device_.calls.clear();
  JoystickReleaseEffects();
  EXPECT_EQ(device_.calls, (Calls{"release 0", "release 1", "release 2", "release 3", "release 4"}));
  EXPECT_EQ(JoystickEffectCount(), 0);
}

TEST_F(ForceFeedbackTest, CountsBeyondTheirLimitsAreRefused) {
  struct Row {
    std::string ini;
    Calls created;
    const char* why;
  };
  // Ends inside the `[Effect0]` section, so whatever a row appends belongs to that effect.
  const std::string one = "[EffectData]\nnumEffects=1\n[Effect0]\n";
  const Row rows[] = {
      {"[EffectData]\nnumEffects=30\n", {}, "more than 20 effects"},
      {"[EffectData]\nnumEffects=-3\n", {}, "a negative count"},
      {one + "effectType=1\nnumAxes=3\n", {}, "more axes than the device has"},
      {one + "effectType=5\nnumAxes=1\ncustomForceChannels=5\ncustomForceSamples=2\n", {}, "five channels"},
      {one + "effectType=5\nnumAxes=1\ncustomForceChannels=1\ncustomForceSamples=1025\n", {}, "1025 samples"},
      {one + "effectType=5\nnumAxes=1\ncustomForceChannels=4\ncustomForceSamples=1024\n", {"create 0 custom"},
       "four channels of 1024 samples"},
      {"[EffectData]\nnumEffects=20\n", {}, "twenty effects of no type"},
  };
  for (const Row& row : rows) {
    Ini(row.ini);
    // Releasing comes before the clearing because it adds release calls of its own when the
    // previous row made an effect. In the other order those calls would show up in this row's
    // record.
    JoystickReleaseEffects();
    device_.calls.clear();
    device_.effects.clear();
    // A refused count still returns true. The refusal shows only in the missing create call, which
    // is why the record is compared as well.
    EXPECT_TRUE(JoystickCreateEffects(&device_)) << row.why;
    EXPECT_EQ(device_.calls, row.created) << row.why;
  }
}

TEST_F(ForceFeedbackTest, CustomSamplesInterleaveTheirChannels) {
  ASSERT_TRUE(Create("[EffectData]\nnumEffects=1\n[Effect0]\neffectType=5\nnumAxes=2\ncustomForceChannels=2\n"
                     "customForceSamples=2\ncustomForceForceChannel0Sample0=1\ncustomForceForceChannel0Sample1=2\n"
                     "customForceForceChannel1Sample0=3\ncustomForceForceChannel1Sample1=4\n"));
  // The order is sample by sample, with the channels side by side: a value sits at sample * 2 +
  // channel. Channel 1 sample 0 (3) lands at 1, and channel 0 sample 1 (2) at 2.
  EXPECT_EQ(device_.effects[0].samples, (std::vector<int32_t>{1, 3, 2, 4}));
}

TEST_F(ForceFeedbackTest, AnEffectTheDeviceLacksIsLeftOut) {
  // Periodic is offered but the waveform list is empty, so the two rumbles fail for want of a
  // waveform, while the jolt, the push and the spring fail for want of their type.
  platform::HapticRecorder plain{2, {HapticType::periodic}, {}};
  Ini(kFiveEffects);
  ASSERT_TRUE(JoystickCreateEffects(&plain));
  EXPECT_TRUE(plain.calls.empty()) << "neither constant forces, springs nor any waveform";
  EXPECT_TRUE(SawDebug("EnumEffects(Constant Force) failed\n"));
  EXPECT_TRUE(SawDebug("EnumEffects(Periodic Force) failed\n"));
  // Number 1 is within the file's five effects, but a slot whose effect was not made is refused
  // too.
  EXPECT_FALSE(JoystickPlayEffect(1, 0));
}

}  // namespace

namespace {

TEST_F(ForceFeedbackTest, TheSampleFileMakesAJoltAPushTheSpringAndTwoRumbles) {
  // Reads the sample folder's own file, so no `Ini` call is needed. The expected calls equal those
  // of `kFiveEffects`, which ties the text above to the sample.
  gFolders.data = CALIX_SAMPLE_DATA;
  ASSERT_TRUE(JoystickCreateEffects(&device_));
  EXPECT_EQ(device_.calls, (Calls{"create 0 constant", "create 1 constant", "create 2 spring", "create 3 periodic sine",
                                  "create 4 periodic triangle"}));
  EXPECT_EQ(device_.effects[0].duration, 150000);
  EXPECT_EQ(device_.effects[2].duration, -1) << "the spring holds until stopped";
}

}  // namespace
