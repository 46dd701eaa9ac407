/*
 * Fills the campaign's hook table with functions that create, read, hand over, change and remove
 * sim vehicles. CreateVehicle turns a record into init data, lets the factory build the object and
 * loads the state block of a remote one; ReadVehicle writes such a block in the other direction.
 * The other hooks set here are short lambdas that forward to the object or to SimDriver.
 * RegisterCampaignSimHooks starts from a fresh table, has the entries filled in and only then
 * registers it.
 */
#include "sim/core/CampaignVehicles.h"

#include <algorithm>

#include "campaign/core/CampaignSimHooks.h"
#include "graphics/terrain/TMap.h"
#include "platform/ByteFields.h"
#include "sim/core/SimObjectFactory.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimInitData.h"
#include "sim/core/environment/Weather.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// Null when there is no database, when the id is unknown and when it belongs to something other
// than a session.
VuSessionEntity* SessionOf(VU_ID id) {
  return vuDatabase != nullptr ? dynamic_cast<VuSessionEntity*>(vuDatabase->Find(id)) : nullptr;
}

SimInitData InitDataOf(const CampaignVehicleRecord& record) {
  SimInitData data;
  data.kind = record.feature ? SimInitData::feature : SimInitData::vehicle;
  // record.unit has two meanings: the objective for a feature, the campaign unit for a vehicle.
  // Only the fields of the matching kind are set; the others keep their defaults.
  if (record.feature) {
    data.objective = record.unit;
    data.objectiveStatus = record.status;
    data.featureValue = record.featureFlags;
    data.creationFlags = record.classFlags;
  } else {
    data.campaignUnit = record.unit;
    data.sitePoint = record.pointIndex;
  }
  data.entityType = record.entityType;
  data.slot = record.slot;
  data.indexInSlot = record.indexInSlot;
  data.pilotSlot = record.pilotSlot;
  data.flagCopySlot = record.pilotSlot;
  data.country = record.country;
  data.x = record.x, data.y = record.y, data.z = record.z;
  data.heading = record.heading;
  data.shortValue = record.skill;
  data.taxiPoint = record.takeoffPoint;
  data.fuel = static_cast<float>(record.fuel);
  std::copy(std::begin(record.weaponIds), std::end(record.weaponIds), std::begin(data.weaponIds));
  std::copy(std::begin(record.weaponCounts), std::end(record.weaponCounts), std::begin(data.weaponCounts));
  data.waypoints = record.waypoints;
  data.waypointCount = record.waypointCount;
  data.waypointsToSkip = record.waypointIndex;
  // The kinds are the creation record's flags: 1 quiet insert, 2 an owner given, 4 an id given.
  data.flags = record.kind & (SimInitData::kQuietInsert | SimInitData::kOwnerGiven | SimInitData::kIdGiven);
  // An owner that cannot be found here drops its flag, so the flag is not left standing beside a
  // null pointer. Kind 6 (owner and id given) then becomes 4, and the id is still taken over
  // below.
  if ((data.flags & SimInitData::kOwnerGiven) != 0) {
    data.owner = SessionOf(record.session);
    if (data.owner == nullptr) data.flags &= ~SimInitData::kOwnerGiven;
  }
  if ((data.flags & SimInitData::kIdGiven) != 0) data.entityId = record.id;
  return data;
}

VuEntity* CreateVehicle(const CampaignVehicleRecord& record) {
  SimInitData data = InitDataOf(record);
  SimBaseClass* object = CreateSimObject(&data, record.neverDrawn);
  // The block is decoded into a local state and applied only if decoding succeeds. On failure the
  // object is still returned, as the factory made it.
  if (object != nullptr && record.remote) {
    SimBaseSpecialData state;
    platform::ByteReader in(record.state, sizeof record.state);
    if (platform::DecodeFields(state, in)) object->SetSpecialData(state);
  }
  return object;
}

