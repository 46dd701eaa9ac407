// The sim object factory: the class a creation record makes, its sim flags, the links, flags and
// copies it takes, its insert and its staggered first update.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "AircraftTestSupport.h"
#include "LogCapture.h"
#include "app/log/NotBuiltYet.h"
#include "sim/aircraft/AircraftFactory.h"
#include "sim/core/SimObjectFactory.h"
#include "sim/core/objects/SimFeature.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vu/base/VuTime.h"

namespace simtest {
namespace {

// Global because the recording hook that fills it is a lambda without captures. SetUp empties it,
// so a test sees just the records of its own run.
std::vector<SimRecordedFeature> gFeatureRecords;

// Each test starts with the aircraft constructor alone registered, one campaign unit and two extra
// class table entries. Tests build a record with Record(), change the fields they are about, and
// pass it to CreateSimObject. RegisterTestVehicles() adds the two missing constructors for the
// test that needs them.
class SimObjectFactoryTest : public AircraftTest {
 protected:
  void SetUp() override {
    AircraftTest::SetUp();
    // The factories are shared by the whole program, so they are saved before being cleared and go
    // back in TearDown.
    saved_ = CurrentSimVehicleFactories();
    // Cleared first, so that helicopters and ground vehicles have no constructor whatever was
    // registered before. TypesWithoutAClassMakeNothing depends on that.
    SetSimVehicleFactories({});
    RegisterAircraftFactory();
    // A ship and a type of no vehicle domain behind the test classes.
    ship_ = AddEntry({4, 7, 1});
    other_ = AddEntry({5, 1, 1});
    // Record() links this unit, so it has to exist before a test asks for a record.
    unit_ = NewUnit();
    gFeatureRecords.clear();
  }
  void TearDown() override {
    SetSimVehicleFactories(saved_);
    AircraftTest::TearDown();
  }

  // Appends a class table entry and returns the type that names it. The size is read before the
  // push because it is the new entry's index: with 10 entries, the new one gets index 10.
  uint16_t AddEntry(std::initializer_list<uint8_t> key) {
    const int index = static_cast<int>(gClassTables.entries.size());
    gClassTables.entries.push_back(gamelayer::MakeEntry(index, key));
    return TypeOf(index);
  }
  // A record at x 100, y 200, z -3000 with a unit but no copy slot, so the unit's flags stay out
  // of a test unless it asks for them. CreateSimObject can write into the record it is given, so
  // tests make a new one for each object.
  SimInitData Record(uint16_t type) {
    SimInitData data = StartData(100.0f, 200.0f, -3000.0f);
    data.entityType = type;
    data.campaignUnit = unit_;
    data.flagCopySlot = SimInitData::kNoSlot;
    return data;
  }
  // Compares the pointer, so another entity found under the same id does not count.
  static bool InDatabase(SimBaseClass* object) { return vuDatabase->Find(object->Id()) == object; }
  // The helicopter and ground classes made by test constructors, to see the factory's choice.
  static void RegisterTestVehicles() {
    // Starts from the current set because SetSimVehicleFactories replaces all of it; an empty set
    // here would lose the aircraft constructor.
    SimVehicleFactories factories = CurrentSimVehicleFactories();
    // KindVehicle keeps the kind it was made with, which later tells the helicopter constructor's
    // objects from the ground constructor's.
    factories.helicopter = [](uint16_t type) -> SimVehicleClass* { return new KindVehicle(type, Kind::helicopter); };
    factories.ground = [](uint16_t type) -> SimVehicleClass* { return new KindVehicle(type, Kind::ground); };
    SetSimVehicleFactories(factories);
  }

