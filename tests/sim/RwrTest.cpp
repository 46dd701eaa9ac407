// The radar warning receiver: its contact list (order by lethality, the 10 % rule, the selection,
// the full list), lethality, track events, aging by kind of emitter and lock, switching off, the
// AI's threat question, the detection tests and the data record it binds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "RadarTestSupport.h"
#include "campaign/teams/Team.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimCampHandoff.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/sensors/Rwr.h"
#include "sim/sensors/SensorsRegistration.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vu/core/VuMessageQueue.h"

namespace simtest {
namespace {

// Drives a radar warning receiver mounted on the fixture's platform and checks what it remembers
// and reports. Emitters are put in the database, track events or direct additions turn them into
// contacts, and the tests then read the contact array, the platform's target list, the threat
// search or the radio calls. The radar and receiver tables, the simulation clock, the team table
// and the player entity are global, so tests set them before the receiver acts and the fixture or
// the test puts them back. Most tests use one receiver built on first use; those that go through
// the aircraft install theirs in a sensor slot. A last test reads sample receiver data with
// Python.
constexpr int kRwrState = SimSensor::kRWR;

// A radar target whose radar class the test picks: radarType is the index into
// gClassTables.radars, and the default 1 is the record whose lethality SetUp fixes at 1.0.
class Emitter : public RadarTarget {
 public:
  explicit Emitter(uint16_t type) : RadarTarget(type) {}
  int GetRadarType() const override { return radarType; }
  int radarType = 1;
};

class RwrTest : public RadarTest {
 protected:
  // The base SetUp must run first, because radars[1] is written here without being created.
  // Receivers in these tests normally use record 1; record 0 stays zeroed and is there for the
  // index clamping test.
  void SetUp() override {
    RadarTest::SetUp();
    gClassTables.rwrs.assign(2, RwrData{});
    RwrData& data = gClassTables.rwrs[1];
    data.rangeFactor = 1.5f;
    data.maxElevation = 0.5f;
    data.minElevation = -0.5f;
    data.minAzimuth = -1.0f;
    data.maxAzimuth = 1.0f;
    gClassTables.radars[1].Lethality = 1.0f;
    gSimElapsedMs = 200000;
  }
  // Receivers go first, both the fixture's own and one in a sensor slot, since they point into the
  // receiver table and refer to entries in the platform's target list.
  void TearDown() override {
    rwr_.reset();
    platform_->SetSensorSlots(0);
    ClearList();
    SimDriver.SetPlayerEntity(nullptr);
    gClassTables.rwrs.clear();
    RadarTest::TearDown();
  }
  // Frees the entries the receivers added to the platform's target list.
  void ClearList() {
    // The next pointer is saved before Release, which may delete the entry. The links are cleared
    // so that an entry kept alive by another reference does not point into a list that is gone.
    for (SimTargetEntry* e = platform_->targetList; e != nullptr;) {
      SimTargetEntry* next = e->next;
      e->next = e->prev = nullptr;
      e->Release();
      e = next;
    }
    platform_->targetList = nullptr;
  }
  // Gives an airplane that the database holds, so tests do not delete it. The insertion is checked
  // with EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
  Emitter* NewEmitter(double x, double y) {
    auto* emitter = new Emitter(TypeOf(fighter));
    emitter->airplane = true;
    emitter->SetPosition(x, y, -10000.0);
    EXPECT_EQ(vuDatabase->SilentInsert(emitter), 1);
    return emitter;
  }
  // Built on the first call, so a test can change the tables beforehand, and calling rwr_.reset()
  // makes the next call start with an empty contact list.
  RwrClass& Rwr() {
    if (rwr_ == nullptr) rwr_ = std::make_unique<RwrClass>(1, platform_);
    return *rwr_;
  }
  // The lethalities of the used contacts, in list order.
  std::vector<float> Lethalities() {
    std::vector<float> out;
    for (int i = 0; i < Rwr().Count(); ++i) out.push_back(Rwr().ContactAt(i).lethality);
    return out;
  }
  // Looks through all kMaxContacts slots, not just the used ones, so a selection mark left behind
  // in an unused slot is caught too. Returns -1 when nothing is selected.
  int SelectedPosition() {
    int at = -1;
    for (int i = 0; i < RwrClass::kMaxContacts; ++i) {
      if ((Rwr().ContactAt(i).flags & RwrClass::kSelected) != 0) {
        EXPECT_EQ(at, -1) << "two selected positions";
        at = i;
      }
    }
    return at;
  }
  std::unique_ptr<RwrClass> rwr_;
};

TEST_F(RwrTest, ALockOnThePlayerCountsOneMoreAndGoesAboveAStrongerPainter) {
  SimDriver.SetPlayerEntity(platform_);
  gClassTables.radars.resize(3);
  // Record 2 starts as a copy of record 1, so the two emitters differ in lethality alone.
  gClassTables.radars[2] = gClassTables.radars[1];
  gClassTables.radars[2].Lethality = 1.2f;
  gClassTables.radars[1].Lethality = 0.5f;
  Emitter* painter = NewEmitter(0.0, 0.0);
  painter->radarType = 2;
  Emitter* locker = NewEmitter(0.0, 0.0);
  EXPECT_EQ(Rwr().ObjectDetected(painter, RwrClass::kPainted, 0), 1);
  EXPECT_EQ(Rwr().ObjectDetected(locker, RwrClass::kLock, 0), 1);
  // The lock adds 1 to the locker's 0.5, making 1.5. That is more than 10 % above the painter's
  // 1.2 (the bound is 1.32), so the later arrival goes first.
  EXPECT_EQ(Lethalities(), (std::vector<float>{1.5f, 1.2f}));
  EXPECT_EQ(Rwr().ContactAt(0).object, locker);
  EXPECT_NE(Rwr().ContactAt(0).flags & RwrClass::kLocked, 0u);
  EXPECT_EQ(Rwr().ContactAt(0).lastSeen, gSimElapsedMs.load());
  // The new top contact took the selection over.
  EXPECT_EQ(SelectedPosition(), 0);
  // Its entry in the platform's list is marked for the receiver.
  SimTargetEntry* entry = FindTargetEntry(platform_->targetList, locker);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->LocalData()->sensorState[kRwrState], 3);
  // A repeated event makes no new contact; removing events for unknown emitters are ignored.
  EXPECT_EQ(Rwr().ObjectDetected(locker, RwrClass::kLock, 0), 0);
  EXPECT_EQ(Rwr().ObjectDetected(NewEmitter(0.0, 0.0), RwrClass::kDropped, 0), 0);
  EXPECT_EQ(Rwr().Count(), 2);
  Rwr().DropAllContacts();
}

// The bound is exclusive. Against a contact of 1.0, a newcomer of 1.1 stays second and leaves the
// selection alone, while 1.1001 goes first and takes the selection with it.
TEST_F(RwrTest, ANewcomerGoesFirstOnlyWhenMoreThanTenPercentMoreLethal) {
  const struct {
    const char* what;
    float newcomer;
    int position;
    int selected;
  } cases[] = {
      {"exactly 10 % more", 1.1f, 1, 0},
      {"a little more", 1.1001f, 0, 0},
      {"less", 0.5f, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rwr_.reset();
    Rwr().AddContact(NewEmitter(0.0, 0.0), 1.0f);
    ASSERT_EQ(SelectedPosition(), 0);
    RwrClass::Contact* added = Rwr().AddContact(NewEmitter(0.0, 0.0), c.newcomer);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added, &Rwr().contacts[c.position]);
    EXPECT_EQ(SelectedPosition(), c.selected);
    // Passes when either of the two marks is set.
    EXPECT_NE(added->flags & (RwrClass::kNew | RwrClass::kNewest), 0u);
    // With two contacts, 1 - position is the slot of the earlier one, which must have lost its
    // newest mark to the newcomer.
    EXPECT_EQ(Rwr().ContactAt(1 - c.position).flags & RwrClass::kNewest, 0u);
  }
}

TEST_F(RwrTest, TheSeventeenthContactIsRefusedWhenLeastLethalAndPushesTheLastOutWhenMost) {
  // Lethality falls from 1.00 to 0.85 in steps of 0.01, so each contact lands behind the one
  // before it and the list is full with the weakest at position 15.
  for (int i = 0; i < RwrClass::kMaxContacts; ++i) Rwr().AddContact(NewEmitter(0.0, 0.0), 1.0f - 0.01f * static_cast<float>(i));
  ASSERT_EQ(Rwr().Count(), 16);
  VuEntity* last = Rwr().ContactAt(15).object;
  EXPECT_EQ(Rwr().AddContact(NewEmitter(0.0, 0.0), 0.01f), nullptr);
  EXPECT_EQ(Rwr().Count(), 16);
  EXPECT_EQ(Rwr().ContactAt(15).object, last);
  Emitter* top = NewEmitter(0.0, 0.0);
  EXPECT_EQ(Rwr().AddContact(top, 5.0f), &Rwr().contacts[0]);
  EXPECT_EQ(Rwr().Count(), 16);
  EXPECT_EQ(Rwr().ContactAt(0).object, top);
  // The contact of 0.85 was pushed out, and the one of 0.86, formerly at position 14, moved down
  // into the last slot.
  EXPECT_FLOAT_EQ(Rwr().ContactAt(15).lethality, 1.0f - 0.01f * 14.0f);
  EXPECT_EQ(Rwr().FindContact(last), nullptr);
  EXPECT_EQ(SelectedPosition(), 0);
}

TEST_F(RwrTest, SortingKeepsTheOrderStableAndTheSelectionWithTheTop) {
  for (const float l : {0.9f, 0.8f, 0.7f}) Rwr().AddContact(NewEmitter(0.0, 0.0), l);
  // Writing the field directly skips the placing that AddContact does, which leaves the list out
  // of order for SortContacts to mend.
  Rwr().contacts[2].lethality = 2.0f;
  VuEntity* riser = Rwr().ContactAt(2).object;
  Rwr().SortContacts();
  EXPECT_EQ(Lethalities(), (std::vector<float>{2.0f, 0.9f, 0.8f}));
  EXPECT_EQ(Rwr().ContactAt(0).object, riser);
  // The selection was on the 0.9 contact, now second. It stays with the top position rather than
  // following the contact.
  EXPECT_EQ(SelectedPosition(), 0);
}

// One ageing case: who carries the receiver, what kind of emitter it hears and in what state, how
// many milliseconds pass, and whether the contact must then be gone. The aggregate field matters
// for campaign emitters only.
struct AgeCase {
  const char* what;
  bool player, campaign, locked, dead, aggregate;
  uint32_t after;
  bool dropped;
};

// An emitter that is not a simulation object, so the receiver has to age it by the campaign rules.
// Its dead and aggregate answers are set by the test.
class CampaignEmitter : public VortanEntity {
 public:
  explicit CampaignEmitter(uint16_t type) : VortanEntity(type) {}
  void Wake() override {}
  void Sleep() override {}
  bool IsDead() const override { return dead; }
  bool IsAggregate() const override { return aggregate; }
  int GetRadarType() const override { return 1; }
  bool dead = false, aggregate = true;
};

// Pairs of cases bracket each time limit: 29 and 31 s for an AI's receiver, 2.5 and 3.5 s for the
// player's, 5.5 and 6.5 s for a campaign emitter. A lock holds a contact beyond its limit, but not
// when the sim emitter is dead or the campaign unit is deaggregated.
TEST_F(RwrTest, ContactsAgeOutByTheirKindAndLock) {
  const AgeCase cases[] = {
      {"AI, sim emitter, 29 s", false, false, false, false, true, 29000, false},
      {"AI, sim emitter, 31 s", false, false, false, false, true, 31000, true},
      {"AI, sim emitter locked, 31 s", false, false, true, false, true, 31000, false},
      {"AI, dead sim emitter locked", false, false, true, true, true, 31000, true},
      {"player, sim emitter, 3.5 s", true, false, false, false, true, 3500, true},
      {"player, sim emitter, 2.5 s", true, false, false, false, true, 2500, false},
      {"campaign emitter, 6.5 s", false, true, false, false, true, 6500, true},
      {"campaign emitter, 5.5 s", false, true, false, false, true, 5500, false},
      {"campaign emitter locked and aggregated", false, true, true, false, true, 60000, false},
      {"campaign emitter locked, deaggregated", false, true, true, false, false, 6500, true},
  };
  for (const AgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    rwr_.reset();
    SimDriver.SetPlayerEntity(c.player ? platform_ : nullptr);
    VuEntity* object = nullptr;
    if (c.campaign) {
      auto* unit = new CampaignEmitter(TypeOf(fighter));
      unit->aggregate = c.aggregate;
      unit->dead = c.dead;
      object = unit;
    } else {
      Emitter* emitter = NewEmitter(0.0, 0.0);
      emitter->SetRadarCycleTime(2.0f);
      if (c.dead) emitter->SetFlag(SimFlag::dead);
      object = emitter;
    }
    // The test's own reference keeps the emitter alive until the receiver and the target list have
    // let go of it. A campaign unit is never put in the database, so nothing there holds it.
    VuReferenceEntity(object);
    // Both kinds of case send the same event; only value 0 makes a lock that holds the contact,
    // and value 1 leaves it to age as unlocked.
    Rwr().ObjectDetected(object, RwrClass::kLock, c.locked ? 0 : 1);
    ASSERT_EQ(Rwr().Count(), 1);
    gSimElapsedMs += c.after;
    Rwr().Exec(nullptr);
    EXPECT_EQ(Rwr().Count(), c.dropped ? 0 : 1);
    // The clock is set back so that the next case starts from the same time.
    gSimElapsedMs -= c.after;
    rwr_.reset();
    ClearList();
    VuDeReferenceEntity(object);
  }
}

TEST_F(RwrTest, SwitchingOffEmptiesTheListAndClearsTheEntriesMarks) {
  Emitter* a = NewEmitter(0.0, 0.0);
  Emitter* b = NewEmitter(0.0, 0.0);
  Rwr().ObjectDetected(a, RwrClass::kPainted, 0);
  Rwr().ObjectDetected(b, RwrClass::kLock, 0);
  SimTargetEntry* entry = FindTargetEntry(platform_->targetList, a);
  ASSERT_NE(entry, nullptr);
  // Switching off may release the entry, so an extra reference keeps it readable for the check of
  // its mark.
  entry->Reference();
  Rwr().SetPower(0);
  EXPECT_EQ(Rwr().Count(), 0);
  EXPECT_EQ(entry->LocalData()->sensorState[kRwrState], 0);
  // While it is off, the receiver also refuses new events.
  EXPECT_EQ(Rwr().ObjectDetected(a, RwrClass::kPainted, 0), 0);
  entry->Release();
}

TEST_F(RwrTest, TheThreatIsTheFirstLockedHostileRadarThatTheMaskAllows) {
  // Hostile: the country relation above 3. Without teams every relation is 0, so a team object
  // is needed for the question to find anything.
  TeamClass* saved = TeamInfo[0];
  TeamClass own(TypeOf(fighter), 0);
  TeamInfo[0] = &own;
  // Team 0 is made hostile to itself, so emitters whose country is never set count as hostile.
  own.StoreRelation(0, 4);
  platform_->SetSensorSlots(1);
  // The threat search is given the aircraft and looks through its sensors, so the receiver must
  // sit in a slot; the fixture's own would not be found.
  platform_->SetSensor(0, std::make_unique<RwrClass>(1, platform_));
  auto& rwr = *static_cast<RwrClass*>(platform_->Sensor(0));
  Emitter* painter = NewEmitter(0.0, 0.0);
  Emitter* valueTwo = NewEmitter(0.0, 0.0);
  Emitter* valueZero = NewEmitter(0.0, 0.0);
  rwr.AddContact(painter, 1.5f);
  rwr.AddContact(valueTwo, 1.0f);
  rwr.AddContact(valueZero, 0.5f);
  rwr.ObjectDetected(painter, RwrClass::kPainted, 0);
  rwr.ObjectDetected(valueTwo, RwrClass::kLaunchEvent, 0);
  // The contacts were added in falling lethality, which puts valueTwo at position 1.
  rwr.contacts[1].lockValue = 2;
  rwr.ObjectDetected(valueZero, RwrClass::kLock, 0);
  auto objectOf = [](RwrClass::Contact* c) { return c != nullptr ? c->object : nullptr; };
  // Without a mask only a lock of value 0 counts: the painter has no lock and valueTwo carries 2,
  // so the third contact is the answer.
  EXPECT_EQ(objectOf(FindRwrThreat(platform_, nullptr, nullptr)), valueZero);
  // Naming an emitter limits the search to it, so valueZero is not offered in its place.
  EXPECT_EQ(objectOf(FindRwrThreat(platform_, valueTwo, nullptr)), nullptr);
  const struct {
    int32_t mask;
    VuEntity* expected;
    int32_t written;
  } masks[] = {{0x5, valueTwo, 2}, {0x1, valueZero, 0}, {0x5 | 0x100, valueZero, 0}, {0x8, nullptr, 0x8}};
  // Bit n of the mask admits lock value n. 0x5 admits 0 and 2, so valueTwo, earlier in the list,
  // is found and 2 is written back; 0x1 admits just 0. Adding 0x100 to 0x5 yields valueZero
  // instead. 0x8 matches nothing and the mask stays as it was.
  for (const auto& m : masks) {
    int32_t mask = m.mask;
    EXPECT_EQ(objectOf(FindRwrThreat(platform_, nullptr, &mask)), m.expected) << m.mask;
    EXPECT_EQ(mask, m.written) << m.mask;
  }
  // Relation 3 is the last that is not hostile, so the same locks no longer count as a threat.
  own.StoreRelation(0, 3);
  EXPECT_EQ(objectOf(FindRwrThreat(platform_, nullptr, nullptr)), nullptr);
  // TeamInfo must not keep pointing at the local team object once the test returns.
  TeamInfo[0] = saved;
  // A vehicle without a receiver has no threat.
  platform_->SetSensorSlots(0);
  EXPECT_EQ(FindRwrThreat(platform_, nullptr, nullptr), nullptr);
}

// The radio calls sent to the game: number, speaker and addressee.
struct SentCall {
  int number;
  VU_ID speaker, addressee;
};
// Global because a filter can be copied: whichever recorder sees a message, the call lands in the
// same list.
std::vector<SentCall> gCalls;

class CallRecorder : public VuMessageFilter {
 public:
  // Records the call as a side effect and returns false, so the capture queue itself keeps no
  // message.
  bool Test(VuMessage* message) override {
    if (auto* call = dynamic_cast<RadioChatterMsg*>(message)) {
      gCalls.push_back({call->messageNumber, call->speakerId, call->EntityId()});
    }
    return false;
  }
  VuMessageFilter* Copy() override { return new CallRecorder; }
};

// Another player's radar locking an AI aircraft of an allied country: the aircraft's receiver
// makes radio call 32 once, spoken by the locking aircraft to the locked one; a lock by an AI
// radar, a lock with a non-zero value or one by a hostile country's player makes none.
TEST_F(RwrTest, AnotherPlayersLockOfAnAlliedAircraftMakesItsLockCallOnce) {
  constexpr int32_t kPlayerControlled = 0x10000;
  TeamClass* saved[2] = {TeamInfo[0], TeamInfo[1]};
  TeamClass own(TypeOf(fighter), 0), other(TypeOf(fighter), 1);
  TeamInfo[0] = &own;
  TeamInfo[1] = &other;
  // Seen from team 0, relation 2 makes country 0 friendly and 4 makes country 1 hostile.
  own.StoreRelation(0, 2);
  own.StoreRelation(1, 4);
  // A game with this machine in it: the call has a listener, this machine's player.
  auto* game = new VortanGameEntity(7, "Dawn");
  ASSERT_EQ(vuDatabase->SilentInsert(game), 1);
  local_->JoinGame(game);
  CallRecorder recorder;
  VuMessageQueue capture(64, &recorder);
  platform_->SetSensorSlots(1);
  platform_->SetSensor(0, std::make_unique<RwrClass>(1, platform_));
  auto& rwr = *static_cast<RwrClass*>(platform_->Sensor(0));
  struct Case {
    const char* name;
    bool player;
    int country, value;
    size_t calls;
  };
  const Case cases[] = {
      {"an allied player's lock", true, 0, 0, 1},
      {"an allied AI radar's lock", false, 0, 0, 0},
      {"a lock with value 1", true, 0, 1, 0},
      {"a hostile player's lock", true, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gCalls.clear();
    Emitter* emitter = NewEmitter(1000.0, 0.0);
    emitter->SetCountry(c.country);
    if (c.player) emitter->SetFlagNoDirty(kPlayerControlled);
    // The session names the emitter as its player in all four cases, so the AI case differs from
    // the first by the missing flag alone.
    local_->SetPlayerEntity(emitter);
    rwr.ObjectDetected(emitter, RwrClass::kLock, c.value);
    // The repeated event finds the contact already listed and must not make a second call.
    rwr.ObjectDetected(emitter, RwrClass::kLock, c.value);
    ASSERT_EQ(gCalls.size(), c.calls);
    if (c.calls != 0) {
      EXPECT_EQ(gCalls[0].number, RwrClass::kLockCall);
      EXPECT_EQ(gCalls[0].speaker, emitter->Id());
      EXPECT_EQ(gCalls[0].addressee, platform_->Id());
    }
    rwr.DropAllContacts();
  }
  local_->SetPlayerEntity(nullptr);
  ClearList();
  TeamInfo[0] = saved[0];
  TeamInfo[1] = saved[1];
}

TEST_F(RwrTest, LethalityFallsWithDistanceAndAnEmitterWithoutRangeCountsAsFar) {
  gClassTables.radars[1].Lethality = 1.0f;
  gClassTables.radars[1].NominalRange = 100000.0f;
  // At half the nominal range three quarters of the class lethality remain; at 1.7 times the
  // range, in the next check, a fifth.
  EXPECT_FLOAT_EQ(Rwr().GetLethality(NewEmitter(50000.0, 0.0)), 0.75f);
  EXPECT_FLOAT_EQ(Rwr().GetLethality(NewEmitter(0.0, 170000.0)), 0.2f);
  // Ground priority switches to LethalityGround, and at no distance its full 0.5 counts.
  Rwr().groundPriority = 1;
  gClassTables.radars[1].LethalityGround = 0.5f;
  EXPECT_FLOAT_EQ(Rwr().GetLethality(NewEmitter(0.0, 0.0)), 0.5f);
  gClassTables.radars[1].NominalRange = 0.0f;
  // A nominal range of 0 gives no ratio to work with, so even at 10 feet the emitter gets a fifth
  // of 0.5, the same share as the distant one above.
  EXPECT_FLOAT_EQ(Rwr().GetLethality(NewEmitter(10.0, 0.0)), 0.1f);
}

TEST_F(RwrTest, TheRangeFactorInTheLargerUnitIsDividedOnceAndAnEmptyTableHearsNothing) {
  gClassTables.rwrs[1].rangeFactor = 10.0f * RwrBaseClass::kRangeFactorUnit;
  RwrClass first(1, platform_);
  EXPECT_FLOAT_EQ(first.Data()->rangeFactor, 10.0f);
  // Building the second receiver finds the shared record already converted; dividing again would
  // spoil it for both.
  RwrClass second(1, platform_);
  EXPECT_FLOAT_EQ(second.Data()->rangeFactor, 10.0f);
  // Indices beyond the table take the last record, below 1 the first.
  EXPECT_EQ(RwrClass(7, platform_).Data(), &gClassTables.rwrs[1]);
  EXPECT_EQ(RwrClass(-3, platform_).Data(), &gClassTables.rwrs[0]);
  gClassTables.rwrs.clear();
  RwrClass deaf(1, platform_);
  EXPECT_EQ(deaf.Data(), nullptr);
  Emitter* emitter = NewEmitter(1000.0, 0.0);
  emitter->SetRdrRange(100000.0f);
  SimTargetEntry* entry = EntryOn(emitter);
  // Far inside the emitter's 100000, so the refusals below come from the missing record and not
  // from distance.
  entry->LocalData()->range = 1000.0f;
  EXPECT_EQ(deaf.InFieldOfView(entry), 0);
  EXPECT_EQ(deaf.InDetectionRange(entry), 0);
}

TEST_F(RwrTest, DetectionTestsFollowTheFieldOfViewTheEmittersRangeAndItsBeam) {
  Emitter* emitter = NewEmitter(30000.0, 0.0);
  emitter->SetRdrRange(40000.0f);
  SimTargetEntry* entry = EntryOn(emitter);
  SimTargetLocalData& ld = *entry->LocalData();
  ld.range = 30000.0f;
  const struct {
    float az, el;
    int inView;
  } views[] = {{0.0f, 0.0f, 1}, {1.0f, 0.0f, 0}, {-0.99f, 0.49f, 1}, {0.0f, -0.5f, 0}};
  // The limits themselves are outside: azimuth 1.0 and elevation -0.5 fail, while -0.99 with 0.49
  // passes.
  for (const auto& v : views) {
    ld.az = v.az;
    ld.el = v.el;
    EXPECT_EQ(Rwr().InFieldOfView(entry), v.inView) << v.az << " " << v.el;
  }
  EXPECT_EQ(Rwr().InDetectionRange(entry), 1);  // 30000 < 40000 x 1.5
  ld.range = 60000.0f;
  // 60000 is exactly 40000 x 1.5, and the bound does not count as in range.
  EXPECT_EQ(Rwr().InDetectionRange(entry), 0);
  // An emitter without a target of its own: its beam by the radar class data (1.5 degrees).
  ld.azFrom = 0.01f;
  ld.elFrom = 0.0f;
  // 0.01 radians is about 0.6 degrees, inside the beam; 0.03, tried next, is about 1.7 degrees and
  // outside.
  EXPECT_EQ(Rwr().InEmitterBeam(entry), 1);
  ld.azFrom = 0.03f;
  EXPECT_EQ(Rwr().InEmitterBeam(entry), 0);
  // An emitter whose target is this aircraft: its beam follows him within its scan (60 degrees),
  // so 6 degrees below its nose he is in it, and 70 degrees off he is not.
  auto* onPlatform = new SimTargetEntry(platform_);
  onPlatform->Reference();
  emitter->SetTarget(onPlatform);
  const struct {
    float azFrom, elFrom;
    int inBeam;
  } tracked[] = {{0.0f, -0.105f, 1}, {0.5f, 0.2f, 1}, {1.22f, 0.0f, 0}, {0.0f, -1.1f, 0}};
  // In degrees the cases are roughly 6 below the nose, 29 across with 11 up, 70 across, and 63
  // down. The last shows that the scan limit holds in elevation too.
  for (const auto& t : tracked) {
    ld.azFrom = t.azFrom;
    ld.elFrom = t.elFrom;
    EXPECT_EQ(Rwr().InEmitterBeam(entry), t.inBeam) << t.azFrom << " " << t.elFrom;
  }
  // The emitter lets go of the entry before the test gives up its own reference.
  emitter->ClearTarget();
  onPlatform->Release();
}

TEST_F(RwrTest, TheProgramsTrackEventHookReachesTheAircraftsReceivers) {
  SimMessageHooks hooks;
  AddSensorMessageHooks(hooks);
  ASSERT_NE(hooks.warningReceivers, nullptr);
  platform_->SetSensorSlots(1);
  platform_->SetSensor(0, std::make_unique<RwrClass>(1, platform_));
  Emitter* emitter = NewEmitter(0.0, 0.0);
  // The hook passes events to an aircraft that is awake, so this must come before the first call.
  platform_->Wake();
  hooks.warningReceivers(platform_, emitter, RwrClass::kLock, 0);
  EXPECT_TRUE(platform_->Sensor(0)->HasContact(emitter));
  EXPECT_EQ(platform_->Sensor(0)->LockingEmitter(), nullptr);  // no team: not hostile
  // Asleep (or gone from the database), the aircraft hears nothing more.
  platform_->Sleep();
  Emitter* late = NewEmitter(1000.0, 0.0);
  hooks.warningReceivers(platform_, late, RwrClass::kLock, 0);
  EXPECT_FALSE(platform_->Sensor(0)->HasContact(late));
}

}  // namespace
}  // namespace simtest

