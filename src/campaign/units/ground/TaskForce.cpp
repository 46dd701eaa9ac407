// TaskForceClass's making and reading, its saved record with its version branch, its full update,
// its times and intervals, and the factories' builder of task forces.
#include "campaign/units/ground/TaskForce.h"

#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampEntityNumbers.h"
#include "campaign/core/CampVersion.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/files/CampDump.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameThreads.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEvents.h"

namespace {

// Records of this version and below end after the supply byte.
constexpr int kLastShortVersion = 74;

// The task force part of the record, behind the unit's (UnitData.h):
// Offset  Size  Field
//      0     1  orders
//      1     1  supply (0..100)
//      2     8  an id, written as the null id and skipped when read
//     10     1  a byte, written as 0 and skipped when read
// Up to campaign version 74 the part ends after the supply byte (2 bytes).
struct TaskForceRecord {
  int version = kCampDataVersion;
  uint8_t orders = 0, supply = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U8(orders);
    io.U8(supply);
    if (version > kLastShortVersion) io.Reserved(9);
  }
};

CampaignTime Seconds(int32_t seconds) { return static_cast<CampaignTime>(seconds) * 1000; }

}  // namespace

TaskForceClass::TaskForceClass(uint16_t typeId) : UnitClass(typeId) { SetTopLevel(true); }

TaskForceClass::TaskForceClass(platform::ByteReader& stream, int campaignVersion) : UnitClass(stream, campaignVersion) {
  if (stream.Failed()) return;
  if (CampDumpFilesOpen()) LoadDump("%08x TaskForceClass ", LoadDumpOffset(stream.Position()));
  TaskForceRecord saved;
  saved.version = campaignVersion;
  const size_t left = stream.Left();
  if (!platform::DecodeFields(saved, stream)) {
    LogPrint(LogCat::campaign, LogLevel::warn,
             "Task force %d: its task force part of version %d needs %zu bytes, the record has %zu\n", GetCampID(),
             campaignVersion, platform::FieldsSize(saved), left);
    stream.MarkFailed();
    return;
  }
  orders_ = saved.orders;
  supply_ = saved.supply;
  if (IsCarrier()) SetTacan(true);
}

TaskForceClass::~TaskForceClass() {
  if (IsAwake()) Sleep();
}

int TaskForceClass::SaveSize() const { return UnitClass::SaveSize() + kTaskForcePartSize; }

int TaskForceClass::Save(platform::ByteWriter& out) const {
  const int size = TaskForceClass::SaveSize();
  if (out.Left() < static_cast<size_t>(size) || UnitClass::Save(out) == 0) return 0;
  if (CampDumpFilesOpen()) SaveDump("%08x TaskForceClass ", SaveDumpOffset(out.Position()));
  TaskForceRecord saved;
  saved.orders = orders_;
  saved.supply = supply_;
  return platform::FieldsSize(saved) == kTaskForcePartSize && platform::EncodeFields(saved, out) ? size : 0;
}

int TaskForceClass::Handle(VuFullUpdateEvent* event) {
  if (event == nullptr) return 0;
  if (auto* copy = dynamic_cast<TaskForceClass*>(event->ExpandedData()); copy != nullptr && copy != this) {
    const NamedLockGuard hold(campCritical);
    orders_ = copy->orders_;
    supply_ = copy->supply_;
  }
  return UnitClass::Handle(event);
}

CampaignTime TaskForceClass::GetMoveCheckInterval() const { return Seconds(gCampAIInputs.NavalMoveCheckInterval); }
CampaignTime TaskForceClass::GetCombatCheckInterval() const { return Seconds(gCampAIInputs.NavalCombatCheckInterval); }

CampaignTime TaskForceClass::TimeSinceMove() const {
  const CampaignTime now = GetCampaignTime();
  if (lastMove_ != 0 && static_cast<CampaignTime>(lastMove_) < now) return now - lastMove_;
  lastMove_ = static_cast<uint32_t>(now);
  return 0;
}

// A last check in the future (a clock set back) counts as none rather than wrapping round.
CampaignTime TaskForceClass::TimeSinceCombat() const {
  const CampaignTime now = GetCampaignTime();
  return static_cast<CampaignTime>(lastCombat_) < now ? now - lastCombat_ : 0;
}

CampBaseClass* TaskForceClass::GetAirTarget() const {
  return dynamic_cast<CampBaseClass*>(vuDatabase->Find(airTarget_));
}

// Making task forces.

namespace {

bool IsTaskForceType(uint16_t typeId) {
  const ClassTableEntry* entry = GetClassEntry(typeId);
  return entry != nullptr && entry->Key(VU_CLASS) == CampBaseClass::kUnitClass &&
         UnitKindOf(entry->Key(VU_DOMAIN), entry->Key(VU_TYPE)) == UnitKind::taskForce;
}

UnitClass* MakeTaskForce(uint16_t typeId, UnitClass*) { return new TaskForceClass(typeId); }

UnitClass* ReadTaskForce(uint16_t, platform::ByteReader& stream, int campaignVersion) {
  return new TaskForceClass(stream, campaignVersion);
}

}  // namespace

TaskForceClass* NewTaskForce(uint16_t typeId) {
  if (!IsTaskForceType(typeId)) return nullptr;
  const CampEntityNumbers::Range numbers(CampEntityNumbers::Kind::unit);
  return new TaskForceClass(typeId);
}

UnitBuilder TaskForceBuilder() {
  UnitBuilder builder;
  builder.make = MakeTaskForce;
  builder.read = ReadTaskForce;
  return builder;
}
