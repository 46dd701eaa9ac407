/*
 * Keeps an objective's state: two status bits per feature, packed four to a byte, and an overall
 * status from 0 to 100 worked out from them. SetObjectiveType finds the shared class data, which
 * sets the feature count and so the size of the packed array; without class data the count is 0
 * and the feature queries fall back to 0 or false. StoreFeatureStatus changes only the bits, so
 * RecalcStatus has to run afterwards for the overall status to follow. Changes of status and
 * priority are reported through MakeObjectiveDirty.
 */
#include "campaign/objectives/Objective.h"

#include <algorithm>
#include <cmath>

#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/Find.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuIterator.h"

namespace {

constexpr int kRunwayFeatureType = 11;

// Two bits per feature, rounded up to whole bytes: 5 features need 10 bits, so 2 bytes.
int FeatureBytes(int features) { return (features * 2 + 7) / 8; }

// The class-table type byte of a feature class.
int FeatureClassType(int classIndex) {
  // Feature entries store class indexes without the VU_LAST_ENTITY_TYPE offset, so it is added
  // before the class table is asked.
  const ClassTableEntry* entry = GetClassEntry(classIndex + VU_LAST_ENTITY_TYPE);
  return entry != nullptr ? entry->Key(VU_TYPE) : 0;
}

}  // namespace

void ATCBrainDeleter::operator()(ATCBrain* brain) const { DeleteATCBrain(brain); }

ObjectiveClass::ObjectiveClass(uint16_t typeId) : CampBaseClass(typeId) {
  // Comes before the two build steps because it sets classData_ and sizes the feature status.
  SetObjectiveType(typeId);
  BuildRunwayLinks();
  BuildSchedules();
}

ObjectiveClass::~ObjectiveClass() = default;

ObjectiveClass* AsObjective(VuEntity* entity) {
  auto* camp = AsCampBase(entity);
  return camp != nullptr && camp->IsObjective() ? static_cast<ObjectiveClass*>(camp) : nullptr;
}

// Steps past entities that are not objectives and leaves the iterator on the one returned, so
// GetNextObjective can carry on from there.
ObjectiveClass* GetFirstObjective(VuListIterator* iterator) {
  if (iterator == nullptr) return nullptr;
  for (VuEntity* entity = iterator->GetFirst(); entity != nullptr; entity = iterator->GetNext()) {
    if (GetEntityClass(entity) == CampBaseClass::kObjectiveClass) {
      if (ObjectiveClass* objective = AsObjective(entity); objective != nullptr) return objective;
    }
  }
  return nullptr;
}

ObjectiveClass* GetNextObjective(VuListIterator* iterator) {
  if (iterator == nullptr) return nullptr;
  for (VuEntity* entity = iterator->GetNext(); entity != nullptr; entity = iterator->GetNext()) {
    if (GetEntityClass(entity) == CampBaseClass::kObjectiveClass) {
      if (ObjectiveClass* objective = AsObjective(entity); objective != nullptr) return objective;
    }
  }
  return nullptr;
}

// Resizes and clears together, so setting the type again also wipes the status of every feature.
void ObjectiveClass::AllocateFeatureStatus() { featureStatus_.assign(static_cast<size_t>(FeatureBytes(GetFeatureCount())), 0); }

void ObjectiveClass::SetObjectiveType(uint16_t typeId) {
  SetEntityType(typeId);
  const ClassTableEntry* entry = GetClassEntry(typeId);
  // The kind is checked before the cast, since dataPtr points to objective data only for entries
  // of that kind.
  classData_ = entry != nullptr && entry->dataType == ClassDataKind::objective
                   ? static_cast<const ObjectiveClassData*>(entry->dataPtr)
                   : nullptr;
  AllocateFeatureStatus();
}

int ObjectiveClass::GetFeatureCount() const { return classData_ != nullptr ? classData_->FeatureCount : 0; }

const uint8_t* ObjectiveClass::GetDamageModifiers() const {
  return classData_ != nullptr ? classData_->DamageMod : VortanEntity::GetDamageModifiers();
}

void ObjectiveClass::SetOwner(uint8_t country) {
  CampBaseClass::SetOwner(country);
  SetObjectiveMark(true);
}

void ObjectiveClass::MakeObjectiveDirty(uint32_t bits, int priorityEntry) {
  MarkObjectiveDirtyScore(bits, DirtyPriorityScore(priorityEntry));
}

// An objective that is not aggregated scores ten times higher. The product is formed in 64 bits so
// that it cannot wrap before being capped at kMaxDirtyScore.
void ObjectiveClass::MarkObjectiveDirtyScore(uint32_t bits, uint32_t priority) {
  uint64_t score = priority;
  if (!IsAggregate()) score *= 10;
  MarkDirtyPart(changes_, bits, DirtyPart::objective, static_cast<uint32_t>(std::min<uint64_t>(score, kMaxDirtyScore)));
}

