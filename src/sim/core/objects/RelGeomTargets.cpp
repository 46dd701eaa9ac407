// Target lists: insertion in id order, removal, the rebuild against the sim's candidates with the
// rules of interest, and the choice of a component or parent across aggregation.
#include <algorithm>
#include <vector>

#include "app/ConfigVars.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/CampaignSimServices.h"
#include "platform/Rand.h"
#include "sim/core/base/SimBrain.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/VortanLibrary.h"
#include "vu/core/VuHashTable.h"
#include "vu/core/VuIterator.h"

namespace {

// Maintains a vehicle's target list and picks the object to aim at when a target is an aggregated
// unit or a dead component. UpdateTargetList first drops entries that fail the tests, then adds
// missing candidates through InsertTargetInList, which keeps ids descending; OfInterest decides in
// both passes. A list holds one reference per entry, taken at insertion and given up at removal.
// ResolveTargetEntry relies on ChooseComponentTarget and reuses a listed entry where it can.
constexpr float kFeetPerGridCell = 3279.98f;
constexpr uint32_t kStaticNotOfInterest = 0x20;  // a static object's creation flag
constexpr uint8_t kNotTargetedType = 9;          // class type byte

// Limits are squared feet so that distances need no square root: 20 nm becomes 400 × 36920340,
// about 1.48e10.
constexpr float SquareMiles(float nm) { return nm * nm * kSquareFeetPerSquareMile; }

VortanEntity* Game(VuEntity* entity) { return dynamic_cast<VortanEntity*>(entity); }

SimBaseClass* SimObject(VuEntity* entity) {
  VortanEntity* game = Game(entity);
  return game != nullptr && game->IsSimEntity() ? static_cast<SimBaseClass*>(game) : nullptr;
}

bool FlownByPlayer(const VortanEntity* entity) { return entity->IsEntityFlagSet(LocalFlag::flownByPlayer); }

bool IsAirObject(const VortanEntity* entity) { return entity->IsAirplane() || entity->IsHelicopter() || entity->IsFlight(); }

const SimBrain* BrainOf(const SimMoverClass* owner) {
  // Owners that are not vehicles, missiles among them, get null, so the caller must test the
  // result.
  return owner->IsVehicle() ? static_cast<const SimVehicleClass*>(owner)->theBrain.get() : nullptr;
}

// Rule 9: an aircraft looking at an air object of another team outside a dogfight.
float AirToAirLimit(VortanEntity* candidate, SimMoverClass* owner) {
  // Spotting and movement type are asked of the campaign parent; a sim object without one stands
  // for itself.
  VortanEntity* base = candidate;
  if (candidate->IsSimEntity()) {
    if (VortanEntity* parent = static_cast<SimBaseClass*>(candidate)->GetCampaignObject(); parent != nullptr) {
      base = parent;
    }
  }
  float limit = SquareMiles(20.0f);
  const SimBrain* brain = BrainOf(owner);
  if (brain != nullptr && brain->skillLevel >= g_nLowestSkillForGCI && CampBaseIsSpottedBy(base, owner->GetTeam())) {
    limit = SquareMiles(40.0f);
  }
  VortanEntity* flight = owner->GetCampaignObject();
  // In grid cells, and zero when the owner has no campaign object, which leaves the limit at 20 or
  // 40 nm.
  const float detection = flight != nullptr ? static_cast<float>(CampBaseDetectionRange(flight, base->GetMovementType())) : 0.0f;
  if (detection <= 0.0f) return limit;
  NotBuiltYet("CampBaseClass visibility factor");
  const float visibility = 1.0f;
  const float w = detection * kFeetPerGridCell * visibility;
  // Detection can widen the limit but not shrink it. 40 cells make about 131199 ft, or 21.6 nm:
  // more than 20 nm, less than 40.
  return std::max(limit, w * w);
}

bool OfInterest(VortanEntity* candidate, SimMoverClass* owner, SimSensor* receiver, SimSensor* radar);

// Takes the entry out without releasing it and returns its old successor, so a walk can go on. The
// test against the head leaves the list's start alone when an entry without a predecessor belongs
// to no list.
SimTargetEntry* Unlink(SimTargetEntry** head, SimTargetEntry* entry) {
  SimTargetEntry* next = entry->next;
  if (entry->prev != nullptr) {
    entry->prev->next = next;
  } else if (*head == entry) {
    *head = next;
  }
  if (next != nullptr) next->prev = entry->prev;
  entry->next = entry->prev = nullptr;
  return next;
}

}  // namespace

