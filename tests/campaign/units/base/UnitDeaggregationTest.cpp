// Deaggregation and reaggregation of units through a test vehicle factory standing in for the
// sim's: the vehicles made from the roster, the deaggregation data another machine mirrors, the
// survivors counted back, and data from the wire that does not match its unit.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "LogCapture.h"
#include "TestVehicleFactory.h"
#include "UnitWorld.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/base/DeaggregationData.h"
#include "campaign/units/base/UnitDeaggregation.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuSessionEntity.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A session of another machine, named by its address word.
class TestSession : public VuSessionEntity {
 public:
  explicit TestSession(uint32_t word) : VuSessionEntity(0xFFFFFFFFu, "peer") {
    SetId(VuSessionId(word));
    SetOwnerIdQuietly(VuSessionId(word));
  }
};

class UnitDeaggregationTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    savedHooks_ = CurrentCampaignSimHooks();
    savedInputs_ = gCampAIInputs;
    gCampAIInputs.MinDeadPct = 0.6f;
    factory_.Install();
    UnitData(kFlightUnit).VehicleType[0] = kAircraftVehicle - 100;
    UnitData(kFlightUnit).VehicleType[1] = kAircraftVehicle - 100;
  }
  void TearDown() override {
    RemoveMarkedVehicles();
    SetCampaignSimHooks(savedHooks_);
    gCampAIInputs = savedInputs_;
    UnitWorldTest::TearDown();
  }

  void RemoveMarkedVehicles() { factory_.RemoveMarked(); }

  // A flight of four present aircraft (slots 0 and 1 of the roster, two each), two loadouts and a
  // route of two waypoints.
  FlightClass* AddFlight(VU_ID owner = vuNullId) {
    auto* flight = NewFlight(kFlightUnit, nullptr, nullptr);
    flight->SetOwner(1);
    flight->SetGridLocation(10, 10);
    flight->SetAltitude(20000.0f);
    if (owner != vuNullId) flight->TakeOwnerSession(owner);
    flight->SetRoster(0x0A);  // two in slot 0, two in slot 1
    for (int slot = 0; slot < 4; ++slot) {
      flight->SetAircraftStatus(slot, FlightAircraft::present);
      flight->SetPilot(slot, static_cast<uint8_t>(slot + 5));
    }
    auto loadouts = std::make_unique<LoadoutStruct[]>(2);
    loadouts[0].WeaponID[1] = 7, loadouts[0].WeaponCount[1] = 2;
    loadouts[1].WeaponID[2] = 9, loadouts[1].WeaponCount[2] = 4;
    flight->SetLoadout(std::move(loadouts), 2);
    flight->SetFuelUsed(1500);
    flight->AddUnitWP(12, 10, 20000, 400.0f, 1000, 0, 0);
    flight->AddUnitWP(14, 12, 20000, 400.0f, 2000, 0, 0);
    EXPECT_EQ(vuDatabase->SilentInsert(flight), 1);
    return flight;
  }

  TestVehicleFactory factory_;
  CampaignSimHooks savedHooks_;
  CampAIInputs savedInputs_;
};

