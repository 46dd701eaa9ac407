// AircraftClass::Regenerate: a dead dogfight aircraft comes back as it was created, full of fuel,
// handed back to its player when one flew it. The aircraft near it are held while it is rebuilt
// so that no target entry about them goes in the meantime.
#include <cmath>
#include <vector>

#include "app/log/MonoPrint.h"
#include "campaign/CampaignSimServices.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/units/air/Flight.h"
#include "sim/airframe/Airframe.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/aircraft/AircraftHooks.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimInitData.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/game/SlotMessages.h"
#include "vu/core/VuEntity.h"
#include "vu/core/VuHashTable.h"
#include "vu/core/VuIterator.h"

namespace {

// With this bit in the flight's unit flags, Regenerate returns before it changes anything.
constexpr uint32_t kFlightNoRegeneration = 0x80000000u;
constexpr int32_t kRegenerating = 0x400;
// Includes 0x400, kRegenerating, so the mark set by flagForRegeneration goes away with the
// rebuild.
constexpr int32_t kClearedSimFlags = 0x1 | 0x2 | 0x10 | 0x20 | 0x40 | 0x100 | 0x400 | 0x800 | 0x80;
// The radar's dogfight and missile-override modes and its air-to-ground and air-to-air defaults.
constexpr int kRadarAirToGroundMode = 5, kRadarAirToAirMode = 18;

// References on the sim's other aircraft within the bubble, released when it goes.
class NearAircraftHold {
 public:
  // Distance is measured on the ground plane without altitude: offsets of 3000 and 4000 count as
  // 5000. An aircraft exactly at the range is still held. Without an object list nothing is held.
  explicit NearAircraftHold(const AircraftClass& self) {
    const float range = gCampAIInputs.SimBubbleSize;
    if (SimDriver.SimDobj == nullptr) return;
    VuHashIterator objects(SimDriver.SimDobj);
    for (VuEntity* entity = objects.GetFirst(); entity != nullptr; entity = objects.GetNext()) {
      auto* other = dynamic_cast<AircraftClass*>(entity);
      // The aircraft being rebuilt is left out; only its neighbours need to outlast the rebuild.
      if (other == nullptr || other == &self) continue;
      const double d = std::hypot(other->XPos() - self.XPos(), other->YPos() - self.YPos());
      if (d > range) continue;
      // Each reference taken here is stored in held_ and given back once by the destructor.
      VuReferenceEntity(other);
      held_.push_back(other);
    }
  }
  ~NearAircraftHold() {
    for (VuEntity* entity : held_) VuDeReferenceEntity(entity);
  }
  // A copy would release the same references a second time.
  NearAircraftHold(const NearAircraftHold&) = delete;
  NearAircraftHold& operator=(const NearAircraftHold&) = delete;

 private:
  std::vector<VuEntity*> held_;
};

// False without a local session, so no player aircraft is taken over in that case.
bool LocalPlayersEntity(const SimBaseClass* aircraft) {
  const VortanSessionEntity* local = LocalSession();
  return local != nullptr && local->PlayerEntity() == aircraft;
}

}  // namespace

