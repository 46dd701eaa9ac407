// The campaign base entity's state: spotting and its expiry, visual ranges, emitting, TACAN
// registration, its dirty block, the full update and the components of a deaggregated entity.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "CampaignWorld.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/teams/Team.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/VortanLists.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuLinkedList.h"

namespace {

// The two scores differ, so DirtyScore tells which priority a spot was marked with, or that both
// were added.
constexpr uint32_t kSpottingScore = 16;
constexpr uint32_t kIdentificationScore = 4096;

// One recorded call of a TACAN hook. The add hook passes no kind, so -1 stands in for it and keeps
// additions apart from removals, whose kinds here are 0 and 2.
struct TacanCall {
  VU_ID id;
  int kind;  // -1: added
  bool operator==(const TacanCall&) const = default;
};
// The hook lambdas capture nothing, so what they record and what they return is kept at file scope
// and reset in SetUp.
std::vector<TacanCall> gTacanCalls;
uint32_t gWeather = 0;

class CampBaseStateTest : public CampaignWorldTest {
 protected:
  void SetUp() override {
    CampaignWorldTest::SetUp();
    gClassTables.dirtyPriorities[CampBasePriority::spotting].score = kSpottingScore;
    gClassTables.dirtyPriorities[CampBasePriority::newIdentification].score = kIdentificationScore;
    gTacanCalls.clear();
    gWeather = 0;
    CampaignSimHooks hooks;
    hooks.weatherCellValue = [](int16_t, int16_t) { return gWeather; };
    hooks.addTacan = [](VuEntity* entity) { gTacanCalls.push_back({entity->Id(), -1}); };
    hooks.removeTacan = [](VU_ID id, int kind) { gTacanCalls.push_back({id, kind}); };
    SetCampaignSimHooks(hooks);
  }
  void TearDown() override {
    // The hooks are emptied before the base class takes its world down, so that teardown runs
    // without them and no later test inherits them.
    SetCampaignSimHooks(CampaignSimHooks{});
    CampaignWorldTest::TearDown();
  }
  static void Release(VuEntity* entity) {
    // Taking a reference and dropping it again destroys an entity that nothing else holds, such as
    // one that was not put in the database. The pointer is dead afterwards.
    VuReferenceEntity(entity);
    VuDeReferenceEntity(entity);
  }
  // Forgets what was marked.
  static void Settle(TestCampEntity* entity) {
    // Both calls are needed: together they clear the change bits and the collected score, which
    // would otherwise add up across steps.
    entity->ClearCampBaseDirty();
    entity->ForgetDirty();
  }
};

TEST_F(CampBaseStateTest, ASpotIsRefreshedOnlyWhenHalfExpiredOrWhenItNowIdentifies) {
  const CampaignTime now = GetCampaignTime();
  // In before and after, the low byte has one bit per team that has spotted the unit and the high
  // byte one per team that has identified it. 0x0101 is team 0 with both, 0x8080 is team 7 with
  // both. Ages are in milliseconds. An aircraft's spot lasts 60 s, so at 29 s it is left alone,
  // while at 301 s it is refreshed. A first identification refreshes at once and scores 4096
  // alone, without the 16 for spotting.
  const struct {
    int movementType;
    uint16_t before;
    CampaignTime age;
    uint8_t team;
    bool identify;
    bool refreshed;
    uint32_t score;
    uint16_t after;
  } cases[] = {
      {MoveFoot, 0x0001, 599000, 0, false, false, 0, 0x0001},
      {MoveAir, 0x0001, 301000, 0, false, true, kSpottingScore, 0x0001},
      {MoveAir, 0x0001, 29000, 0, false, false, 0, 0x0001},
      {MoveTracked, 0x0001, 10000, 0, true, true, kIdentificationScore, 0x0101},
      {MoveTracked, 0x0101, 10000, 0, true, false, 0, 0x0101},
      {MoveTracked, 0x0101, 10000, 0, false, false, 0, 0x0101},
      {MoveTracked, 0x0001, 10000, 1, false, true, kSpottingScore, 0x0003},
      {MoveNaval, 0x0000, 0, 7, true, true, kIdentificationScore, 0x8080},
  };
  for (const auto& c : cases) {
    TestCampEntity* unit = Add(kArmorBattalion, 10, 10, 2);
    unit->movementType = c.movementType;
    // A received block sets the spot as the test wants it, without marking anything.
    const std::vector<uint8_t> block = {0x02, 0x00, CampBaseChange::spotting, static_cast<uint8_t>(c.before),
                                        static_cast<uint8_t>(c.before >> 8), 0, 0, 0, 0};
    // The block is two bytes of part bits, one byte of change bits, two bytes of spotted bits with
    // the low byte first, then the spot time in four bytes from offset 5.
    std::vector<uint8_t> record = block;
    const CampaignTime spotTime = now - c.age;
    std::memcpy(&record[5], &spotTime, 4);
    // The entity is lent to a remote session while it takes the block, as a copy on another
    // machine would be. It must come back to the local session before SetSpotted, since a change
    // is marked by the owner alone.
    unit->SetOwnerIdQuietly(VuSessionId(kRemoteAddress));
    ASSERT_EQ(unit->DecodeDirty(record.data(), record.size()), static_cast<int>(record.size()));
    unit->SetOwnerIdQuietly(vuLocalSession);
    Settle(unit);
    // The team's bit is returned even when the spot was fresh enough to be left as it was.
    EXPECT_EQ(unit->SetSpotted(c.team, now, c.identify), 1 << c.team);
    EXPECT_EQ(unit->GetSpotTime() == now, c.refreshed) << c.movementType << " " << c.age;
    EXPECT_EQ(unit->DirtyScore(), c.score) << c.movementType << " " << c.age;
    EXPECT_EQ(unit->GetSpotted(), c.after) << c.movementType << " " << c.age;
  }
  // A team number without a bit in the mask must neither shift out of range nor leave a trace.
  TestCampEntity* unit = Add(kArmorBattalion, 10, 10, 2);
  EXPECT_EQ(unit->SetSpotted(255, now, false), 0) << "no such team";
  EXPECT_EQ(unit->GetSpotted(), 0);
}

TEST_F(CampBaseStateTest, SpotsExpireByMovementTypeAndSomeEntitiesAreSeenWithoutOne) {
  const CampaignTime now = GetCampaignTime();
  TestCampEntity* flight = Add(kFlightUnit, 10, 10, 2);
  flight->movementType = MoveAir;
  // The spot is 70 s old, past an aircraft's 60 s. The query for team 255 is answered with true
  // all the same, although SetSpotted takes no such team.
  flight->SetSpotted(1, now - 70000, true);
  EXPECT_TRUE(flight->IsSpottedBy(255));
  EXPECT_FALSE(flight->IsSpottedBy(1)) << "60 s for aircraft";
  // The query itself clears the expired spot, identification included, so asking has a side effect
  // on the entity.
  EXPECT_EQ(flight->GetSpotted(), 0) << "an expired spot is forgotten";

  TestCampEntity* foot = Add(kArmorBattalion, 12, 12, 2);
  foot->movementType = MoveFoot;
  EXPECT_FALSE(foot->IsSpottedBy(1));
  foot->SetSpotted(1, now - 1000, false);
  EXPECT_TRUE(foot->IsSpottedBy(1));

  TestCampEntity* still = Add(kArmorBattalion, 14, 14, 2);
  // Two hours would outlast the other spots in this test. This unit keeps the movement type it was
  // created with, and its spot does not age away.
  still->SetSpotted(1, now - 2 * kCampaignHour, false);
  EXPECT_TRUE(still->IsSpottedBy(1)) << "a unit that cannot move stays spotted";

  TestCampEntity* depot = Add(kDepotObjective, 16, 16, 1);
  EXPECT_TRUE(depot->IsSpottedBy(3)) << "an ally sees it";
  // Team 3 is bit 3, or 0x8. Nobody called SetSpotted here: the query stored the spot when it
  // found the owner to be an ally. Team 2 is refused.
  EXPECT_NE(depot->GetSpotted() & 0x8, 0) << "and that is recorded";
  EXPECT_FALSE(depot->IsSpottedBy(2));
}

TEST_F(CampBaseStateTest, ShipsAreSeenInClearWeatherByTeamsThatCanSpotThem) {
  TestCampEntity* ships = Add(kTaskForce, 20, 20, 2);
  ships->movementType = MoveNaval;
  // Team 3's relation towards team 1 is what counts: the team with the flag spots for those it
  // holds as its own side, not for those that hold it so.
  const struct {
    uint16_t team1Flags, team3Flags;
    uint32_t weather;
    int16_t from3To1, from1To3;
    bool seen;
  } cases[] = {
      {0, 0, 0, Relation::allied, Relation::allied, false},
      {TeamFlag::spotsNaval, 0, 59 << 8, Relation::allied, Relation::allied, true},
      {TeamFlag::spotsNaval, 0, 60 << 8, Relation::allied, Relation::allied, false},
      {0, TeamFlag::spotsNaval, 10 << 8, Relation::allied, Relation::allied, true},  // an ally's ships spot for it
      {TeamFlag::spotsNaval, 0, 0xFF, Relation::allied, Relation::allied, true},  // the cloud cover is the second byte
      {0, TeamFlag::spotsNaval, 10 << 8, Relation::allied, Relation::neutral, true},
      {0, TeamFlag::spotsNaval, 10 << 8, Relation::neutral, Relation::allied, false},
  };
  for (const auto& c : cases) {
    TeamInfo[1]->SetFlags(c.team1Flags);
    TeamInfo[3]->SetFlags(c.team3Flags);
    TeamInfo[3]->StoreRelation(1, c.from3To1);
    TeamInfo[1]->StoreRelation(3, c.from1To3);
    gWeather = c.weather;
    EXPECT_EQ(ships->IsSpottedBy(1), c.seen) << c.weather;
    // A sighting is also stored as a spot for team 1, whose bit is 0x2.
    EXPECT_EQ((ships->GetSpotted() & 0x2) != 0, c.seen);
    // Forget the spot again.
    TheCampaign.SetCurrentTime(GetCampaignTime() + kCampaignHour);
    // The clock has moved on an hour, so this query drops the old spot and its answer does not
    // matter. Without it, the spot from the 59 row would still count in the 60 row and the ships
    // would be seen through the clouds.
    ships->IsSpottedBy(0);
  }
}

TEST_F(CampBaseStateTest, TheEyeSeesLessAtNightAndAtDawnAndDusk) {
  // The ranges come in three steps: full at noon, half at 5, 6 and 20 hours, a quarter at 2 and 22
  // hours. For aircraft that is 16, 8 and 4; on foot 4, 2 and 1.
  const struct {
    CampaignTime time;
    int air, foot;
  } cases[] = {
      {12 * kCampaignHour, 16, 4}, {6 * kCampaignHour, 8, 2},  {2 * kCampaignHour, 4, 1},
      {20 * kCampaignHour, 8, 2},  {22 * kCampaignHour, 4, 1}, {5 * kCampaignHour, 8, 2},
  };
  for (const auto& c : cases) {
    // Three whole days are added, so the range has to come from the time of day and not from the
    // raw campaign time.
    TheCampaign.SetCurrentTime(3 * kCampaignDay + c.time);
    EXPECT_EQ(GetVisualDetectionRange(MoveAir), c.air) << c.time;
    EXPECT_EQ(GetVisualDetectionRange(MoveFoot), c.foot) << c.time;
  }
  // A movement type outside the known ones gives a range of 0.
  EXPECT_EQ(GetVisualDetectionRange(9), 0);
}

TEST_F(CampBaseStateTest, EmittersKeepTheEmitterListAndTheirRadarMode) {
  // Two different scores tell switching on from switching off. Nothing is cleared during the test,
  // so they add up: 7 after switching on, still 7 after the repeated call, 16 after switching off.
  gClassTables.dirtyPriorities[CampBasePriority::emittingOn].score = 7;
  gClassTables.dirtyPriorities[CampBasePriority::emittingOff].score = 9;
  TestCampEntity* sam = Add(kAirDefenseBattalion, 10, 10, 2);
  EXPECT_EQ(sam->SetEmitting(true), 1);
  EXPECT_TRUE(sam->IsEmitting());
  EXPECT_EQ(EmitterList->Find(sam->Id()), sam);
  // Switching on moves an idle radar to mode 2, and switching off sets it back to 0. A mode set in
  // between survives a second SetEmitting(true).
  EXPECT_EQ(sam->radarMode, 2);
  EXPECT_EQ(sam->DirtyScore(), 7u);
  EXPECT_EQ(sam->CampBaseDirtyBits(), CampBaseChange::baseFlags);
  sam->radarMode = 4;
  EXPECT_EQ(sam->SetEmitting(true), 1);
  // The repeated call must not list the entity twice.
  EXPECT_EQ(EmitterList->Count(), 1);
  EXPECT_EQ(sam->radarMode, 4) << "a radar already working keeps its mode";
  EXPECT_EQ(sam->DirtyScore(), 7u) << "nothing changed";
  EXPECT_EQ(sam->SetEmitting(false), 1);
  EXPECT_FALSE(sam->IsEmitting());
  EXPECT_EQ(EmitterList->Find(sam->Id()), nullptr);
  EXPECT_EQ(sam->radarMode, 0);
  EXPECT_EQ(sam->DirtyScore(), 16u);
  EXPECT_EQ(sam->SetEmitting(false), 0) << "it did not emit";

  TestCampEntity* flight = Add(kFlightUnit, 12, 12, 2);
  EXPECT_EQ(flight->SetEmitting(true), 1);
  EXPECT_EQ(EmitterList->Find(flight->Id()), nullptr) << "only battalions and objectives are listed";
  TestCampEntity* site = Add(kTownObjective, 14, 14, 2);
  site->SetEmitting(true);
  EXPECT_EQ(EmitterList->Find(site->Id()), site);
  vuDatabase->Remove(site);
  EXPECT_EQ(EmitterList->Find(site->Id()), nullptr) << "an entity that leaves the database leaves the list";
}

TEST_F(CampBaseStateTest, TacanStationsRegisterByKindAndLeaveWithTheEntity) {
  TestCampEntity* airbase = Add(kAirbaseObjective, 10, 10, 1);
  TestCampEntity* tanker = Add(kFlightUnit, 12, 12, 1);
  TestCampEntity* town = Add(kTownObjective, 14, 14, 1);
  // The airbase and the tanker are switched on twice to show the difference: the airbase calls the
  // hook again, the tanker does not because its flag is already set.
  for (TestCampEntity* entity : {airbase, airbase, tanker, tanker, town}) entity->SetTacan(true);
  EXPECT_EQ(gTacanCalls, (std::vector<TacanCall>{{airbase->Id(), -1}, {airbase->Id(), -1}, {tanker->Id(), -1},
                                                  {town->Id(), -1}}))
      << "an airbase registers every time, others once";
  gTacanCalls.clear();
  for (TestCampEntity* entity : {airbase, tanker, town, town}) entity->SetTacan(false);
  // The removal hook gets kind 0 for the airbase and kind 2 for the flight. The town just loses
  // its flag, with no call to the hook.
  EXPECT_EQ(gTacanCalls, (std::vector<TacanCall>{{airbase->Id(), 0}, {tanker->Id(), 2}}));
  EXPECT_FALSE(town->IsTacan());
  gTacanCalls.clear();
  auto* leaving = new TestCampEntity(kAirbaseObjective);
  leaving->SetTacan(true);
  // The id is copied out first, since Release destroys the entity and the expected calls are
  // compared afterwards. This entity was not in the database, so the removal comes from its
  // destruction.
  const VU_ID id = leaving->Id();
  Release(leaving);
  EXPECT_EQ(gTacanCalls, (std::vector<TacanCall>{{id, -1}, {id, 0}}));
  gTacanCalls.clear();
  tanker->SetTacan(true);
  // Remove withdraws the station while the flag is still set and also takes the entity out of the
  // database.
  tanker->Remove();
  EXPECT_EQ(gTacanCalls, (std::vector<TacanCall>{{tanker->Id(), -1}, {tanker->Id(), 2}}));
  EXPECT_EQ(vuDatabase->Find(tanker->Id()), nullptr);
}

TEST_F(CampBaseStateTest, TheDirtyBlockCarriesWhatChangedToAnotherMachinesCopy) {
  TestCampEntity* unit = Add(kArmorBattalion, 10, 10, 2);
  Settle(unit);
  // These four calls each set a different change bit: position, altitude, spotting and base flags.
  // That fills the block with every part it can carry.
  unit->SetGridLocation(30, 40);
  unit->SetAltitude(250.0f);
  unit->SetSpotted(1, GetCampaignTime(), true);
  unit->SetEmitting(true);
  EXPECT_EQ(unit->DirtyBits(), DirtyPart::campBase);
  std::vector<uint8_t> record(64);
  platform::ByteWriter out(record.data(), record.size());
  const int size = unit->EncodeDirty(out);
  // Two bytes of part bits, one of change bits, four for the cell, four for z, six for the spotted
  // bits and spot time, and two for the base flags: 19 bytes.
  ASSERT_EQ(size, 2 + 1 + 4 + 4 + 6 + 2);
  EXPECT_EQ(record[2], CampBaseChange::all);

  auto* copy = new TestCampEntity(kArmorBattalion);
  // The copy gets a remote owner before the block is decoded, because it plays the machine that
  // receives the update.
  copy->SetOwnerIdQuietly(VuSessionId(kRemoteAddress));
  ASSERT_EQ(vuDatabase->SilentInsert(copy), 1);
  ASSERT_EQ(copy->DecodeDirty(record.data(), static_cast<size_t>(size)), size);
  int16_t x = 0, y = 0;
  copy->GetLocation(&x, &y);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 40);
  // z grows downwards, so an altitude of 250 is a z of -250.
  EXPECT_DOUBLE_EQ(copy->ZPos(), -250.0);
  // Team 1 has bit 0x02 in the low byte for spotted and in the high byte for identified.
  EXPECT_EQ(copy->GetSpotted(), 0x0202);
  EXPECT_EQ(copy->GetSpotTime(), GetCampaignTime());
  EXPECT_TRUE(copy->IsEmitting());

