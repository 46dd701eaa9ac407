// The cockpit button callbacks against the player's aircraft: the knobs, selectors and switches
// with rules of their own, the alternate panel set, and the pilot's settings file written and read
// back (Python's configparser reads the written file).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <fstream>

#include "AvionicsTestSupport.h"
#include "LogCapture.h"
#include "SampleCockpitResources.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "app/GlobalSettings.h"
#include "app/PlayerOptions.h"
#include "datafile/ImageFile.h"
#include "graphics/device/DeviceManager.h"
#include "graphics/device/DisplayDevice.h"
#include "graphics/device/ImageBuffer.h"
#include "platform/desktop/GameWindow.h"
#include "platform/files/WriteFaults.h"
#include "sim/core/base/SimLoopState.h"
#include "resmgr/ResMgr.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/aircraft/AircraftHooks.h"
#include "sim/aircraft/AircraftKeyCommands.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/Hud.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/avionics/mfd/MFDClass.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/instruments/KneeBoard.h"
#include "sim/cockpit/panels/CPButtonObject.h"
#include "sim/cockpit/panels/CPButtonView.h"
#include "sim/cockpit/panels/CockpitButtonCallbacks.h"
#include "sim/cockpit/panels/CockpitDefaults.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/cockpit/panels/CockpitTypes.h"
#include "sim/core/base/SimFaults.h"
#include "sim/input/KeyCommands.h"
#include "sim/input/SimInputs.h"
#include "sim/sensors/Rwr.h"
#include "sound/VoiceManager.h"

namespace avionicstest {
namespace {

namespace K = CockpitRecordKind;
namespace E = CockpitButtonEvent;
// Clicks buttons built on single callback slots and checks what they do to the aircraft, the HUD,
// the stores and the cockpit. A click runs the slot's callback, which changes its owner or sends a
// key command, and a state function then reads the owner back to choose the button's picture.
// Recorders stand in for key commands and collect them in gSent. The later tests save the settings
// file, read it with Python, load edited copies, and finally compare a drawn frame with the
// template. Much of this state is global, so the fixtures save it and put it back.
constexpr int kFirst = E::press | E::first, kSecond = E::press | E::second;

std::vector<std::pair<int, int>> gSent;  // command id and key state
// A template, because each command id needs a plain function of its own that knows the id it was
// registered for.
template <int Id>
void Record(int, int state, CPButtonObject*) {
  gSent.emplace_back(Id, state);
}

// A 2D cockpit of panels 1100, 151100, 91100 and 301100 in a folder of the test's own, the player
// the fixture's aircraft, the pilot "Viper", a data folder with a config folder.
class CockpitButtonCallbacks : public AvionicsTest {
 protected:
  // The cockpit type set in SetUp must lead to this same folder, since the template, the cockpit
  // file and the settings files are all looked for there.
  static constexpr const char* kFolder = "art/ckptart/Res_1024/V16A50/Default/";
  void SetUp() override {
    AvionicsTest::SetUp();
    std::vector<uint32_t> palette(256, 0xFF808080u);
    // The cockpit refers to this picture by name and size, so a tiny one-colour image of 16 by 8
    // pixels is written to match the manager record.
    const std::vector<uint8_t> gif = EncodeGifImage(16, 8, palette, std::vector<uint8_t>(16 * 8, 1));
    WriteFile(root_ / (std::string(kFolder) + "tmpl.gif"), std::string(gif.begin(), gif.end()));
    CPManagerRecord m;
    m.panels = 4, m.edgeWidth = 20, m.templateWidth = 16, m.templateHeight = 8, m.templateFile = "tmpl.gif";
    std::vector<CockpitRecord> records = {{K::manager, m}};
    // The panels are one ordinary panel and its alternates, told apart by the amount added to
    // 1100: 150000 for the alternate set, 90000 for the wide view and 300000 for both together.
    for (const int id : {1100, 151100, 91100, 301100}) {
      CPPanelRecord p;
      p.idNum = id;
      records.push_back({K::panel, p});
    }
    const std::vector<uint8_t> file = EncodeCockpitFile(records);
    WriteFile(root_ / (std::string(kFolder) + "bcockpit.dat"), std::string(file.begin(), file.end()));
    std::filesystem::create_directories(root_ / "config");
    // The files have to exist before the resource manager scans the folders, and the folders have
    // to be known before the cockpit is built from them.
    ResInit(nullptr);
    ASSERT_EQ(ResCreatePath(root_.Path().c_str(), false), 1);
    ASSERT_EQ(ResAddPath((root_ / "art").c_str(), true), 1);
    ResSetDirectory(root_.Path().c_str());
    gCockpitTypes = {{1024, 768, "Default", "V16A50", 1}};
    CockpitManager::fallbackFile = false;
    cockpit_ = std::make_unique<CockpitManager>(nullptr, 0, 1, 1.0f, 0, 0);
    ASSERT_TRUE(cockpit_->Loaded());
    cockpit_->SetActivePanel(1100);
    cockpit_->ActivatePendingPanel();
    savedData_ = gFolders.data;
    // The data folder now points into the temporary one, so that a pilot's file in config is
    // looked for there and not in a real installation.
    gFolders.data = root_.Path();
    savedHooks_ = CurrentAircraftHooks();
    AircraftHooks hooks = savedHooks_;
    // The hook reads pilot_ at each call, so a test can change the pilot without registering the
    // hooks again.
    hooks.pilotName = [] { return pilot_; };
    SetAircraftHooks(hooks);
    pilot_ = "Viper";
    gSent.clear();
  }
  void TearDown() override {
    for (const auto& [id, callback] : savedCommands_) RegisterKeyCommand(id, callback);
    SetAircraftHooks(savedHooks_);
    gFolders.data = savedData_;
    // The cockpit goes before the shared template and the resource manager that it was built from,
    // and the base fixture comes last.
    cockpit_.reset();
    CockpitManager::sharedTemplate.reset();
    ResExit();
    gCockpitTypes.clear();
    AvionicsTest::TearDown();
  }
  template <int Id>
  void Listen() {
    // Keeps the command's former callback for TearDown. Use it once for each command in a test:
    // the entries are put back in order, so a second one would restore the recorder itself.
    savedCommands_.emplace_back(Id, RegisteredKeyCommand(Id));
    RegisterKeyCommand(Id, &Record<Id>);
  }
  // A button of the cockpit on a slot, `states` states, normal state 0.
  std::unique_ptr<CPButtonObject> Button(int slot, int states = 12, int id = 700) {
    CPButtonRecord r;
    r.idNum = id, r.states = states, r.delay = 2, r.callbackSlot = slot, r.pressSound = -1, r.releaseSound = -1;
    // The button is tied to the cockpit but owned by the test, so it is not found among the
    // cockpit's own buttons. Slots that step round use its number of states as their limit.
    return std::make_unique<CPButtonObject>(r, cockpit_.get());
  }
  static int Click(CPButtonObject& b, int flags) {
    // The state returned is the one after the callback and any state function have run, which need
    // not be the state that the click itself asked for.
    b.HandleClick(flags);
    return b.GetCurrentState();
  }
  std::string Path(const std::string& name) const { return root_ / (std::string(kFolder) + name); }

