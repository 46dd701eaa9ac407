// FireControlComputer: the ground emitter list of the situation display's threat rings. Made from
// the campaign flight's route emitters at construction, rebuilt every 20 s from what the team has
// spotted while the data link works, and given the HARM targeting sensor's new emitters at its head.
#include <cmath>

#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/units/base/Unit.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/EmitterEntry.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/RwrBase.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanLists.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"

namespace {

// Maintains the chain of EmitterEntry nodes that hangs from emitterList and belongs to the
// computer. BuildEmitterList fills it and starts the timer; once the timer runs out,
// UpdateEmitterList leaves the chain alone, replaces it or prunes it, depending on the data link
// and on how far off the support unit is. Entries refer to campaign units or to sim objects, so
// the small cast helpers translate between the two before a class value or a team is read.
constexpr uint32_t kEmitterUpdateMs = 20000;
constexpr float kNmPerKm = 0.5398847f;
constexpr float kNmPerFoot = 0.0001646f;
constexpr float kRebuildReachNm = 60.0f;
// The data link's support unit must be at least 200 ft away (squared feet).
constexpr float kSupportMinDistanceSq = 40000.0f;
// The aircraft's power bit of the data link.
constexpr uint32_t kDataLinkPowerBit = 0x20;
// A unit given orders that it has not yet carried out is not where the spotting put it.
constexpr uint32_t kOrderedUnit = 0x04;

CampBaseClass* AsCampaign(VuEntity* object) {
  auto* entity = dynamic_cast<VortanEntity*>(object);
  return entity != nullptr && entity->IsCampaignEntity() ? dynamic_cast<CampBaseClass*>(entity) : nullptr;
}

// The campaign entity that answers for the object: itself, or the unit the sim object belongs to.
CampBaseClass* CampaignOwnerOf(VuEntity* object) {
  // The object itself is tried first, because GetCampaignObject is the route for a sim object that
  // is not a campaign entity in its own right.
  if (CampBaseClass* camp = AsCampaign(object)) return camp;
  auto* entity = dynamic_cast<VortanEntity*>(object);
  return entity != nullptr ? dynamic_cast<CampBaseClass*>(entity->GetCampaignObject()) : nullptr;
}

UnitClass* CampaignUnitOf(const SimVehicleClass* vehicle) {
  return vehicle != nullptr ? dynamic_cast<UnitClass*>(vehicle->GetCampaignObject()) : nullptr;
}

// A missing vehicle or one that is not an airplane counts as having a working link. For an
// airplane, either a dlnk fault or a lost power bit takes the link down.
bool DataLinkDown(const SimVehicleClass* vehicle) {
  if (vehicle == nullptr || !vehicle->IsAirplane()) return false;
  const auto* aircraft = static_cast<const AircraftClass*>(vehicle);
  if (aircraft->mFaults != nullptr && aircraft->mFaults->GetFault(SimFaults::dlnk) != 0) return true;
  return !aircraft->HasPower(kDataLinkPowerBit);
}

// The data-link support unit of the flight's package (its AWACS slot), or none.
VuEntity* DataLinkSupport(const UnitClass& flight) {
  const UnitClass* package = flight.GetUnitParent();
  if (package == nullptr || vuDatabase == nullptr) return nullptr;
  const VU_ID id = package->GetPackageSupportId(PackageSupport::awacs);
  return id != vuNullId ? vuDatabase->Find(id) : nullptr;
}

// Altitude is left out, and the result stays squared so that a threshold can be compared without a
// root: 200 ft apart gives 40000.
float DistanceSq2D(const VuEntity& a, const VuEntity& b) {
  const auto dx = static_cast<float>(a.XPos() - b.XPos()), dy = static_cast<float>(a.YPos() - b.YPos());
  return dx * dx + dy * dy;
}

}  // namespace

// Symbol and range keep their defaults when the object has no radar record or no campaign owner.
// The weapon range is converted from km, so 40 becomes about 21.6 nm.
EmitterEntry::EmitterEntry(VuEntity* object) : created(gSimElapsedMs.load()) {
  entity.Reset(object);
  if (const RadarDataRecord* radar = EmitterRadar(object)) symbol = radar->RWRsymbol;
  if (CampBaseClass* camp = CampaignOwnerOf(object)) range = static_cast<float>(camp->GetClassWeaponRange(MoveAir)) * kNmPerKm;
}

// Once a unit is no longer an aggregate, the entry moves from the unit to its lead component. An
// entry that already holds a sim object fails AsCampaign and stays as it is.
void EmitterEntry::RefreshEntity() {
  CampBaseClass* camp = AsCampaign(entity.Get());
  if (camp == nullptr || camp->IsAggregate()) return;
  VortanEntity* lead = camp->GetComponentLead();
  if (lead != nullptr && lead != entity.Get()) entity.Reset(lead);
}

bool EmitterEntry::EntityExists() const {
  const VuEntity* object = entity.Get();
  return object != nullptr && object->VuState() <= VU_MEM_ACTIVE;
}