  unit->ClearDirty();
  EXPECT_EQ(unit->CampBaseDirtyBits(), 0);
  // Hand-written blocks: a move, a cell off the map and an unknown change are refused whole.
  const struct {
    std::vector<uint8_t> bytes;
    bool taken;
  } cases[] = {
      {{0x02, 0x00, 0x01, 0x05, 0x00, 0x06, 0x00}, true},
      {{0x02, 0x00, 0x01, 0x40, 0x00, 0x06, 0x00}, false},
      {{0x02, 0x00, 0x01, 0x05, 0x00, 0xFF, 0xFF}, false},
      {{0x02, 0x00, 0x10}, false},
      {{0x02, 0x00, 0x02, 0x00, 0x00, 0x80, 0x7F}, false},  // an infinite z
      {{0x02, 0x00, 0x01, 0x05, 0x00}, false},
  };
  for (const auto& c : cases) {
    // A refused block gives a result that is not positive; a taken one gives its size.
    EXPECT_EQ(copy->DecodeDirty(c.bytes.data(), c.bytes.size()) > 0, c.taken);
  }
  copy->GetLocation(&x, &y);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 6);
  EXPECT_DOUBLE_EQ(copy->ZPos(), -250.0) << "a move keeps z";
}

TEST_F(CampBaseStateTest, ADeaggregatedEntityMarksTenTimesSooner) {
  gClassTables.dirtyPriorities[CampBasePriority::position].score = 3;
  TestCampEntity* unit = Add(kArmorBattalion, 10, 10, 2);
  Settle(unit);
  unit->SetGridLocation(11, 10);
  EXPECT_EQ(unit->DirtyScore(), 3u);
  Settle(unit);
  // Once deaggregated, the same move of one cell scores 3 * 10 = 30. The Settle before it keeps
  // the earlier 3 out of the sum.
  unit->SetAggregate(false);
  unit->SetGridLocation(12, 10);
  EXPECT_EQ(unit->DirtyScore(), 30u);
  Settle(unit);
  // With a remote owner the move scores nothing, although the entity is still deaggregated.
  unit->SetOwnerIdQuietly(VuSessionId(kRemoteAddress));
  unit->SetGridLocation(13, 10);
  EXPECT_EQ(unit->DirtyScore(), 0u) << "only the owner marks";
}