TEST_F(UnitDeaggregationTest, AFlightBecomesOneVehiclePerAircraftAndItsDataHasThePartsSize) {
  FlightClass* flight = AddFlight();
  ASSERT_EQ(flight->Deaggregate(nullptr), 1);
  EXPECT_FALSE(flight->IsAggregate());
  EXPECT_EQ(flight->CountComponents(), 4);
  EXPECT_EQ(flight->GetDeagOwner(), vuLocalSession);
  ASSERT_EQ(factory_.records.size(), 4u);
  const int slots[] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) {
    const CampaignVehicleRecord& record = factory_.records[i];
    EXPECT_EQ(record.kind, 1);
    EXPECT_EQ(record.slot, slots[i]);
    EXPECT_EQ(record.pilotSlot, i);
    EXPECT_EQ(record.entityType, kAircraftVehicle);
    EXPECT_EQ(record.waypointCount, 2);
    EXPECT_EQ(record.waypointIndex, 0);
    EXPECT_EQ(record.skill, (i + 5) % 5);
  }
  // Aircraft slot 1 carries loadout 1, the others read loadout 0 (slot 0) or, past the count, 0.
  EXPECT_EQ(factory_.records[0].weaponIds[1], 7);
  EXPECT_EQ(factory_.records[1].weaponIds[2], 9);
  EXPECT_EQ(factory_.records[1].weaponCounts[2], 4);
  EXPECT_EQ(factory_.waypointsTaken, 4);
  // The leader stands at the flight's position, the others in formation around it.
  EXPECT_FLOAT_EQ(factory_.records[0].x, static_cast<float>(flight->XPos()));
  EXPECT_NE(factory_.records[3].x, factory_.records[0].x);

  const Bytes body = flight->MakeDeaggregationData(vuLocalSession.creator, vuLocalSession.creator);
  EXPECT_EQ(body.size(), static_cast<size_t>(24 + (flight->WaypointsSize() - 2) + 5 + 96 + 364));
  EXPECT_EQ(DeaggregatedUnitCount(), 1);
  EXPECT_EQ(flight->Reaggregate(nullptr), 1);
  EXPECT_EQ(DeaggregatedUnitCount(), 0);
}

// The owner's data read on another machine's copy: the same vehicles, with the owner's ids and
// state blocks; the reaggregation notice takes them away again.
TEST_F(UnitDeaggregationTest, AnotherMachineMirrorsTheOwnersVehiclesFromItsData) {
  FlightClass* owner = AddFlight();
  ASSERT_EQ(owner->Deaggregate(nullptr), 1);
  const Bytes body = owner->MakeDeaggregationData(vuLocalSession.creator, vuLocalSession.creator);
  std::vector<VU_ID> ids;
  for (const TestVehicle* vehicle : factory_.vehicles) ids.push_back(vehicle->Id());
  ASSERT_EQ(owner->Reaggregate(nullptr), 1);
  RemoveMarkedVehicles();
  factory_.records.clear();

  FlightClass* copy = AddFlight(VU_ID{3, 0x0A000077});
  copy->SetRoster(0);
  copy->SetFuelUsed(0);
  ASSERT_FALSE(copy->IsLocal());
  copy->DeaggregateFromData(static_cast<int>(body.size()), body.data());
  ASSERT_FALSE(copy->IsAggregate());
  EXPECT_EQ(copy->GetRoster(), 0x0Au);
  EXPECT_EQ(copy->GetFuelUsed(), 1500);
  EXPECT_EQ(copy->GetLoadoutCount(), 2);
  EXPECT_EQ(copy->GetWeaponId(2, 1), 9);
  ASSERT_EQ(factory_.records.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(factory_.records[i].kind, 5);
    EXPECT_TRUE(factory_.records[i].remote);
    EXPECT_EQ(factory_.records[i].id, ids[i]);
    EXPECT_EQ(factory_.records[i].state[3], static_cast<uint8_t>(ids[i].num + 3));
  }
  // The owner hands the vehicles to session 0x0A000099 (id 3:0x0A000099) with one vehicle left in
  // slot 1; a notice of another size is ignored.
  const Bytes notice = {3, 0, 0, 0, 0x99, 0, 0, 0x0A, 0x04, 0, 0, 0};
  copy->TransferOwnershipFromData(11, notice.data());
  EXPECT_EQ(copy->GetDeagOwner(), vuLocalSession);
  copy->TransferOwnershipFromData(12, notice.data());
  EXPECT_EQ(copy->GetDeagOwner(), (VU_ID{3, 0x0A000099}));
  EXPECT_EQ(copy->GetRoster(), 0x04u);
  // Data for a unit it already shows deaggregated is ignored.
  copy->DeaggregateFromData(static_cast<int>(body.size()), body.data());
  EXPECT_EQ(factory_.records.size(), 4u);
  copy->ReaggregateFromData(0, nullptr);
  EXPECT_TRUE(copy->IsAggregate());
  EXPECT_EQ(copy->CountComponents(), 0);
}

