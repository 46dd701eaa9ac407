// The target of the wingman's orders and of an entity: a campaign unit stands for one of its
// elements, chosen among those the flight's other members do not already fight (the ground unit's
// air defences and emitters first, the air unit's element by the aircraft's slot).
#include <cmath>
#include <limits>

#include "campaign/entities/CampBase.h"
#include "platform/Rand.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/brain/GameEntityOf.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "vu/core/VuDatabase.h"

namespace {

// The mission fought against the nearest element.
constexpr int kNearestElementMission = 19;
// The stores' flag of anti-radar (class 7) weapons.
constexpr uint32_t kAntiRadarStores = 0x80;

DigitalBrain* BrainOfAircraft(VuEntity* entity) {
  auto* vehicle = dynamic_cast<SimVehicleClass*>(entity);
  return vehicle != nullptr ? dynamic_cast<DigitalBrain*>(vehicle->theBrain.get()) : nullptr;
}

// A sim object must also have strength left and not be exploding, while other entities need only
// not be dead. Null counts as not alive.
bool Alive(const VortanEntity* element) {
  const auto* sim = dynamic_cast<const SimBaseClass*>(element);
  if (sim != nullptr) return !sim->IsDead() && !sim->IsExploding() && sim->Strength() > 0.0f;
  return element != nullptr && !element->IsDead();
}

bool CarriesAntiRadar(AircraftClass* aircraft) {
  const SimStores* stores = aircraft != nullptr ? aircraft->GetSMS() : nullptr;
  return stores != nullptr && (stores->Flags() & kAntiRadarStores) != 0;
}

VuEntity* EntryObject(const SimTargetEntry* entry) { return entry != nullptr ? entry->BaseData() : nullptr; }

}  // namespace

// The mask keeps the draw between 0 and 32767, so the remainders taken from it are never negative
// and can serve as indices.
int DigitalBrain::ElementDraw() { return platform::Rand() & 0x7FFF; }

void DigitalBrain::SetTargetFromOrder() {
  const SimSensor* rwr = self->FindSensor(SimSensor::kRWR);
  const bool threatened = threatEntry != nullptr || (rwr != nullptr && rwr->LockingEmitter() != nullptr);
  const bool leadShoots = flightLead != nullptr && flightLead != self && flightLead->IsSetFlag(SimFlag::firing);
  // The jammer runs while this aircraft is threatened or its lead is firing, and goes off when
  // neither holds or none is carried. The flag is touched only when its state has to change.
  if ((threatened || leadShoots) && CarriesEcm()) {
    if (!self->IsECMOn()) self->SetFlag(SimFlag::ecmOn);
  } else if (self->IsECMOn()) {
    self->UnSetFlag(SimFlag::ecmOn);
  }
  if (orderTargetId == VU_ID{}) {
    // With no ordered target and no search ordered, a missing target or a weapons hold ends the
    // engagement and brings back the saved hold. In other cases an air target is chosen freely.
    if (searchOrdered == 0 && (targetEntry == nullptr || weaponsHold)) {
      ClearTarget();
      weaponsHold = savedWeaponsHold;
      engageOrder = 0;
    } else {
      ChooseAirTarget();
    }
    return;
  }
  VuEntity* entity = vuDatabase != nullptr ? vuDatabase->Find(orderTargetId) : nullptr;
  if (entity == nullptr) {
    // An id that no longer resolves is forgotten, unless the current target is still that very
    // object.
    if (EntryObject(targetEntry) == nullptr || EntryObject(targetEntry)->Id() != orderTargetId) orderTargetId = VU_ID{};
    return;
  }
  SetTargetFromEntity(entity);
}