// A full update event with its copy already attached. It lets the handler be driven directly,
// without encoding a message and decoding it again.
class CopyCarrier : public VuFullUpdateEvent {
 public:
  CopyCarrier(VuEntity* entity, VuEntity* copy) : VuFullUpdateEvent(entity, nullptr) { SetExpandedData(copy); }
};

TEST_F(CampBaseStateTest, AFullUpdateTakesTheCopysCellSpotsOwnerAndFlags) {
  TestCampEntity* unit = Add(kArmorBattalion, 10, 10, 2);
  auto* copy = new TestCampEntity(kArmorBattalion);
  // Creating the copy drew a new id and a new campaign id. It then takes the unit's id, as a copy
  // of the same entity would have, but keeps the campaign id it drew. That makes the last check of
  // this test meaningful.
  copy->SetId(unit->Id());
  copy->SetOwner(3);
  copy->SetGridLocation(20, 25);
  copy->SetSpotted(1, 777, true);
  copy->SetEmitting(true);
  CopyCarrier event(unit, copy);
  // The cast selects the Handle overload for full updates.
  unit->Handle(static_cast<VuFullUpdateEvent*>(&event));
  int16_t x = 0, y = 0;
  unit->GetLocation(&x, &y);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 25);
  EXPECT_EQ(unit->GetOwner(), 3);
  EXPECT_EQ(unit->GetSpotTime(), 777u);
  EXPECT_EQ(unit->GetSpotted(), 0x0202);
  EXPECT_TRUE(unit->IsEmitting());
  EXPECT_EQ(unit->GetCampID(), 4) << "its own campaign id stays";
}