// Reaggregating counts back what survived: a dead vehicle, one below "MinDeadPct" and one that
// comes back in a dogfight (flag 8, dead).
TEST_F(UnitDeaggregationTest, SurvivorsAreCountedBackIntoTheRoster) {
  FlightClass* flight = AddFlight();
  ASSERT_EQ(flight->Deaggregate(nullptr), 1);
  ASSERT_EQ(factory_.vehicles.size(), 4u);
  factory_.vehicles[0]->dead = true;
  factory_.vehicles[1]->strength = 0.5f;
  factory_.vehicles[3]->dead = true;
  factory_.vehicles[3]->SetEntityFlag(LocalFlag::keepsCreationData);
  EXPECT_EQ(flight->Reaggregate(nullptr), 1);
  EXPECT_TRUE(flight->IsAggregate());
  EXPECT_FALSE(flight->IsDead());
  EXPECT_EQ(flight->GetRoster(), 0x08u);  // slot 1: two
  EXPECT_EQ(flight->GetAircraftStatus(0), FlightAircraft::lostKilled);
  EXPECT_EQ(flight->GetAircraftStatus(1), FlightAircraft::lostKilled);
  EXPECT_EQ(flight->GetAircraftStatus(2), FlightAircraft::present);
  EXPECT_EQ(flight->GetAircraftStatus(3), FlightAircraft::present);
  EXPECT_EQ(flight->CountComponents(), 0);
  for (const TestVehicle* vehicle : factory_.vehicles) EXPECT_TRUE(vehicle->removed);
  // Vehicles without stores keep the loadouts they were given.
  EXPECT_EQ(flight->GetLoadoutCount(), 4);
  EXPECT_EQ(flight->GetWeaponId(2, 1), 9);
}

// The fuel counted back is what the aircraft hold, never more than they took nor below none.
TEST_F(UnitDeaggregationTest, TheFuelBroughtBackIsBoundedByTheFuelTaken) {
  UnitData(kFlightUnit).Fuel = 5000;
  struct Case {
    const char* name;
    int fuel[4];
    int fuelUsed;
  } cases[] = {
      {"the emptiest aircraft sets what is used", {1000, 2500, 2000, 3000}, 1500 + 2500},
      {"more than it took", {9000, 9000, 9000, 9000}, 1500},
      {"a reading below none", {-5, -5, -5, -5}, 5000},
  };
  for (const Case& c : cases) {
    FlightClass* flight = AddFlight();  // 1500 used: 3500 taken by each aircraft
    ASSERT_EQ(flight->Deaggregate(nullptr), 1) << c.name;
    ASSERT_EQ(factory_.vehicles.size(), 4u);
    for (int i = 0; i < 4; ++i) factory_.vehicles[static_cast<size_t>(i)]->fuel = c.fuel[i];
    ASSERT_EQ(flight->Reaggregate(nullptr), 1);
    EXPECT_EQ(flight->GetFuelUsed(), c.fuelUsed) << c.name;
    RemoveMarkedVehicles();
    factory_.vehicles.clear();
  }
}

TEST_F(UnitDeaggregationTest, AFlightWithNothingLeftIsKilledButAnAggregatedOneKeepsItsRoster) {
  FlightClass* aggregated = AddFlight();
  EXPECT_EQ(aggregated->RecordCurrentState(nullptr, 0), 4);
  EXPECT_EQ(aggregated->GetRoster(), 0x0Au);
  EXPECT_FALSE(aggregated->IsDead());

  FlightClass* flight = AddFlight();
  ASSERT_EQ(flight->Deaggregate(nullptr), 1);
  for (TestVehicle* vehicle : factory_.vehicles) vehicle->dead = true;
  EXPECT_EQ(flight->Reaggregate(nullptr), 1);
  EXPECT_TRUE(flight->IsDead());
  EXPECT_EQ(flight->GetRoster(), 0u);
}

