// The ground AI record's slot tree and formation: the initial placement and the follower points
// for every slot and formation against an independent transcription (formation_reference.py),
// the slot tree's links, and the position and formation values read from outside.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "GroundTestSupport.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "platform/Rand.h"
#include "campaign/core/CampaignSimHooks.h"
#include "sim/ground/GroundAITables.h"

namespace simtest {
namespace {

class GroundAIFormationTest : public GroundTest {};

constexpr float kHeading = 0.7f;

TEST_F(GroundAIFormationTest, PlacementAndFollowerPointsMatchTheReference) {
  TempFolder folder;
  std::ofstream cases(folder / "cases");
  cases.precision(9);
  std::vector<std::pair<float, float>> ours;
  for (int f = 0; f < groundai::kFormations; ++f) {
    for (int slot = 0; slot < groundai::kSlots; ++slot) {
      const uint32_t seed = static_cast<uint32_t>(1000 + f * 100 + slot);
      platform::Srand(seed);
      float x = 1000.0f, y = 2000.0f;
      PlaceInFormation(slot, f, kHeading, &x, &y);
      ours.emplace_back(x, y);
      cases << "place " << f << ' ' << slot << ' ' << seed << " 1000 2000 " << kHeading << '\n';
    }
  }
  for (int f = 0; f < groundai::kFormations; ++f) {
    auto records = MakeUnit(groundai::kSlots, 0.0f, 0.0f, 0.0f, nullptr);
    GroundAIClass& lead = *records[0];
    lead.formation = f;
    lead.desiredX = 5000.0f, lead.desiredY = 6000.0f;
    lead.leaderCos = std::cos(kHeading), lead.leaderSin = std::sin(kHeading);
    lead.vehicle->SetDelta(1.0f, 0.0f, 0.0f);  // the leader moves: every follower takes a new point
    const uint32_t seed = static_cast<uint32_t>(77 + f);
    platform::Srand(seed);
    for (int slot = 1; slot < groundai::kSlots; ++slot) {
      records[static_cast<size_t>(slot)]->Formation();
      ours.emplace_back(records[static_cast<size_t>(slot)]->desiredX, records[static_cast<size_t>(slot)]->desiredY);
    }
    cases << "follow " << f << ' ' << seed << " 5000 6000 " << kHeading << '\n';
  }
  cases.close();
  std::istringstream expected(
      testsupport::RunTool(std::string(SYSTEM_PYTHON " '" FORMATION_REFERENCE "' '") + (folder / "cases") + "'"));
  for (size_t i = 0; i < ours.size(); ++i) {
    double x = 0.0, y = 0.0;
    ASSERT_TRUE(expected >> x >> y) << "case " << i;
    EXPECT_NEAR(ours[i].first, x, 0.02) << "case " << i;
    EXPECT_NEAR(ours[i].second, y, 0.02) << "case " << i;
  }
}

// Slot 16 in formation 0: company 1, platoon 1 and vehicle 1 offsets, each x 2.5 feet, turned by
// the heading, within the vehicle level's spread.
TEST_F(GroundAIFormationTest, SlotSixteenIsPlacedAtItsThreeOffsets) {
  const float h = 0.3f;
  const float a = -1000.0f - 300.0f - 100.0f, b = -1000.0f - 300.0f - 100.0f;
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    platform::Srand(seed);
    float x = 0.0f, y = 0.0f;
    PlaceInFormation(16, 0, h, &x, &y);
    const float ex = 2.5f * (a * std::sin(h) + b * std::cos(h)), ey = 2.5f * (b * std::sin(h) - a * std::cos(h));
    EXPECT_LE(std::hypot(x - ex, y - ey), 2.5f * 12.5f * std::sqrt(2.0f) + 0.01f) << "seed " << seed;
  }
}

TEST_F(GroundAIFormationTest, SlotsLinkToTheNearestExistingAncestor) {
  // Slots 0, 12 and 16: 16's parent 15 is missing, so it hangs under company leader 12.
  std::vector<std::unique_ptr<GroundAIClass>> records;
  for (int slot : {0, 12, 16}) {
    records.push_back(GroundAIClass::Create(NewTank(0, 0), nullptr, slot, 1, slot == 0, gSimElapsedMs));
  }
  EXPECT_EQ(records[0]->moveMode, groundai::kUnitLeader);
  EXPECT_EQ(records[0]->battalionLead, records[0].get());
  EXPECT_EQ(records[1]->parentAI, records[0].get());
  EXPECT_EQ(records[1]->moveMode, groundai::kCompanyLeader);
  EXPECT_EQ(records[2]->parentAI, records[1].get());
  EXPECT_EQ(records[2]->moveMode, groundai::kVehicle);
  EXPECT_EQ(records[2]->companyPos, 1);
  EXPECT_EQ(records[2]->vehiclePos, 1);
  EXPECT_EQ(records[2]->battalionLead, records[0].get());
  // A new unit's first record leads it.
  auto other = GroundAIClass::Create(NewTank(0, 0), nullptr, 5, 1, true, gSimElapsedMs);
  EXPECT_EQ(other->parentAI, nullptr);
  EXPECT_EQ(other->moveMode, groundai::kUnitLeader);
}

// The campaign's placement of a deaggregating unit's vehicle: its roster slot x 3 + index in the
// slot, turned by the record's heading, on the ground; without a unit in formation 4.
TEST_F(GroundAIFormationTest, ADeaggregatingVehicleIsPlacedInItsFormationSlot) {
  for (const auto& [slot, index] : {std::pair{0, 0}, std::pair{1, 2}, std::pair{5, 1}, std::pair{15, 2}}) {
    CampaignVehicleRecord record;
    record.slot = slot, record.indexInSlot = index;
    record.x = 1000.0f, record.y = 2000.0f, record.z = -300.0f;
    record.heading = 1.1f;
    platform::Srand(9);
    PlaceVehicleInFormation(&record);
    float x = 1000.0f, y = 2000.0f;
    platform::Srand(9);
    PlaceInFormation(slot * 3 + index, 4, 1.1f, &x, &y);
    EXPECT_EQ(record.x, x) << slot << " " << index;
    EXPECT_EQ(record.y, y) << slot << " " << index;
    EXPECT_EQ(record.z, 0.0f);
  }
}

// When the leader's vehicle goes, the next record whose vehicle is neither dead nor dying leads,
// with the old leader's point, and the others follow it.
TEST_F(GroundAIFormationTest, TheNextLiveVehicleIsPromotedToLead) {
  auto records = MakeUnit(4, 0.0f, 0.0f, 0.0f, nullptr);
  records[0]->desiredX = 1234.0f;
  records[0]->formation = 2;
  records[1]->vehicle->SetExploding(true);
  records[0]->PromoteLeader();
  GroundAIClass* lead = records[2].get();
  EXPECT_EQ(lead->moveMode, groundai::kUnitLeader);
  EXPECT_EQ(lead->battalionLead, lead);
  EXPECT_EQ(lead->parentAI, nullptr);
  EXPECT_EQ(lead->desiredX, 1234.0f);
  EXPECT_EQ(lead->formation, 2);
  EXPECT_EQ(records[1]->battalionLead, lead);
  EXPECT_EQ(records[3]->battalionLead, lead);
  EXPECT_EQ(records[3]->parentAI, lead);
  // The old leader's record goes with its vehicle; the others keep theirs.
  records[0].reset();
  EXPECT_EQ(records[3]->parentAI, lead);
  EXPECT_EQ(records[3]->battalionLead, lead);
}

// Values from outside: a formation position past the slot table, a tactic formation outside 0..6
// and a skill above 4.
TEST_F(GroundAIFormationTest, OutsideValuesAreHeldToTheTables) {
  LogCapture log;
  auto lead = GroundAIClass::Create(NewTank(0, 0), nullptr, 0, 1, true, gSimElapsedMs);
  auto beyond = GroundAIClass::Create(NewTank(0, 0), nullptr, 3 * 16 + 2, 9, false, gSimElapsedMs);
  EXPECT_EQ(beyond->parentAI, lead.get());
  EXPECT_EQ(beyond->moveMode, groundai::kVehicle);
  EXPECT_EQ(beyond->vehiclePos, 1);
  EXPECT_EQ(log.Count("formation position 50 is beyond the slot table"), 1) << log.Text();
  EXPECT_EQ(beyond->skill, 4);
  // (rand mod 3 - 4 + 10) s: 6 to 8 seconds.
  EXPECT_GE(beyond->targetPeriod, 6000u);
  EXPECT_LE(beyond->targetPeriod, 8000u);
  platform::Srand(5);
  float x = 0.0f, y = 0.0f, x4 = 0.0f, y4 = 0.0f;
  PlaceInFormation(50, 9, 0.0f, &x, &y);
  platform::Srand(5);
  PlaceInFormation(50, 4, 0.0f, &x4, &y4);
  EXPECT_EQ(x, x4);
  EXPECT_EQ(y, y4);

  for (int value : {-3, 7, 200, GroundAIUnit::kNoTactic}) {
    auto unit = std::make_unique<FakeUnit>();
    unit->tacticFormation = value;
    auto record = GroundAIClass::Create(NewTank(0, 0), std::move(unit), 0, 1, true, gSimElapsedMs);
    EXPECT_EQ(record->formation, 4) << value;
  }
  EXPECT_EQ(log.Count("tactic Test tactic has formation 7: taken as 4"), 1) << log.Text();
  // A unit without a tactic yet is not a fault of the data.
  EXPECT_EQ(log.Count("has formation -1"), 0) << log.Text();
}

}  // namespace
}  // namespace simtest
