// Campaign entities by id and by campaign id, the walks that skip what is not one, and the
// class-data look-ups.
#include "campaign/core/CampaignCore.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampFilters.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/teams/Team.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuHashTable.h"
#include "vu/core/VuIterator.h"

namespace {

// The common gate of the look-ups and walks here: null, deleted entities and classes not asked for
// all come out as null, so callers need a single test. The class is checked before AsCampBase
// converts the pointer.
CampBaseClass* LiveOfClass(VuEntity* entity, bool units, bool objectives) {
  if (entity == nullptr || entity->VuState() == VU_MEM_DELETED) return nullptr;
  const uint8_t kind = GetEntityClass(entity);
  const bool wanted = (units && kind == CampBaseClass::kUnitClass) || (objectives && kind == CampBaseClass::kObjectiveClass);
  return wanted ? AsCampBase(entity) : nullptr;
}

CampBaseClass* FindOfClass(VU_ID id, bool units, bool objectives) {
  return vuDatabase != nullptr ? LiveOfClass(vuDatabase->Find(id), units, objectives) : nullptr;
}

// Tests the entity it is given before it steps, so the caller passes what GetFirst or GetNext has
// just returned. The iterator is left on the entity returned, and the next GetNext call goes on
// behind it.
template <class Step>
CampBaseClass* SkipToCampEntity(VuEntity* entity, Step next) {
  while (entity != nullptr) {
    if (CampBaseClass* camp = LiveOfClass(entity, true, true); camp != nullptr) return camp;
    entity = next();
  }
  return nullptr;
}

constexpr int kTypedKindLow = 1, kTypedKindHigh = 6;

// The 16-bit field behind the back link of a record the class data keeps as bytes.
template <class Record>
int SecondField(const void* data) {
  const auto* record = static_cast<const Record*>(data);
  // Joins the bytes with the low one first and reads them as signed: 0x34, 0x12 give 0x1234
  // (4660), and 0xFF, 0xFF give -1.
  return static_cast<int16_t>(record->fields[0] | (record->fields[1] << 8));
}
template <>
int SecondField<UnitClassData>(const void* data) {
  return static_cast<const UnitClassData*>(data)->VehicleType[0];
}
template <>
int SecondField<FeatureClassData>(const void* data) {
  return static_cast<const FeatureClassData*>(data)->RepairTime;
}
template <>
int SecondField<VehicleClassData>(const void* data) {
  return static_cast<const VehicleClassData*>(data)->HitPoints;
}
constexpr int kHardpoints = 16;

}  // namespace

CampBaseClass* FindUnitById(VU_ID id) { return FindOfClass(id, true, false); }
CampBaseClass* FindObjectiveById(VU_ID id) { return FindOfClass(id, false, true); }
CampBaseClass* FindCampEntityById(VU_ID id) { return FindOfClass(id, true, true); }

CampBaseClass* FindCampEntityByCampId(uint16_t campId) {
  if (AllCampList == nullptr) return nullptr;
  // One lock covers both steps, the id from the filter's map and the entity from the table, so
  // that no change comes between them.
  const VuScopedLock lock;
  // "AllCampList" is made on a CampBaseFilter alone (InitBaseLists): no type search per look-up.
  const auto* filter = static_cast<const CampBaseFilter*>(AllCampList->Filter());
  if (filter == nullptr) return nullptr;
  const VU_ID id = filter->Lookup(campId);
  if (id == vuNullId) return nullptr;
  return AsCampBase(AllCampList->Find(id));
}

CampBaseClass* GetFirstCampEntity(VuListIterator* iterator) {
  return SkipToCampEntity(iterator->GetFirst(), [iterator] { return iterator->GetNext(); });
}

CampBaseClass* GetNextCampEntity(VuListIterator* iterator) {
  return SkipToCampEntity(iterator->GetNext(), [iterator] { return iterator->GetNext(); });
}