// Tears the object down and sets it up again in place, so its address stays valid for those who
// hold it. It needs a flight as campaign object, a flight that permits regeneration, and
// regenData; failing one of these, the aircraft is left as it is.
void AircraftClass::Regenerate() {
  auto* flight = dynamic_cast<FlightClass*>(GetCampaignObject());
  if (flight == nullptr || (flight->GetUnitFlags() & kFlightNoRegeneration) != 0 || regenData == nullptr) return;
  // These three are read first because the steps below take the aircraft from its player and run
  // the data initialisers again.
  const bool playerFlown = IsEntityFlagSet(LocalFlag::flownByPlayer);
  const bool driverPlayer = SimDriver.PlayerEntity() == this;
  const uint8_t pilotSlot = PilotSlot();
  {
    // The enclosing braces set how long the neighbours are held: until Init is done, before the
    // aircraft is woken.
    const NearAircraftHold hold(*this);
    if (playerFlown) {
      MakeNonPlayerVehicle();
      if (driverPlayer) SimDriver.SetPlayerEntity(nullptr);
    }
    // The aircraft goes to sleep while its parts still exist, ahead of the cleanup.
    if (IsAwake()) Sleep();
    UnSetFlag(kClearedSimFlags);
    const int digital = isDigital;
    // A copy by value, so that Init does not depend on what the cleanup leaves of regenData.
    // isDigital is saved for the same reason.
    const SimInitData data = *regenData;
    // Teardown goes from the aircraft towards SimBaseClass, set-up from SimBaseClass back to the
    // aircraft.
    Cleanup();
    SimMoverClass::Cleanup();
    SimBaseClass::Cleanup();
    SimBaseClass::InitData();
    SimMoverClass::InitData();
    SimVehicleClass::InitData();
    InitLocalData(digital);
    Init(&data);
  }
  if (!IsLocal()) SetupRemoteDriver();
  // The aircraft follows its flight: if that is asleep, it stays asleep after the rebuild.
  if (flight->IsAwake()) Wake();
  if (!IsLocal()) DogfightRemoveFromRegenerationList(this);
  if (playerFlown) {
    MonoPrint("Regenerate Player\n");
    // The driver gets its player entity back only if it was this aircraft; playerFlown alone can
    // also mean another session's player.
    if (driverPlayer) SimDriver.SetPlayerEntity(this);
    MakePlayerVehicle();
    SetPilotSlot(pilotSlot);
    if (LocalPlayersEntity(this)) aircrafthook::TakePlayerAircraft(this);
    if (driverPlayer) SetInitialMasterMode();
    SetAutopilot(kAPOff);
  }
  // Done after Init, so the full tanks replace the fuel load it set.
  if (theAirframe) theAirframe->FillFuel();
  SimSensor* radar = FindSensor(SimSensor::kRadar);
  if (radar == nullptr || !FCC) return;
  // Left to the end so that the radar follows the master mode finally in force, including one set
  // by SetInitialMasterMode above. Outside the two special modes, group 0 gets air-to-ground and
  // the others air-to-air.
  switch (FCC->GetMasterMode()) {
    case SimFireControl::kDogfight: radar->SetDogfightMode(); break;
    case SimFireControl::kMissileOverride: radar->SetMissileOverrideMode(); break;
    default: radar->SetMode(FCC->GetMasterModeGroup() == 0 ? kRadarAirToGroundMode : kRadarAirToAirMode); break;
  }
}

// Each hook casts first: an entity that is not an aircraft answers false or is ignored.
void AddAircraftRegenerationHooks(SlotMessageHooks& hooks) {
  hooks.regenerationReady = [](VuEntity* vehicle) {
    const auto* aircraft = dynamic_cast<AircraftClass*>(vehicle);
    return aircraft != nullptr && aircraft->IsDead();
  };
  hooks.regenerationFlagged = [](VuEntity* vehicle) {
    const auto* aircraft = dynamic_cast<AircraftClass*>(vehicle);
    return aircraft != nullptr && aircraft->IsSetFlag(kRegenerating);
  };
  hooks.flagForRegeneration = [](VuEntity* vehicle) {
    if (auto* aircraft = dynamic_cast<AircraftClass*>(vehicle)) aircraft->SetFlag(kRegenerating);
  };
  hooks.regenerate = [](VuEntity* vehicle, float x, float y, float z, float heading) {
    auto* aircraft = dynamic_cast<AircraftClass*>(vehicle);
    if (aircraft == nullptr || aircraft->regenData == nullptr) return;
    // The new place goes into regenData because Regenerate takes its copy from there; writing it
    // to the aircraft itself would be lost in the rebuild.
    aircraft->regenData->x = x;
    aircraft->regenData->y = y;
    aircraft->regenData->z = z;
    aircraft->regenData->heading = heading;
    aircraft->Regenerate();
  };
}