void FireControlComputer::AppendEmitter(VuEntity* object, int flags) {
  auto* entry = new EmitterEntry(object);
  entry->flags |= flags;
  // Walking the links rather than the nodes lets an empty list take the same path as a filled one:
  // tail then still points at emitterList itself.
  EmitterEntry** tail = &emitterList;
  while (*tail != nullptr) tail = &(*tail)->next;
  *tail = entry;
}

EmitterEntry* FireControlComputer::FindEmitter(const VuEntity* object) const {
  for (EmitterEntry* e = emitterList; e != nullptr; e = e->next) {
    if (e->entity.Get() == object) return e;
  }
  return nullptr;
}

void FireControlComputer::BuildEmitterList() {
  // The timer is set ahead of the early returns, so the periodic update keeps its schedule even
  // when there is no route to read.
  emitterListNextUpdate = gSimElapsedMs.load() + kEmitterUpdateMs;
  const int game = LocalGameType();
  if (game != GameType::tacticalEngagement && game != GameType::campaign) return;
  const UnitClass* unit = CampaignUnitOf(owner_);
  if (unit == nullptr) return;
  VortanPrivateList* route = unit->GetRouteEmitters();
  if (route == nullptr) return;
  {
    VuListIterator walk(route);
    for (VuEntity* e = walk.GetFirst(); e != nullptr; e = walk.GetNext()) AppendEmitter(e, 0);
  }
  // The list from GetRouteEmitters is disposed of here, after the block above has ended the
  // iterator that walks it.
  route->Purge();
  delete route;
}

void FireControlComputer::FreeEmitterList() {
  while (emitterList != nullptr) {
    EmitterEntry* next = emitterList->next;
    delete emitterList;
    emitterList = next;
  }
}

void FireControlComputer::UpdateEmitterList() {
  const uint32_t now = gSimElapsedMs.load();
  // The signed difference keeps the test right when the millisecond clock wraps: with the update
  // due at 0xFFFFFFF0 and now at 0x10, the difference is 32, so it is due. At 5000 with 20000 due
  // it is -15000, and the call returns.
  if (static_cast<int32_t>(now - emitterListNextUpdate) < 0) return;
  // Rearming before the checks means that a failed link or a missing unit waits a full interval
  // before the next try.
  emitterListNextUpdate = now + kEmitterUpdateMs;
  if (DataLinkDown(owner_)) return;
  UnitClass* unit = CampaignUnitOf(owner_);
  if (unit == nullptr) return;
  const VuEntity* support = DataLinkSupport(*unit);
  // owner_ cannot be null here, since the unit was obtained from it. Without a support unit, or
  // with one closer than the minimum, nothing new is learnt and the existing entries are merely
  // pruned.
  if (support != nullptr && DistanceSq2D(*support, *owner_) >= kSupportMinDistanceSq) {
    RebuildEmitterList(*owner_, unit->GetTeam());
  } else {
    DropGoneEmitters();
  }
}

void FireControlComputer::RebuildEmitterList(const VuEntity& vehicle, uint8_t team) {
  // Everything goes, including entries from the route or the HARM sensor and the ring flags set on
  // them. If EmitterList is null, the chain stays empty.
  FreeEmitterList();
  if (EmitterList == nullptr) return;
  VuHashIterator walk(EmitterList);
  for (VuEntity* e = walk.GetFirst(); e != nullptr; e = walk.GetNext()) {
    auto* emitter = dynamic_cast<CampBaseClass*>(e);
    // Own-team emitters and those the team has not spotted are passed over; the later tests drop
    // ordered units, emitters that detect nothing in the air and those out of reach.
    if (emitter == nullptr || emitter->GetTeam() == team || !emitter->IsSpottedBy(team)) continue;
    if (emitter->IsUnit() && (emitter->GetUnitFlags() & kOrderedUnit) != 0) continue;
    if (emitter->GetDetectionRange(MoveAir) == 0) continue;
    // The distance is in feet, so the 60 nm limit falls at about 364,500 ft; an emitter exactly at
    // the limit is left out.
    if (std::sqrt(DistanceSq2D(*emitter, vehicle)) * kNmPerFoot >= kRebuildReachNm) continue;
    AppendEmitter(emitter, EmitterEntry::kDataLinked);
  }
}

void FireControlComputer::DropGoneEmitters() {
  EmitterEntry** link = &emitterList;
  while (*link != nullptr) {
    EmitterEntry* entry = *link;
    // The refresh must come before the existence test, so that a unit that has split into vehicles
    // is judged by its lead and not by the unit entity.
    entry->RefreshEntity();
    if (entry->EntityExists()) {
      // link advances just when the entry is kept. After a removal it already points at the
      // successor, which the next pass must examine.
      link = &entry->next;
    } else {
      *link = entry->next;
      delete entry;
    }
  }
}

HtsEmitter& FireControlComputer::AddHtsEmitter(VuEntity* object, int symbol) {
  // A null or already listed object adds no entry, but the base class call below still runs for
  // it.
  if (object != nullptr && FindEmitter(object) == nullptr) {
    auto* entry = new EmitterEntry(object);
    // Replaces whatever symbol the constructor took from the radar record with the one the sensor
    // reports.
    entry->symbol = symbol;
    entry->next = emitterList;
    emitterList = entry;
  }
  return SimFireControl::AddHtsEmitter(object, symbol);
}
