// The ejected pilot: its mode timelines for AI and player parents and the second seat, hits and
// death messages, drag and the speed clamp, the chute and landing animations, its name, its
// record, and its motion against scipy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AircraftTestSupport.h"
#include "ExternalTool.h"
#include "LogCapture.h"
#include "campaign/units/air/Flight.h"
#include "platform/ByteCursor.h"
#include "platform/Rand.h"
#include "sim/core/objects/GameManager.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/weapons/EjectedPilot.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuMessageQueue.h"

namespace simtest {
namespace {

// What the pilot sent: radio call numbers with their first word, death messages.
struct Sent {
  // Calls and firstWords grow together, so one index gives a call's number and its first word.
  std::vector<int> calls;
  std::vector<int> firstWords;
  int deaths = 0;
};
// Global so that each SentRecorder, copies included, counts into the same place; the recorder
// itself holds no state. Tests assign a fresh Sent when they need to count one pilot alone.
Sent gSent;

class SentRecorder : public VuMessageFilter {
 public:
  bool Test(VuMessage* message) override {
    if (auto* call = dynamic_cast<RadioChatterMsg*>(message)) {
      gSent.calls.push_back(call->messageNumber);
      gSent.firstWords.push_back(call->words[0]);
    }
    if (dynamic_cast<DeathMsg*>(message) != nullptr) ++gSent.deaths;
    // The messages are noted as a side effect of the test, and none is accepted by the filter.
    return false;
  }
  VuMessageFilter* Copy() override { return new SentRecorder; }
};

// The display's part: models as recording drawables, what was shown, the ejection view.
struct Display {
  // The display owns the drawables and hands out raw pointers. Holding each by unique_ptr keeps
  // its address fixed while the vector grows, and a removed model stays here, so its recorded
  // calls can still be read.
  std::vector<std::unique_ptr<RecordingDrawable>> models;
  std::vector<int> numbers;
  std::vector<std::string> shown;
  std::vector<SimDrawable*> removed;
  std::string parentLabel = "Viper 1-1";
  bool parentHasModel = true;
  int ejectionViews = 0;
};
// The hooks capture nothing and reach the running test's display through this pointer, so it must
// be set for as long as they are installed.
Display* gDisplay = nullptr;

class EjectedPilotTest : public AircraftTest {
 protected:
  void SetUp() override {
    AircraftTest::SetUp();
    const int index = static_cast<int>(gClassTables.entries.size());
    // The pilot's class has to be in the table before a pilot is made; the assertion below checks
    // that the class's own lookup finds this new entry and not another.
    gClassTables.entries.push_back(gamelayer::MakeEntry(index, {2, 7, 9, 1}));
    ASSERT_EQ(EjectedPilotClass::EntityType(), TypeOf(index));
    gSent = Sent{};
    // A game with this machine in it: the messages come back here and the chatter has a listener.
    game_ = new VortanGameEntity(7, "Dawn");
    ASSERT_EQ(vuDatabase->SilentInsert(game_), 1);
    local_->JoinGame(game_);
    SentRecorder recorder;
    capture_ = std::make_unique<VuMessageQueue>(64, &recorder);
    gDisplay = &display_;
    EjectedPilotGraphicsHooks hooks;
    hooks.makeModel = [](int number, const float*, const float (*)[3]) -> SimDrawable* {
      gDisplay->models.push_back(std::make_unique<RecordingDrawable>());
      gDisplay->numbers.push_back(number);
      gDisplay->models.back()->radius = 6.0f;
      return gDisplay->models.back().get();
    };
    // Called with the pilot's name, so the list shows both how many models were displayed and
    // under what label.
    hooks.show = [](SimDrawable*, const char* name, uint32_t) { gDisplay->shown.emplace_back(name); };
    hooks.remove = [](SimDrawable* model) { gDisplay->removed.push_back(model); };
    // False stands for a parent without a model: the text and colour are then left untouched, and
    // the pilot gets an empty name.
    hooks.modelLabel = [](SimBaseClass*, char* text, int size, uint32_t* colour) {
      if (!gDisplay->parentHasModel) return false;
      std::snprintf(text, static_cast<size_t>(size), "%s", gDisplay->parentLabel.c_str());
      *colour = 0xff0000ffu;
      return true;
    };
    hooks.startEjectionView = [](SimBaseClass*) { ++gDisplay->ejectionViews; };
    SetEjectedPilotGraphicsHooks(hooks);
    savedFrame_ = gMajorFrameSec;
    // 0.02 s matches the 20 ms that Step adds to the clock. The two have to agree, since the start
    // times are in clock milliseconds and the motion goes by frame length.
    gMajorFrameSec = 0.02f;
    SimDriver.motionOn = 1;
    gHookLog.ground = -9000.0f;
    flight_ = new FlightClass(TypeOf(flightIndex()), nullptr, nullptr);
    ASSERT_EQ(vuDatabase->SilentInsert(flight_), 1);
  }
  void TearDown() override {
    local_->SetPlayerEntity(nullptr);
    capture_.reset();
    // The hooks go before gDisplay is cleared, because each of them that is called would
    // dereference it.
    SetEjectedPilotGraphicsHooks({});
    gDisplay = nullptr;
    gMajorFrameSec = savedFrame_;
    gHookLog.ground = 0.0f;
    AircraftTest::TearDown();
  }
  int flightIndex() {
    // The index is taken before the entry is added, so it is the new entry's own position. Each
    // call appends another entry, which is why SetUp calls this once and keeps the flight.
    const int index = static_cast<int>(gClassTables.entries.size());
    gClassTables.entries.push_back(gamelayer::MakeEntry(index, {2, 6, 1, 1}));
    return index;
  }
  // A level aircraft of the flight at 10000 ft flying north at 300 ft/s.
  AircraftClass* Parent(int flag = 1) {
    SimInitData data = StartData(1000.0f, 2000.0f, -10000.0f);
    // The aircraft is tied to the flight SetUp made, so that it has a campaign unit when its pilot
    // ejects.
    data.campaignUnit = flight_;
    AircraftClass* a = NewAircraft(flag, &data);
    a->SetPosition(1000.0, 2000.0, -10000.0);
    a->SetYPR(0.0f, 0.0f, 0.0f);
    a->SetDelta(300.0f, 0.0f, 0.0f);
    local_->SetPlayerEntity(a);
    return a;
  }
  EjectedPilotClass* Pilot(AircraftClass* parent, int seat = 0) {
    auto* pilot = new EjectedPilotClass(parent, 0, seat);
    // EXPECT and not ASSERT, as a fatal assertion can't be used in a function that returns a
    // value. The pilot is still returned when the insert fails.
    EXPECT_EQ(vuDatabase->SilentInsert(pilot), 1);
    return pilot;
  }
  // One sim frame of the pilot (and the clock).
  void Step(EjectedPilotClass* pilot) {
    pilot->Exec();
    gSimElapsedMs += 20;
    ++gSimFrameCount;
  }
  // Frames until the run time reaches t (s).
  void RunTo(EjectedPilotClass* pilot, float t) {
    for (int i = 0; i < 200000 && pilot->RunTime() < t - 1e-4f; ++i) Step(pilot);
  }
  // Looks at the mode only between frames, so a mode passed through within one frame is never
  // seen: modes 2 and 3 come together, and waiting for 2 would run on until death or the limit. It
  // also ends quietly in those cases, so tests that depend on the mode assert it afterwards.
  void RunUntilMode(EjectedPilotClass* pilot, int mode, int limit = 200000) {
    for (int i = 0; i < limit && pilot->EjectMode() != mode && !pilot->IsDead(); ++i) Step(pilot);
  }
  // Makes a new message for each hit; used inside the ApplyDamage call, it lives until that call
  // has returned.
  std::unique_ptr<DamageMsg> Shot(EjectedPilotClass* pilot) { return Damage(pilot, nullptr, 1, 10.0f, 0.0f); }
  bool Called(int number) const { return std::count(gSent.calls.begin(), gSent.calls.end(), number) > 0; }

