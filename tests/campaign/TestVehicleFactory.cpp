/*
 * Plays the sim's part for the campaign: free functions set as hooks build, read and mark test
 * vehicles. Install points a file-wide pointer at the factory, and creation works through that
 * pointer, so the factory has to outlive the installed hooks.
 */
#include "TestVehicleFactory.h"

#include "campaign/map/WayPoint.h"
#include "vu/core/VuDatabase.h"

namespace {

TestVehicleFactory* gFactory = nullptr;

VuEntity* MakeVehicle(const CampaignVehicleRecord& record) {
  // Every call counts, refused or not: refuse = 1 turns down the second call alone, and -1 matches
  // none.
  if (gFactory->calls++ == gFactory->refuse) return nullptr;
  auto* vehicle = new TestVehicle(static_cast<uint16_t>(record.entityType));
  if (record.remote) vehicle->SetId(record.id);
  vehicle->slot = record.slot;
  vehicle->pilotSlot = record.pilotSlot;
  vehicle->status = record.status;
  vehicle->SetPosition(record.x, record.y, record.z);
  vehicle->SetYPR(record.heading, 0.0f, 0.0f);
  if (record.waypoints != nullptr) ++gFactory->waypointsTaken;
  DeleteWPList(record.waypoints);
  if (vuDatabase->SilentInsert(vehicle) != 1) return nullptr;
  gFactory->records.push_back(record);
  // The route was deleted above, so the kept copy must not point at it.
  gFactory->records.back().waypoints = nullptr;
  gFactory->vehicles.push_back(vehicle);
  return vehicle;
}

void ReadVehicle(VuEntity* entity, CampaignVehicleReport* report) {
  auto* vehicle = dynamic_cast<TestVehicle*>(entity);
  if (vehicle == nullptr) return;
  report->slot = vehicle->slot;
  report->status = vehicle->status;
  report->fuel = vehicle->fuel;
  for (int i = 0; i < CampaignVehicleRecord::kStateSize; ++i) {
    report->state[i] = static_cast<uint8_t>(vehicle->Id().num + static_cast<uint32_t>(i));
  }
}

}  // namespace

void TestVehicleFactory::Install() {
  gFactory = this;
  CampaignSimHooks hooks = CurrentCampaignSimHooks();
  hooks.createVehicle = &MakeVehicle;
  hooks.readVehicle = &ReadVehicle;
  hooks.removeVehicleSilently = [](VuEntity* vehicle) { static_cast<TestVehicle*>(vehicle)->removed = true; };
  SetCampaignSimHooks(hooks);
}

void TestVehicleFactory::RemoveMarked() {
  // Slots are emptied, not erased, so vehicles[i] still belongs to records[i].
  for (TestVehicle*& vehicle : vehicles) {
    if (vehicle != nullptr && vehicle->removed) {
      vuDatabase->Remove(vehicle);
      vehicle = nullptr;
    }
  }
}