SimTargetEntry* InsertTargetInList(SimTargetEntry** head, SimMoverClass* owner, VuEntity* object) {
  if (head == nullptr || object == nullptr) return nullptr;
  // Once out of the database an owner's list was released for the last time, and an entry for an
  // object on its way out would only hold it: either would leak the pair.
  if (object->VuState() == VU_MEM_REMOVED || (owner != nullptr && owner->VuState() == VU_MEM_REMOVED)) return nullptr;
  const VU_ID id = object->Id();
  SimTargetEntry* before = nullptr;
  SimTargetEntry* at = *head;
  // Stops at the first id not above the new one: either the object's own entry or the place to
  // link before.
  while (at != nullptr && at->BaseData() != nullptr && at->BaseData()->Id() > id) {
    before = at;
    at = at->next;
  }
  // An existing entry comes back without a further reference; its geometry is not refreshed.
  if (at != nullptr && at->BaseData() == object) return at;
  auto* entry = new SimTargetEntry(object);
  entry->Reference();
  // Must come before entry->next is set: CalcRelGeom walks on from the entry it is given and would
  // refresh the rest of the list again, bringing its rates to about zero.
  CalcRelGeom(owner, entry, nullptr, gMajorFrameRate);
  entry->prev = before;
  entry->next = at;
  if (before != nullptr) {
    before->next = entry;
  } else {
    *head = entry;
  }
  if (at != nullptr) at->prev = entry;
  return entry;
}

void RemoveTargetFromList(SimTargetEntry** head, SimTargetEntry* entry) {
  if (head == nullptr || entry == nullptr) return;
  // Matched by object, not by pointer, since the caller may hold a separate entry for the same
  // target.
  SimTargetEntry* listed = *head;
  while (listed != nullptr && listed->BaseData() != entry->BaseData()) listed = listed->next;
  if (listed != nullptr) {
    Unlink(head, listed);
    // The list's own reference goes with it when the caller named it through another entry.
    if (listed != entry) listed->Release();
  }
  // This uses up the caller's reference, or the list's own if the entry was the listed one. It
  // happens even when nothing was found in the list, so the entry must not be used afterwards.
  entry->Release();
}

SimTargetEntry* MakeComponentTargetList(SimMoverClass* owner, SimTargetEntry* head, VuEntity* campaignEntity) {
  VortanEntity* entity = Game(campaignEntity);
  const int count = CampBaseCountComponents(entity);
  for (int i = 0; i < count; ++i) {
    if (VuEntity* component = CampBaseGetComponentByIndex(entity, i); component != nullptr) {
      // A component already listed is not doubled, so the call can be repeated. Insertion may move
      // the local head, hence the caller must store the returned one.
      InsertTargetInList(&head, owner, component);
    }
  }
  return head;
}

SimTargetEntry* UpdateTargetList(SimTargetEntry* head, SimMoverClass* owner, VuHashTable* candidates) {
  if (owner == nullptr) return head;
  SimSensor* receiver = owner->FindSensor(SimSensor::kRWR);
  // OfInterest reads the radar for player owners alone, so others skip the look-up.
  SimSensor* radar = FlownByPlayer(owner) ? owner->FindSensor(SimSensor::kRadar) : nullptr;
  // The kept entries' ids, in the list's descending order.
  std::vector<VU_ID> kept;
  for (SimTargetEntry* entry = head; entry != nullptr;) {
    VuEntity* object = entry->BaseData();
    VortanEntity* game = Game(object);
    // Without a candidate table nothing is kept and the whole list is released.
    const bool keep = game != nullptr && candidates != nullptr && candidates->Find(object) != nullptr &&
                      !game->IsExploding() && OfInterest(game, owner, receiver, radar);
    if (keep) {
      kept.push_back(object->Id());
      entry = entry->next;
      continue;
    }
    // The successor is fetched before Release, after which the entry may be gone.
    SimTargetEntry* next = Unlink(&head, entry);
    entry->Release();
    entry = next;
  }
  if (candidates == nullptr) return head;
  // binary_search needs ascending ids. The look-up spares kept objects a second interest test and
  // a walk through the list.
  std::reverse(kept.begin(), kept.end());
  VuHashIterator walk(candidates);
  for (VuEntity* candidate = walk.GetFirst(); candidate != nullptr; candidate = walk.GetNext()) {
    if (std::binary_search(kept.begin(), kept.end(), candidate->Id())) continue;
    VortanEntity* game = Game(candidate);
    if (game == nullptr || game->IsDead() || !OfInterest(game, owner, receiver, radar)) continue;
    InsertTargetInList(&head, owner, candidate);
  }
  return head;
}