class ComponentsTest : public CampBaseStateTest {
 protected:
  // A component list of objects with the given slots, in the database.
  VuLinkedList* Components(const std::vector<int>& slots, bool airplanes) {
    // Builds the list in the order of the slots given. An insert goes to the front, so the list
    // runs backwards, while objects_ grows at its end and objects_[i] is the object made for
    // slots[i] on the first call in a test.
    auto* list = new VuLinkedList("components");
    for (const int slot : slots) {
      auto* object = new TestComponent(slot, airplanes);
      // EXPECT is used here because the fatal ASSERT macros return without a value and cannot
      // stand in a function that returns a pointer.
      EXPECT_EQ(vuDatabase->SilentInsert(object), 1);
      objects_.push_back(object);
      EXPECT_EQ(list->Insert(object), 1);
    }
    return list;
  }
  // Newest first, as a linked list keeps them: the objects in list order.
  std::vector<TestComponent*> objects_;
};

TEST_F(ComponentsTest, WithoutComponentsEveryQueryIsEmpty) {
  TestCampEntity* unit = Add(kArmorBattalion, 10, 10, 2);
  EXPECT_EQ(unit->CountComponents(), 0);
  EXPECT_EQ(unit->GetComponentByIndex(0), nullptr);
  EXPECT_EQ(unit->GetComponentBySlot(0), nullptr);
  EXPECT_EQ(unit->GetComponentLead(), nullptr);
  EXPECT_EQ(unit->FindComponentByNumber(0), nullptr);
  // An entity that is not a component gets the component count as its index, which is 0 without a
  // list.
  EXPECT_EQ(unit->GetComponentIndex(unit), 0);
}

