/*
 * Decides entity by entity what a collection takes, from the type id, the class-table bytes and,
 * for some filters, the entity object itself. The small helpers do the reading, and each Test
 * chains them with && so that a failed check ends the test. The tests change nothing in the
 * entity, and the one value a filter carries is the campaign id of ObjectiveFeatureFilter.
 */
#include "vortlib/entities/VortanFilters.h"

#include "vortlib/entities/VortanEntity.h"
#include "vortlib/entities/VortanLists.h"

namespace {

// Classes and types of the class table that the filters name.
constexpr uint8_t kFeatureClass = 2;
constexpr uint8_t kObjectiveClass = 4;
constexpr uint8_t kUnitClass = 6;
constexpr uint8_t kVehicleClass = 7;
constexpr uint8_t kWeaponClass = 8;
constexpr uint8_t kAirDomain = 2;
constexpr uint8_t kAirbaseType = 1;
constexpr uint8_t kFlightType = 1;
constexpr uint8_t kTankerSubtype = 13;
// Entity flag 8 keeps a sim entity off the target lists.
constexpr uint8_t kNotATarget = 0x08;

// The comparison is strict: with the limit at 100, type 100 is still a library type and 101 is the
// first game type.
bool GameType(const VuEntity* entity) { return entity->Type() > VU_LAST_ENTITY_TYPE; }

uint8_t ClassByte(const VuEntity* entity, VuClassInfo which) { return entity->EntityType()->classInfo[which]; }

// Gives null for a library entity such as a session, so a caller has to check the result before
// using it.
const VortanEntity* GameEntity(const VuEntity* entity) { return dynamic_cast<const VortanEntity*>(entity); }

bool IsSim(const VuEntity* entity) {
  const VortanEntity* game = GameEntity(entity);
  return game != nullptr && game->IsSimEntity();
}

}  // namespace

int VortanFilter::Compare(VuEntity* a, VuEntity* b) { return CompareEntityIds(a, b); }

bool ObjectFilter::Test(VuEntity* entity) {
  const uint8_t kind = ClassByte(entity, VU_CLASS);
  return GameType(entity) && ClassByte(entity, VU_DOMAIN) > 1 && (kind == kVehicleClass || kind == kWeaponClass) &&
         IsSim(entity);
}

bool TargetFilter::Test(VuEntity* entity) {
  const uint8_t kind = ClassByte(entity, VU_CLASS);
  // IsSim has to come before the flag check: it proves that the cast gives a game entity, which
  // the last term then uses without a null check.
  return GameType(entity) && ClassByte(entity, VU_DOMAIN) > 1 && (kind == kVehicleClass || kind == kFeatureClass) &&
         IsSim(entity) && (GameEntity(entity)->EntityFlags() & kNotATarget) == 0;
}

bool CombatantFilter::Test(VuEntity* entity) { return GameType(entity); }

bool FeatureFilter::Test(VuEntity* entity) {
  // Takes a feature of domain 1 too, which TargetFilter refuses, and does not ask for a sim
  // entity.
  return GameType(entity) && ClassByte(entity, VU_DOMAIN) != 0 && ClassByte(entity, VU_CLASS) == kFeatureClass;
}

bool ObjectiveFeatureFilter::Test(VuEntity* entity) {
  if (!FeatureFilter::Test(entity)) return false;
  const VortanEntity* game = GameEntity(entity);
  // Two features with different campaign ids both pass the base test; only the one whose id equals
  // campaignId_ passes here.
  return game != nullptr && game->GetCampID() == campaignId_;
}

bool AirbaseFilter::Test(VuEntity* entity) {
  return ClassByte(entity, VU_DOMAIN) != 0 && ClassByte(entity, VU_CLASS) == kObjectiveClass &&
         ClassByte(entity, VU_TYPE) == kAirbaseType;
}

bool TankerFilter::Test(VuEntity* entity) {
  // All four bytes must match, so a flight of another subtype fails on the last comparison.
  return ClassByte(entity, VU_DOMAIN) == kAirDomain && ClassByte(entity, VU_CLASS) == kUnitClass &&
         ClassByte(entity, VU_TYPE) == kFlightType && ClassByte(entity, VU_STYPE) == kTankerSubtype;
}

bool VehicleFilter::Test(VuEntity* entity) {
  return GameType(entity) && ClassByte(entity, VU_DOMAIN) != 0 && ClassByte(entity, VU_CLASS) == kVehicleClass;
}
