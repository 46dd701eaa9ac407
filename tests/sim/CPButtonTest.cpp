// Cockpit buttons and their views: states, the delay, the sounds, clicks through the panel's
// mouse handling, the pictures drawn from the template, the tiles of a large piece, and every
// plain push row of the callback table through a recording key-command table.
#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "CockpitFileFixture.h"
#include "LogCapture.h"
#include "sim/cockpit/instruments/CPLitImage.h"
#include "sim/cockpit/panels/CPButtonObject.h"
#include "sim/cockpit/panels/CPButtonView.h"
#include "sim/cockpit/panels/CPPanel.h"
#include "sim/cockpit/panels/CockpitButtonCallbacks.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimLoopState.h"
#include "sim/input/KeyCommands.h"

namespace {

namespace K = CockpitRecordKind;
namespace E = CockpitButtonEvent;

// The sounds played, through the sim's hook.
class SoundRecorder {
 public:
  // The whole hook table is copied and put back with playSfx alone replaced, so the other hooks
  // keep working during a test. The lambda captures nothing and can therefore write just to static
  // storage, which is why the list is a static member. Clearing it here drops what an earlier test
  // recorded.
  SoundRecorder() : saved_(CurrentSimHooks()) {
    SimHooks hooks = saved_;
    hooks.playSfx = [](int id) { sounds.push_back(id); };
    SetSimHooks(hooks);
    sounds.clear();
  }
  // The hooks are restored when the recorder goes out of scope, so a test has to keep it as a
  // named local for as long as it wants sounds recorded.
  ~SoundRecorder() { SetSimHooks(saved_); }
  // A copy would restore the saved hooks a second time when it is destroyed, possibly over hooks
  // installed since.
  SoundRecorder(const SoundRecorder&) = delete;
  SoundRecorder& operator=(const SoundRecorder&) = delete;
  // One list shared by all recorders; tests read it through the class name and may clear it
  // between steps.
  static inline std::vector<int> sounds;