TEST_F(ComponentsTest, VehiclesAreFoundByIndexNumberAndLiveSlot) {
  TestCampEntity* unit = Add(kArmorBattalion, 10, 10, 2);
  unit->SetComponentList(Components({0, 1, 2, 3}, false));
  // The list holds them newest first: 3, 2, 1, 0.
  EXPECT_EQ(unit->CountComponents(), 4);
  // objects_[3] was inserted last, so it is at index 0. objects_[1] has two newer objects ahead of
  // it and is at index 2.
  EXPECT_EQ(unit->GetComponentByIndex(0), objects_[3]);
  EXPECT_EQ(unit->GetComponentIndex(objects_[1]), 2);
  EXPECT_EQ(unit->GetComponentIndex(unit), 4) << "not a component: the count";
  EXPECT_EQ(unit->FindComponentByNumber(1), objects_[1]);
  EXPECT_EQ(unit->FindComponentByNumber(7), nullptr);
  // An index counts every object, a slot only the live ones. Without objects_[2] the order is 3,
  // 1, 0, so slot 1 is objects_[1] and objects_[0] is in slot 2.
  objects_[2]->dead = true;
  EXPECT_EQ(unit->GetComponentBySlot(1), objects_[1]) << "the dead one is skipped";
  EXPECT_EQ(unit->GetComponentSlot(objects_[0]), 2);
  EXPECT_EQ(unit->GetComponentLead(), objects_[3]);
}