void ReadVehicle(VuEntity* entity, CampaignVehicleReport* report) {
  auto* object = dynamic_cast<SimBaseClass*>(entity);
  // For anything but a sim object the report stays as the caller filled it. The same holds for the
  // fuel below when the object is not a vehicle.
  if (object == nullptr) return;
  report->slot = object->UnitSlot();
  report->status = object->Status();
  report->alive = !object->IsDead() && !object->IsExploding();
  SimBaseSpecialData state = object->SpecialData();
  // The block must keep the field layout that CreateVehicle decodes; both sides get it from
  // SimBaseSpecialData. The writer is given the size of the report's buffer as its limit.
  platform::ByteWriter out(report->state, sizeof report->state);
  platform::EncodeFields(state, out);
  if (auto* vehicle = dynamic_cast<SimVehicleClass*>(object)) report->fuel = vehicle->GetFuel();
}

}  // namespace

void AddCampaignVehicleHooks(CampaignSimHooks& hooks) {
  hooks.createVehicle = &CreateVehicle;
  hooks.readVehicle = &ReadVehicle;
  hooks.handVehicleTo = [](VuEntity* vehicle, VU_ID session) {
    if (auto* object = dynamic_cast<SimBaseClass*>(vehicle)) object->ChangeOwner(session);
  };
  hooks.changeVehicleStatus = [](VuEntity* vehicle, int set, int clear) {
    auto* object = dynamic_cast<SimBaseClass*>(vehicle);
    if (object == nullptr) return;
    // Clearing comes first, so a bit named in both masks ends up set: set 3 with clear 1 leaves
    // bits 0 and 1 on.
    object->ClearStatusBit(clear);
    object->SetStatusBit(set);
  };
  hooks.removeVehicleSilently = [](VuEntity* vehicle) {
    auto* object = dynamic_cast<SimBaseClass*>(vehicle);
    if (object == nullptr) return;
    // The flag is set before Retire so that it is already there when the driver takes the object
    // over. The plain removal below sets another flag and does not call Retire.
    object->SetRemoveSilentFlag();
    SimDriver.Retire(object);
  };
  hooks.removeVehicle = [](VuEntity* vehicle) {
    if (auto* object = dynamic_cast<SimBaseClass*>(vehicle)) object->SetRemoveFlag();
  };
  hooks.wakeComponents = [](VortanEntity* entity, VuLinkedList* components) {
    // False tells the caller that the sim is not active and nothing was woken. The first argument
    // to WakeComponents is true for units and false for objectives.
    if (!gSimActive.load()) return false;
    SimDriver.WakeComponents(!entity->IsObjective(), entity, components);
    return true;
  };
  hooks.sleepComponents = [](VuLinkedList* components) { SimDriver.SleepComponents(components); };
  hooks.addCampUnit = [](VortanEntity* entity) {
    if (entity->IsObjective()) {
      SimDriver.AddCampObjective(entity);
    } else {
      SimDriver.AddCampUnit(entity);
    }
  };
  hooks.removeCampUnit = [](VortanEntity* entity) {
    // Must divide entities just as addCampUnit does, so that each is removed by the counterpart of
    // the call that added it. The entity must not be null in either hook.
    if (entity->IsObjective()) {
      SimDriver.RemoveCampObjective(entity);
    } else {
      SimDriver.RemoveCampUnit(entity);
    }
  };
  // A sim drawable's label has no colour of its own: the colour asked is not kept.
  hooks.labelComponent = [](VuEntity* component, const char* text, uint32_t) {
    auto* object = dynamic_cast<SimBaseClass*>(component);
    // A component without a drawable has nowhere to hold a label, and the call is ignored.
    if (object != nullptr && object->Drawable() != nullptr) object->Drawable()->SetLabel(text);
  };
}

void AddSimCampaignHooks(CampaignSimHooks& hooks) {
  AddCampaignVehicleHooks(hooks);
  AddWeatherCampaignSimHooks(hooks);
  // TheMap is read at each call, not when the hook is set, so the answer follows the terrain in
  // use at that time.
  hooks.terrainMEA = [](float north, float east) { return TheMap.GetMEA(north, east); };
}

void RegisterCampaignSimHooks() {
  CampaignSimHooks hooks;
  AddSimCampaignHooks(hooks);
  SetCampaignSimHooks(hooks);
}