bool IsTargetOfInterest(VuEntity* candidateEntity, SimMoverClass* owner, SimSensor* receiver, SimSensor* radar) {
  return OfInterest(Game(candidateEntity), owner, receiver, radar);
}

namespace {

bool OfInterest(VortanEntity* candidate, SimMoverClass* owner, SimSensor* receiver, SimSensor* radar) {
  if (candidate == nullptr || owner == nullptr || candidate == owner) return false;
  // Comes first so that the current target stays listed whatever its distance, type or team.
  if (owner->CurrentTarget() != nullptr && owner->CurrentTarget()->BaseData() == candidate) return true;
  if (candidate->IsBomb() && !owner->IsMissile()) return false;
  if (candidate->IsSimEntity()) {
    auto* object = static_cast<SimBaseClass*>(candidate);
    if (object->IsWithheld()) return false;
    if (object->IsStatic() && (object->CreationFlags() & kStaticNotOfInterest) != 0) return false;
    VortanEntity* parent = object->GetCampaignObject();
    // Features of an objective that are worth nothing are left out, whether or not they stand
    // within range.
    if (parent != nullptr && parent->IsObjective() && ObjectiveFeatureValue(parent, object->UnitSlot()) == 0) {
      return false;
    }
  }
  const bool ownerIsPlayer = FlownByPlayer(owner);
  if (candidate->EntityType()->classInfo[VU_TYPE] == kNotTargetedType && !ownerIsPlayer) return false;
  // A limit left at zero admits nothing by distance, because the final comparison is strict.
  float mainLimit = 0.0f;
  float groundLimit = 0.0f;
  const bool sameTeam = candidate->GetTeam() == owner->GetTeam();
  if (ownerIsPlayer) {
    mainLimit = SquareMiles(50.0f);
    groundLimit = 20.0f;
    if (owner->IsAirplane() && radar != nullptr) {
      // A short-ranged radar still gets 20 nm: a range of 10 gives 20, one of 60 gives 60. The
      // radar's mode decides whether air or ground objects get this reach; the other kind gets 20
      // nm.
      const float reach = std::max(SquareMiles(20.0f), SquareMiles(radar->RangeNm()));
      if (radar->IsAirToGround()) {
        mainLimit = SquareMiles(20.0f);
        groundLimit = reach;
      } else {
        mainLimit = reach;
        groundLimit = SquareMiles(20.0f);
      }
    }
    // Whatever the warning receiver hears is listed at any distance.
    if (owner->IsAirplane() && receiver != nullptr && receiver->HasContact(candidate)) return true;
  } else {
    // For owners not flown by a player, missiles are listed just as current targets, through the
    // early return above.
    if (candidate->IsMissile()) return false;
    if (owner->IsAirplane() && owner->OnGround()) return false;
    if (owner->IsHelicopter() && candidate->IsAirplane()) return false;
    if (owner->IsAirplane() && IsAirObject(candidate)) {
      if (candidate->OnGround() && g_bNoGroundAATargeting) return false;
      if (sameTeam) {
        // Squared feet, so a same-team aircraft counts within 100 ft.
        mainLimit = 100.0f * 100.0f;
      } else if (LocalGameType() == GameType::dogfight) {
        mainLimit = SquareMiles(80.0f);
      } else if (receiver != nullptr && receiver->HasContact(candidate)) {
        return true;
      } else {
        mainLimit = AirToAirLimit(candidate, owner);
      }
    } else {
      // With bit 0 set, a missile treats its own team like others and looks 10 nm instead of 100
      // ft.
      const bool madDog = owner->IsMissile() && (g_nMadDogFix & 1) != 0;
      if (sameTeam && !madDog) {
        mainLimit = 100.0f * 100.0f;
      } else {
        // IsVehicle has to hold before the cast that asks for the weapon.
        const bool lowAir = owner->IsGroundVehicle() && owner->IsVehicle() &&
                            static_cast<SimVehicleClass*>(owner)->HasLowAirWeapon();
        mainLimit = SquareMiles(lowAir ? 20.0f : 10.0f);
      }
      // Zero for airplanes and missiles, so an object on the ground does not enter their lists by
      // distance.
      groundLimit = owner->IsGroundVehicle() || owner->IsHelicopter() ? SquareMiles(15.0f) : 0.0f;
    }
  }
  // A nonzero setting replaces mainLimit for every owner that gets here, same-team limits
  // included; groundLimit and the early returns keep their effect.
  if (g_nMaxConcernDist != 0) mainLimit = SquareMiles(static_cast<float>(g_nMaxConcernDist));
  const float dx = static_cast<float>(candidate->XPos()) - static_cast<float>(owner->XPos());
  const float dy = static_cast<float>(candidate->YPos()) - static_cast<float>(owner->YPos());
  // Height is ignored: a candidate 30000 ft straight above is at distance zero.
  return dx * dx + dy * dy < (candidate->OnGround() ? groundLimit : mainLimit);
}

}  // namespace