  FlightClass* flight_ = nullptr;
  VortanGameEntity* game_ = nullptr;
  std::unique_ptr<VuMessageQueue> capture_;
  Display display_;
  float savedFrame_ = 0.05f;
};

// The AI timeline is 0 s for the seat, 1.5 s for the chute and 7.5 s for the full canopy. RunTo
// stops at the first frame that reaches its target, so each change is checked with one target just
// short of it and one just past it.
TEST_F(EjectedPilotTest, AnAIPilotRidesTheSeatThenOpensItsChuteAtOnePointFive) {
  EjectedPilotClass* pilot = Pilot(Parent(1));
  EXPECT_TRUE(pilot->ParentIsAI());
  Step(pilot);
  EXPECT_EQ(pilot->EjectMode(), 1) << "modes 0 and 1 in the first frame";
  EXPECT_EQ(pilot->ModelNumber(), 65);
  EXPECT_FALSE(gSoundLog.Played(106, 106));
  RunTo(pilot, 1.47f);
  EXPECT_EQ(pilot->EjectMode(), 1);
  EXPECT_FALSE(Called(EjectedPilotClass::kSeatCall) || Called(EjectedPilotClass::kSeatCallWingman));
  RunTo(pilot, 1.51f);
  EXPECT_EQ(pilot->EjectMode(), 3) << "2 and 3 together, in the frame that reaches 1.5 s";
  EXPECT_EQ(pilot->ModelNumber(), 64);
  EXPECT_TRUE(gSoundLog.Played(106, 106));
  EXPECT_TRUE(Called(EjectedPilotClass::kSeatCall) || Called(EjectedPilotClass::kSeatCallWingman)) << "the seat call";
  RunTo(pilot, 7.51f);
  EXPECT_EQ(pilot->EjectMode(), 4);
  // One model for the seat and one for the chute: going on to mode 4 makes no third model.
  EXPECT_EQ(display_.numbers, (std::vector<int>{65, 64}));
  EXPECT_EQ(display_.shown, (std::vector<std::string>{"Viper 1-1 Pilot", "Viper 1-1 Pilot"}));
}

// The AI changes at 0, 1.5 and 7.5 s become 0.5, 2.0 and 8.0 s here, and mode 0 lasts long enough
// to be seen. The rows must stay in rising order of time, because RunTo only goes forward.
TEST_F(EjectedPilotTest, APlayersPilotRunsEveryModeHalfASecondLater) {
  AircraftClass* parent = Parent(0);
  MakePlayer(parent);
  EjectedPilotClass* pilot = Pilot(parent);
  EXPECT_TRUE(pilot->IsPlayerPilot());
  EXPECT_FALSE(pilot->ParentIsAI());
  struct Row {
    float time;
    int mode;
  };
  // Each change seen in the frame that reaches its time, not the frame before.
  const Row rows[] = {{0.0f, 0}, {0.47f, 0}, {0.51f, 1}, {1.97f, 1}, {2.01f, 3}, {7.97f, 3}, {8.01f, 4}};
  Step(pilot);
  for (const Row& row : rows) {
    RunTo(pilot, row.time);
    EXPECT_EQ(pilot->EjectMode(), row.mode) << row.time;
  }
  EXPECT_EQ(display_.ejectionViews, 1);
}

// Only Step(first) moves the clock. Both pilots are made at the same reading, and after 99 passes
// it has gained 99 x 20 = 1980 ms, so the second is still waiting in mode -1. One more step makes
// 2000 ms, and its next Exec takes it straight to mode 1.
TEST_F(EjectedPilotTest, TheSecondSeatWaitsTwoSecondsAtTheSeatOfTheAircraft) {
  AircraftClass* parent = Parent(1);
  EjectedPilotClass* first = Pilot(parent, 0);
  EjectedPilotClass* second = Pilot(parent, 1);
  EXPECT_EQ(second->StartTime() - first->StartTime(), 2000u);
  EXPECT_STREQ(second->Name(), "Viper 1-1 Crew1");
  for (int i = 0; i < 99; ++i) {
    // 6 ft is one frame of the parent's 300 ft/s (300 x 0.02). The parent is moved by hand because
    // nothing else runs it here, and the waiting pilot has to keep up with it.
    parent->SetPosition(parent->XPos() + 6.0, parent->YPos(), parent->ZPos());
    Step(first);
    // Exec and not Step, or the clock would gain two frames in each pass.
    second->Exec();
  }
  EXPECT_EQ(second->EjectMode(), -1);
  EXPECT_NEAR(second->XPos(), parent->XPos() + 9.5, 1e-3) << "the seat offset ahead of the centre";
  EXPECT_NEAR(second->ZPos(), parent->ZPos(), 1e-3);
  Step(first);
  second->Exec();
  EXPECT_EQ(second->EjectMode(), 1);
}

TEST_F(EjectedPilotTest, HitsCountFromTheChuteOnAndOnlyTheFirst) {
  struct Row {
    float at;
    bool taken;
  };
  const Row rows[] = {{0.5f, false}, {1.2f, false}, {3.0f, true}, {9.0f, true}};
  for (const Row& row : rows) {
    gSent = Sent{};
    gSoundLog = SoundLog{};
    EjectedPilotClass* pilot = Pilot(Parent(1));
    Step(pilot);
    RunTo(pilot, row.at);
    const int mode = pilot->EjectMode();
    // ApplyDamage makes the call and the sound at once but leaves the mode alone; the next Exec is
    // what moves the pilot to mode 5.
    pilot->ApplyDamage(*Shot(pilot));
    EXPECT_EQ(Called(EjectedPilotClass::kHitCall), row.taken) << row.at;
    EXPECT_EQ(gSoundLog.Played(135, 135), row.taken) << row.at;
    EXPECT_EQ(pilot->HasDeathMessage(), row.taken) << row.at;
    EXPECT_EQ(pilot->EjectMode(), mode) << "the mode changes at the next frame";
    Step(pilot);
    EXPECT_EQ(pilot->EjectMode() == 5, row.taken) << row.at;
    if (!row.taken) continue;
    const size_t calls = gSent.calls.size();
    pilot->ApplyDamage(*Shot(pilot));
    EXPECT_EQ(gSent.calls.size(), calls) << "a second hit calls nothing";
  }
}

TEST_F(EjectedPilotTest, ShotInTheAirTheDeathGoesTenSecondsAfterLandingUnderTheCanopyNone) {
  // 200 ft below the starting height of 10000 ft, so that landing comes soon.
  gHookLog.ground = -9800.0f;
  EjectedPilotClass* shot = Pilot(Parent(1));
  Step(shot);
  RunTo(shot, 3.0f);
  shot->ApplyDamage(*Shot(shot));
  RunUntilMode(shot, 7);
  ASSERT_EQ(shot->EjectMode(), 7);
  EXPECT_NEAR(shot->ZPos(), -9803.0, 1e-3) << "3 ft above the ground";
  const float landed = shot->RunTime();
  // The death is due ten seconds after the landing, so the checks stand 0.1 s to each side of it:
  // at 9.9 s the pilot is alive with nothing sent, at 10.1 s it is dead and one message has gone.
  RunTo(shot, landed + 9.9f);
  EXPECT_EQ(gSent.deaths, 0);
  EXPECT_FALSE(shot->IsDead());
  RunTo(shot, landed + 10.1f);
  EXPECT_EQ(gSent.deaths, 1);
  EXPECT_TRUE(shot->IsDead());
  EXPECT_TRUE(shot->IsExploding());

  gSent = Sent{};
  EjectedPilotClass* landed6 = Pilot(Parent(1));
  Step(landed6);
  RunUntilMode(landed6, 6);
  ASSERT_EQ(landed6->EjectMode(), 6);
  EXPECT_TRUE(Called(EjectedPilotClass::kLandingCall));
  // A hit after landing under the canopy: the pilot stays in mode 6 instead of going to 5, and
  // still dies at its ten seconds without a death message.
  landed6->ApplyDamage(*Shot(landed6));
  const float down = landed6->RunTime();
  RunTo(landed6, down + 3.0f);
  EXPECT_EQ(landed6->EjectMode(), 6) << "on the ground the mode never advances";
  RunTo(landed6, down + 10.1f);
  EXPECT_TRUE(landed6->IsDead());
  EXPECT_EQ(gSent.deaths, 0) << "landed under the canopy: no death message";
}

// An animation frame n is shown as switch mask 1 << n, so frame 0 reads as 1 and frame 13 as 8192.
// The recorded calls can therefore be read back as frame numbers.
TEST_F(EjectedPilotTest, ChuteAndLandingFramesRunToTheirEnds) {
  gHookLog.ground = -9900.0f;
  EjectedPilotClass* pilot = Pilot(Parent(1));
  Step(pilot);
  RunUntilMode(pilot, 3);
  // The newest model at the start of mode 3 is the chute. The pointer stays good when later models
  // are added.
  const RecordingDrawable* chute = display_.models.back().get();
  EXPECT_EQ(chute->calls.front(), "switch 0=1") << "frame 0 at the start of mode 3";
  RunUntilMode(pilot, 4);
  // The frames climb one switch bit at a time to the last frames of the 32 at the end of mode 3.
  uint32_t last = 0;
  for (const std::string& call : chute->calls) {
    const uint32_t mask = static_cast<uint32_t>(std::stoul(call.substr(call.find('=') + 1)));
    // A power of two shares no bit with the number below it (4096 & 4095 is 0, but 3 & 2 is 2), so
    // this holds only when no more than one frame is switched on.
    EXPECT_EQ(mask & (mask - 1), 0u) << call;
    // Equal masks are allowed, since one animation frame can last several sim frames.
    EXPECT_GE(mask, last) << call;
    last = mask;
  }
  EXPECT_GE(last, 1u << 30) << "the canopy is all but unfolded when mode 3 ends";
  RunUntilMode(pilot, 6);
  // Five seconds after touchdown the animation has had time to end, so the last call shows the
  // frame it holds.
  RunTo(pilot, pilot->RunTime() + 5.0f);
  EXPECT_EQ(display_.models.back()->calls.back(), "switch 0=" + std::to_string(1u << 13)) << "canopy collapse stops at 13";

  EjectedPilotClass* falling = Pilot(Parent(1));
  Step(falling);
  RunTo(falling, 3.0f);
  falling->ApplyDamage(*Shot(falling));
  // Shot in the air, the pilot lands in mode 7 with a different model and an animation that is one
  // frame shorter.
  RunUntilMode(falling, 7);
  RunTo(falling, falling->RunTime() + 5.0f);
  EXPECT_EQ(display_.numbers.back(), 299);
  EXPECT_EQ(display_.models.back()->calls.back(), "switch 0=" + std::to_string(1u << 12)) << "stops at 12";
}

// Two limits on the velocity step are checked. Drag may bring a component down to zero but not
// past it, and no component may leave a step above 10000 ft/s in size, whatever it was before.
TEST_F(EjectedPilotTest, DragStopsAVelocityComponentButNeverTurnsItAndTheFreeStepIsClamped) {
  EjectedPilotClass* pilot = Pilot(Parent(1));
  Step(pilot);
  RunUntilMode(pilot, 4);
  // Under the canopy drag is huge: a fast sideways motion stops within a frame, not reversed.
  pilot->SetVelocity(0.0f, 400.0f, 0.0f);
  Step(pilot);
  float v[3];
  pilot->Velocity(v);
  EXPECT_GE(v[1], 0.0f);
  EXPECT_LT(v[1], 400.0f);

  EjectedPilotClass* fast = Pilot(Parent(1));
  Step(fast);
  // Three seconds is in mode 3, before the full canopy of the first half of the test.
  RunTo(fast, 3.0f);
  fast->SetVelocity(-50000.0f, 50000.0f, 20000.0f);
  Step(fast);
  fast->Velocity(v);
  for (float c : v) EXPECT_LE(std::fabs(c), 10000.0f);
}

// The 40-character label fills the name by itself, so the cut falls inside it, after "A label of
// exactly forty charac", and no " Pilot" is left at the end.
TEST_F(EjectedPilotTest, TheNameIsCutAt31AndAParentWithoutAModelShowsNothing) {
  display_.parentLabel = "A label of exactly forty characters long";
  ASSERT_EQ(display_.parentLabel.size(), 40u);
  EjectedPilotClass* longName = Pilot(Parent(1));
  EXPECT_EQ(std::string(longName->Name()), display_.parentLabel.substr(0, 31));
  EXPECT_EQ(longName->LabelColour(), 0xff0000ffu);

  display_.parentHasModel = false;
  EjectedPilotClass* unnamed = Pilot(Parent(1));
  EXPECT_STREQ(unnamed->Name(), "");
  Step(unnamed);
  RunTo(unnamed, 2.0f);
  EXPECT_GE(unnamed->ModelIndex(), 1);
  // The first pilot is never stepped and so has no model to show; the list is empty only if the
  // unnamed pilot's models stayed hidden as well.
  EXPECT_TRUE(display_.shown.empty()) << "an unnamed pilot's models are never shown";
  EXPECT_EQ(unnamed->Drawable(), nullptr);

  auto* orphan = new EjectedPilotClass(nullptr, 0, 0);
  EXPECT_STREQ(orphan->Name(), "Pilot");
  // Never put in the database, so the test deletes it itself.
  delete orphan;
}

// Before its first model the view's focus is the entity itself; then it moves toward the chute's
// offset above the pilot.
TEST_F(EjectedPilotTest, TheFocusPointIsTheEntityBeforeAnyModel) {
  // The model index is -1 until the first Exec makes a model, which is why the first reading comes
  // before any Step.
  EjectedPilotClass* pilot = Pilot(Parent(1));
  float x, y, z;
  pilot->GetFocusPoint(&x, &y, &z);
  EXPECT_EQ(pilot->ModelIndex(), -1);
  EXPECT_FLOAT_EQ(x, static_cast<float>(pilot->XPos()));
  EXPECT_FLOAT_EQ(z, static_cast<float>(pilot->ZPos()));
  Step(pilot);
  RunTo(pilot, 9.0f);
  pilot->GetFocusPoint(&x, &y, &z);
  EXPECT_NEAR(z - pilot->ZPos(), 70.0, 1.0) << "70 ft down the body z of a level pilot";
}

// The record carries the parent and the data set; a peer's copy finds the parent, and a data
// set other than 0 is taken as 0 with the sender named.
TEST_F(EjectedPilotTest, TheRecordRebuildsThePilotWithItsParent) {
  AircraftClass* parent = Parent(1);
  EjectedPilotClass* pilot = Pilot(parent);
  std::vector<uint8_t> bytes(static_cast<size_t>(pilot->SaveSize()));
  platform::ByteWriter out(bytes.data(), bytes.size());
  ASSERT_EQ(pilot->Save(out), pilot->SaveSize());
  uint32_t tail[3];
  // The record ends in three 32-bit words: the parent's creator, the parent's number and the data
  // set. They are copied out because the offset need not be aligned for a direct read.
  std::memcpy(tail, bytes.data() + bytes.size() - 12, 12);
  EXPECT_EQ(tail[0], parent->Id().creator);
  EXPECT_EQ(tail[1], parent->Id().num);
  EXPECT_EQ(tail[2], 0u) << "data set 0";
  for (const int32_t dataSet : {0, 1, 7}) {
    std::vector<uint8_t> copy = bytes;
    // Overwrites only the data set in the last four bytes, so the three records are otherwise the
    // same and a log line can come from nothing else.
    std::memcpy(copy.data() + copy.size() - 4, &dataSet, 4);
    LogCapture log;
    // The rebuilt pilot isn't inserted in the database, so the unique_ptr owns it.
    std::unique_ptr<VuEntity> made(CreateEjectedPilotFromStream(pilot->Type(), static_cast<uint16_t>(copy.size()), copy.data()));
    ASSERT_NE(made, nullptr) << dataSet;
    auto* rebuilt = static_cast<EjectedPilotClass*>(made.get());
    EXPECT_EQ(rebuilt->GetParentAircraft(), parent);
    EXPECT_EQ(log.Count("Bad Eject Mode") > 0, dataSet != 0) << dataSet;
    EXPECT_FLOAT_EQ(rebuilt->ModeEnd(3), 7.5f) << "data set 0 in use";
  }
  // Two bytes short, the record ends in the middle of the data set; it has to be refused with null
  // and not read past its end.
  bytes.resize(bytes.size() - 2);
  EXPECT_EQ(CreateEjectedPilotFromStream(pilot->Type(), static_cast<uint16_t>(bytes.size()), bytes.data()), nullptr);
}

// Our 50 Hz path against scipy for the seat, the chute and the canopy, and the canopy's terminal
// speed sqrt(M x 32.2 x 32.177 / k).
TEST_F(EjectedPilotTest, TheMotionFollowsScipyAndTheCanopySettlesAtItsTerminalSpeed) {
  // With the ground at 0 the pilot has 10000 ft to fall, and the 40 s of the test end before it
  // lands.
  gHookLog.ground = 0.0f;
  EjectedPilotClass* pilot = Pilot(Parent(1));
  // The first frame gives the pilot its ejection velocity, so the reference starts from the
  // velocity and position after it.
  Step(pilot);
  float v0[3];
  pilot->Velocity(v0);
  const double x0 = pilot->XPos(), y0 = pilot->YPos(), z0 = pilot->ZPos();
  // Not at the phase switches themselves, where one frame's step is of the next phase.
  const float times[] = {1.0f, 1.4f, 4.0f, 7.4f, 12.0f, 20.0f};
  std::ostringstream command;
  // 1.5 and 7.5 are the AI times for the chute and the canopy; the reference has to change phase
  // where the pilot does.
  command << SYSTEM_PYTHON << " " << EJECT_REFERENCE << " 1.5 7.5 " << v0[0] << " " << v0[1] << " " << v0[2];
  for (float t : times) command << " " << t;
  std::istringstream reference(testsupport::RunTool(command.str()));
  for (float t : times) {
    RunTo(pilot, t);
    double rt, rv[3], rd[3];
    // Each line of the reference gives the time, three velocity components and three
    // displacements; the time is read only to get past it.
    reference >> rt >> rv[0] >> rv[1] >> rv[2] >> rd[0] >> rd[1] >> rd[2];
    float v[3];
    pilot->Velocity(v);
    const double d[3] = {pilot->XPos() - x0, pilot->YPos() - y0, pilot->ZPos() - z0};
    const double speed = std::hypot(rv[0], rv[1], rv[2]);
    const double range = std::hypot(rd[0], rd[1], rd[2]);
    for (int i = 0; i < 3; ++i) {
      // The tolerance comes from the whole speed and not from the one axis, so an axis near zero
      // isn't held to almost nothing. At 19.4 ft/s it is 0.02 x 19.4 + 0.05 = 0.44 ft/s.
      EXPECT_NEAR(v[i], rv[i], 0.02 * speed + 0.05) << "t " << t << " axis " << i;
      EXPECT_NEAR(d[i], rd[i], 0.02 * range + 0.05) << "t " << t << " axis " << i;
    }
  }
  RunTo(pilot, 40.0f);
  float v[3];
  pilot->Velocity(v);
  // The speed where canopy drag balances weight: 6.852 x 32.2 x 32.177 / 18.844578 is about 376.7,
  // and its root is 19.4 ft/s. By 40 s the fall has to be within one percent of it, with z
  // positive downward.
  const double terminal = std::sqrt(6.852 * 32.2 * 32.177 / 18.844578);
  EXPECT_NEAR(terminal, 19.4, 0.05);
  EXPECT_NEAR(v[2], terminal, 0.01 * terminal);
}

}  // namespace
}  // namespace simtest