  SimVehicleFactories saved_;
  uint16_t ship_ = 0, other_ = 0;
  TestUnit* unit_ = nullptr;
};

TEST_F(SimObjectFactoryTest, ClassAndSimFlagByDomainAndClass) {
  RegisterTestVehicles();
  struct Case {
    const char* name;
    uint16_t type;
    Kind kind;
    int32_t flag;
  };
  const Case cases[] = {
      {"fighter", TypeOf(fighter), Kind::aircraft, SimFlag::aircraft},
      {"helicopter", TypeOf(helicopter), Kind::helicopter, SimFlag::helicopter},
      {"tank", TypeOf(tank), Kind::ground, SimFlag::groundVehicle},
      {"ship", ship_, Kind::ground, SimFlag::groundVehicle},
  };
  // Masks out the other sim flags. Comparing the masked value with one flag proves that flag set
  // and the other two clear.
  constexpr int32_t kClassFlags = SimFlag::aircraft | SimFlag::helicopter | SimFlag::groundVehicle;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimInitData data = Record(c.type);
    SimBaseClass* object = CreateSimObject(&data);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->SimFlags() & kClassFlags, c.flag);
    // The fighter comes from the real aircraft constructor, so its class is the proof; the others
    // are test vehicles and are told apart by their stored kind.
    if (c.kind == Kind::aircraft) {
      EXPECT_NE(dynamic_cast<AircraftClass*>(object), nullptr);
    } else {
      auto* vehicle = dynamic_cast<KindVehicle*>(object);
      ASSERT_NE(vehicle, nullptr);
      EXPECT_EQ(vehicle->kind, c.kind);
    }
    EXPECT_TRUE(object->IsSimEntity());
    EXPECT_TRUE(InDatabase(object));
    EXPECT_EQ(object->Type(), c.type);
    EXPECT_FLOAT_EQ(static_cast<float>(object->XPos()), 100.0f);
  }
}

TEST_F(SimObjectFactoryTest, TypesWithoutAClassMakeNothing) {
  struct Case {
    const char* name;
    uint16_t type;
    const char* reported;  // the class not built yet, or none
  };
  const Case cases[] = {
      {"no vehicle domain", other_, nullptr},
      {"helicopter", TypeOf(helicopter), "HelicopterClass: not built yet"},
      {"tank", TypeOf(tank), "GroundClass: not built yet"},
      {"ship", ship_, "GroundClass: not built yet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Taking the trace also empties it, so the counts below belong to this case and not to an
    // earlier one.
    TakeNotBuiltYetTrace();
    const int before = vuDatabase->Count();
    SimInitData data = Record(c.type);
    EXPECT_EQ(CreateSimObject(&data), nullptr);
    // A refused record must leave nothing behind in the database, not just return null.
    EXPECT_EQ(vuDatabase->Count(), before);
    const std::vector<std::string> trace = TakeNotBuiltYetTrace();
    for (const char* vehicleClass : {"HelicopterClass", "GroundClass"}) {
      // The trace holds bare class names, so the suffix is added before comparing. For the ship,
      // GroundClass must appear once and HelicopterClass not at all; for the type of no vehicle
      // domain both counts are 0.
      const bool expected = c.reported != nullptr && std::string(vehicleClass) + ": not built yet" == c.reported;
      EXPECT_EQ(std::count(trace.begin(), trace.end(), vehicleClass), expected ? 1 : 0) << vehicleClass;
    }
  }
  SimInitData neither = Record(TypeOf(fighter));
  // The fighter type does have a constructor here, so the null result comes from taking the unit
  // away.
  neither.campaignUnit = nullptr;
  EXPECT_EQ(CreateSimObject(&neither), nullptr);
}

TEST_F(SimObjectFactoryTest, AnObjectiveMakesAFeatureEvenWithAUnit) {
  SimInitData data = Record(TypeOf(fighter));
  data.entityType = TypeOf(building);
  data.kind = SimInitData::feature;
  // The unit from Record() stays linked, so the record names both a unit and an objective, and the
  // feature made shows that the objective decides.
  data.objective = NewUnit();
  data.featureValue = SimFeatureClass::kDestroyNext;
  // The two status fields differ on purpose: a feature status of 2 shows that the objective's
  // field is used, not the record's 5.
  data.objectiveStatus = 2;
  data.status = 5;
  SimBaseClass* object = CreateSimObject(&data);
  auto* feature = dynamic_cast<SimFeatureClass*>(object);
  ASSERT_NE(feature, nullptr);
  EXPECT_EQ(object->SimFlags() & (SimFlag::aircraft | SimFlag::groundVehicle), 0);
  EXPECT_EQ(feature->NeighbourFlags(), SimFeatureClass::kDestroyNext);
  EXPECT_EQ(feature->Status(), 2);
  EXPECT_TRUE(InDatabase(object));
}

TEST_F(SimObjectFactoryTest, NegativeCreationFlagsArriveAs16Bits) {
  SimInitData data = Record(TypeOf(fighter));
  // Cut to 16 bits, -1 is 0xFFFF, which is 65535. The factory writes this back to the record as
  // well, so both places are checked.
  data.creationFlags = -1;
  SimBaseClass* object = CreateSimObject(&data);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(data.creationFlags, 65535);
  EXPECT_EQ(object->CreationFlags(), 65535u);
}

TEST_F(SimObjectFactoryTest, InsertByRecordFlags) {
  struct Case {
    int32_t flags;
    bool inserted;
  };
  const Case cases[] = {
      {0, true},
      {SimInitData::kQuietInsert, true},
      {SimInitData::kNoInsert, false},
      {SimInitData::kQuietInsert | SimInitData::kNoInsert, true},  // the quiet insert wins
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    SimInitData data = Record(TypeOf(fighter));
    data.flags = c.flags;
    SimBaseClass* object = CreateSimObject(&data);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(InDatabase(object), c.inserted);
    // An object left out of the database has no other holder here, so the test releases it itself.
    if (!c.inserted) gamelayer::Release(object);
  }
}

TEST_F(SimObjectFactoryTest, UnknownKindIsLoggedAndStillMade) {
  LogCapture log;
  SimInitData data = Record(TypeOf(fighter));
  // The kind of 9 adds a log entry and nothing else: the object is still made from its type and
  // inserted.
  data.kind = 9;
  SimBaseClass* object = CreateSimObject(&data);
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(InDatabase(object));
  EXPECT_EQ(log.Count("line 315, Simobj"), 1);
  EXPECT_EQ(log.Count("Unknown sim object initiater."), 1);
}

TEST_F(SimObjectFactoryTest, OwnerAndIdWhenGiven) {
  gamelayer::RemoteSession* remote = InsertRemote(kRemote);
  SimInitData data = Record(TypeOf(fighter));
  data.flags = SimInitData::kOwnerGiven | SimInitData::kIdGiven | SimInitData::kQuietInsert;
  data.owner = remote;
  // The id carries the remote session's number, as an object made on that machine would. Finding
  // the object by this id shows that the database holds it under the given id.
  data.entityId = VU_ID(70123, kRemote);
  SimBaseClass* object = CreateSimObject(&data);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->OwnerId(), remote->Id());
  EXPECT_EQ(object->Id(), data.entityId);
  EXPECT_EQ(vuDatabase->Find(data.entityId), object);
}