TEST_F(ComponentsTest, AFlightsPilotSlotsCloseTheirGaps) {
  // Aircraft are placed by pilot slot and not by list order. Entries are filled from 0 without
  // gaps: pilots 0 and 2 take entries 0 and 1. When the lead is missing, pilots 2 and 3 move ahead
  // of 1, so {1, 2, 3} becomes 2, 3, 1.
  const struct {
    std::vector<int> slots;
    std::vector<int> table;  // the pilot slot in each entry, -1 empty
  } cases[] = {
      {{0, 1, 2, 3}, {0, 1, 2, 3}}, {{1, 2, 3}, {2, 3, 1, -1}}, {{1}, {1, -1, -1, -1}}, {{3}, {3, -1, -1, -1}},
      {{0, 2}, {0, 2, -1, -1}},     {{0, 3}, {0, 3, -1, -1}},   {{0, 1, 3}, {0, 1, 3, -1}}, {{2, 3}, {2, 3, -1, -1}},
  };
  for (const auto& c : cases) {
    TestCampEntity* flight = Add(kFlightUnit, 10, 10, 2);
    flight->SetComponentList(Components(c.slots, true));
    for (int slot = 0; slot < PilotSlotTable::kSlots; ++slot) {
      const VortanEntity* object = flight->GetComponentBySlot(slot);
      EXPECT_EQ(object != nullptr ? object->GetPilotSlot() : -1, c.table[slot]) << "entry " << slot;
    }
    // The flight of one case leaves the database before the next is added on the same cell.
    vuDatabase->Remove(flight);
  }
}