TEST_F(UnitDeaggregationTest, WithoutTheSimsFactoryOrVehiclesTheUnitStaysAggregated) {
  FlightClass* empty = AddFlight();
  empty->SetRoster(0);
  EXPECT_EQ(empty->Deaggregate(nullptr), 0);
  EXPECT_TRUE(empty->IsAggregate());
  EXPECT_EQ(empty->GetComponentList(), nullptr);

  CampaignSimHooks hooks = CurrentCampaignSimHooks();
  hooks.createVehicle = nullptr;
  SetCampaignSimHooks(hooks);
  FlightClass* flight = AddFlight();
  EXPECT_EQ(flight->Deaggregate(nullptr), 0);
  EXPECT_TRUE(flight->IsAggregate());
  EXPECT_EQ(flight->CountComponents(), 0);
  // Only the owner deaggregates.
  FlightClass* remote = AddFlight(VU_ID{3, 0x0A000077});
  EXPECT_EQ(remote->Deaggregate(nullptr), 0);
}

// A vehicle the sim refuses keeps the whole unit aggregated: the vehicles made go again, the
// roster is whole, and no data goes out that other machines would have to refuse.
TEST_F(UnitDeaggregationTest, AVehicleTheSimRefusesKeepsTheUnitAggregated) {
  FlightClass* flight = AddFlight();
  factory_.refuse = 2;
  EXPECT_EQ(flight->Deaggregate(nullptr), 0);
  EXPECT_TRUE(flight->IsAggregate());
  EXPECT_EQ(flight->GetComponentList(), nullptr);
  EXPECT_EQ(flight->GetRoster(), 0x0Au) << "every aircraft still counted";
  ASSERT_EQ(factory_.vehicles.size(), 2u);
  for (const TestVehicle* vehicle : factory_.vehicles) EXPECT_TRUE(vehicle->removed);
  EXPECT_EQ(DeaggregatedVehicleCount(), 0);
  EXPECT_EQ(DeaggregatedUnitCount(), 0);
  RemoveMarkedVehicles();

  // Once the sim makes them all, the data lists every vehicle and another machine takes it.
  ASSERT_EQ(flight->Deaggregate(nullptr), 1);
  const Bytes body = flight->MakeDeaggregationData(vuLocalSession.creator, vuLocalSession.creator);
  DeaggregationData parsed;
  std::string problem;
  EXPECT_TRUE(ParseDeaggregationData(body.data(), body.size(), true, &parsed, &problem)) << problem;
  EXPECT_EQ(parsed.vehicles.size(), 4u);
  EXPECT_EQ(flight->Reaggregate(nullptr), 1);
}

// Data that does not match its unit changes nothing and is logged.
TEST_F(UnitDeaggregationTest, BadDeaggregationDataIsLoggedAndIgnored) {
  FlightClass* owner = AddFlight();
  ASSERT_EQ(owner->Deaggregate(nullptr), 1);
  const Bytes good = owner->MakeDeaggregationData(vuLocalSession.creator, vuLocalSession.creator);
  ASSERT_EQ(owner->Reaggregate(nullptr), 1);
  RemoveMarkedVehicles();
  const size_t loadoutCount = 22 + static_cast<size_t>(owner->WaypointsSize()) + 4;
  ASSERT_EQ(good[loadoutCount], 2);
  const size_t firstVehicle = loadoutCount + 1 + 96;
  ASSERT_EQ(good[firstVehicle], 0);

  Bytes fiveLoadouts = good;
  fiveLoadouts[loadoutCount] = 5;
  fiveLoadouts.insert(fiveLoadouts.begin() + static_cast<long>(firstVehicle), 144, 0);
  Bytes wrongSlot = good;
  wrongSlot[firstVehicle] = 3;
  Bytes slotPast16 = good;
  slotPast16[firstVehicle + 91 * 3] = 16;
  Bytes moreRoster = good;
  moreRoster[12] = 0x0B;  // three in slot 0: five vehicles, four entries
  Bytes trailing = good;
  trailing.push_back(0);
  const struct {
    const char* what;
    Bytes body;
  } cases[] = {
      {"truncated", Bytes(good.begin(), good.begin() + 30)},
      {"five loadouts", fiveLoadouts},
      {"an entry in the wrong slot", wrongSlot},
      {"a slot past 15", slotPast16},
      {"fewer entries than the roster", moreRoster},
      {"a byte after the entries", trailing},
  };
  FlightClass* copy = AddFlight(VU_ID{3, 0x0A000077});
  copy->SetRoster(0x01);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log("campaign");
    factory_.records.clear();
    copy->DeaggregateFromData(static_cast<int>(c.body.size()), c.body.data());
    EXPECT_TRUE(copy->IsAggregate());
    EXPECT_TRUE(factory_.records.empty());
    EXPECT_EQ(copy->GetRoster(), 0x01u);
    EXPECT_EQ(log.Count("deaggregation data of"), 1);
  }
  copy->DeaggregateFromData(static_cast<int>(good.size()), good.data());
  EXPECT_FALSE(copy->IsAggregate());
}

