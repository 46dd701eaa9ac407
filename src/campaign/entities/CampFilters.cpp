/*
 * Decides which entities enter and leave the campaign's lists and proximity grids. A test first
 * narrows the entity to a campaign entity, then checks its class byte, and only then the options
 * the filter was built with. CampBaseFilter also records what it accepts: its Test writes the
 * table of campaign ids and its RemoveTest clears the entry, so calling either one changes later
 * look-ups. The proximity filters share one conversion from feet to grid keys.
 */
#include "campaign/entities/CampFilters.h"

#include <algorithm>

#include "app/log/LogFile.h"
#include "app/Version.h"
#include "campaign/entities/CampBase.h"
#include "platform/DebugOutput.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

constexpr uint8_t kRealType = 1;

const CampBaseClass* CampEntity(VuEntity* entity) { return AsCampBase(entity); }

// An entity without a type reads as 0, which matches neither the unit nor the objective class.
uint8_t Classification(const VuEntity* entity, int index) {
  return entity->EntityType() != nullptr ? entity->EntityType()->classInfo[index] : 0;
}

// A unit or an objective whose class-table entry has class data.
bool HasCampaignClassData(const VuEntity* entity) {
  const uint8_t kind = Classification(entity, VU_CLASS);
  if (kind != CampBaseClass::kUnitClass && kind != CampBaseClass::kObjectiveClass) return false;
  const ClassTableEntry* entry = GetClassEntry(entity->Type());
  return entry != nullptr && entry->dataPtr != nullptr;
}

}  // namespace

bool IsCampEntityOfClass(VuEntity* entity, uint8_t kind) {
  const CampBaseClass* camp = CampEntity(entity);
  return camp != nullptr && camp->ClassByte(VU_CLASS) == kind;
}

bool CampUnitFilter::Test(VuEntity* entity) {
  const CampBaseClass* unit = CampEntity(entity);
  // A unit whose domain is 0 is refused here, though UnitProxFilter would take it.
  if (unit == nullptr || Classification(unit, VU_DOMAIN) == 0 || unit->ClassByte(VU_CLASS) != CampBaseClass::kUnitClass) {
    return false;
  }
  const uint32_t flags = unit->GetUnitFlags();
  if (topLevel_ && (flags & UnitFlag::topLevel) == 0) return false;
  if (real_ && unit->GetClassType() != kRealType) return false;
  if (local_ && !unit->IsLocal()) return false;
  // The option selects one side and never both: false takes units with the flag clear, true those
  // with it set.
  return ((flags & UnitFlag::inactive) != 0) == inactive_;
}

bool CampDomainUnitFilter::Test(VuEntity* entity) {
  // The unit test runs first, so the domain is compared only for entities already known to be
  // campaign units.
  return units_.Test(entity) && Classification(entity, VU_DOMAIN) == domain_;
}

bool CampObjectiveFilter::Test(VuEntity* entity) {
  const CampBaseClass* objective = CampEntity(entity);
  if (objective == nullptr || objective->ClassByte(VU_CLASS) != CampBaseClass::kObjectiveClass) return false;
  return !local_ || objective->IsLocal();
}

bool CampBaseFilter::Test(VuEntity* entity) {
  const CampBaseClass* camp = CampEntity(entity);
  if (camp == nullptr || !HasCampaignClassData(camp) || !camp->HasCampId()) return false;
  const uint16_t campId = camp->GetCampID();
  // Growing must come before the reference below is taken, since a resize can move the storage.
  // Campaign id 500 on an empty table makes 501 entries, the new ones holding the null id.
  if (campId >= ids_.size()) ids_.resize(static_cast<size_t>(campId) + 1, vuNullId);
  VU_ID& held = ids_[campId];
  if (held == vuNullId) {
    held = camp->Id();
    ++held_;
    return true;
  }
  // Testing an entity that is already held changes nothing, so held_ counts it once.
  if (held == camp->Id()) return true;
  const VU_ID first = held;
  platform::DebugOutputF("Tried to add entity CampID %d VUID %lu\n with VUID %lu already in the list\n",
                         camp->GetCampID(), static_cast<unsigned long>(camp->Id().num),
                         static_cast<unsigned long>(first.num));
  LogError("Duplicate campid but different entity VUID adding to campbasefilter list!!", __LINE__, "CampList",
           kBuildDate);
  // Taken all the same, so that every walk of the list still meets it; only the id look-up
  // answers with the first.
  LogPrint(LogCat::campaign, LogLevel::warn,
           "Campaign id %d of entity %08x:%08x is held by %08x:%08x: the look-up by campaign id keeps the first\n",
           camp->GetCampID(), camp->Id().num, camp->Id().creator, first.num, first.creator);
  return true;
}

bool CampBaseFilter::RemoveTest(VuEntity* entity) {
  const CampBaseClass* camp = CampEntity(entity);
  if (camp == nullptr || !HasCampaignClassData(camp)) return false;
  const uint16_t campId = camp->GetCampID();
  // Only the entity that holds the entry clears it. Removing a second entity with the same
  // campaign id leaves the first one's entry and the count as they were, yet still answers true so
  // that it leaves the list.
  if (campId < ids_.size() && ids_[campId] == camp->Id() && ids_[campId] != vuNullId) {
    ids_[campId] = vuNullId;
    --held_;
  }
  return true;
}

// The extra cell keeps the far edge inside the key range and, with the clamp to 0, the divisor
// above zero. A map 1023 cells wide gives 65535 / (1024 x 3279.98), about 0.0195 keys per foot or
// 64 per cell, so its east edge lands near key 65471.
CampProxFilter::CampProxFilter(int widthCells, int heightCells)
    : eastScale_(65535.0f / ((std::max(widthCells, 0) + 1) * 3279.98f)),
      northScale_(65535.0f / ((std::max(heightCells, 0) + 1) * 3279.98f)) {}

VU_KEY CampProxFilter::Scaled(float feet, float scale) {
  // Keys of positions off the map's west or south edge stay at the first key instead of wrapping.
  const float key = feet * scale;
  // The test comes before the cast because converting a negative float to an unsigned type is
  // undefined.
  return key <= 0.0f ? 0 : static_cast<VU_KEY>(key);
}

bool UnitProxFilter::Test(VuEntity* entity) {
  const CampBaseClass* unit = CampEntity(entity);
  if (unit == nullptr || unit->ClassByte(VU_CLASS) != CampBaseClass::kUnitClass) return false;
  // A unit of another class type is left out only when the filter was built for real units.
  if (realOnly_ && unit->GetClassType() != kRealType) return false;
  return (unit->GetUnitFlags() & UnitFlag::inactive) == 0;
}

bool ObjProxFilter::Test(VuEntity* entity) {
  const CampBaseClass* objective = CampEntity(entity);
  return objective != nullptr && objective->ClassByte(VU_CLASS) == CampBaseClass::kObjectiveClass;
}
