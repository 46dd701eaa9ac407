/*
 * Creates unit objects of the right subclass, either new ones or ones read back from a record.
 * Both ways reduce a class-table entry to a unit kind, look up that kind's builder in a table
 * guarded by its own mutex, and run the builder under campCritical. A new unit also gets its
 * roster and is inserted in the database here, while a unit read from a record is handed to the
 * caller uninserted. A failed read marks the stream, and a half-read unit is released rather than
 * returned.
 */
#include "campaign/units/UnitFactory.h"

#include <array>
#include <mutex>

#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/core/CampEntityNumbers.h"
#include "campaign/core/CampVersion.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Package.h"
#include "campaign/units/air/Squadron.h"
#include "campaign/units/base/Unit.h"
#include "campaign/units/ground/Battalion.h"
#include "campaign/units/ground/Brigade.h"
#include "campaign/units/ground/TaskForce.h"
#include "platform/ByteCursor.h"
#include "platform/desktop/MessageBox.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameThreads.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr const char* kTypeConflict = "Type conflict while creating unit.";
// Builders are indexed by the UnitKind value, so this must stay above the largest value used as an
// index.
constexpr size_t kKinds = 7;

// The kinds whose classes are built; a test may put its own in for a while.
std::array<UnitBuilder, kKinds> BuiltKinds() {
  // Value-initialized, so a kind not assigned below has null make and read functions, which the
  // callers test for.
  std::array<UnitBuilder, kKinds> builders{};
  builders[static_cast<size_t>(UnitKind::flight)] = FlightBuilder();
  builders[static_cast<size_t>(UnitKind::squadron)] = SquadronBuilder();
  builders[static_cast<size_t>(UnitKind::battalion)] = BattalionBuilder();
  builders[static_cast<size_t>(UnitKind::brigade)] = BrigadeBuilder();
  builders[static_cast<size_t>(UnitKind::package)] = PackageBuilder();
  builders[static_cast<size_t>(UnitKind::taskForce)] = TaskForceBuilder();
  return builders;
}

// Guards gBuilders, which SetUnitBuilder can change while units are being made.
std::mutex gBuildersLock;
std::array<UnitBuilder, kKinds> gBuilders = BuiltKinds();

// Returns a copy, so the lock is released before the builder runs and a replacement made meanwhile
// does not affect that call.
UnitBuilder BuilderOf(UnitKind kind) {
  const std::lock_guard<std::mutex> hold(gBuildersLock);
  return gBuilders[static_cast<size_t>(kind)];
}

// The entity numbers a kind takes.
CampEntityNumbers::Kind NumberKind(UnitKind kind) {
  switch (kind) {
    case UnitKind::flight: return CampEntityNumbers::Kind::flight;
    case UnitKind::package: return CampEntityNumbers::Kind::package;
    // Squadrons, battalions, brigades and task forces share this range.
    default: return CampEntityNumbers::Kind::unit;
  }
}

// An unknown type id and a class that is not a unit both give none, so a record cannot reach a
// builder through another class's entry.
UnitKind KindOfType(uint16_t typeId) {
  const ClassTableEntry* entry = GetClassEntry(typeId);
  if (entry == nullptr || entry->Key(VU_CLASS) != CampBaseClass::kUnitClass) return UnitKind::none;
  return UnitKindOf(entry->Key(VU_DOMAIN), entry->Key(VU_TYPE));
}

void NotBuilt(UnitKind kind) { NotBuiltYet(UnitKindName(kind)); }

}  // namespace

UnitBuilder GetUnitBuilder(UnitKind kind) { return BuilderOf(kind); }

// Passing the returned builder back in restores the earlier state.
UnitBuilder SetUnitBuilder(UnitKind kind, const UnitBuilder& builder) {
  const std::lock_guard<std::mutex> hold(gBuildersLock);
  const UnitBuilder previous = gBuilders[static_cast<size_t>(kind)];
  gBuilders[static_cast<size_t>(kind)] = builder;
  return previous;
}