// The owner hands the vehicles to another session: its player-flown vehicle stays; the notice
// from anyone but the unit's owner is not taken.
TEST_F(UnitDeaggregationTest, OwnershipGoesToTheNewSessionAndANoticeOnlyFromTheOwner) {
  static std::vector<VU_ID> handed;
  handed.clear();
  CampaignSimHooks hooks = CurrentCampaignSimHooks();
  hooks.handVehicleTo = [](VuEntity*, VU_ID session) { handed.push_back(session); };
  SetCampaignSimHooks(hooks);
  FlightClass* flight = AddFlight();
  ASSERT_EQ(flight->Deaggregate(nullptr), 1);
  factory_.vehicles[0]->SetEntityFlag(LocalFlag::flownByPlayer);
  auto* other = new TestSession(0x0A000099);
  ASSERT_EQ(vuDatabase->SilentInsert(other), 1);
  EXPECT_EQ(flight->TransferOwnership(other), 1);
  EXPECT_EQ(flight->GetDeagOwner(), other->Id());
  EXPECT_EQ(handed.size(), 3u) << "the player's aircraft is not handed over";
  EXPECT_EQ(flight->GetRoster(), 0x0Au);

  FlightClass* copy = AddFlight(VU_ID{3, 0x0A000077});
  ASSERT_EQ(copy->Deaggregate(nullptr), 0);
  const Bytes body = flight->MakeDeaggregationData(vuLocalSession.creator, vuLocalSession.creator);
  ASSERT_EQ(flight->Reaggregate(nullptr), 1);
  RemoveMarkedVehicles();
  copy->DeaggregateFromData(static_cast<int>(body.size()), body.data());
  ASSERT_FALSE(copy->IsAggregate());
  const Bytes notice = {3, 0, 0, 0, 0x99, 0, 0, 0x0A, 0x04, 0, 0, 0};
  HandleSimCampRequest(copy, other, 0, notice);
  EXPECT_EQ(copy->GetDeagOwner(), vuLocalSession) << "the sender does not own the unit";
  auto* owner = new TestSession(0x0A000077);
  ASSERT_EQ(vuDatabase->SilentInsert(owner), 1);
  HandleSimCampRequest(copy, owner, 0, notice);
  EXPECT_EQ(copy->GetDeagOwner(), (VU_ID{3, 0x0A000099}));
  // The components' grid cells and altitudes, or the unit's for 255.
  GridIndex x = 0, y = 0, ux = 0, uy = 0;
  copy->GetLocation(&ux, &uy);
  copy->GetComponentGrid(255, &x, &y);
  EXPECT_EQ(x, ux);
  EXPECT_EQ(y, uy);
  EXPECT_EQ(copy->GetComponentAltitude(0), 20000);
}

}  // namespace