VuEntity* ChooseComponentTarget(VuEntity* entityIn, int choice) {
  VortanEntity* entity = Game(entityIn);
  if (entity == nullptr) return nullptr;
  if (entity->IsSimEntity()) {
    if (!entity->IsDead()) return entity;
    VortanEntity* parent = static_cast<SimBaseClass*>(entity)->GetCampaignObject();
    // A dead component gives way to its parent only if that is aggregated again and alive;
    // otherwise there is no target.
    return parent != nullptr && parent->IsAggregate() && !parent->IsDead() ? parent : nullptr;
  }
  if (entity->IsDead()) return nullptr;
  // An aggregated unit has no components to pick from, so it is the target itself.
  if (entity->IsAggregate()) return entity;
  const int count = CampBaseCountComponents(entity);
  auto component = [&](int i) { return Game(CampBaseGetComponentByIndex(entity, i)); };
  auto alive = [](VortanEntity* c) { return c != nullptr && !c->IsDead(); };
  switch (choice) {
    case TargetChoice::emitter:
      for (int i = 0; i < count; ++i) {
        VortanEntity* c = component(i);
        // The first living component whose radar type equals the unit's, so the one that carries
        // the emitter.
        if (alive(c) && c->GetRadarType() == entity->GetRadarType()) return c;
      }
      return nullptr;
    case TargetChoice::random: {
      // One draw. The lead stands in when there is no component at that index, but a dead one
      // drawn gives null rather than another try. The count test also avoids a remainder by zero.
      VortanEntity* c = count > 0 ? component(platform::Rand() % count) : nullptr;
      if (c == nullptr) c = Game(CampBaseGetComponentLead(entity));
      return alive(c) ? c : nullptr;
    }
    case TargetChoice::randomSkipping: {
      if (count == 0) return nullptr;
      const int start = platform::Rand() % count;
      for (int n = 0; n < count; ++n) {
        // Wraps around so that each component gets one look: with 4 components and start 2 the
        // order is 2, 3, 0, 1.
        VortanEntity* c = component((start + n) % count);
        if (!alive(c)) continue;
        const uint8_t* key = c->EntityType()->classInfo;
        const bool skipped = (key[VU_DOMAIN] == 3 || key[VU_DOMAIN] == 4) && key[VU_CLASS] == 7 && key[VU_TYPE] == 1 &&
                             key[VU_STYPE] == 1;
        if (!skipped) return c;
      }
      return nullptr;
    }
    default:
      // Serves TargetChoice::lead and any value not named above.
      return CampBaseGetComponentLead(entity);
  }
}

SimTargetEntry* ResolveTargetEntry(SimTargetEntry* entry, SimTargetEntry* list, int choice) {
  if (entry == nullptr) return nullptr;
  VuEntity* object = entry->BaseData();
  VuEntity* chosen = ChooseComponentTarget(object, choice);
  if (chosen == nullptr) return nullptr;
  if (chosen == object) return entry;
  // Not null here means a dead sim object, since a living one was returned as its own choice.
  SimBaseClass* dead = SimObject(object);
  // When a parent replaces a dead component, the list is searched only if SimDcunit holds that
  // parent.
  const bool searchList =
      dead == nullptr || (SimDriver.SimDcunit != nullptr && SimDriver.SimDcunit->Find(chosen) != nullptr);
  if (searchList) {
    for (SimTargetEntry* listed = list; listed != nullptr; listed = listed->next) {
      if (listed->BaseData() == chosen) return listed;
    }
  }
  // The caller owns this entry: it carries no reference, is not linked into the list and gets no
  // geometry here.
  return new SimTargetEntry(chosen);
}
