/*
 * The helpers put test tanks into the class table's world, bind them to AI records with one shared
 * leader's unit, and step them frame by frame without the flight of time of a real simulation
 * loop.
 */
#include "GroundTestSupport.h"

#include "sim/core/objects/SimDriver.h"
#include "vortlib/entities/GameTypes.h"
#include "vu/core/VuDatabase.h"

namespace simtest {

void GroundTest::SetUp() {
  VehicleTest::SetUp();
  gClassTables.vehicles[2].MaxSpeed = kTankSpeedKmh;
}

void GroundTest::TearDown() { VehicleTest::TearDown(); }

KindVehicle* GroundTest::NewTank(float x, float y, float heading) {
  // The enumerator is written with its namespace because the new local variable has the same name
  // and would hide it in its own initializer.
  KindVehicle* tank = NewVehicle(Kind::ground, 1, TypeOf(simtest::tank));
  tank->SetPosition(x, y, 0.0);
  tank->SetYPR(heading, 0.0f, 0.0f);
  return tank;
}

std::vector<std::unique_ptr<GroundAIClass>> GroundTest::MakeUnit(int n, float x, float y, float heading,
                                                                 FakeUnit** unit) {
  std::vector<std::unique_ptr<GroundAIClass>> records;
  for (int slot = 0; slot < n; ++slot) {
    std::unique_ptr<GroundAIUnit> link;
    // Slot 0 alone gets a unit link. Its record takes ownership, so the pointer handed back is
    // borrowed and lasts no longer than that record; with n of 0 it is not written.
    if (slot == 0 && unit != nullptr) {
      auto fake = std::make_unique<FakeUnit>();
      *unit = fake.get();
      link = std::move(fake);
    }
    records.push_back(GroundAIClass::Create(NewTank(x, y, heading), std::move(link), slot, 2, slot == 0, gSimElapsedMs));
  }
  return records;
}

void GroundTest::MoveFrame(std::vector<std::unique_ptr<GroundAIClass>>& records, float frame) {
  // A record's position is updated before the next record moves, so followers see where the leader
  // is in this frame.
  for (auto& record : records) {
    record->Move(frame);
    SimVehicleClass* v = record->vehicle;
    v->SetPosition(v->XPos() + v->XDelta() * frame, v->YPos() + v->YDelta() * frame, 0.0);
  }
}

}  // namespace simtest