void DigitalBrain::SetTargetFromEntity(VuEntity* entity) {
  VortanEntity* target = GameEntityOf(entity);
  if (target != nullptr && target->IsSimEntity() && !target->OnGround() && !Alive(target) &&
      target->GetCampaignObject() != nullptr) {
    // A destroyed aircraft is swapped for its campaign unit, so the next step can pick another
    // element of it. This must come before the unit test below.
    target = target->GetCampaignObject();
  }
  if (CampBaseClass* unit = AsCampBase(target); unit != nullptr && unit->IsUnit() && !unit->IsDead()) {
    target = ChooseUnitElement(unit);
  }
  TakeEntityAsTarget(target);
}

VortanEntity* DigitalBrain::ChooseUnitElement(CampBaseClass* unit) {
  const int count = unit->CountComponents();
  // An aggregated unit has no elements to choose from: it is fought as a whole.
  if (unit->GetComponentList() == nullptr) return unit;
  // Null makes TakeEntityAsTarget drop both the target and the order.
  if (count <= 0) return nullptr;
  if (unit->GetDomain() != kAirDomain) {
    // An element of the unit already under this aircraft's attack stays its target.
    for (VuEntity* object : {EntryObject(groundTarget), EntryObject(targetEntry)}) {
      // An index below count is taken to mean that the object belongs to the unit. The ground
      // target is tried before the air target.
      if (object != nullptr && unit->GetComponentIndex(object) < count) return GameEntityOf(object);
    }
    return dynamic_cast<VortanEntity*>(ChooseGroundElement(unit, count, -1));
  }
  // The flight position picks the element, then its pair partner, then the other pair. With four
  // elements, position 1 tries 1, 0, 3, 2 and position 2 tries 2, 3, 0, 1. In smaller units the
  // remainder taken below wraps the index, so some are tried twice.
  const int first = flightPosition % count;
  const int pair = first - first % 2;
  for (int index : {first, pair + (1 - first % 2), (pair + 2) % 4 + first % 2, (pair + 2) % 4 + (1 - first % 2)}) {
    VortanEntity* element = unit->GetComponentByIndex(index % count);
    if (element != nullptr && Alive(element)) return element;
  }
  return nullptr;
}

void DigitalBrain::TakeEntityAsTarget(VortanEntity* target) {
  if (target == nullptr) {
    ClearTarget();
    orderTargetId = VU_ID{};
    AddMode(WaypointMode);
    return;
  }
  orderTargetId = target->Id();
  // The target is already held, so only the order's id is renewed and the list is left alone.
  if (EntryObject(targetEntry) == target) return;
  // Saved before SetTarget replaces it, because the other members' ChooseAirElement also treats
  // this object as taken.
  previousAirChoice = EntryObject(targetEntry);
  SimTargetEntry* entry = InsertTargetInList(&self->targetList, self, target);
  // The insertion is given the address of the list's head and may change it, so the brain's copy
  // is renewed before the entry is used.
  targetList = self->targetList;
  SetTarget(entry);
}