TEST_F(SimObjectFactoryTest, UnitFlagsCopiedOnlyWithACopySlot) {
  // Set on the unit, not on the record: the record only links the unit, and the copy slot decides
  // whether its flags reach the object.
  unit_->SetEntityFlag(LocalFlag::held | LocalFlag::playerSlots);
  struct Case {
    int16_t copySlot;
    uint8_t expected;
  };
  // Slot 0 is a real slot and copies just as slot 3 does; kNoSlot alone means no copy.
  const Case cases[] = {{SimInitData::kNoSlot, 0}, {0, LocalFlag::held | LocalFlag::playerSlots}, {3, LocalFlag::held | LocalFlag::playerSlots}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copySlot);
    SimInitData data = Record(TypeOf(fighter));
    data.flagCopySlot = c.copySlot;
    SimBaseClass* object = CreateSimObject(&data);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->LocalFlags() & (LocalFlag::held | LocalFlag::playerSlots), c.expected);
  }
  // With one flag cleared on the unit, the object gets just the other, so the flags are copied as
  // they stand and not both set because a slot was given.
  unit_->UnSetEntityFlag(LocalFlag::held);
  SimInitData data = Record(TypeOf(fighter));
  data.flagCopySlot = 1;
  SimBaseClass* object = CreateSimObject(&data);
  EXPECT_EQ(object->LocalFlags() & (LocalFlag::held | LocalFlag::playerSlots), LocalFlag::playerSlots);
}