 private:
  SimHooks saved_;
};

// A button without callbacks (slot outside the table): states 0..2, normal 0, delay as given,
// press sound 7 and release sound 9.
CPButtonRecord PlainButton(int delay = 0, int states = 3) {
  // Slot 300 lies past the end of the callback table, so the lookup yields no state and no push
  // function. Whatever a test then sees comes from the button's own state, delay and sound
  // handling. The two sounds differ so that the recorded ids tell a press from a release.
  CPButtonRecord r;
  r.idNum = 500, r.states = states, r.delay = delay, r.normalState = 0, r.pressSound = 7, r.releaseSound = 9;
  r.callbackSlot = 300;
  return r;
}

TEST(CPButtonObject, StatesOutsideTheRangeGiveTheNormalState) {
  CPButtonRecord r = PlainButton();
  // The normal state is 1 here, not 0, so that falling back to normal can be told apart from
  // falling back to the first state.
  r.normalState = 1;
  CPButtonObject button(r, nullptr);
  EXPECT_EQ(button.GetCurrentState(), 1) << "starts at the normal state";
  // With three states, 2 and 0 are the ends of the valid range and are taken as given. 3 is the
  // first value past it and -1 the last before it; both give the normal state 1, not the nearest
  // valid state.
  for (const auto& [state, expected] : {std::pair{2, 2}, std::pair{0, 0}, std::pair{3, 1}, std::pair{-1, 1}}) {
    button.SetCurrentState(state);
    EXPECT_EQ(button.GetCurrentState(), expected) << state;
  }
}

TEST(CPButtonObject, TheDelayCountsDownOnceForEachViewDrawn) {
  const SoundRecorder sounds;
  CPButtonObject button(PlainButton(0), nullptr);
  // The state is set by hand because the slot has no push function to change it. It must differ
  // from normal, or the return to normal after the delay could not be seen.
  button.SetCurrentState(2);
  button.HandleEvent(E::press | E::first);
  EXPECT_EQ(SoundRecorder::sounds, (std::vector<int>{7}));
  EXPECT_EQ(button.DelayCounter(), 2) << "a delay of 0 is read as 2";
  // Draws: 2 -> 1 -> 0 -> back to normal with the release sound; then idle.
  const int expected[] = {2, 2, 0, 0};
  for (int draw = 0; draw < 4; ++draw) {
    // UpdateStatus stands for one draw. The first two calls take the counter from 2 to 1 to 0 and
    // leave state 2 standing; the third finds 0, returns to state 0 and plays sound 9; the fourth
    // finds nothing pending.
    button.UpdateStatus();
    EXPECT_EQ(button.GetCurrentState(), expected[draw]) << "draw " << draw + 1;
  }
  // A single 9 after four draws shows that the idle draw does not play the release sound again.
  EXPECT_EQ(SoundRecorder::sounds, (std::vector<int>{7, 9}));
  // Two views of one button: each draw of either counts.
  button.SetCurrentState(1);
  button.HandleEvent(E::press | E::first);
  // Each frame calls UpdateStatus twice, once for each view. The counter starts at 2 again, so the
  // third call, in the second frame, already returns the button to normal; with one view that
  // would take a third frame.
  for (int frame = 0; frame < 2; ++frame) button.UpdateStatus(), button.UpdateStatus();
  EXPECT_EQ(button.GetCurrentState(), 0) << "two views, two frames: four counts";
}

TEST(CPButtonObject, AReleasePlaysNoPressSoundAndClicksNeedAMouseButton) {
  const SoundRecorder sounds;
  CPButtonObject button(PlainButton(5), nullptr);
  // HandleEvent is called directly, without the mouse filter of HandleClick. A release is silent
  // but still arms the counter, here with the record's own delay of 5.
  button.HandleEvent(E::release | E::first);
  EXPECT_TRUE(SoundRecorder::sounds.empty());
  EXPECT_EQ(button.DelayCounter(), 5);
  // A click needs a mouse button flag beside the kind of event. Press alone and hover alone carry
  // none, so HandleClick drops them before they reach HandleEvent and its sound.
  button.HandleClick(E::press);
  button.HandleClick(E::hover);
  EXPECT_TRUE(SoundRecorder::sounds.empty()) << "no mouse button, no event";
  // The second mouse button passes the filter just as the first does and plays the same press
  // sound.
  button.HandleClick(E::press | E::second);
  EXPECT_EQ(SoundRecorder::sounds, (std::vector<int>{7}));
}

TEST(CPButtonObject, SoundsAreOneForPressTwoForRelease) {
  LogCapture log("general");
  CPButtonObject button(PlainButton(), nullptr);
  EXPECT_EQ(button.GetSound(1), 7);
  EXPECT_EQ(button.GetSound(2), 9);
  // The index is 1 for press and 2 for release; a number outside these gives -1 instead of a sound
  // id.
  EXPECT_EQ(button.GetSound(3), -1);
  button.SetSound(1, 11);
  // -1 is stored like any other id, so a caller of GetSound cannot tell a sound set to -1 from a
  // bad index.
  button.SetSound(2, -1);
  // Index 0 names no sound, so the call must change neither one: the 11 and the -1 set just before
  // are still read back below.
  button.SetSound(0, 5);
  EXPECT_EQ(button.GetSound(1), 11);
  EXPECT_EQ(button.GetSound(2), -1);
  // Two calls above used a bad index, 3 in GetSound and 0 in SetSound, and together they leave one
  // such message.
  EXPECT_EQ(log.Count("Which can only be 1 or 2"), 1);
}

TEST(CPButtonView, ALargePieceIsCutIntoTilesOfTheLargestTexture) {
  // A piece 300 wide does not fit a texture of 256, so it becomes 256 + 44 = 300. The last number
  // of each tile is where it starts within the piece, 0 and 256. The height of 40 fits, so there
  // is a single row of tiles.
  const std::vector<TextureTilePlan> tiles = PlanTextureTiles(300, 40, 256, 256);
  // A fatal check, because the lines below index both elements.
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_EQ(tiles[0], (TextureTilePlan{256, 40, 0}));
  EXPECT_EQ(tiles[1], (TextureTilePlan{44, 40, 256}));
}

TEST(CockpitButtonTable, EmptySlotsAndSlotsOutsideHaveNoFunctions) {
  // 145, 147 and 211 are empty rows inside the table, while -1, 212 and 5000 lie outside it. The
  // lookup answers both kinds alike, with two null functions, so a slot read from a cockpit file
  // needs no range check by the caller.
  for (const int slot : {145, 147, 211, -1, 212, 5000}) {
    const CockpitButtonCallback row = CockpitButtonCallbacks(slot);
    EXPECT_EQ(row.state, nullptr) << slot;
    EXPECT_EQ(row.push, nullptr) << slot;
  }
  // These rows have a push function but no state function. The two pointers are independent, so
  // code that finds one set must still test the other before calling it.
  for (const int slot : {72, 74, 83, 91, 144, 149, 169, 193, 199, 209, 210}) {
    EXPECT_EQ(CockpitButtonCallbacks(slot).state, nullptr) << slot << " has no state function";
    EXPECT_NE(CockpitButtonCallbacks(slot).push, nullptr) << slot;
  }
}

// --- The push rows through a recording key-command table ---

struct Sent {
  // The id comes from the recorder's template argument, the rest from the call itself. The button
  // is compared by address, so a command sent with another button would not match.
  int id, key, state;
  CPButtonObject* button;
  bool operator==(const Sent&) const = default;
};
// Global because the recorders are plain functions with no object to write to. It holds calls in
// the order they were made, and tests clear it before each case they compare.
std::vector<Sent> gSent;

// A key command is told its key, state and button but not the id it was registered under. One
// function is therefore instantiated for each id, with the id fixed at compile time.
template <int Id>
void Record(int key, int state, CPButtonObject* button) {
  gSent.push_back({Id, key, state, button});
}

// Every row of the command table answered by the recorder; the program's callbacks put back after.
class RecordingKeyTable : public testing::Test {
 protected:
  void SetUp() override {
    // Static, so the array of function pointers is built once and reused by each test of this
    // fixture. The integer sequence runs from 0 to count - 1.
    static const auto recorders = Recorders(std::make_integer_sequence<int, KeyCommandId::count>{});
    for (int id = 0; id < KeyCommandId::count; ++id) {
      // The old callback must be read before the recorder is registered, because registering
      // replaces it.
      saved_[static_cast<size_t>(id)] = RegisteredKeyCommand(id);
      RegisterKeyCommand(id, recorders[static_cast<size_t>(id)]);
    }
    gSent.clear();
  }
  void TearDown() override {
    // The command table outlives the fixture, so all ids are put back, not just those a test used;
    // otherwise later tests would call recorders instead of the program's functions.
    for (int id = 0; id < KeyCommandId::count; ++id) RegisterKeyCommand(id, saved_[static_cast<size_t>(id)]);
  }
  // The pack expands to &Record<0>, &Record<1> and so on, so the position in the array equals the
  // command id. SetUp relies on this when it indexes the array by id.
  template <int... Ids>
  static std::array<KeyCommandCallback, sizeof...(Ids)> Recorders(std::integer_sequence<int, Ids...>) {
    return {&Record<Ids>...};
  }
  std::array<KeyCommandCallback, KeyCommandId::count> saved_{};
};

TEST_F(RecordingKeyTable, EachPlainPushRowSendsItsCommandsWithKeyStateEight) {
  namespace I = KeyCommandId;
  struct Row {
    // The command expected for the first mouse button, then the one for the second. Rows whose
    // action has no direction name the same command twice.
    int slot, first, second;
  };
  // Slot 1, for example, sends SimHsiCourseInc on the first mouse button and SimHsiCourseDec on
  // the second. The list is written out by hand, so a push row added to the callback table is
  // checked here once it gets an entry of its own. Two slots may share a command, as 72 and 168
  // do.
  std::vector<Row> rows = {
      {1, I::SimHsiCourseInc, I::SimHsiCourseDec}, {2, I::SimHsiHeadingInc, I::SimHsiHeadingDec},
      {5, I::SimAVTRToggle, I::SimAVTRToggle}, {7, I::SimMPOToggle, I::SimMPOToggle},
      {8, I::SimSilenceHorn, I::SimSilenceHorn}, {49, I::SimICPTILS, I::SimICPTILS}, {50, I::SimICPALOW, I::SimICPALOW},
      {51, I::SimICPFAck, I::SimICPFAck}, {52, I::SimICPPrevious, I::SimICPPrevious}, {53, I::SimICPNext, I::SimICPNext},
      {54, I::SimICPLink, I::SimICPLink}, {55, I::SimICPCrus, I::SimICPCrus}, {56, I::SimICPStpt, I::SimICPStpt},
      {57, I::SimICPMark, I::SimICPMark}, {58, I::SimICPEnter, I::SimICPEnter}, {59, I::SimICPCom1, I::SimICPCom1},
      {60, I::SimICPNav, I::SimICPNav}, {61, I::SimICPAA, I::SimICPAA}, {62, I::SimICPAG, I::SimICPAG},
      {63, I::OTWToggleScales, I::OTWToggleScales}, {64, I::OTWTogglePitchLadder, I::OTWTogglePitchLadder},
      {65, I::SimHUDDED, I::SimHUDDED}, {66, I::SimHUDVelocity, I::SimHUDVelocity}, {67, I::SimHUDRadar, I::SimHUDRadar},
      {68, I::SimHUDBrightness, I::SimHUDBrightness}, {69, I::SimECMOn, I::SimECMOn}, {72, I::AFGearToggle, I::AFGearToggle},
      {73, I::SimToggleAutopilot, I::SimToggleAutopilot}, {74, I::ExtinguishMasterCaution, I::ExtinguishMasterCaution},
      {75, I::SimCycleLeftAuxComDigit, I::SimDecLeftAuxComDigit}, {76, I::SimCycleCenterAuxComDigit, I::SimDecCenterAuxComDigit},
      {77, I::SimCycleRightAuxComDigit, I::SimDecRightAuxComDigit}, {78, I::SimCycleBandAuxComDigit, I::SimCycleBandAuxComDigit},
      {79, I::SimToggleAuxComMaster, I::SimToggleAuxComMaster}, {80, I::SimToggleAuxComAATR, I::SimToggleAuxComAATR},
      {81, I::SimToggleUHFMaster, I::SimToggleUHFMaster}, {82, I::SimToggleExtLights, I::SimToggleExtLights},
      {88, I::SimCATSwitch, I::SimCATSwitch}, {89, I::SimToggleDropPattern, I::SimToggleDropPattern},
      {90, I::SimICPCom2, I::SimICPCom2}, {94, I::SimDriftCO, I::SimDriftCO}, {97, I::SimICPLIST, I::SimICPLIST},
      {98, I::SimICPIFF, I::SimICPIFF}, {99, I::SimICPTHREE, I::SimICPTHREE}, {100, I::SimICPSIX, I::SimICPSIX},
      {101, I::SimICPEIGHT, I::SimICPEIGHT}, {102, I::AFAlternateGear, I::AFAlternateGear}, {103, I::SimJfsStart, I::SimJfsStart},
      {104, I::SimEpuToggle, I::SimEpuToggle}, {106, I::SimCBEOSB_GAINUP_R, I::SimCBEOSB_GAINUP_R},
      {107, I::SimCBEOSB_GAINDOWN_R, I::SimCBEOSB_GAINDOWN_R}, {108, I::SimCBEOSB_GAINUP_L, I::SimCBEOSB_GAINUP_L},
      {109, I::SimCBEOSB_GAINDOWN_L, I::SimCBEOSB_GAINDOWN_L}, {110, I::OTWStepHudColor, I::OTWStepHudColor},
      {111, I::SimICPZERO, I::SimICPZERO}, {112, I::SimICPResetDED, I::SimICPResetDED}, {113, I::SimICPDEDUP, I::SimICPDEDUP},
      {114, I::SimICPDEDDOWN, I::SimICPDEDDOWN}, {115, I::SimICPCLEAR, I::SimICPCLEAR}, {117, I::SimRALTSTDBY, I::SimRALTSTDBY},
      {118, I::SimRALTON, I::SimRALTON}, {119, I::SimRALTOFF, I::SimRALTOFF}, {120, I::SimICPDEDSEQ, I::SimICPDEDSEQ},
      {121, I::SimSMSPower, I::SimSMSPower}, {122, I::SimFCCPower, I::SimFCCPower}, {123, I::SimMFDPower, I::SimMFDPower},
      {124, I::SimUFCPower, I::SimUFCPower}, {125, I::SimGPSPower, I::SimGPSPower}, {126, I::SimDLPower, I::SimDLPower},
      {127, I::SimMAPPower, I::SimMAPPower}, {128, I::SimTISLPower, I::SimTISLPower}, {129, I::SimLeftHptPower, I::SimLeftHptPower},
      {130, I::SimRightHptPower, I::SimRightHptPower}, {131, I::SimHUDPower, I::SimHUDPower}, {132, I::SimFCRPower, I::SimFCRPower},
      {133, I::SimICPNINE, I::SimICPNINE}, {139, I::AFAlternateGearReset, I::AFAlternateGearReset},
      {140, I::SimLandingLightToggle, I::SimLandingLightToggle}, {141, I::SimParkingBrakeToggle, I::SimParkingBrakeToggle},
      {142, I::SimLaserArmToggle, I::SimLaserArmToggle}, {143, I::SimFuelDoorToggle, I::SimFuelDoorToggle},
      {146, I::SimLeftAPSwitch, I::SimLeftAPSwitch}, {148, I::SimRightAPSwitch, I::SimRightAPSwitch},
      {149, I::SimAPOverride, I::SimAPOverride}, {150, I::SimWarnReset, I::SimWarnReset}, {151, I::SimReticleSwitch, I::SimReticleSwitch},
      {152, I::SimInteriorLight, I::SimInteriorLight}, {153, I::SimSeatArm, I::SimSeatArm}, {154, I::SimEWSRWRPower, I::SimEWSRWRPower},
      {155, I::SimEWSJammerPower, I::SimEWSJammerPower}, {156, I::SimEWSChaffPower, I::SimEWSChaffPower},
      {157, I::SimEWSFlarePower, I::SimEWSFlarePower}, {158, I::SimMainPowerInc, I::SimMainPowerDec},
      {159, I::SimEWSPGMInc, I::SimEWSPGMDec}, {160, I::SimHookToggle, I::SimHookToggle},
      {162, I::SimThrottleIdleDetent, I::SimThrottleIdleDetent}, {163, I::SimInhibitVMS, I::SimInhibitVMS},
      {164, I::SimRFSwitch, I::SimRFSwitch}, {165, I::SimInstrumentLight, I::SimInstrumentLight}, {166, I::SimSpotLight, I::SimSpotLight},
      {167, I::SimEWSProgInc, I::SimEWSProgDec}, {168, I::AFGearToggle, I::AFGearToggle}, {169, I::SimPinkySwitch, I::SimPinkySwitch},
      {170, I::SimGndJettEnable, I::SimGndJettEnable}, {171, I::SimExtlPower, I::SimExtlPower}, {172, I::SimExtlAntiColl, I::SimExtlAntiColl},
      {173, I::SimExtlSteady, I::SimExtlSteady}, {174, I::SimExtlWing, I::SimExtlWing}, {175, I::SimAVTRSwitch, I::SimAVTRSwitchBack},
      {177, I::SimINSInc, I::SimINSDec}, {178, I::SimLEFLockSwitch, I::SimLEFLockSwitch}, {180, I::SimAltFlaps, I::SimAltFlaps},
      {190, I::SimTrimAPDisc, I::SimTrimAPDisc}, {193, I::SimTrimNoseUp, I::SimTrimNoseDown},
      {194, I::SimTrimYawLeft, I::SimTrimYawRight}, {195, I::SimTrimRollLeft, I::SimTrimRollRight},
      {196, I::SimStepMissileVolumeDown, I::SimStepMissileVolumeUp}, {197, I::SimStepThreatVolumeDown, I::SimStepThreatVolumeUp},
      {198, I::SimRetUp, I::SimRetDn}, {199, I::SimToggleTFR, I::SimToggleTFR}, {200, I::AFIncFlap, I::AFDecFlap},
      {201, I::AFIncLEF, I::AFDecLEF}, {202, I::AFDragChute, I::AFDragChute}, {203, I::AFCanopyToggle, I::AFCanopyToggle},
      {204, I::SimStepComm1VolumeUp, I::SimStepComm1VolumeDown}, {205, I::SimStepComm2VolumeUp, I::SimStepComm2VolumeDown},
      {206, I::SimSymWheelUp, I::SimSymWheelDn}, {208, I::AFWingToggle, I::AFWingToggle},
      {209, I::LoadCockpitDefaults, I::LoadCockpitDefaults}, {210, I::SaveCockpitDefaults, I::SaveCockpitDefaults}};
  // Element i belongs to slot 9 + i. The ids are spelled out one by one, so the test does not rely
  // on them having consecutive values.
  const int optionL[20] = {I::SimCBEOSB_1L, I::SimCBEOSB_2L, I::SimCBEOSB_3L, I::SimCBEOSB_4L, I::SimCBEOSB_5L,
                           I::SimCBEOSB_6L, I::SimCBEOSB_7L, I::SimCBEOSB_8L, I::SimCBEOSB_9L, I::SimCBEOSB_10L,
                           I::SimCBEOSB_11L, I::SimCBEOSB_12L, I::SimCBEOSB_13L, I::SimCBEOSB_14L, I::SimCBEOSB_15L,
                           I::SimCBEOSB_16L, I::SimCBEOSB_17L, I::SimCBEOSB_18L, I::SimCBEOSB_19L, I::SimCBEOSB_20L};
  const int optionR[20] = {I::SimCBEOSB_1R, I::SimCBEOSB_2R, I::SimCBEOSB_3R, I::SimCBEOSB_4R, I::SimCBEOSB_5R,
                           I::SimCBEOSB_6R, I::SimCBEOSB_7R, I::SimCBEOSB_8R, I::SimCBEOSB_9R, I::SimCBEOSB_10R,
                           I::SimCBEOSB_11R, I::SimCBEOSB_12R, I::SimCBEOSB_13R, I::SimCBEOSB_14R, I::SimCBEOSB_15R,
                           I::SimCBEOSB_16R, I::SimCBEOSB_17R, I::SimCBEOSB_18R, I::SimCBEOSB_19R, I::SimCBEOSB_20R};
  // The left row fills slots 9 to 28 and the right row slots 29 to 48: i = 0 adds 9 and 29, i = 19
  // adds 28 and 48. The comma makes both calls part of the loop body.
  for (int i = 0; i < 20; ++i) rows.push_back({9 + i, optionL[i], optionL[i]}), rows.push_back({29 + i, optionR[i], optionR[i]});
  for (const Row& row : rows) {
    CPButtonRecord r = PlainButton();
    r.callbackSlot = row.slot;
    CPButtonObject button(r, nullptr);
    const CockpitButtonCallback callbacks = CockpitButtonCallbacks(row.slot);
    // Fatal, because the next lines call through this pointer.
    ASSERT_NE(callbacks.push, nullptr) << row.slot;
    gSent.clear();
    // The push function is called directly, past HandleClick, so delay and sounds play no part.
    // One press for each mouse button and one release are sent, yet two records are expected:
    // first then second command, each with key 0 and state 8.
    callbacks.push(&button, E::press | E::first);
    callbacks.push(&button, E::press | E::second);
    callbacks.push(&button, E::release | E::first);
    EXPECT_EQ(gSent, (std::vector<Sent>{{row.first, 0, 8, &button}, {row.second, 0, 8, &button}}))
        << "slot " << row.slot << ": a release sends nothing";
  }
}

TEST_F(RecordingKeyTable, TheCountermeasuresAreHeldWhileTheButtonIsHeld) {
  // int{...} gives both pairs the type pair<int, int>, as the braced list needs one element type.
  for (const auto& [slot, id] : {std::pair{0, int{KeyCommandId::SimDropChaff}}, std::pair{3, int{KeyCommandId::SimDropFlare}}}) {
    CPButtonRecord r = PlainButton();
    r.callbackSlot = slot;
    CPButtonObject button(r, nullptr);
    gSent.clear();
    // Unlike the plain rows, these pass the release on too. The press arrives with state 8 and the
    // release with state 0, which lets the command tell when the button is let go. HandleClick is
    // used here, so the way from click to push function is covered as well.
    button.HandleClick(E::press | E::first);
    button.HandleClick(E::release | E::first);
    EXPECT_EQ(gSent, (std::vector<Sent>{{id, 0, 8, &button}, {id, 0, 0, &button}})) << slot;
  }
}

TEST_F(RecordingKeyTable, SlotFortyFiveIsInert) {
  const SoundRecorder sounds;
  CPButtonRecord r = PlainButton();
  // 145 is one of the table's empty rows. The press sound is set to -1 so that silence is
  // expected. The release sound stays 9, but it belongs to the end of the delay, and no draw
  // counts that down here.
  r.callbackSlot = 145, r.pressSound = -1;
  CPButtonObject button(r, nullptr);
  button.HandleClick(E::press | E::first);
  button.HandleClick(E::release | E::first);
  EXPECT_TRUE(gSent.empty());
  EXPECT_EQ(button.GetCurrentState(), 0);
  EXPECT_TRUE(SoundRecorder::sounds.empty());
}

// --- Views on a panel ---

// Panel 1100 with one view (id 20) of button 10 (three states, slot outside the table) at
// x 4..9, y 2..5, its pictures the template's columns 0..5 of rows 0..3 (state 0), 6..11 (state 1)
// and 10..15 (state 2), drawn on a 16 x 8 display.
class ButtonViews : public CockpitFileFixture {
 protected:
  void SetUp() override {
    CockpitFileFixture::SetUp();
    CPButtonRecord button = PlainButton();
    button.idNum = 10;
    CPButtonViewRecord view;
    view.idNum = 20, view.buttonId = 10;
    // Rectangles are written top, bottom, left, right with both ends included: {0, 3, 6, 11} is
    // rows 0 to 3 and columns 6 to 11, the size of the 4 x 6 destination. The position in the list
    // is the state it is drawn for.
    view.states = {{0, 3, 0, 5}, {0, 3, 6, 11}, {4, 7, 10, 15}};
    view.dest = {2, 5, 4, 9};
    CPPanelRecord panel = Panel(1100);
    panel.buttonViews = {20};
    CPManagerRecord m = Manager(0, 1);
    // The counts in the manager record match the one button and the one view written below.
    m.buttons = m.buttonViews = 1;
    WriteCockpit({Record(K::manager, m), Record(K::button, button), Record(K::buttonView, view), Record(K::panel, panel)});
    Mount();
    manager_ = Load();
    manager_->SetActivePanel(1100);
    manager_->ActivatePendingPanel();
    gSimLoopState = SimLoopState::flying;
  }
  void TearDown() override {
    gSimLoopState = SimLoopState::stopped;
    // The manager is destroyed before the fixture that supplied its files is taken down. Pointers
    // obtained from Button() and View() end with it.
    manager_.reset();
    CockpitFileFixture::TearDown();
  }
  CPButtonObject* Button() const { return manager_->GetButtonPointer(10); }
  // Index 0 is enough because the cockpit has one view. The manager keeps ownership.
  CPButtonView* View() const { return manager_->ButtonViews()[0].get(); }
  std::unique_ptr<CockpitManager> manager_;
};

TEST_F(ButtonViews, ClicksHitTheViewEdgesIncluded) {
  const SoundRecorder sounds;
  struct Case {
    int x, y;
    bool hit;
  };
  // (4, 2) and (9, 5) are opposite corners of the view and both hit. The misses lie one pixel
  // outside: 3 is left of column 4, 10 is right of column 9 and 6 is below row 5.
  for (const Case& c : {Case{4, 2, true}, Case{9, 5, true}, Case{3, 2, false}, Case{10, 5, false}, Case{9, 6, false}}) {
    SoundRecorder::sounds.clear();
    // -5 is a marker. A hit overwrites it with the view's cursor 0, and a miss has to leave it
    // alone, so a panel can offer the same variable to one view after another.
    int cursor = -5;
    EXPECT_EQ(View()->HandleEvent(&cursor, E::press | E::first, c.x, c.y), c.hit) << c.x << "," << c.y;
    EXPECT_EQ(cursor, c.hit ? 0 : -5);
    EXPECT_EQ(SoundRecorder::sounds.size(), c.hit ? 1u : 0u) << "the press sound of a hit";
  }
  EXPECT_EQ(manager_->GetButtonPointer(11), nullptr);
}

TEST_F(ButtonViews, TheReleaseReachesThePressedViewThroughThePanel) {
  const SoundRecorder sounds;
  EXPECT_EQ(manager_->HandleMouseEvent(E::press | E::first, 5, 3), 0);
  EXPECT_EQ(SoundRecorder::sounds.size(), 1u);
  Button()->SetCurrentState(1);
  // Released away from the view: the view still gets it (no sound), the panel stays.
  EXPECT_EQ(manager_->HandleMouseEvent(E::release | E::first, 14, 7), 0);
  EXPECT_EQ(SoundRecorder::sounds.size(), 1u);
  EXPECT_EQ(Button()->DelayCounter(), 2) << "the release ran the event path";
  EXPECT_EQ(manager_->ActivePanelId(), 1100);
}

TEST_F(ButtonViews, PressButtonAndResetReachTheButton) {
  const SoundRecorder sounds;
  // The event number 2 acts as a press: it arms the counter, where the record's delay of 0 becomes
  // 2, and plays the press sound.
  manager_->PressButton(10, 2);
  EXPECT_EQ(Button()->DelayCounter(), 2);
  EXPECT_EQ(SoundRecorder::sounds.size(), 1u);
  manager_->PressButton(10, 4);
  EXPECT_EQ(SoundRecorder::sounds.size(), 1u) << "16 + 4: a release, no press sound";
  // No button has the id 99, so this call has nothing to act on and must simply return.
  manager_->PressButton(99, 2);
  manager_->ResetButtons();
  EXPECT_EQ(Button()->GetCurrentState(), 0);
}

TEST_F(ButtonViews, AViewDrawsOnlyStatesItHasAPictureOf) {
  EXPECT_EQ(View()->NumStates(), 3);
  // State 1 was written as rows 0..3 and columns 6..11. The view stores one past the end, 3 + 1 =
  // 4 and 11 + 1 = 12, so width and height are plain differences.
  EXPECT_EQ(View()->Sources()[1], (CockpitRect{0, 4, 6, 12})) << "right and bottom made exclusive";
  // The order here is left, top, right, bottom, and unlike the sources the edges stay included, as
  // the hit test needs them.
  EXPECT_EQ(View()->HitRect(), (CPScreenRect{4, 2, 9, 5}));
  // A button of more states than its view: the extra state draws nothing and counts down.
  CPButtonRecord r = PlainButton(0, 5);
  // State 4 is valid for a button of five states, but the view has pictures for 0 to 2 only.
  CPButtonObject wide(r, manager_.get());
  View()->SetButton(&wide);
  wide.SetCurrentState(4);
  wide.HandleEvent(E::press | E::first);
  View()->DisplayBlit();  // no display image: nothing composed, no crash
  // The press armed the counter at 2 and the one blit took it to 1, so the countdown does not
  // depend on a picture being drawn. Otherwise the button would stay in its pictureless state.
  EXPECT_EQ(wide.DelayCounter(), 1);
  // wide is a local and is destroyed before TearDown releases the view, so the view is pointed
  // back at the manager's button first.
  View()->SetButton(Button());
}

}  // namespace
