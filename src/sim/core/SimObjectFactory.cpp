/*
 * Turns a creation record into a sim object in a fixed order: construct, Init, mark, insert, set
 * the first update time. CreateSimObject runs the whole path, while CreateSimVehicle and
 * CreateSimFeature stop after Init and return an object that is neither marked nor inserted.
 * Vehicles come from the constructors held in gFactories, which must be set before the first
 * vehicle record; features are constructed directly. When construction gives null the path ends
 * there, with nothing marked or inserted.
 */
#include "sim/core/SimObjectFactory.h"

#include <new>

#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/CampaignSimServices.h"
#include "platform/Rand.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimInitData.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimFeature.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vu/Vu.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr uint8_t kDomainAir = 2, kDomainLand = 3, kDomainSea = 4;
constexpr uint8_t kTypeHelicopter = 5;  // the type byte: every vehicle is of the vehicle class
constexpr int kAircraftConstructionFlag = 1;

// Set at start-up before any deaggregation; read on the campaign's thread.
SimVehicleFactories gFactories;

// The vehicle of the type and its class flag; null when the type makes none.
SimVehicleClass* ConstructVehicle(uint16_t type, int32_t* classFlag) {
  const ClassTableEntry* entry = GetClassEntry(type);
  if (entry == nullptr) return nullptr;
  const uint8_t domain = entry->Key(0);
  // Must stay ahead of the general air test, which would otherwise take helicopters as aircraft.
  if (domain == kDomainAir && entry->Key(2) == kTypeHelicopter) {
    *classFlag = SimFlag::helicopter;
    // The class flag is written before the constructor is tried, so it may be set although the
    // result is null; the caller tests the vehicle first.
    return CallHook(gFactories.helicopter, "HelicopterClass", type);
  }
  if (domain == kDomainAir) {
    *classFlag = SimFlag::aircraft;
    return CallHook(gFactories.aircraft, "AircraftClass", kAircraftConstructionFlag, type);
  }
  if (domain == kDomainLand || domain == kDomainSea) {
    *classFlag = SimFlag::groundVehicle;
    return CallHook(gFactories.ground, "GroundClass", type);
  }
  return nullptr;
}

void RecordFeature(const SimInitData& data, SimBaseClass* feature) {
  SimRecordedFeature record;
  // Seconds on the recording's clock: an offset of 10 and a sim clock of 2500 ms give 12.5.
  record.time = simhook::RecordingTimeOffset() + static_cast<float>(gSimElapsedMs.load()) / 1000.0f;
  record.entityType = data.entityType;
  record.id = feature->Id().Key();
  const VuEntity* lead = CampBaseGetComponentLead(data.objective);
  // A feature that is its objective's lead itself, or has no lead, is recorded with -1.
  record.leadId = lead != nullptr && lead != feature ? static_cast<int32_t>(lead->Id().Key()) : -1;
  record.slot = data.slot;
  record.featureValue = data.featureValue;
  record.x = feature->XPos(), record.y = feature->YPos(), record.z = feature->ZPos();
  record.yaw = feature->Yaw(), record.pitch = feature->Pitch(), record.roll = feature->Roll();
  simhook::RecordFeature(record);
}

// The marks, links and flags the record gives the new object (steps 4.1 to 4.4).
void MarkObject(const SimInitData& data, SimBaseClass* object) {
  if (data.kind == SimInitData::vehicle || data.kind == SimInitData::feature) {
    object->SetEntityKind(EntityKind::sim);
  } else {
    LogError("Unknown sim object initiater.\n", 315, "Simobj", __DATE__);
  }
  // Needs both the flag and a pointer; otherwise the object keeps the owner it was constructed
  // with.
  if ((data.flags & SimInitData::kOwnerGiven) != 0 && data.owner != nullptr) {
    object->SetOwnerId(data.owner->Id());
  }
  // What follows reads the unit or serves its vehicles, so a record without a unit is finished
  // here.
  if (data.campaignUnit == nullptr) return;
  if (LocalGameType() == GameType::dogfight) {
    object->SetEntityFlag(LocalFlag::keepsCreationData);
    // A copy of the record, so it does not depend on how long the caller keeps the original.
    object->regenData = std::make_unique<SimInitData>(data);
  }
  if (data.flagCopySlot != SimInitData::kNoSlot) {
    for (const uint8_t bit : {LocalFlag::playerSlots, LocalFlag::held}) {
      // Bits are only copied when set; a bit that is clear in the unit is not cleared in the
      // object.
      if (data.campaignUnit->IsEntityFlagSet(bit)) object->SetEntityFlag(bit);
    }
  }
}

void InsertObject(const SimInitData& data, SimBaseClass* object) {
  // The quiet insert is tested first and wins if kNoInsert is set as well.
  if ((data.flags & SimInitData::kQuietInsert) != 0) {
    vuDatabase->SilentInsert(object);
  } else if ((data.flags & SimInitData::kNoInsert) == 0) {
    vuDatabase->Insert(object);
  }
}

// The first update lands somewhere within one update interval of the class, so objects made
// together do not all send at once.
void StaggerUpdateTime(SimBaseClass* object) {
  const ClassTableEntry* entry = GetClassEntry(object->Type());
  const uint32_t interval = entry != nullptr ? entry->vuClassData.fullUpdateInterval : 0;
  // With an interval of 10000 and a random value of 16384 the offset is 5000. The product is taken
  // in double because it could overflow 32 bits. A type without an entry has interval 0 and is due
  // at once.
  const auto offset = static_cast<VU_TIME>(static_cast<double>(interval) * platform::Rand() / 32767.0);
  object->SetUpdateTime(vuxGameTime.load() + offset);
}

}  // namespace

void SetSimVehicleFactories(const SimVehicleFactories& factories) { gFactories = factories; }
SimVehicleFactories CurrentSimVehicleFactories() { return gFactories; }

SimVehicleClass* CreateSimVehicle(const SimInitData* data) {
  int32_t classFlag = 0;
  SimVehicleClass* vehicle = ConstructVehicle(static_cast<uint16_t>(data->entityType), &classFlag);
  if (vehicle == nullptr) return nullptr;
  // Set before Init, so code run by Init can already tell the class by its flag.
  vehicle->SetFlag(classFlag);
  vehicle->Init(data);
  return vehicle;
}

SimBaseClass* CreateSimFeature(const SimInitData* data) {
  // The nothrow form reports a failed allocation as null, which CreateSimObject passes on like an
  // unknown type.
  auto* feature = new (std::nothrow) SimFeatureClass(static_cast<uint16_t>(data->entityType));
  if (feature == nullptr) return nullptr;
  CalcTransformMatrix(feature);
  feature->Init(data);
  return feature;
}

SimBaseClass* CreateSimObject(SimInitData* data, bool neverDrawn) {
  // Changes the caller's record before anything reads it: -1 becomes 65535, and -32768 becomes
  // 32768.
  if (data->creationFlags < 0) data->creationFlags += 65536;
  SimBaseClass* object = nullptr;
  // The objective is tested first, so a record naming both an objective and a unit makes a
  // feature. One naming neither makes nothing.
  if (data->objective != nullptr) {
    object = CreateSimFeature(data);
    if (object != nullptr && simhook::Recording()) RecordFeature(*data, object);
  } else if (data->campaignUnit != nullptr) {
    object = CreateSimVehicle(data);
  }
  if (object == nullptr) return nullptr;
  MarkObject(*data, object);
  InsertObject(*data, object);
  StaggerUpdateTime(object);
  if (neverDrawn) object->SetNeverDrawn();
  return object;
}
