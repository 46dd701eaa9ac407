// PackageClass: making, the element list, the route points, the marked setters and the package
// links of flights.
#include "campaign/units/air/Package.h"

#include <algorithm>

#include "campaign/core/CampEntityNumbers.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/entities/Find.h"
#include "campaign/units/air/Flight.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuDatabase.h"

namespace {

bool FreeSlot(VU_ID id) { return id.Key() == 0; }

// The dirty-priority entries of the package's setters.
constexpr int kTankerPriority = 116, kAwacsPriority = 117, kEcmPriority = 118, kJstarPriority = 119;
constexpr int kTimesPriority = 116;

}  // namespace

// Made without a parent unit above it: the per-slot update of the top-level units reaches it.
PackageClass::PackageClass(uint16_t typeId) : AirUnitClass(typeId) {
  SetFlag100000Quiet(true);
  SetTopLevel(true);
}

PackageClass::~PackageClass() {
  // Done here while the package's own members still exist; they are destroyed before the base
  // destructor runs.
  if (IsAwake()) Sleep();
}

PackageClass* AsPackage(VuEntity* entity) {
  auto* unit = dynamic_cast<UnitClass*>(entity);
  return unit != nullptr && unit->IsPackage() ? dynamic_cast<PackageClass*>(unit) : nullptr;
}

int PackageClass::MoveUnit(CampaignTime) {
  // The id is resolved through a lookup, so a first element that can no longer be found counts as
  // missing even while its id is stored. The IsDead test keeps later updates from killing the
  // package again.
  if (GetElementByIndex(0) == nullptr && !IsDead()) KillUnit();
  return 0;
}

void PackageClass::HandleRequestReceipt(int kind, int value, VU_ID id) { PackageMissionAssigned(this, kind, value, id); }

// Elements.

UnitClass* PackageClass::GetElementByIndex(int i) const {
  // Checked against the capacity, not against the used count as in GetElement.
  if (i < 0 || i >= kMaxElements || FreeSlot(elements_[static_cast<size_t>(i)])) return nullptr;
  return AsUnit(FindUnitById(elements_[static_cast<size_t>(i)]));
}

UnitClass* PackageClass::GetElement(int i) const {
  if (i < 0 || i >= elementCount_) return nullptr;
  return GetElementByIndex(i);
}

UnitClass* PackageClass::GetFirstElement() {
  // The walk's position lives in the package and only one older cursor is kept, so walks over the
  // same package must not be nested.
  savedCursor_ = elementCursor_;
  for (elementCursor_ = 0; elementCursor_ < elementCount_; ++elementCursor_) {
    if (!FreeSlot(elements_[elementCursor_])) return GetElementByIndex(elementCursor_);
  }
  elementCursor_ = savedCursor_;
  return nullptr;
}

UnitClass* PackageClass::GetNextElement() {
  while (++elementCursor_ < elementCount_) {
    if (!FreeSlot(elements_[elementCursor_])) return GetElementByIndex(elementCursor_);
  }
  elementCursor_ = savedCursor_;
  return nullptr;
}

int PackageClass::SlotOf(VU_ID id) const {
  for (int i = 0; i < elementCount_; ++i) {
    if (elements_[static_cast<size_t>(i)] == id) return i;
  }
  return -1;
}

void PackageClass::AddElement(UnitClass* unit) {
  if (unit == nullptr || SlotOf(unit->Id()) >= 0 || elementCount_ >= kMaxElements) return;
  // Used ids stay packed at the front, so elementCount_ is also the first free index. The unit's
  // parent is not touched here; MoveFlightToPackage sets it.
  elements_[elementCount_] = unit->Id();
  ++elementCount_;
  MarkPackageDirty(PackageChange::elements | PackageChange::elementCount, kTimesPriority);
}

void PackageClass::RemoveElement(UnitClass* unit) {
  if (unit != nullptr) RemoveElementId(unit->Id());
}

void PackageClass::RemoveElementId(VU_ID id) {
  const int slot = SlotOf(id);
  if (slot < 0) return;
  // Closes the gap to keep used ids in front: removing slot 1 of four moves slots 2 and 3 down,
  // clears slot 3 and leaves a count of 3. The walk cursor does not move with them, so removing
  // the current element during a walk makes GetNextElement pass over the one after it.
  std::copy(elements_.begin() + slot + 1, elements_.begin() + elementCount_, elements_.begin() + slot);
  elements_[static_cast<size_t>(elementCount_ - 1)] = VU_ID();
  --elementCount_;
  MarkPackageDirty(PackageChange::elements | PackageChange::elementCount, kTimesPriority);
}

void PackageClass::RemoveAllElements() {
  // Works from a copy, since RemoveElementId shifts elements_ while the loop runs.
  const std::array<VU_ID, kMaxElements> slots = elements_;
  for (int i = kMaxElements - 1; i >= 0; --i) {
    const VU_ID id = slots[static_cast<size_t>(i)];
    if (FreeSlot(id)) continue;
    if (UnitClass* element = AsUnit(FindUnitById(id)); element != nullptr) {
      if (auto* flight = dynamic_cast<FlightClass*>(element); flight != nullptr) CancelFlight(flight);
      element->KillUnit();
    }
    // Run even when the unit was not found, so stale ids go too; an id already gone is ignored.
    RemoveElementId(id);
  }
}