CampBaseClass* GetFirstCampEntityHash(VuHashIterator* iterator) {
  return SkipToCampEntity(iterator->GetFirst(), [iterator] { return iterator->GetNext(); });
}

CampBaseClass* GetNextCampEntityHash(VuHashIterator* iterator) {
  return SkipToCampEntity(iterator->GetNext(), [iterator] { return iterator->GetNext(); });
}

// Class indexes count from the first entry behind the library's own entity types, so the offset is
// added here and callers pass the plain index. The result can also be null for a typed entry whose
// record pointer is null.
const void* GetClassDataIfTyped(int classIndex) {
  const ClassTableEntry* entry = GetClassEntry(classIndex + VU_LAST_ENTITY_TYPE);
  if (entry == nullptr || entry->dataType < kTypedKindLow || entry->dataType > kTypedKindHigh) return nullptr;
  return entry->dataPtr;
}

const char* GetClassDataName(int classIndex) {
  const char* name = GetClassName(classIndex);
  return name != nullptr ? name : "None";
}

int GetClassRepairTime(int classIndex) {
  // This test also rules out a missing entry and a null record, which is why the switch below uses
  // both without checking again.
  if (GetClassDataIfTyped(classIndex) == nullptr) return 0;
  const ClassTableEntry* entry = GetClassEntry(classIndex + VU_LAST_ENTITY_TYPE);
  // What the number means depends on the kind: a feature gives its RepairTime, a vehicle its
  // HitPoints, a weapon its Strength and a unit its first VehicleType. A kind within 1 to 6 that
  // has no case gives 0.
  switch (entry->dataType) {
    case ClassDataKind::feature: return SecondField<FeatureClassData>(entry->dataPtr);
    case ClassDataKind::objective: {
      // The two bytes behind the back link are where an objective record keeps its name.
      const char* name = static_cast<const ObjectiveClassData*>(entry->dataPtr)->NameText;
      // The casts to uint8_t matter where char is signed: a first byte of 0x80 would otherwise
      // extend its sign and overwrite the second byte with ones. The bytes 0x41, 0x42 give 0x4241,
      // or 16961.
      return static_cast<int16_t>(static_cast<uint8_t>(name[0]) | (static_cast<uint8_t>(name[1]) << 8));
    }
    case ClassDataKind::unit: return SecondField<UnitClassData>(entry->dataPtr);
    case ClassDataKind::vehicle: return SecondField<VehicleClassData>(entry->dataPtr);
    case ClassDataKind::weapon: return static_cast<const WeaponClassData*>(entry->dataPtr)->Strength;
    default: return 0;
  }
}

int GetBestVehicleWeapon(int vehicleClass, const uint8_t* damageModifiers, int movementType, int range, int* slot) {
  // Set before the first return, so that the caller reads -1 on every path that finds no weapon.
  if (slot != nullptr) *slot = -1;
  VehicleHardpoints hardpoints;
  if (!GetVehicleHardpoints(vehicleClass, &hardpoints)) return 0;
  int bestWeapon = 0, bestScore = 0;
  for (int i = 0; i < kHardpoints; ++i) {
    if (hardpoints.weapon[i] == 0 || hardpoints.count[i] == 0) continue;
    const int score = GetWeaponScore(hardpoints.weapon[i], damageModifiers, movementType, range);
    // Strictly greater, starting from 0: a score of 0 or less never wins, and of equal scores the
    // lowest hardpoint stays. Scores of 0, 40, 40 and 35 choose hardpoint 1.
    if (score > bestScore) {
      bestScore = score;
      bestWeapon = hardpoints.weapon[i];
      if (slot != nullptr) *slot = i;
    }
  }
  return bestWeapon;
}

// The parent id goes through the objective look-up, so a parent that is deleted, absent or not an
// objective gives null.
CampBaseClass* GetParentObjective(CampBaseClass* objective) {
  return objective != nullptr ? FindObjectiveById(objective->GetParentId()) : nullptr;
}
