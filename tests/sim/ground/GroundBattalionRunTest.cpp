// A battalion of 16 vehicles driven 600 s along a three-cell campaign path: the leader reaches each
// cell's centre, the unit's cell follows it, and no follower strays from the leader by more than
// its slot's offsets plus 200 feet whenever the leader reaches a point.
#include <gtest/gtest.h>

#include <cmath>

#include "GroundTestSupport.h"
#include "sim/ground/GroundAITables.h"

namespace simtest {
namespace {

constexpr float kFrame = 0.05f;
constexpr int kThinkFrames = 40;  // the vehicle's 2 s think interval
constexpr float kPi = 3.14159265f;

// The length of the offsets the follower step adds for a slot in a formation (every level's pairs
// added again at each level below it), with the vehicle level's spread at its largest.
float OffsetReach(int slot, int formation) {
  using namespace groundai;
  float reach = 0.0f;
  for (int s = slot; s > 0; s = kSlotTable[s].parent) {
    int company = 0, platoon = 0, vehicle = 0;
    for (int up = s; up > 0; up = kSlotTable[up].parent) {
      const SlotRow& row = kSlotTable[up];
      if (row.mode == kCompanyLeader && company == 0) company = row.index;
      if (row.mode == kPlatoonLeader && platoon == 0) platoon = row.index;
      if (row.mode == kVehicle && vehicle == 0) vehicle = row.index;
    }
    const SlotRow& row = kSlotTable[s];
    float a = kCompanyOffsets[formation][company].side, b = kCompanyOffsets[formation][company].along;
    if (row.mode != kCompanyLeader) {
      a += kPlatoonOffsets[formation][platoon].side, b += kPlatoonOffsets[formation][platoon].along;
    }
    if (row.mode == kVehicle) {
      a += kVehicleOffsets[formation][vehicle].side + kSpread[formation][0];
      b += kVehicleOffsets[formation][vehicle].along + kSpread[formation][0];
    }
    reach += kOffsetUnit * std::hypot(a, b);
  }
  return reach;
}

class GroundBattalionRunTest : public GroundTest {};

TEST_F(GroundBattalionRunTest, SixteenVehiclesDriveAThreeCellPathInFormation) {
  constexpr int kVehicles = 16, kFormation = 2;
  constexpr GridIndex kStartX = 20, kStartY = 20;
  const float startX = GridToFeet(kStartY), startY = GridToFeet(kStartX);
  FakeUnit* unit = nullptr;
  auto records = MakeUnit(kVehicles, startX, startY, kPi / 2.0f, &unit);
  unit->cellX = kStartX, unit->cellY = kStartY;
  unit->tacticFormation = kFormation;
  unit->cruise = 30.0f;
  unit->path = {2, 2, 0};  // east, east, north
  GroundAIClass& lead = *records[0];
  lead.cruiseSpeed = unit->cruise;
  lead.formation = kFormation;
  for (auto& record : records) {
    record->formation = kFormation;
    record->PlaceInitially();
    record->desiredHeading = kPi / 2.0f;
  }

  // The centres the leader is to reach, in order.
  const std::pair<GridIndex, GridIndex> centres[] = {{21, 20}, {22, 20}, {22, 21}};
  size_t reached = 0;
  int strays = 0;
  float worst = 0.0f;
  float lastX = lead.desiredX, lastY = lead.desiredY;
  for (int frame = 0; frame < static_cast<int>(600.0f / kFrame); ++frame) {
    if (frame % kThinkFrames == 0) {
      for (auto& record : records) record->Formation();
      // The unit's cell is the leader's.
      EXPECT_EQ(unit->cellX, FeetToGrid(static_cast<float>(lead.vehicle->YPos()))) << frame;
      EXPECT_EQ(unit->cellY, FeetToGrid(static_cast<float>(lead.vehicle->XPos()))) << frame;
      if (lead.desiredX != lastX || lead.desiredY != lastY) {
        // The leader took a new point: it stands on the last one; the others keep their slots.
        if (reached < std::size(centres) && lastX == GridToFeet(centres[reached].second) &&
            lastY == GridToFeet(centres[reached].first)) {
          EXPECT_LT(std::hypot(lead.vehicle->XPos() - lastX, lead.vehicle->YPos() - lastY), 10.0) << reached;
          ++reached;
        }
        for (int slot = 1; slot < kVehicles; ++slot) {
          const SimVehicleClass* v = records[static_cast<size_t>(slot)]->vehicle;
          const float apart = static_cast<float>(std::hypot(v->XPos() - lead.vehicle->XPos(), v->YPos() - lead.vehicle->YPos()));
          worst = std::max(worst, apart - OffsetReach(slot, kFormation));
          if (apart > OffsetReach(slot, kFormation) + 200.0f) ++strays;
        }
        lastX = lead.desiredX, lastY = lead.desiredY;
      }
    }
    MoveFrame(records, kFrame);
  }
  EXPECT_EQ(reached, std::size(centres));
  EXPECT_EQ(strays, 0) << "worst excess " << worst << " ft";
  // The path is done: the leader stands on the last centre and the campaign is asked for a plan.
  EXPECT_GE(unit->lastCheckCleared, 1);
  EXPECT_LT(std::hypot(lead.vehicle->XPos() - GridToFeet(21), lead.vehicle->YPos() - GridToFeet(22)), 10.0);
  for (int slot = 1; slot < kVehicles; ++slot) {
    const GroundAIClass& record = *records[static_cast<size_t>(slot)];
    const float apart = static_cast<float>(
        std::hypot(record.vehicle->XPos() - lead.vehicle->XPos(), record.vehicle->YPos() - lead.vehicle->YPos()));
    EXPECT_LE(apart, OffsetReach(slot, kFormation) + 200.0f) << slot;
    EXPECT_LT(std::hypot(record.vehicle->XPos() - record.desiredX, record.vehicle->YPos() - record.desiredY), 200.0) << slot;
  }
}

}  // namespace
}  // namespace simtest
