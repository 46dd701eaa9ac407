#pragma once
// What the flight list's tests share: the unit world with the menus' string table, flights of a
// package with routes made of (action, flags) steps, and a flight tree with its five columns.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "UnitWorld.h"
#include "campaign/Campaign.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Flight.h"
#include "ui/controls/C_TreeList.h"
#include "ui/text/C_StringTable.h"
#include "vu/core/VuDatabase.h"

// A package with the priority a test gives it.
class TestPackage : public TestAirUnit {
 public:
  explicit TestPackage(uint16_t type) : TestAirUnit(type) {}
  int GetUnitPriority() const override { return priority; }
  int GetUnitMission() const override { return mission; }
  int priority = 204;
  int mission = 0;
};

class FlightWorldTest : public UnitWorldTest {
 protected:
  struct Step {
    uint8_t action;
    uint32_t flags;
  };
  void SetUp() override {
    UnitWorldTest::SetUp();
    strings.Setup(200);
    gStringTable = &strings;
    package = AddUnit<TestPackage>(kPackageUnit, 10, 10, 1);
    tree.Setup(6130, 0);
    for (int c = 0; c < 5; ++c) tree.SetUserNumber(c, 40 * c);
  }
  void TearDown() override {
    tree.Cleanup();
    TheCampaign.ClearFlags(CampFlag::tacticalEngagement);
    UnitWorldTest::TearDown();
    gStringTable = nullptr;
  }
  // A flight of the package with its package complete, on a route of the steps (an hour apart
  // from take-off at `takeoff`), the current waypoint the `current`th (1-based).
  FlightClass* Flight(const std::vector<Step>& route, int mission = 2, int current = 1, CampaignTime takeoff = 0) {
    auto* flight = new FlightClass(kFlightUnit, package, nullptr);
    flight->SetOwner(1);
    flight->SetUnitMission(static_cast<uint8_t>(mission));
    flight->SetFlag100000Quiet(true);
    EXPECT_EQ(vuDatabase->SilentInsert(flight), 1);
    CampaignTime at = takeoff;
    for (const Step& step : route) {
      WayPointClass* w = flight->AddUnitWP(10, 10, 5000, 400.0f, at, 0, step.action);
      w->SetWPFlags(step.flags);
      at += kCampaignHour;
    }
    if (!route.empty()) flight->SetCurrentWaypointNum(static_cast<uint16_t>(current));
    return flight;
  }

  C_StringTable strings;
  TestPackage* package = nullptr;
  C_TreeList tree;
};