  TempFolder root_;
  std::unique_ptr<CockpitManager> cockpit_;
  std::string savedData_;
  AircraftHooks savedHooks_;
  std::vector<std::pair<int, KeyCommandCallback>> savedCommands_;
  static inline const char* pilot_ = "";
};

TEST_F(CockpitButtonCallbacks, TheYawTrimKnobShowsElevenPositions) {
  auto knob = Button(194);
  const float saved = UserInputs.yawTrim;
  // The rows fit 6 minus the trim in tenths, cut towards zero. A trim of -0.45 is -4.5 tenths, cut
  // to -4, which gives 10, and -0.09 still shows the middle position 6. The ends are 1 at 0.5 and
  // 11 at -0.5.
  for (const auto& [trim, state] : {std::pair{0.0f, 6}, std::pair{-0.5f, 11}, std::pair{0.5f, 1}, std::pair{-0.45f, 10},
                                    std::pair{0.15f, 5}, std::pair{-0.09f, 6}, std::pair{-0.25f, 8}}) {
    UserInputs.yawTrim = trim;
    knob->RunStateFunction(0);
    EXPECT_EQ(knob->GetCurrentState(), state) << trim;
  }
  UserInputs.yawTrim = saved;
}

TEST_F(CockpitButtonCallbacks, TheRadarAltimeterKnobStepsOneWayPerButton) {
  Listen<KeyCommandId::SimRALTSTDBY>(), Listen<KeyCommandId::SimRALTON>(), Listen<KeyCommandId::SimRALTOFF>();
  namespace I = KeyCommandId;
  auto knob = Button(116, 3);
  struct Case {
    int ralt, flags;
    std::vector<std::pair<int, int>> sent;
  };
  // The altimeter's states are 0 for off, 1 for standby and 2 for on. The first button goes up a
  // step and the second down a step, and neither sends anything at its end. The recorders do not
  // move the altimeter, so the button goes on showing the state set here.
  for (const Case& c : {Case{2, kFirst, {}}, Case{0, kFirst, {{I::SimRALTSTDBY, 8}}}, Case{1, kFirst, {{I::SimRALTON, 8}}},
                        Case{2, kSecond, {{I::SimRALTSTDBY, 8}}}, Case{1, kSecond, {{I::SimRALTOFF, 8}}},
                        Case{0, kSecond, {}}}) {
    aircraft->radarAltState = c.ralt;
    gSent.clear();
    EXPECT_EQ(Click(*knob, c.flags), c.ralt) << "the state shows the altimeter";
    EXPECT_EQ(gSent, c.sent) << c.ralt << " " << c.flags;
  }
  LogCapture log("general");
  // No picture exists for 7. The last row left the knob at 0, so 0 afterwards means that the state
  // function logged the value and did not touch the picture.
  aircraft->radarAltState = 7;
  knob->RunStateFunction(0);
  EXPECT_EQ(log.Count("Inconsistant ralt state"), 1);
  EXPECT_EQ(knob->GetCurrentState(), 0) << "left as it was";
}

TEST_F(CockpitButtonCallbacks, TheAlternatePanelSetLiesAboveTheOrdinaryOne) {
  auto toggle = Button(207, 2);
  EXPECT_EQ(Click(*toggle, kFirst), 1);
  // A click only asks for the other panel, so the change has to be carried out before the active
  // panel can be checked.
  cockpit_->ActivatePendingPanel();
  EXPECT_EQ(cockpit_->ActivePanelId(), 151100);
  EXPECT_EQ(Click(*toggle, kFirst), 0);
  cockpit_->ActivatePendingPanel();
  EXPECT_EQ(cockpit_->ActivePanelId(), 1100);
  aircraft->cockpitWideView = 1;
  Click(*toggle, kFirst);
  cockpit_->ActivatePendingPanel();
  EXPECT_EQ(cockpit_->ActivePanelId(), 301100) << "300000 above in the wide view";
}

TEST_F(CockpitButtonCallbacks, TheMasterArmSwitchMovesByButton) {
  GiveStores({});
  SimStores* sms = aircraft->GetSMS();
  ASSERT_NE(sms, nullptr);
  auto sw = Button(105, 3);
  struct Case {
    int from, flags, to, state;
  };
  // The values lie in the order 1, 0, 2 along the switch. The first button moves towards 2 and the
  // second towards 1, and each stops at its end. The pictures have an order of their own: value 2
  // shows state 0, value 1 state 1 and value 0 state 2.
  for (const Case& c : {Case{0, kFirst, 2, 0}, Case{0, kSecond, 1, 1}, Case{1, kFirst, 0, 2}, Case{2, kSecond, 0, 2},
                        Case{1, kSecond, 1, 1}, Case{2, kFirst, 2, 0}}) {
    sms->SetMasterArm(c.from);
    EXPECT_EQ(Click(*sw, c.flags), c.state) << c.from << " " << c.flags;
    EXPECT_EQ(sms->GetMasterArm(), c.to) << c.from << " " << c.flags;
  }
}

TEST_F(CockpitButtonCallbacks, TheEjectHandleNeedsTheSeatArmedWithRealisticAvionics) {
  Listen<KeyCommandId::SimEject>();
  auto handle = Button(71, 2);
  // At this level the handle depends on the seat. With the seat not armed the click neither moves
  // the handle nor sends a command.
  SetLevel(3);
  aircraft->seatArmed = 0;
  EXPECT_EQ(Click(*handle, kFirst), 0);
  EXPECT_TRUE(gSent.empty());
  aircraft->seatArmed = 1;
  EXPECT_EQ(Click(*handle, kFirst), 1);
  // The release does reach the callback, which sends the command with 0 and drops the handle. The
  // picture follows only when the state function next runs without a release, as in the line
  // below.
  EXPECT_EQ(Click(*handle, E::release | E::first), 1) << "the state functions ignore releases";
  handle->RunStateFunction(0);
  EXPECT_EQ(handle->GetCurrentState(), 0) << "the release dropped the handle";
  EXPECT_EQ(gSent, (std::vector<std::pair<int, int>>{{KeyCommandId::SimEject, 8}, {KeyCommandId::SimEject, 0}}));
  // With this setting on, the handle sends nothing even though the seat is armed. It is global, so
  // it is turned off again at the end.
  g_bDisableCockpitEject = true;
  gSent.clear();
  Click(*handle, kFirst);
  EXPECT_TRUE(gSent.empty());
  g_bDisableCockpitEject = false;
  SetLevel(1);
}

TEST_F(CockpitButtonCallbacks, TheTestKnobRaisesBothFaultsAtItsLastPosition) {
  auto knob = Button(134, 6);
  ASSERT_NE(aircraft->mFaults, nullptr);
  // Six states run from 0 to 5, so one step back from 0 lands on the last position, the one that
  // raises the faults. One step forward then wraps to 0.
  Click(*knob, kSecond);  // 0 wraps to 5
  EXPECT_EQ(cockpit_->Switches().testCounter, 5);
  EXPECT_TRUE(aircraft->mFaults->GetCaution(22) && aircraft->mFaults->GetCaution(23)) << "cautions without realism";
  Click(*knob, kFirst);
  EXPECT_EQ(cockpit_->Switches().testCounter, 0);
}

// The HUD switch a slot shows, set to a value.
void SetHudSwitch(HudClass& h, int slot, int value) {
  switch (slot) {
    case 63: return h.SetScalesSwitch(value);
    case 64: return h.SetFPMSwitch(value);
    case 65: return h.SetDEDSwitch(value);
    case 66: return h.SetVelocitySwitch(value);
    case 67: return h.SetRadarAltSwitch(value);
    default: return h.SetBrightnessSwitch(value);
  }
}

TEST_F(CockpitButtonCallbacks, TheHudSwitchesMapOntoTheirPictures) {
  struct Case {
    int slot, value, state;
  };
  // The picture's number is not the switch's value. On slot 63 the values 0, 1 and 3 show states
  // 1, 0 and 2, so a callback that passed the value straight through would fail.
  for (const Case& c : {Case{63, 0, 1}, Case{63, 3, 2}, Case{63, 1, 0}, Case{64, 2, 2}, Case{64, 1, 0}, Case{65, 0, 1},
                        Case{66, 2, 2}, Case{66, 0, 0}, Case{67, 0, 0}, Case{67, 1, 1}, Case{68, 0, 1}, Case{68, 3, 3}}) {
    auto sw = Button(c.slot, 4);
    SetHudSwitch(*TheHud, c.slot, c.value);
    sw->RunStateFunction(0);
    EXPECT_EQ(sw->GetCurrentState(), c.state) << c.slot << " at " << c.value;
  }
}

TEST_F(CockpitButtonCallbacks, FlagSwitchesShowTheirBits) {
  struct Case {
    int slot;
    uint32_t powerSwitches, exteriorLights;
    uint8_t seat, knob;
    int state;
  };
  // Slots that read the same word are told apart by their bit: the anti-collision light moves slot
  // 172 and leaves 171 at 0. Slot 152 shows the interior light knob only at 2, not at 1. All four
  // fields are set for each row, so nothing carries over from the row before.
  for (const Case& c : {Case{121, 0x1, 0, 0, 0, 1}, Case{121, 0x2, 0, 0, 0, 0}, Case{131, 0x800, 0, 0, 0, 1},
                        Case{157, 0x8000, 0, 0, 0, 1}, Case{172, 0, AircraftClass::kAntiCollision, 0, 0, 1},
                        Case{171, 0, AircraftClass::kAntiCollision, 0, 0, 0}, Case{153, 0, 0, 1, 0, 1},
                        Case{152, 0, 0, 0, 2, 1}, Case{152, 0, 0, 0, 1, 0}}) {
    aircraft->powerSwitches = c.powerSwitches, aircraft->exteriorLights = c.exteriorLights;
    aircraft->seatArmed = c.seat, aircraft->interiorLight = c.knob;
    auto sw = Button(c.slot, 2);
    sw->RunStateFunction(0);
    EXPECT_EQ(sw->GetCurrentState(), c.state) << c.slot;
  }
}

TEST_F(CockpitButtonCallbacks, KnobsAndSelectorsWrap) {
  auto radio = Button(70, 8);
  // The channel starts at 0, so nine steps over eight channels pass 7, return to 0 and end at 1.
  for (int i = 0; i < 9; ++i) Click(*radio, kFirst);
  EXPECT_EQ(cockpit_->Switches().radioChannel, 1) << "nine steps round eight channels";
  auto selector = Button(135, 4);
  EXPECT_EQ(Click(*selector, kSecond), 3);
  EXPECT_EQ(Click(*selector, kFirst), 0);
  auto toggle = Button(161, 2);
  EXPECT_EQ(Click(*toggle, kFirst), 1);
  EXPECT_EQ(Click(*toggle, kFirst), 0);
  // Each slot picks its own kneeboard page. Page 0 comes last, because the kneeboard has been
  // moved off it by then and the check means something.
  for (const auto& [slot, page] : {std::pair{91, 1}, std::pair{144, 2}, std::pair{92, 0}}) {
    auto b = Button(slot, 2);
    Click(*b, kFirst);
    EXPECT_EQ(cockpit_->GetKneeBoard()->GetPage(), page) << slot;
  }
}

TEST_F(CockpitButtonCallbacks, TheHookSwitchRaisesAndClearsWarningEighteen) {
  auto hook = Button(160, 2);
  aircraft->theAirframe->flags |= AirframeClass::TailHookDown;
  // The warning is raised by the state function and not by a click. It is therefore kept in step
  // with the hook however the hook was moved, as long as the state function runs.
  hook->RunStateFunction(0);
  EXPECT_EQ(hook->GetCurrentState(), 1);
  EXPECT_TRUE(aircraft->mFaults->GetWarning(18));
  aircraft->theAirframe->flags &= ~AirframeClass::TailHookDown;
  hook->RunStateFunction(0);
  EXPECT_EQ(hook->GetCurrentState(), 0);
  EXPECT_FALSE(aircraft->mFaults->GetWarning(18));
}

// The warning receiver's controls, recorded by name.
class RecordingRwr : public RwrClass {
 public:
  explicit RecordingRwr(SimMoverClass* platform) : RwrClass(0, platform) {}
  void SetPriority(int, int state) override { calls.push_back("priority " + std::to_string(state)); }
  void SetTargetSep(int, int state) override { calls.push_back("separate " + std::to_string(state)); }
  void SetUnknowns(int, int state) override { calls.push_back("unknowns " + std::to_string(state)); }
  void SetNaval(int, int state) override { calls.push_back("naval " + std::to_string(state)); }
  void SetGroundPriority(int, int state) override { calls.push_back("ground " + std::to_string(state)); }
  void SetSearch(int, int state) override { calls.push_back("search " + std::to_string(state)); }
  void Handoff(int, int state) override { calls.push_back("handoff " + std::to_string(state)); }
  // Power is the one control passed on to the real receiver, because the power button reads the
  // present state to decide on the new one. The other controls are only recorded.
  void SetPower(int on) override {
    calls.push_back("power " + std::to_string(on));
    RwrClass::SetPower(on);
  }
  std::vector<std::string> calls;
};

TEST_F(CockpitButtonCallbacks, TheRowsWithRulesOfTheirOwnSendTheirCommands) {
  namespace I = KeyCommandId;
  Listen<I::SimEmergencyJettison>(), Listen<I::SimStepHSIMode>(), Listen<I::SimCycleRadioChannel>();
  Listen<I::SimMalIndLights>();
  FakeStores* stores = GiveStores({});
  gNavigationSys = new NavigationSystem;
  using Sent = std::vector<std::pair<int, int>>;
  struct Case {
    int slot;
    uint32_t smsFlags;
    int controlSource, flags;
    Sent sent;
    int channelSteps;
  };
  const int release = E::release | E::first;
  // The press and release of the jettison button send 8 and 0, and with 0x10 set in the stores'
  // flags each is followed by a further 0. On slot 6 the second button sends the same step three
  // times. The radio knob steps the cockpit's own channel under control source 0, but sends a key
  // command and leaves the channel alone under source 1.
  for (const Case& c : {
           Case{4, 0, 0, kFirst, {{I::SimEmergencyJettison, 8}}, 0},
           Case{4, 0x10, 0, kFirst, {{I::SimEmergencyJettison, 8}, {I::SimEmergencyJettison, 0}}, 0},
           Case{4, 0, 0, release, {{I::SimEmergencyJettison, 0}}, 0},
           Case{4, 0x10, 0, release, {{I::SimEmergencyJettison, 0}, {I::SimEmergencyJettison, 0}}, 0},
           Case{6, 0, 0, kFirst, {{I::SimStepHSIMode, 8}}, 0},
           Case{6, 0, 0, kSecond, {{I::SimStepHSIMode, 8}, {I::SimStepHSIMode, 8}, {I::SimStepHSIMode, 8}}, 0},
           Case{6, 0, 0, release, {}, 0},
           Case{70, 0, 0, kFirst, {}, 1},
           Case{70, 0, 1, kFirst, {{I::SimCycleRadioChannel, 8}}, 0},
           Case{70, 0, 1, release, {}, 0},
           Case{185, 0, 0, kFirst, {{I::SimMalIndLights, 8}}, 0},
           Case{185, 0, 0, kSecond, {{I::SimMalIndLights, 0}}, 0},
       }) {
    stores->flags = c.smsFlags;
    // The source can only be toggled here, so it is toggled just when it differs from the one the
    // row needs.
    if (gNavigationSys->GetControlSrc() != c.controlSource) gNavigationSys->ToggleControlSrc();
    // The channel lasts from row to row, so the check is on the steps taken since this point,
    // counted modulo 8.
    const int channel = cockpit_->Switches().radioChannel;
    auto button = Button(c.slot, 8);
    gSent.clear();
    button->HandleClick(c.flags);
    EXPECT_EQ(gSent, c.sent) << "slot " << c.slot << " flags " << c.flags << " sms " << c.smsFlags;
    EXPECT_EQ(cockpit_->Switches().radioChannel, (channel + c.channelSteps) % 8) << "slot " << c.slot;
  }
}

TEST_F(CockpitButtonCallbacks, TheWarningReceiverControlsReachThePlayersReceiver) {
  auto owned = std::make_unique<RecordingRwr>(aircraft);
  // The aircraft takes over the receiver, so the test keeps a plain pointer, which is valid while
  // the aircraft holds the sensor.
  RecordingRwr* rwr = owned.get();
  aircraft->AddSensor(std::move(owned));
  rwr->SetPower(1);
  struct Case {
    int slot;
    std::vector<std::string> calls;
  };
  // Slot 83 sets the priority twice in one click. The receiver starts switched on, so the first
  // click on slot 96 turns it off and the second turns it on again; these two rows depend on their
  // order.
  for (const Case& c : {Case{83, {"priority 8", "priority 8"}}, Case{84, {"separate 8"}}, Case{85, {"unknowns 8"}},
                        Case{86, {"naval 8"}}, Case{87, {"ground 8"}}, Case{93, {"search 8"}}, Case{95, {"handoff 8"}},
                        Case{96, {"power 0"}}, Case{96, {"power 1"}}}) {
    auto button = Button(c.slot, 2);
    rwr->calls.clear();
    button->HandleClick(E::release | E::first);
    EXPECT_TRUE(rwr->calls.empty()) << "slot " << c.slot << ": a release does nothing";
    button->HandleClick(kFirst);
    EXPECT_EQ(rwr->calls, c.calls) << "slot " << c.slot;
  }
}

TEST_F(CockpitButtonCallbacks, StatesTheirOwnersCannotHoldAreReported) {
  struct Case {
    int slot;
    void (*set)(AircraftClass&, HudClass&);
    const char* text;
  };
  for (const Case& c : {
           // Each row puts a value into its owner that no picture stands for. The symbology wheel
           // is written as a field, because 0.3 lies below the lowest position that a loaded file
           // can give it, 0.5.
           Case{158, [](AircraftClass& a, HudClass&) { a.mainPower = 3; }, "Unknown main power state"},
           Case{159, [](AircraftClass& a, HudClass&) { a.ewsMode = 5; }, "Unknown EWS PGM state"},
           Case{167, [](AircraftClass& a, HudClass&) { a.ewsProgram = -1; }, "Unknown EWS Program state"},
           Case{206, [](AircraftClass&, HudClass& h) { h.symWheelPos = 0.3f; }, "No good state!"},
       }) {
    auto button = Button(c.slot, 6);
    // Starts from 1 and not from 0, so that a state function that fell back to the first picture
    // would be caught.
    button->SetCurrentState(1);
    c.set(*aircraft, *hud);
    const LogCapture log("general");
    button->RunStateFunction(0);
    EXPECT_EQ(log.Count(c.text), 1) << "slot " << c.slot << ": " << log.Text();
    EXPECT_EQ(button->GetCurrentState(), 1) << "slot " << c.slot << ": left as it was";
  }
  // The impossible values are taken out again before the fixture goes on to its teardown.
  aircraft->mainPower = 0, aircraft->ewsMode = 0, aircraft->ewsProgram = 0;
  hud->SetSymWheelPos(0.5f);
}

// --- The settings file ---

TEST_F(CockpitButtonCallbacks, TheSavedFileHoldsEverySectionAndKeyInOrder) {
  hud->SetScalesSwitch(3);
  hud->SetSymWheelPos(0.75f);
  // The program is fetched as a copy, changed and handed back, and the other values of the program
  // stay as they were.
  ICPClass::EwsProgram program = cockpit_->Icp()->ChaffProgram(1);
  program.burstInterval = 0.125f;
  cockpit_->Icp()->SetChaffProgram(1, program);
  cockpit_->SaveCockpitDefaults();
  const std::string saved = Path("CP-Viper.ini");
  ASSERT_TRUE(std::filesystem::exists(saved));
  // Key names keep their case and percent signs are left alone, so the script reports the file as
  // written. It prints everything on one line, with sections parted by a bar and keys by commas.
  const std::string script = std::string(SYSTEM_PYTHON) + " -c \"import configparser,sys\n"
      "c=configparser.ConfigParser(interpolation=None)\nc.optionxform=str\nc.read(sys.argv[1])\n"
      "print('|'.join(s+':'+','.join(k+'='+v for k,v in c[s].items()) for s in c.sections()))\" " + saved +
      " > " + (root_ / "sections.txt");
  ASSERT_EQ(std::system(script.c_str()), 0);
  std::ifstream in(root_ / "sections.txt");
  std::string text;
  std::getline(in, text);
  std::vector<std::string> sections;
  // Steps from bar to bar and keeps the text before each section's first colon. Without a further
  // bar the position jumps to the end, which finishes the loop.
  for (size_t at = 0; at < text.size();) {
    const size_t bar = text.find('|', at);
    sections.push_back(text.substr(at, text.find(':', at) - at));
    at = bar == std::string::npos ? text.size() : bar + 1;
  }
  EXPECT_EQ(sections, (std::vector<std::string>{"Hud", "ICP", "EWS", "Bullseye", "Laser", "Cockpit View"}))
      << "no MFDs, view hook or voice manager in this test: their sections are not written";
  EXPECT_NE(text.find("Hud:Color=0,Scales=3,Brightness="), std::string::npos) << text;
  // Fractions are stored as whole thousandths: 0.75 is written as 750, and the burst interval of
  // 0.125 as 125.
  EXPECT_NE(text.find(",SymWheelPos=750"), std::string::npos) << text;
  EXPECT_NE(text.find("ICP:PrimaryId=-1,PrimaryMode=-1,SecondaryId=-1,SecondaryMode=-1,TertiaryId=-1,TertiaryMode=-1"),
            std::string::npos) << text;
  EXPECT_NE(text.find("PGM 0 Flare SI="), std::string::npos);
  EXPECT_LT(text.find("PGM 0 Flare SI="), text.find("PGM 1 Chaff BQ=")) << "a program's eight keys together";
  EXPECT_NE(text.find("PGM 1 Chaff BI=125,"), std::string::npos) << text;
  EXPECT_NE(text.find(",Mode Selection="), std::string::npos);
  EXPECT_NE(text.find("Cockpit View:WideView=0"), std::string::npos);
}

TEST_F(CockpitButtonCallbacks, ASaveThatFailsToWriteLeavesTheOldFileWhole) {
  const auto contents = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  hud->SetScalesSwitch(1);
  cockpit_->SaveCockpitDefaults();
  const std::string saved = Path("CP-Viper.ini"), before = contents(saved);
  ASSERT_NE(before.find("Scales=1"), std::string::npos) << before;
  hud->SetScalesSwitch(3);
  // Makes the first write after this point fail, and 0 turns the fault off again, so that the last
  // save of the test can succeed.
  platform::fs::FailNthWrite(1);
  cockpit_->SaveCockpitDefaults();
  platform::fs::FailNthWrite(0);
  EXPECT_EQ(contents(saved), before) << "the disk filled up during the save";
  for (const auto& entry : std::filesystem::directory_iterator(root_ / kFolder)) {
    // The dot at the end matters: it matches a work file named after the settings file with
    // something added, but not the settings file itself.
    EXPECT_EQ(entry.path().string().find("CP-Viper.ini."), std::string::npos) << "left behind: " << entry.path();
  }
  cockpit_->SaveCockpitDefaults();
  EXPECT_NE(contents(saved).find("Scales=3"), std::string::npos) << contents(saved);
}

TEST_F(CockpitButtonCallbacks, LoadingClampsWhereTheTableSaysAndIgnoresWhatItsOwnerCannotHold) {
  struct Case {
    const char* laser;
    const char* wheel;
    int laserSeconds;
    float wheelPosition;
  };
  // The laser's time is held between 8 and 176 seconds and the wheel between 0.5 and 1: 500
  // becomes 176, -3 becomes 8, 2000 becomes 1 and 100 becomes 0.5. The scales, the colour and the
  // two EWS selections are not clamped, and a value out of range leaves the present one in place.
  for (const Case& c : {Case{"500", "2000", 176, 1.0f}, Case{"-3", "100", 8, 0.5f}}) {
    cockpit_->SaveCockpitDefaults();  // the file the resource manager then knows
    WriteFile(Path("CP-Viper.ini"), std::string("[Hud]\r\nSymWheelPos=") + c.wheel + "\r\nScales=9\r\nColor=40\r\n"
                                    "[Laser]\r\nLaserST=" + c.laser + "\r\n[EWS]\r\nPGM 2 Chaff BI=125\r\n"
                                    "Mode Selection=7\r\nNumber Selection=9\r\n[OTW]\r\nMode=40\r\n");
    // The running values are set to something other than 0, so that an ignored entry can be told
    // from one that was reset.
    hud->SetScalesSwitch(1);
    aircraft->ewsMode = 2, aircraft->ewsProgram = 1;
    cockpit_->LoadCockpitDefaults();
    EXPECT_EQ(cockpit_->Icp()->LaserStartTime(), c.laserSeconds) << c.laser;
    EXPECT_FLOAT_EQ(hud->SymWheelPos(), c.wheelPosition) << c.wheel;
    EXPECT_FLOAT_EQ(cockpit_->Icp()->ChaffProgram(2).burstInterval, 0.125f);
    EXPECT_EQ(hud->GetScalesSwitch(), 1) << "a scales value of 9 is ignored";
    EXPECT_EQ(hud->GetColorIndex(), 0) << "a colour outside the table is ignored";
    EXPECT_EQ(aircraft->ewsMode, 2);
    EXPECT_EQ(aircraft->ewsProgram, 1);
  }
}

TEST_F(CockpitButtonCallbacks, APilotWithoutACockpitFileLoadsTheConfigOne) {
  // The six characters of dots and backslashes before the name each become an underscore, so the
  // pilot's name cannot lead out of the folder. The same cleaned name is used for the file in
  // config.
  pilot_ = "..\\..\\Maverick";
  EXPECT_EQ(cockpit_->DefaultsFileInCockpit(pilot_), std::string("art\\ckptart\\Res_1024\\V16A50\\Default\\CP-______Maverick.ini"));
  WriteFile(root_ / "config/______Maverick.ini", "[Laser]\r\nLaserST=42\r\n[Cockpit View]\r\nWideView=1\r\n");
  cockpit_->LoadCockpitDefaults();
  EXPECT_EQ(cockpit_->Icp()->LaserStartTime(), 42);
  EXPECT_EQ(aircraft->cockpitWideView, 1);
  // The loaded wide view asks for panel 1100 + 90000, which becomes the active one only here.
  cockpit_->ActivatePendingPanel();
  EXPECT_EQ(cockpit_->ActivePanelId(), 91100);
  cockpit_->SaveCockpitDefaults();
  EXPECT_TRUE(std::filesystem::exists(Path("CP-______Maverick.ini"))) << "saving creates the cockpit folder's file";
}

// The settings file with every owner present: the four MFDs, the view mode of the hooks the
// out-the-window driver registers, and the voice manager's two radios (opened on the sample's
// talk file).
class CockpitSettingsFile : public CockpitButtonCallbacks {
 protected:
  void SetUp() override {
    CockpitButtonCallbacks::SetUp();
    // The settings code finds the displays through this global array. TearDown deletes them and
    // sets the entries to null, so the tests of the base fixture see no displays again.
    for (int id = 0; id < MFDClass::kMfds; ++id) MfdDisplay[id] = new MFDClass(id, nullptr);
    CockpitDefaultsHooks hooks;
    hooks.viewMode = [] { return viewMode_; };
    hooks.setViewMode = [](int mode) { viewMode_ = mode; };
    SetCockpitDefaultsHooks(hooks);
    viewMode_ = 3;
    savedSound_ = gFolders.sound1;
    gFolders.sound1 = std::string(CALIX_SAMPLE_DATA) + "/sounds";
    ASSERT_EQ(radios_.Init(), 1);
    gVoiceManager = &radios_;
  }
  void TearDown() override {
    // The global pointer is cleared first, so nothing can reach the radios through it while they
    // stop.
    gVoiceManager = nullptr;
    radios_.Stop();
    gFolders.sound1 = savedSound_;
    SetCockpitDefaultsHooks(CockpitDefaultsHooks{});
    for (MFDClass*& mfd : MfdDisplay) {
      delete mfd;
      mfd = nullptr;
    }
    CockpitButtonCallbacks::TearDown();
  }
  // "section|key=value" per line, as Python's configparser reads the file.
  std::vector<std::string> ReadByConfigparser(const std::string& file) {
    const std::string out = root_ / "keys.txt";
    const std::string script = std::string(SYSTEM_PYTHON) + " -c \"import configparser,sys\n"
        "c=configparser.ConfigParser(interpolation=None)\nc.optionxform=str\nc.read(sys.argv[1])\n"
        "[print(s+'|'+k+'='+v) for s in c.sections() for k,v in c[s].items()]\" '" + file + "' > '" + out + "'";
    EXPECT_EQ(std::system(script.c_str()), 0);
    std::ifstream in(out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static inline int viewMode_ = 0;
  std::string savedSound_;
  VoiceManager radios_;
};

// The table's sections and keys in their order.
std::vector<std::string> SettingsKeys() {
  std::vector<std::string> keys;
  // Can be called more than once for a section and appends each time, so the list below can follow
  // the file's order key by key.
  const auto add = [&keys](const std::string& section, std::initializer_list<std::string> names) {
    for (const std::string& name : names) keys.push_back(section + "|" + name);
  };
  add("Hud", {"Color", "Scales", "Brightness", "FPM", "DED", "Velocity", "Alt", "SymWheelPos"});
  add("ICP", {"PrimaryId", "PrimaryMode", "SecondaryId", "SecondaryMode", "TertiaryId", "TertiaryMode"});
  // Each display has its own key, followed by four keys for each group: the pages in its three
  // slots and then csel, the slot selected.
  for (int d = 0; d < MFDClass::kMfds; ++d) {
    const std::string display = "Display" + std::to_string(d);
    add("MFD", {display});
    for (int m = 0; m < MFDClass::kGroups; ++m) {
      const std::string group = display + "-" + std::to_string(m) + "-";
      add("MFD", {group + "0", group + "1", group + "2", group + "csel"});
    }
  }
  add("EWS", {"Flare Bingo", "Chaff Bingo", "Jammer", "Bingo"});
  // Four programs with four keys each for chaff and flares make 32 keys, which stand between the
  // counters above and the two selections below.
  for (int p = 0; p < 4; ++p) {
    for (const char* kind : {"Chaff", "Flare"}) {
      const std::string program = "PGM " + std::to_string(p) + " " + kind + " ";
      add("EWS", {program + "BQ", program + "BI", program + "SQ", program + "SI"});
    }
  }
  add("EWS", {"Mode Selection", "Number Selection"});
  add("Bullseye", {"BullseyeInfoOnMFD"});
  add("Laser", {"LaserST"});
  add("Cockpit View", {"WideView"});
  add("OTW", {"Mode"});
  add("COMMS", {"Comm1", "Comm2"});
  return keys;
}

TEST_F(CockpitSettingsFile, ConfigparserFindsEverySectionAndKeyOfTheTableInOrder) {
  MfdDisplay[1]->slots[2][1] = MFDClass::RWR;
  MfdDisplay[1]->selected[2] = 1;
  viewMode_ = 7;
  // The channel comes first and the radio second: channel 3 on radio 0 is saved as Comm1=3.
  radios_.SetRadioFrequency(3, 0);
  radios_.SetRadioFrequency(5, 1);
  aircraft->ewsMode = 4;
  cockpit_->SaveCockpitDefaults();
  const std::vector<std::string> lines = ReadByConfigparser(Path("CP-Viper.ini"));
  std::vector<std::string> keys;
  for (const std::string& line : lines) keys.push_back(line.substr(0, line.find('=')));
  EXPECT_EQ(keys, SettingsKeys());
  for (const std::string& line : {"MFD|Display1-2-1=" + std::to_string(MFDClass::RWR), std::string("MFD|Display1-2-csel=1"),
                                  std::string("OTW|Mode=7"), std::string("COMMS|Comm1=3"), std::string("COMMS|Comm2=5"),
                                  std::string("EWS|Mode Selection=4")}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
}

TEST_F(CockpitSettingsFile, PagesChannelsAndViewModesOutsideTheirRangesKeepTheRunningValues) {
  struct Case {
    const char* page;
    const char* csel;
    const char* view;
    const char* comm1;
    bool taken;
  };
  // The third row holds values of 2 to the power of 32 plus 6, 1, 2 and 4. Cut to 32 bits they
  // would all look valid, so they must be judged before they are narrowed. In the first row a slot
  // of 3, a view mode of 22 and a channel of 8 are each just one past the last one allowed.
  for (const Case& c : {Case{"99", "3", "22", "8", false}, Case{"-1", "-1", "-1", "-1", false},
                        Case{"4294967302", "4294967297", "4294967298", "4294967300", false},
                        Case{"6", "1", "21", "4", true}}) {
    cockpit_->SaveCockpitDefaults();  // the file the resource manager then knows
    WriteFile(Path("CP-Viper.ini"), std::string("[MFD]\r\nDisplay0-0-0=") + c.page + "\r\nDisplay0-0-csel=" + c.csel +
                                        "\r\n[OTW]\r\nMode=" + c.view + "\r\n[COMMS]\r\nComm1=" + c.comm1 +
                                        "\r\nComm2=6\r\n");
    MFDClass& mfd = *MfdDisplay[0];
    // The starting values differ from those in the file, also from the cut-down ones of the third
    // row, so an entry taken by mistake would show.
    mfd.slots[0][0] = MFDClass::TEST, mfd.selected[0] = 2;
    viewMode_ = 3;
    radios_.SetRadioFrequency(2, 0);
    cockpit_->LoadCockpitDefaults();
    EXPECT_EQ(mfd.slots[0][0], c.taken ? 6 : MFDClass::TEST) << c.page;
    EXPECT_EQ(mfd.selected[0], c.taken ? 1 : 2) << c.csel;
    EXPECT_EQ(viewMode_, c.taken ? 21 : 3) << c.view;
    EXPECT_EQ(radios_.GetRadioFrequency(0), c.taken ? 4 : 2) << c.comm1;
    // One bad entry does not stop the load, since the valid channel that follows it is still
    // taken.
    EXPECT_EQ(radios_.GetRadioFrequency(1), 6) << "the other radio's channel is read";
  }
}

// A later flight: a new cockpit loads the pilot's file at its first frame when the configuration
// asks, and only then.
TEST_F(CockpitButtonCallbacks, TheHudAndCountermeasuresSettingsComeBackAtALaterFlightsFirstFrame) {
  GiveStores({});
  hud->SetScalesSwitch(HudClass::kScalesOff);
  hud->SetFPMSwitch(HudClass::kFpmOff);
  hud->SetDEDSwitch(HudClass::kDedPfl);
  hud->SetVelocitySwitch(HudClass::kGND);
  hud->SetRadarAltSwitch(HudClass::kAltAuto);
  hud->SetBrightnessSwitch(HudClass::kBrightNight);
  hud->SetHudColor(kHudColors[5]);
  hud->SetSymWheelPos(0.8f);
  ICPClass& icp = *cockpit_->Icp();
  icp.SetFlareBingo(7), icp.SetChaffBingo(12);
  ICPClass::EwsProgram program = icp.FlareProgram(2);
  program.burstQuantity = 4, program.salvoInterval = 2.5f;
  icp.SetFlareProgram(2, program);
  aircraft->ewsMode = 3, aircraft->ewsProgram = 2;
  cockpit_->SaveCockpitDefaults();

  const bool savedFlag = g_bAlwaysLoadCockpitDefaults;
  CockpitManager* const savedCockpit = OTWDriver.cockpit;
  // The run without the load comes first and shows that a new cockpit does not read the file by
  // itself. Only then can the second run credit the values to the first frame.
  for (const bool load : {false, true}) {
    cockpit_ = std::make_unique<CockpitManager>(nullptr, 0, 1, 1.0f, 0, 0);
    ASSERT_TRUE(cockpit_->Loaded());
    // The HUD and the aircraft outlive the cockpit, so their settings are cleared by hand. The
    // countermeasure programs belong to the cockpit's own panel and start afresh with it.
    hud->SetScalesSwitch(0), hud->SetFPMSwitch(0), hud->SetDEDSwitch(0), hud->SetVelocitySwitch(0);
    hud->SetRadarAltSwitch(0), hud->SetBrightnessSwitch(1), hud->SetHudColor(kHudColors[0]), hud->SetSymWheelPos(0.5f);
    aircraft->ewsMode = 0, aircraft->ewsProgram = 0;
    const ICPClass::EwsProgram fresh = cockpit_->Icp()->FlareProgram(2);
    g_bAlwaysLoadCockpitDefaults = load;
    // StartFrame works on the driver's cockpit, so this one is lent to it for a single frame. The
    // driver's cockpit and the flag are put back before the checks.
    OTWDriver.cockpit = cockpit_.get();
    OTWDriver.StartFrame();
    OTWDriver.cockpit = savedCockpit;
    g_bAlwaysLoadCockpitDefaults = savedFlag;
    const ICPClass& later = *cockpit_->Icp();
    if (!load) {
      EXPECT_EQ(hud->GetScalesSwitch(), 0) << "not asked: nothing loaded";
      EXPECT_EQ(later.FlareProgram(2).burstQuantity, fresh.burstQuantity);
      EXPECT_EQ(aircraft->ewsMode, 0);
      continue;
    }
    EXPECT_EQ(hud->GetScalesSwitch(), HudClass::kScalesOff);
    EXPECT_EQ(hud->GetFPMSwitch(), HudClass::kFpmOff);
    EXPECT_EQ(hud->GetDEDSwitch(), HudClass::kDedPfl);
    EXPECT_EQ(hud->GetVelocitySwitch(), HudClass::kGND);
    EXPECT_EQ(hud->GetRadarAltSwitch(), HudClass::kAltAuto);
    EXPECT_EQ(hud->GetBrightnessSwitch(), HudClass::kBrightNight);
    EXPECT_EQ(hud->GetColorIndex(), 5);
    EXPECT_FLOAT_EQ(hud->SymWheelPos(), 0.8f);
    EXPECT_EQ(later.FlareBingo(), 7);
    EXPECT_EQ(later.ChaffBingo(), 12);
    EXPECT_EQ(later.FlareProgram(2).burstQuantity, 4);
    EXPECT_FLOAT_EQ(later.FlareProgram(2).salvoInterval, 2.5f);
    EXPECT_EQ(aircraft->ewsMode, 3);
    EXPECT_EQ(aircraft->ewsProgram, 2);
  }
}

// --- A frame of the sample cockpit ---

// The sample's forward panel drawn headless after a click on its gear handle: the handle's view
// shows its down picture, which ImageMagick cuts out of the sample's template.
class SampleCockpitFrame : public AvionicsTest {
 protected:
  void SetUp() override {
    AvionicsTest::SetUp();
    platform::SetMainThread();
    if (!TheDeviceManager.IsSetUp()) TheDeviceManager.Setup();
    ASSERT_TRUE(TheDeviceManager.IsSetUp()) << "no OpenGL 3.3 device (Mesa's EGL surfaceless platform)";
    platform::WindowOptions options;
    options.clientWidth = 1024, options.clientHeight = 768;
    window_ = platform::Window::Create(options, nullptr);
    device_.Setup(0, 0, 1024, 768, 32, false, false, window_.get(), true);
    ASSERT_NE(device_.Context(), nullptr);
    display_ = std::make_unique<ImageBuffer>();
    ImageBuffer::SetupRecord record;
    record.device = &device_, record.width = 1024, record.height = 768, record.kind = ImageBuffer::kOffscreen;
    record.format = &platform::video::kFormatX888;
    ASSERT_TRUE(display_->Setup(record));
    ASSERT_NO_FATAL_FAILURE(OpenSampleCockpitResources(CALIX_SAMPLE_DATA));
    // Registering the flight controls replaces an unknown part of the key commands, so all of them
    // are saved by id and put back in TearDown.
    for (int id = 0; id < KeyCommandId::count; ++id) saved_.push_back(RegisteredKeyCommand(id));
    RegisterFlightControlKeyCommands();
  }
  void TearDown() override {
    for (int id = 0; id < KeyCommandId::count; ++id) RegisterKeyCommand(id, saved_[static_cast<size_t>(id)]);
    gSimLoopState = SimLoopState::stopped;
    CockpitManager::sharedTemplate.reset();
    gCockpitTypes.clear();
    ResExit();
    // The image buffer was set up on the device, so it is released before the device is cleaned
    // up.
    display_.reset();
    device_.Cleanup();
    AvionicsTest::TearDown();
  }
  // The display's rectangle as a PPM image.
  void WriteCrop(const std::string& path, int left, int top, int width, int height) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    const uint8_t* memory = display_->Lock();
    ASSERT_NE(memory, nullptr);
    for (int y = top; y < top + height; ++y) {
      for (int x = left; x < left + width; ++x) {
        uint32_t p = 0;
        // Pixels are four bytes wide with red in bits 16 to 23, green in 8 to 15 and blue in the
        // lowest byte, while the PPM file wants three bytes in that order. Rows are a pitch apart,
        // counted in bytes.
        std::memcpy(&p, memory + y * display_->Pitch() + x * 4, 4);
        const char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
        out.write(rgb, 3);
      }
    }
    display_->Unlock();
  }

  std::unique_ptr<platform::Window> window_;
  DisplayDevice device_;
  std::unique_ptr<ImageBuffer> display_;
  std::vector<KeyCommandCallback> saved_;
  TempFolder folder_;
};

TEST_F(SampleCockpitFrame, AClickOnTheGearHandleShowsItsDownPicture) {
  CockpitManager cockpit(display_.get(), 0, 1, 1.0f, 0, 0);
  ASSERT_TRUE(cockpit.Loaded());
  cockpit.SetOwnship(aircraft);
  cockpit.SetActivePanel(1100);
  cockpit.ActivatePendingPanel();
  cockpit.Exec();
  // The loop state, the raised handle, hydraulic pressure on B and the player flag are all put in
  // place before the click, so that the gear command has a flying aircraft to act on.
  gSimLoopState = SimLoopState::flying;
  aircraft->theAirframe->gearHandle = -1.0f;
  aircraft->theAirframe->hydraulics |= AirframeClass::kHydraulicB;
  aircraft->SetFlag(0x10000);  // the player flies it
  CPButtonObject* gear = cockpit.GetButtonPointer(1168);
  ASSERT_NE(gear, nullptr);
  ASSERT_EQ(gear->Views().size(), 1u);
  const CPScreenRect at = static_cast<const CPButtonView*>(gear->Views()[0])->HitRect();
  EXPECT_EQ(at, (CPScreenRect{20, 560, 33, 599}));
  // The point is (23, 580), inside the view's rectangle. It goes in through the cockpit's mouse
  // handling, so finding the button under the pointer is tested as well.
  cockpit.HandleMouseEvent(E::press | E::first, at.left + 3, at.top + 20);
  EXPECT_EQ(gear->DelayCounter(), 2) << "the click reached the handle";
  EXPECT_GT(aircraft->theAirframe->gearHandle, 0.0f) << "the click moved the handle down";
  EXPECT_EQ(gear->GetCurrentState(), 1);
  cockpit.DisplayBlit();
  const std::string ours = folder_ / "ours.ppm", art = folder_ / "art.ppm", diff = folder_ / "ae.txt";
  // The rectangle includes its last column and row, so 20 to 33 is 14 pixels wide and 560 to 599
  // is 40 high. The crop of the template has the same size.
  WriteCrop(ours, at.left, at.top, 14, 40);
  const std::string templ = std::string(CALIX_SAMPLE_DATA) + "/Art/ckptart/Res_1024/V16A50/Default/ckptmpl.gif";
  ASSERT_EQ(std::system(("convert " + templ + " -crop 14x40+16+192 +repage " + art).c_str()), 0);
  (void)std::system(("compare -metric AE " + ours + " " + art + " null: 2> " + diff).c_str());
  // compare writes its count to the error stream, which was sent to this file, and ends with a
  // failure status when the pictures differ. The status is therefore dropped and the count is
  // judged.
  std::ifstream in(diff);
  std::string count;
  in >> count;
  EXPECT_EQ(count, "0") << "pixels that differ from the template's down picture";
}

}  // namespace
}  // namespace avionicstest