void ObjectiveClass::SetStatus(int status) {
  status = std::clamp(status, 0, 100);
  // Must run before status_ is overwritten: only a drop stamps the campaign time, while a rise or
  // an equal value leaves lastRepair_ alone.
  if (status < status_) lastRepair_ = CurrentCampaign().CurrentTime.load();
  if (status == status_) return;
  status_ = static_cast<uint8_t>(status);
  MakeObjectiveDirty(ObjectiveChange::status, kStatusPriority);
}

void ObjectiveClass::SetObjectivePriority(uint8_t priority) {
  if (priority == priority_) return;
  priority_ = priority;
  MakeObjectiveDirty(ObjectiveChange::priority, kPriorityPriority);
}

void ObjectiveClass::SetArrivalFlag(bool on) {
  flags_ = on ? (flags_ | ObjectiveFlag::arrival) : (flags_ & ~ObjectiveFlag::arrival);
}

void ObjectiveClass::RecalcStatus() {
  const int status = ComputeStatus();
  if (status != status_) SetStatus(status);
}

// Starts at 100 and takes off a destroyed feature's full value or half of a damaged one's, rounded
// down: one destroyed of value 30 and one damaged of value 25 leave 100 - 30 - 12 = 58. An airbase
// is then also capped by its share of usable runways.
int ObjectiveClass::ComputeStatus() const {
  int status = 100;
  const int features = GetFeatureCount();
  const bool airbase = GetType() == ObjectiveType::airbase;
  for (int i = 0; i < features && status > 0; ++i) {
    // Runway features are left out here because an airbase's runways count through its point
    // headers below.
    if (airbase && FeatureClassType(GetFeatureClassIndex(i)) == kRunwayFeatureType) continue;
    const int value = GetFeatureValue(i);
    const int s = GetFeatureStatus(i);
    if (s == FeatureStatus::damaged) status -= value / 2;
    if (s == FeatureStatus::destroyed) status -= value;
  }
  status = std::max(status, 0);
  if (airbase && status > 0 && classData_ != nullptr) {
    int runways = 0, damaged = 0;
    ForEachPointHeader(classData_->FirstPointHeader, [&](int header) {
      if (GetPointHeader(header)->type != kRunwayHeader) return;
      ++runways;
      if (GetRunwayStatus(const_cast<ObjectiveClass*>(this), header) >= FeatureStatus::damaged) ++damaged;
    });
    // With 3 runways and 1 damaged this is 200 / 3 = 66. An airbase without runway headers gets 0,
    // which brings its whole status to 0.
    const int usable = runways > 0 ? (runways - damaged) * 100 / runways : 0;
    status = std::min(status, usable);
  }
  return status;
}

// A class's features lie in one run of the shared table, so feature 3 of a class starting at 120
// is entry 123. Both the feature number and the resulting index are checked, and callers must
// handle nullptr.
const FeatureEntry* ObjectiveClass::Feature(int i) const {
  if (classData_ == nullptr || i < 0 || i >= classData_->FeatureCount) return nullptr;
  const long index = long{classData_->FirstFeature} + i;
  const std::vector<FeatureEntry>& entries = gClassTables.featureEntries;
  return index >= 0 && index < static_cast<long>(entries.size()) ? &entries[static_cast<size_t>(index)] : nullptr;
}

int ObjectiveClass::GetFeatureStatus(int i) const {
  if (i < 0 || i >= GetFeatureCount() || static_cast<size_t>(i / 4) >= featureStatus_.size()) return 0;
  // Feature 5 sits in byte 1, bits 2 and 3.
  return (featureStatus_[static_cast<size_t>(i / 4)] >> (2 * (i % 4))) & 3;
}

void ObjectiveClass::StoreFeatureStatus(int i, int status) {
  if (i < 0 || i >= GetFeatureCount() || static_cast<size_t>(i / 4) >= featureStatus_.size()) return;
  uint8_t& byte = featureStatus_[static_cast<size_t>(i / 4)];
  const int shift = 2 * (i % 4);
  // Clears the feature's two bits before setting them, so its three neighbours in the byte keep
  // their status.
  byte = static_cast<uint8_t>((byte & ~(3 << shift)) | ((status & 3) << shift));
  SetObjectiveMark(true);
}

int ObjectiveClass::GetFeatureValue(int i) const {
  const FeatureEntry* entry = Feature(i);
  return entry != nullptr ? entry->Value : 0;
}

int ObjectiveClass::GetFeatureClassIndex(int i) const {
  const FeatureEntry* entry = Feature(i);
  return entry != nullptr ? entry->Index : 0;
}

