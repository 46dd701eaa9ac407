#pragma once
// A vehicle factory standing in for the sim's in deaggregation (CampaignSimHooks.h): each record
// becomes a TestVehicle in the database, the records are kept, a vehicle reports its slot and a
// state block made of its id, and silent removal only marks the vehicle (RemoveMarked takes the
// marked ones out, as the sim's removal pass does).
#include <vector>

#include "campaign/core/CampaignSimHooks.h"
#include "vortlib/entities/VortanEntity.h"

class TestVehicle : public VortanEntity {
 public:
  explicit TestVehicle(uint16_t type) : VortanEntity(type) {}
  using VuEntity::SetId;
  void Wake() override {}
  void Sleep() override {}
  bool IsDead() const override { return dead; }
  int GetPilotSlot() const override { return pilotSlot; }
  float GetStrengthRatio() const override { return strength; }
  int slot = 0;
  int pilotSlot = 0;
  int status = 0;
  bool dead = false;
  float strength = 1.0f;
  int fuel = -1;  // pounds; -1 reports none
  bool removed = false;
};

struct TestVehicleFactory {
  // Sets the factory's hooks over the current ones (the caller restores them).
  void Install();
  void RemoveMarked();
  std::vector<CampaignVehicleRecord> records;  // without their route copies
  std::vector<TestVehicle*> vehicles;
  int waypointsTaken = 0;
  int refuse = -1;  // the creation call (0 = the first) the factory refuses, as a sim without the class would
  int calls = 0;
};