namespace simtest {
namespace {

// The sample theater's receiver records, read back by Python's struct module: a 16-bit count and
// 22-byte records (five floats and a kept word), the fighters' record hearing at 1.5 x range.
TEST(RwrSampleData, TheSampleReceiverRecordsDecodeWithAnOutsideReader) {
  const std::string file = std::string(CALIX_SAMPLE_DATA) + "/terrdata/objects/Vortan4.rwd";
  // Each record is 22 little-endian bytes after the 2-byte count, so record 1 spans bytes 24 to
  // 45. At least two records are required because record 1 is the one examined.
  const std::string script =
      "import struct,sys\n"
      "b=open(sys.argv[1],'rb').read()\n"
      "n=struct.unpack('<h',b[:2])[0]\n"
      "assert len(b)==2+22*n and n>=2, len(b)\n"
      "r=[struct.unpack('<5fH',b[2+22*i:24+22*i]) for i in range(n)]\n"
      "assert abs(r[1][0]-1.5)<1e-6 and r[1][1]>0>r[1][2] and r[1][3]<0<r[1][4], r\n";
  const std::string command = std::string(SYSTEM_PYTHON) + " -c \"" + script + "\" " + file;
  // A failed assert ends Python with a non-zero status, which the shell call passes on.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace
}  // namespace simtest