int ObjectiveClass::GetFeatureRepairTime(int i) const {
  const FeatureEntry* entry = Feature(i);
  if (entry == nullptr) return 0;
  const ClassTableEntry* feature = GetClassEntry(entry->Index + VU_LAST_ENTITY_TYPE);
  if (feature == nullptr || feature->dataType != ClassDataKind::feature) return 0;
  // Takes the index as stored, without the offset that the class table lookup above needs.
  return GetClassRepairTime(entry->Index);
}

// On false the three outputs are not written, so callers must test the result before using them.
bool ObjectiveClass::GetFeatureOffset(int i, float* x, float* y, float* z) const {
  const FeatureEntry* entry = Feature(i);
  if (entry == nullptr) return false;
  *x = entry->OffsetX;
  *y = entry->OffsetY;
  *z = entry->OffsetZ;
  return true;
}

// Only a value above 0 can win, and 0 is also returned when nothing qualifies, so the result alone
// does not prove that feature 0 is standing.
int ObjectiveClass::GetMostValuableFeature() const {
  int best = 0, bestValue = 0;
  for (int i = 0; i < GetFeatureCount(); ++i) {
    if (GetFeatureStatus(i) == FeatureStatus::destroyed) continue;
    if (GetFeatureValue(i) > bestValue) {
      bestValue = GetFeatureValue(i);
      best = i;
    }
  }
  return best;
}

// The array needs one byte per feature, nonzero for those to pass over. Starting from -1 lets a
// feature of value 0 be chosen, unlike in GetMostValuableFeature. Ties go to the lowest number,
// and 0 also comes back when none is left.
int ObjectiveClass::GetBestIntactFeature(const uint8_t* taken) const {
  if (taken == nullptr) return 0;
  int best = 0, bestValue = -1;
  for (int i = 0; i < GetFeatureCount(); ++i) {
    if (GetFeatureStatus(i) == FeatureStatus::destroyed || taken[i] != 0) continue;
    if (GetFeatureValue(i) > bestValue) {
      bestValue = GetFeatureValue(i);
      best = i;
    }
  }
  return best;
}

// Measured in the horizontal plane from the objective's origin; the height offset does not count.
float ObjectiveClass::GetMaxFeatureDistance() const {
  float best = 0.0f;
  for (int i = 0; i < GetFeatureCount(); ++i) {
    const FeatureEntry* entry = Feature(i);
    if (entry != nullptr) best = std::max(best, std::sqrt(entry->OffsetX * entry->OffsetX + entry->OffsetY * entry->OffsetY));
  }
  return best;
}

int ObjectiveClass::TotalFeatureValue() const {
  int total = 0;
  for (int i = 0; i < GetFeatureCount(); ++i) total += GetFeatureValue(i);
  return total;
}

// Stores a copy, so the caller keeps its own array; nullptr drops the arcs held.
void ObjectiveClass::SetRadarArcs(const std::array<float, kRadarArcs>* arcs) {
  if (arcs == nullptr) {
    radarArcs_.reset();
  } else {
    radarArcs_ = std::make_unique<std::array<float, kRadarArcs>>(*arcs);
  }
}

// Rounds down: a rate of 3 at status 50 gives 1, where GetEffectiveRate gives 2.
int ObjectiveClass::GetScaledRate() const { return classData_ != nullptr ? classData_->RateValue * status_ / 100 : 0; }

int ObjectiveClass::GetEffectiveRate() const {
  if (classData_ == nullptr) return 0;
  // A rate of 0 counts as 1; the class data, which every objective of the type shares, stays.
  const int rate = classData_->RateValue != 0 ? classData_->RateValue : 1;
  // The added term lifts the result towards the next whole number, so a small rate is not lost to
  // rounding: rate 3 at status 50 is 3 x (50 + 33 - 1) / 100 = 2, and rate 1 stays 1 down to
  // status 1.
  return rate * (status_ + 100 / rate - 1) / 100;
}

// The priority must be above the threshold; an equal one does not count.
bool ObjectiveClass::IsPrimary() const {
  return GetType() == ObjectiveType::city && priority_ > gCampAIInputs.PrimaryObjPriority;
}

// Towns count here too, and a city may be primary and secondary at once, since neither test
// excludes the other.
bool ObjectiveClass::IsSecondary() const {
  return (GetType() == ObjectiveType::city || GetType() == ObjectiveType::town) &&
         priority_ > gCampAIInputs.SecondaryObjPriority;
}

bool ObjectiveClass::CanSupply() const {
  const int type = GetType();
  const bool supplies = type == 3 || type == 8 || type == 10 || type == 19;
  // Either line flag is enough to stop supply, whatever the type.
  return supplies && (flags_ & (ObjectiveFlag::frontLine | ObjectiveFlag::secondLine)) == 0;
}