UnitClass* NewUnit(int domain, int type, int stype, int sp, UnitClass* parent) {
  const NamedLockGuard hold(campCritical);
  const int index = FindClassIndex(static_cast<uint8_t>(domain), CampBaseClass::kUnitClass, static_cast<uint8_t>(type),
                                   static_cast<uint8_t>(stype), static_cast<uint8_t>(sp), 0, 0, 0);
  // No matching class ends quietly; only a class that exists but maps to no unit kind shows the
  // box.
  if (index == 0) return nullptr;
  const UnitKind kind = UnitKindOf(domain, type);
  if (kind == UnitKind::none) {
    platform::ShowMessageBox("Error", kTypeConflict, platform::MessageBoxIcon::kError);
    return nullptr;
  }
  const UnitBuilder builder = BuilderOf(kind);
  if (builder.make == nullptr) {
    NotBuilt(kind);
    return nullptr;
  }
  UnitClass* unit = nullptr;
  {
    // The number range applies only while the builder runs; the braces end it before the roster
    // and the insertion.
    const CampEntityNumbers::Range numbers(NumberKind(kind));
    // Type ids lie above class indices by this constant: with the 100 given in UnitData.h, index
    // 57 becomes type 157.
    unit = builder.make(static_cast<uint16_t>(index + VU_LAST_ENTITY_TYPE), parent);
  }
  if (unit == nullptr) return nullptr;
  // The roster is filled first, so the unit enters the database complete.
  unit->InitRoster();
  return InsertNewCampEntity(unit) < 0 ? nullptr : unit;
}

UnitClass* NewUnitFromStream(uint16_t typeId, platform::ByteReader& stream, int campaignVersion) {
  if (typeId == 0) return nullptr;
  const UnitKind kind = KindOfType(typeId);
  if (kind == UnitKind::none) {
    // Records come from files and other machines: a log line, never a box that waits for a click.
    LogPrint(LogCat::campaign, LogLevel::warn, "%s (type %u)\n", kTypeConflict, typeId);
    // Without a record length the reader cannot skip to the next unit, so the whole stream counts
    // as failed.
    stream.MarkFailed();
    return nullptr;
  }
  const UnitBuilder builder = BuilderOf(kind);
  if (builder.read == nullptr) {
    NotBuilt(kind);
    stream.MarkFailed();
    return nullptr;
  }
  const NamedLockGuard hold(campCritical);
  UnitClass* unit = builder.read(typeId, stream, campaignVersion);
  // A stream that has already failed skips this check and is dropped below without the log line.
  if (unit != nullptr && !stream.Failed() && unit->Type() != typeId) {
    // The type ahead of the record chose the class; a record of another type is not that class's.
    LogPrint(LogCat::campaign, LogLevel::warn, "A record of unit type %u names type %u: dropped\n", typeId, unit->Type());
    stream.MarkFailed();
  }
  // A null unit passes straight through; a unit is handed out only if its stream is still good.
  if (unit == nullptr || !stream.Failed()) return unit;
  VuReferenceEntity(unit);
  VuDeReferenceEntity(unit);
  return nullptr;
}

// The buffer holds a single record, so leftover bytes show a misread and the unit is dropped.
// DecodeUnitData cannot check this per unit, because there the next record follows directly. The
// record is read as the current kCampDataVersion.
VuEntity* CreateUnitFromRecord(uint16_t typeId, uint16_t size, const VU_BYTE* data) {
  platform::ByteReader record(data, size);
  UnitClass* unit = NewUnitFromStream(typeId, record, kCampDataVersion);
  if (unit == nullptr) return nullptr;
  if (record.Left() == 0 && unit->Type() == typeId) return unit;
  LogPrint(LogCat::campaign, LogLevel::warn, "Record of unit type %u (%u bytes) does not read back: dropped\n", typeId,
           size);
  // The unit was never inserted, so this pair of calls releases it.
  VuReferenceEntity(unit);
  VuDeReferenceEntity(unit);
  return nullptr;
}