TEST_F(ComponentsTest, AWeakOrTroubledLeadGivesUpTheLead) {
  TestCampEntity* flight = Add(kFlightUnit, 10, 10, 2);
  flight->SetComponentList(Components({0, 1, 2, 3}, true));
  EXPECT_EQ(flight->GetComponentLead(), objects_[0]);
  // At strength 0.5 the lead changes places with the aircraft behind it: objects_[1] takes entry 0
  // and objects_[0] moves to entry 1.
  objects_[0]->strength = 0.5f;
  EXPECT_EQ(flight->GetComponentBySlot(0), objects_[1]);
  EXPECT_EQ(flight->GetComponentSlot(objects_[0]), 1);
  objects_[1]->strength = 0.4f;
  // At 0.4 this aircraft is weaker than the one that just lost the lead, so it is the player flag
  // that holds entry 0.
  objects_[1]->SetEntityFlag(LocalFlag::flownByPlayer);
  EXPECT_EQ(flight->GetComponentBySlot(0), objects_[1]) << "a player keeps the lead";
  // The second pair follows the same pattern: a status of 1 makes objects_[2] swap with
  // objects_[3], and the first pair is untouched.
  objects_[2]->status = 1;
  EXPECT_EQ(flight->GetComponentBySlot(2), objects_[3]);
  EXPECT_EQ(flight->GetComponentBySlot(3), objects_[2]);
  auto* stranger = new TestComponent(1, true);
  EXPECT_EQ(flight->GetComponentSlot(stranger), 5) << "not in the table: one past the filled entries";
  // The stranger was put neither in the list nor in the database, so the test has to destroy it.
  Release(stranger);
}

}  // namespace