VuEntity* DigitalBrain::ChooseGroundElement(CampBaseClass* unit, int count, int start) {
  if (unit == nullptr || count <= 0) return nullptr;
  // The members in the air, and whether this member or another carries anti-radar weapons.
  bool ownWeapons = false, memberWeapons = false;
  int members = 0;
  // Only living members in the air count, this aircraft included. The total is used at the end to
  // decide whether targets may be shared.
  for (int slot = 0; slot < kFlightSlots; ++slot) {
    AircraftClass* member = FlightMember(slot);
    if (member == nullptr || member->IsDead() || member->OnGround()) continue;
    ++members;
    if (!CarriesAntiRadar(member)) continue;
    (member == self ? ownWeapons : memberWeapons) = true;
  }
  const auto targetedByMember = [this](const VuEntity* element) {
    for (int slot = 0; slot < kFlightSlots; ++slot) {
      const DigitalBrain* brain = BrainOfAircraft(FlightMember(slot));
      // This brain is left out, so an element it already fights does not count as taken.
      if (brain == nullptr || brain == this) continue;
      if (EntryObject(brain->groundTarget) == element || EntryObject(brain->targetEntry) == element) return true;
    }
    return false;
  };
  if (start < 0) start = ElementDraw() % count;
  VuEntity *chosen = nullptr, *first = nullptr, *nearest = nullptr;
  int eligible = 0;
  float nearestDistance = std::numeric_limits<float>::max();
  // The search wraps around and stops at the first choice made by a rule. With four elements and a
  // start of 3 the order is 3, 0, 1, 2.
  for (int i = 0; i < count && chosen == nullptr; ++i) {
    VortanEntity* element = unit->GetComponentByIndex((start + i) % count);
    if (element == nullptr || !Alive(element)) continue;
    // For this mission only horizontal distance matters, and elements the other members fight are
    // not skipped.
    if (missionType == kNearestElementMission) {
      const float dx = static_cast<float>(element->XPos() - self->XPos());
      const float dy = static_cast<float>(element->YPos() - self->YPos());
      if (const float d = std::sqrt(dx * dx + dy * dy); d < nearestDistance) nearestDistance = d, nearest = element;
      continue;
    }
    if (targetedByMember(element)) continue;
    if (first == nullptr) first = element;
    ++eligible;
    const bool airDefence = element->GetRadarType() != 0;
    // A carrier of anti-radar weapons takes the first free element with a radar. An emitting
    // vehicle is preferred only if nobody carries them; if only another member does, neither rule
    // applies and the first free element is the fallback.
    if (airDefence && ownWeapons) chosen = element;
    if (element->IsEmitting() && element->IsGroundVehicle() && !ownWeapons && !memberWeapons) chosen = element;
  }
  if (chosen == nullptr && missionType == kNearestElementMission) {
    chosen = nearest;
  } else if (chosen == nullptr && first != nullptr) {
    // Without a rule's choice a low-skill pilot more often takes any of the free elements.
    chosen = first;
    // The draw runs from 0 to 31, so skill 0 passes on 29, 30 and 31, skill 2 only on 31, and
    // skill 3 or more not at all.
    if (skillLevel + 28 < ElementDraw() % 32) {
      // The first loop ran to its end, so eligible counts all the free elements. The second pass
      // has to skip the same ones, or the pick would miss its element.
      int pick = ElementDraw() % eligible;
      for (int i = 0; i < count; ++i) {
        VortanEntity* element = unit->GetComponentByIndex((start + i) % count);
        if (element == nullptr || !Alive(element) || targetedByMember(element)) continue;
        if (pick-- == 0) {
          chosen = element;
          break;
        }
      }
    }
  }
  // A unit with fewer elements than the flight has members: any element will do.
  if (chosen == nullptr && count < members) chosen = unit->GetComponentByIndex(ElementDraw() % count);
  previousGroundChoice = groundChoice = chosen;
  return chosen;
}

VuEntity* DigitalBrain::ChooseAirElement(CampBaseClass* unit, int count, int start) {
  if (unit == nullptr || count <= 0) return nullptr;
  if (start < 0) start = 0;
  for (int i = 0; i < count; ++i) {
    VortanEntity* element = unit->GetComponentByIndex((start + i) % count);
    // Helicopters are passed over. Unlike the ground choice, the search begins at element 0 when
    // no start is given, not at a random one.
    if (element == nullptr || !Alive(element) || element->IsHelicopter()) continue;
    bool taken = false;
    for (int slot = 0; slot < kFlightSlots && !taken; ++slot) {
      const DigitalBrain* brain = BrainOfAircraft(FlightMember(slot));
      if (brain == nullptr || brain == this) continue;
      taken = EntryObject(brain->targetEntry) == element || brain->previousAirChoice == element;
    }
    if (!taken) return element;
  }
  // Sharing an element is accepted only when the unit has fewer than the flight has members;
  // otherwise the result is null.
  return count < numMembers ? unit->GetComponentByIndex(ElementDraw() % count) : nullptr;
}
