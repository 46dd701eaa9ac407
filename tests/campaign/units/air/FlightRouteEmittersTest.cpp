// The hostile emitters a flight lists along its route: another team's, spotted by the flight's
// team, able to detect aircraft, within 40 km of a point of the route, each once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "UnitWorld.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/units/air/Flight.h"
#include "vortlib/entities/VortanLists.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"

namespace {

class FlightRouteEmittersTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    SetUnitBuilder(UnitKind::flight, FlightBuilder());
    flight = NewFlight(kFlightUnit, nullptr, nullptr);
    flight->SetOwner(1);
    flight->SetGridLocation(45, 5);
    ASSERT_EQ(vuDatabase->SilentInsert(flight), 1);
    // A leg to the north and a leg to the east.
    flight->AddUnitWP(45, 5, 20000, 600.0f, 0, 0, 0);
    flight->AddUnitWP(45, 20, 20000, 600.0f, 0, 0, 0);
    flight->AddUnitWP(55, 20, 20000, 600.0f, 0, 0, 0);
  }

  // An emitter of the owner in the cell that detects aircraft and that the flight's team has seen.
  TestCampEntity* Emitter(int16_t x, int16_t y, uint8_t owner = 2, bool spotted = true) {
    TestCampEntity* site = Add(kAirDefenseBattalion, x, y, owner);
    site->detectionRange[MoveAir] = 30;
    if (spotted) site->SetSpotted(flight->GetTeam(), GetCampaignTime(), false);
    EmitterList->LooseInsert(site);
    return site;
  }

  std::vector<VuEntity*> Listed() {
    std::unique_ptr<VortanPrivateList> list(flight->GetRouteEmitters());
    std::vector<VuEntity*> out;
    VuListIterator walk(list.get());
    for (VuEntity* e = walk.GetFirst(); e != nullptr; e = walk.GetNext()) out.push_back(e);
    list->Purge();
    return out;
  }

  FlightClass* flight = nullptr;
};

TEST_F(FlightRouteEmittersTest, OnlyHostileSpottedDetectingEmittersNearTheRoute) {
  struct Row {
    const char* what;
    int16_t x, y;
    uint8_t owner;
    bool spotted;
    int detection;
    uint32_t unitFlags;
    bool listed;
  };
  const Row rows[] = {
      {"40 cells beside the first leg", 5, 12, 2, true, 30, 0, true},
      {"41 cells beside the first leg", 4, 12, 2, true, 30, 0, false},
      {"beyond the last waypoint", 55, 60, 2, true, 30, 0, true},
      {"beyond the last waypoint, too far", 55, 61, 2, true, 30, 0, false},
      {"the flight's own team", 30, 12, 1, true, 30, 0, false},
      {"not spotted", 31, 12, 2, false, 30, 0, false},
      {"no detection against aircraft", 32, 12, 2, true, 0, 0, false},
      {"a unit with orders it has not carried out", 33, 12, 2, true, 30, 0x04, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TestCampEntity* site = Emitter(row.x, row.y, row.owner, row.spotted);
    site->detectionRange[MoveAir] = row.detection;
    site->unitFlags = row.unitFlags;
    const std::vector<VuEntity*> listed = Listed();
    const bool found = std::find(listed.begin(), listed.end(), site) != listed.end();
    EXPECT_EQ(found, row.listed);
    EmitterList->Remove(site);
  }
}

TEST_F(FlightRouteEmittersTest, EachEmitterOnceAndOtherUnitsGiveNone) {
  // Near both legs.
  TestCampEntity* site = Emitter(50, 25);
  const std::vector<VuEntity*> listed = Listed();
  EXPECT_EQ(std::count(listed.begin(), listed.end(), site), 1);
  auto* ground = AddUnit<TestGroundUnit>(kArmorBattalion, 30, 30, 1);
  EXPECT_EQ(ground->GetRouteEmitters(), nullptr);
}

}  // namespace