TEST_F(SimObjectFactoryTest, DogfightVehicleKeepsACopyOfItsRecord) {
  auto* game = new VortanGameEntity(7, "Dawn");
  game->SetGameType(GameType::dogfight);
  ASSERT_EQ(vuDatabase->SilentInsert(game), 1);
  // The local session has to be in the dogfight game before the object is made; the game merely
  // being in the database is not what OutsideADogfightNoCopy lacks alone.
  local_->JoinGame(game);
  SimInitData data = Record(TypeOf(fighter));
  data.slot = 2;
  data.pilotSlot = 1;
  SimBaseClass* object = CreateSimObject(&data);
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(object->IsEntityFlagSet(LocalFlag::keepsCreationData));
  ASSERT_NE(object->regenData, nullptr);
  // Slot 2 and pilot slot 1 differ, so a mix-up of the two fields would show.
  EXPECT_EQ(object->regenData->slot, 2);
  EXPECT_EQ(object->regenData->pilotSlot, 1);
  EXPECT_EQ(object->regenData->campaignUnit, unit_);
}

TEST_F(SimObjectFactoryTest, OutsideADogfightNoCopy) {
  SimInitData data = Record(TypeOf(fighter));
  SimBaseClass* object = CreateSimObject(&data);
  ASSERT_NE(object, nullptr);
  EXPECT_FALSE(object->IsEntityFlagSet(LocalFlag::keepsCreationData));
  EXPECT_EQ(object->regenData, nullptr);
}

TEST_F(SimObjectFactoryTest, FirstUpdateStaggeredWithinTheClassInterval) {
  // The stagger is bounded by the interval of the object's own class entry, so the test sets it:
  // with 4000, each first time must lie from now to now + 4000, both ends included.
  gClassTables.entries[fighter].vuClassData.fullUpdateInterval = 4000;
  const VU_TIME now = vuxGameTime.load();
  std::set<VU_TIME> seen;
  for (int i = 0; i < 12; ++i) {
    SimInitData data = Record(TypeOf(fighter));
    SimBaseClass* object = CreateSimObject(&data);
    ASSERT_NE(object, nullptr);
    EXPECT_GE(object->LastUpdateTime(), now);
    EXPECT_LE(object->LastUpdateTime(), now + 4000);
    seen.insert(object->LastUpdateTime());
  }
  // Twelve objects may share some times by chance, so more than six different ones are enough. One
  // common time for all would give a size of 1.
  EXPECT_GT(seen.size(), 6u);
}

TEST_F(SimObjectFactoryTest, NeverDrawnOnlyWhenAsked) {
  SimInitData drawn = Record(TypeOf(fighter));
  SimInitData hidden = Record(TypeOf(fighter));
  EXPECT_FALSE(CreateSimObject(&drawn, false)->IsNeverDrawn());
  EXPECT_TRUE(CreateSimObject(&hidden, true)->IsNeverDrawn());
}

TEST_F(SimObjectFactoryTest, RecordedFeatureWhileTheRecorderRuns) {
  SimHooks hooks = CurrentSimHooks();
  // Copied before the lambdas go in, so the old hooks can be put back whole.
  const SimHooks saved = hooks;
  hooks.recording = [] { return true; };
  hooks.recordingTimeOffset = [] { return 100.0f; };
  hooks.recordFeature = [](const SimRecordedFeature& record) { gFeatureRecords.push_back(record); };
  SetSimHooks(hooks);
  // 2500 ms is 2.5 s; with the recorder's offset of 100 s the record's time must be 102.5.
  gSimElapsedMs = 2500;
  SimInitData data = Record(TypeOf(building));
  data.kind = SimInitData::feature;
  data.objective = NewUnit();  // without components: no lead
  data.slot = 4;
  data.featureValue = 6;
  data.heading = 1.5f;
  SimBaseClass* feature = CreateSimObject(&data);
  // Restored before the first ASSERT, since a failing ASSERT returns from the test at once and
  // would leave the recorder running for later tests.
  SetSimHooks(saved);
  ASSERT_NE(feature, nullptr);
  ASSERT_EQ(gFeatureRecords.size(), 1u);
  const SimRecordedFeature& record = gFeatureRecords[0];
  EXPECT_FLOAT_EQ(record.time, 102.5f);
  EXPECT_EQ(record.entityType, TypeOf(building));
  EXPECT_EQ(record.id, feature->Id().Key());
  EXPECT_EQ(record.leadId, -1);
  EXPECT_EQ(record.slot, 4);
  EXPECT_EQ(record.featureValue, 6);
  EXPECT_FLOAT_EQ(record.x, 100.0f);
  EXPECT_FLOAT_EQ(record.yaw, 1.5f);
}

}  // namespace
}  // namespace simtest
