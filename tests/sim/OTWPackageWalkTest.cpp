// The friendly-aircraft view's walk through the player's package: the player flying as number 3
// of a four-ship, the package's second flight after it, then the range search.
#include <gtest/gtest.h>

#include <vector>

#include "AircraftTestSupport.h"
#include "LogCapture.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Package.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/entities/LocalSession.h"
#include "vu/core/VuLinkedList.h"

namespace {

class PackageWalkTest : public simtest::AircraftTest {
 protected:
  void SetUp() override {
    AircraftTest::SetUp();
    // Every class entry is made before the first entity that keeps one.
    flightType_ = NewType({2, 6, 1, 1});
    packageType_ = NewType({2, 6, 2});
    package_ = new PackageClass(packageType_);
    ASSERT_EQ(vuDatabase->SilentInsert(package_), 1);
    for (int f = 0; f < 2; ++f) {
      auto* flight = new FlightClass(flightType_, nullptr, nullptr);
      flight->SetOwner(1);
      flight->SetCallsign(static_cast<uint8_t>(3 + f), 1);
      ASSERT_EQ(vuDatabase->SilentInsert(flight), 1);
      flight->SetPackage(package_->Id());
      package_->AddElement(flight);
      auto* list = new VuLinkedList("flight");
      for (int slot = 0; slot < 4; ++slot) {
        SimInitData data = StartData(1000.0f * static_cast<float>(f * 4 + slot + 1), 0.0f, -10000.0f);
        data.campaignUnit = flight;
        data.pilotSlot = static_cast<uint8_t>(slot);
        AircraftClass* aircraft = NewAircraft(1, &data);
        aircraft->SetCountry(1);
        SimDriver.WakeObject(aircraft);
        members_[f].push_back(aircraft);
      }
      // The list keeps the newest first: number 1 goes in last to lead it.
      for (int slot = 3; slot >= 0; --slot) EXPECT_EQ(list->Insert(members_[f][static_cast<size_t>(slot)]), 1);
      flight->SetComponentList(list);
      ASSERT_EQ(flight->GetComponentLead(), members_[f][0]);
      flights_.push_back(flight);
    }
    player_ = members_[0][2];
    player_->SetPosition(0.0, 0.0, -10000.0);
    MakePlayer(player_);
    OTWDriver.SetViewObject(nullptr);
    OTWDriver.SetTrackObject(nullptr);
    OTWDriver.viewMode = 0;
    OTWDriver.padlockStep = 0;
  }
  void TearDown() override {
    OTWDriver.SetViewObject(nullptr);
    OTWDriver.SetTrackObject(nullptr);
    OTWDriver.viewMode = 0;
    OTWDriver.cycleByPackage = 0;
    AircraftTest::TearDown();
  }
  static uint16_t NewType(std::initializer_list<uint8_t> key) {
    const int index = static_cast<int>(gClassTables.entries.size());
    gClassTables.entries.push_back(gamelayer::MakeEntry(index, key));
    return simtest::TypeOf(index);
  }

  uint16_t flightType_ = 0, packageType_ = 0;
  PackageClass* package_ = nullptr;
  std::vector<FlightClass*> flights_;
  std::vector<AircraftClass*> members_[2];
  AircraftClass* player_ = nullptr;
};

TEST_F(PackageWalkTest, NumberOneFirstThePlayerPassedOverThenTheNextFlightThenRange) {
  const LogCapture log("view");
  OTWDriver.cycleByPackage = 1;
  const std::vector<VuEntity*> expected = {members_[0][0], members_[0][1], members_[0][3], members_[1][0],
                                           members_[1][1], members_[1][2], members_[1][3]};
  VuEntity* current = player_;
  for (size_t i = 0; i < expected.size(); ++i) {
    current = OTWDriver.FindNextViewObject(player_, current, 0);
    EXPECT_EQ(current, expected[i]) << i;
    EXPECT_EQ(OTWDriver.cycleByPackage, 1) << i;
  }
  EXPECT_EQ(log.Count("Moving to next flight in player package"), 1);
  EXPECT_EQ(log.Count("Selected player package element"), 7);
  // Past the package's last flight: the range search, by package no more once it wraps.
  current = OTWDriver.FindNextViewObject(player_, current, 0);
  EXPECT_NE(current, nullptr);
  EXPECT_EQ(log.Count("Nothing left to view in player package, selecting by range"), 1);
}

TEST_F(PackageWalkTest, WithoutCyclingByPackageTheOwnPackageIsSearchedByRange) {
  OTWDriver.cycleByPackage = 0;
  // The nearest past 775 ft: number 1 of the first flight at 1000 ft.
  EXPECT_EQ(OTWDriver.FindNextViewObject(player_, nullptr, 0), members_[0][0]);
  // With cycling by package the package's members are left to the walk; with no current object
  // the walk starts from the player, whose number 1 comes first.
  const LogCapture log("view");
  OTWDriver.cycleByPackage = 1;
  EXPECT_EQ(OTWDriver.FindNextViewObject(player_, nullptr, 0), members_[0][0]);
  EXPECT_EQ(OTWDriver.cycleByPackage, 0) << "the search fell back to the walk from the player";
  EXPECT_EQ(log.Count("(no non-player package aircraft available) MyTeam"), 1) << log.Text();
}

}  // namespace