VU_ID PackageClass::GetPrimaryFlightId() const {
  const auto* flight = dynamic_cast<const FlightClass*>(GetElementByIndex(0));
  return flight != nullptr && flight->GetPackagePosition() == 0 ? flight->Id() : VU_ID();
}

// Route points and supports.

bool PackageClass::GetRoutePoint(int which, GridIndex* x, GridIndex* y) const {
  if (which < 0 || which >= PackageRoutePoint::count) return false;
  *x = routePoints_[static_cast<size_t>(which)][0];
  *y = routePoints_[static_cast<size_t>(which)][1];
  return true;
}

void PackageClass::SetRoutePoint(int which, GridIndex x, GridIndex y) {
  if (which < 0 || which >= PackageRoutePoint::count) return;
  // Coordinates are stored as 16 bits, and unlike the support id setters this marks nothing dirty.
  routePoints_[static_cast<size_t>(which)] = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

VU_ID PackageClass::GetPackageSupportId(int slot) const {
  switch (slot) {
    case PackageSupport::awacs: return awacs_;
    case PackageSupport::jstar: return jstar_;
    case PackageSupport::ecm: return ecm_;
    case PackageSupport::tanker: return tanker_;
    default: return vuNullId;
  }
}

void PackageClass::SetTankerId(VU_ID id) {
  if (id == tanker_) return;
  tanker_ = id;
  MarkPackageDirty(PackageChange::tanker, kTankerPriority);
}

void PackageClass::SetAwacsId(VU_ID id) {
  if (id == awacs_) return;
  awacs_ = id;
  MarkPackageDirty(PackageChange::awacs, kAwacsPriority);
}

void PackageClass::SetEcmId(VU_ID id) {
  if (id == ecm_) return;
  ecm_ = id;
  MarkPackageDirty(PackageChange::ecm, kEcmPriority);
}

void PackageClass::SetJstarId(VU_ID id) {
  if (id == jstar_) return;
  jstar_ = id;
  MarkPackageDirty(PackageChange::jstar, kJstarPriority);
}

void PackageClass::AddMissionFlags(uint32_t flags) {
  if ((missionFlags_ | flags) == missionFlags_) return;
  missionFlags_ |= flags;
  MarkPackageDirty(PackageChange::missionFlags, kTimesPriority);
}

void PackageClass::SetPackageTakeoffTime(CampaignTime time) {
  // Marks on each call, even with an unchanged time, unlike the support id setters.
  takeoffTime_ = time;
  MarkPackageDirty(PackageChange::takeoffTime, kTimesPriority);
}

void PackageClass::SetReferenceTime(CampaignTime time) {
  referenceTime_ = time;
  MarkPackageDirty(PackageChange::referenceTime, kTimesPriority);
}

void PackageClass::MarkPackageDirty(uint16_t bits, int priorityEntry) {
  // Held in 64 bits so that the tenfold score of a package that is not aggregate does not wrap at
  // 32 bits before the cap is applied; a score of 50 would become 500.
  uint64_t score = DirtyPriorityScore(priorityEntry);
  if (!IsAggregate()) score *= 10;
  MarkDirtyPart(changes_, bits, DirtyPart::package, static_cast<uint32_t>(std::min<uint64_t>(score, kMaxDirtyScore)));
}

// Flights and packages.

void MoveFlightToPackage(FlightClass* flight, PackageClass* package) {
  if (flight == nullptr) return;
  // The old package is looked up before the parent changes. When it is the target itself nothing
  // is removed, and AddElement ignores the flight already listed, so its slot is kept.
  if (UnitClass* old = flight->FindPackage(); old != nullptr && old != package) old->RemoveElement(flight);
  flight->SetUnitParent(package);
  if (package != nullptr) package->AddElement(flight);
}

// Making packages.

namespace {

bool IsPackageType(uint16_t typeId) {
  const ClassTableEntry* entry = GetClassEntry(typeId);
  return entry != nullptr && entry->Key(VU_CLASS) == CampBaseClass::kUnitClass &&
         UnitKindOf(entry->Key(VU_DOMAIN), entry->Key(VU_TYPE)) == UnitKind::package;
}

// The parent argument is there for the builder's signature and is ignored, as packages are made
// top-level.
UnitClass* MakePackage(uint16_t typeId, UnitClass*) { return NewPackage(typeId); }

// The type id goes unused here; the constructor works from the stream and the campaign version.
UnitClass* ReadPackage(uint16_t, platform::ByteReader& stream, int campaignVersion) {
  return new PackageClass(stream, campaignVersion);
}

}  // namespace

uint16_t PackageTypeId() {
  const int index = FindClassIndex(UnitDomain::air, CampBaseClass::kUnitClass, 2, 0, 0, 0, 0, 0);
  // Type ids are class-table indices plus 100, so index 250 gives 350; 0 is left to mean no such
  // type.
  return index > 0 ? static_cast<uint16_t>(index + 100) : 0;
}

PackageClass* NewPackage(uint16_t typeId) {
  if (!IsPackageType(typeId)) return nullptr;
  // A named local, so the package number range stays in force until the constructor has run and
  // ends on return. The type test comes first, so a wrong type never touches the numbering.
  const CampEntityNumbers::Range numbers(CampEntityNumbers::Kind::package);
  return new PackageClass(typeId);
}

UnitBuilder PackageBuilder() {
  UnitBuilder builder;
  builder.make = MakePackage;
  builder.read = ReadPackage;
  return builder;
}
