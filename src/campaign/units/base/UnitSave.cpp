// UnitClass's saved record, its full update, its waypoint records and its part of the dirty data.
#include <algorithm>
#include <vector>

#include "app/GameFlowMessages.h"
#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampVersion.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/files/CampDump.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/base/Unit.h"
#include "vortlib/entities/GameThreads.h"
#include "vu/core/VuCollectionManager.h"
#include "vu/core/VuEvents.h"

namespace {

// The versions that changed the unit part.
constexpr int kCargoVersion = 2;
constexpr int kWideWaypointVersion = 71;
constexpr int kExtraWordVersion = 79;
// The smallest waypoint record: no target, departure equal to arrival, flags in 2 or 4 bytes.
constexpr size_t kSmallestWaypoint = 16;

uint16_t ByteToU16(uint8_t value) { return value; }
uint8_t U16ToByte(uint16_t value) { return static_cast<uint8_t>(value); }

}  // namespace

// The unit part of the record, behind the campaign base's (CampBase.cpp):
// Offset  Size  Field
//      0     4  last check (campaign ms; written, read back as 0)
//      4     4  roster: 16 slots of 2 bits, slot i in bits 2i..2i+1
//      8     4  unit flags
//     12     2  destination x plus one (0: none)
//     14     2  destination y plus one
//     16     8  target id (number, creator)
//     24     8  cargo id; absent before version 2
//     32     4  extra word; absent before version 79
//     36     1  moved
//     37     1  losses
//     38     1  tactic
//     39     2  current waypoint (1 byte before version 71)
//     41     2  name number
//     43     2  reinforcement
//     45     2  waypoint count n (1 byte before version 71)
//     47     .  n waypoint records (WayPoint.h), in list order
// The offsets are those of the current version; older records are shorter by the fields they lack.
struct UnitClass::Record {
  uint32_t lastCheck = 0;
  uint32_t roster = 0;
  uint32_t flags = 0;
  int16_t destX = 0, destY = 0;
  VU_ID target;
  VU_ID cargo;
  uint32_t extraWord = 0;
  uint8_t moved = 0, losses = 0, tactic = 0;
  uint16_t currentWaypoint = 0;
  uint16_t nameId = 0;
  uint16_t reinforcement = 0;
  int version = kCampDataVersion;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U32(lastCheck);
    io.U32(roster);
    io.U32(flags);
    io.S16(destX);
    io.S16(destY);
    RawIdField(io, target);
    if (version >= kCargoVersion) RawIdField(io, cargo);
    if (version >= kExtraWordVersion) io.U32(extraWord);
    io.U8(moved);
    io.U8(losses);
    io.U8(tactic);
    if (version >= kWideWaypointVersion) io.U16(currentWaypoint);
    else io.Via(currentWaypoint, U16ToByte, ByteToU16);
    io.U16(nameId);
    io.U16(reinforcement);
  }
};

UnitClass::UnitClass(platform::ByteReader& stream, int campaignVersion) : CampBaseClass(stream, campaignVersion) {
  if (stream.Failed()) return;
  if (CampDumpFilesOpen()) LoadDump("%08x UnitClass ", LoadDumpOffset(stream.Position()));
  Record record;
  record.version = campaignVersion;
  if (!platform::DecodeFields(record, stream)) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Unit %d (%08x:%08x): its record is short\n", GetCampID(), Id().num,
             Id().creator);
    return;
  }
  if (campaignVersion < kCargoVersion) record.flags &= ~(UnitFlag::cargoPaired | UnitFlag::airliftGivenUp);
  TakeRecord(record);
  lastCheck_ = 0;
  if (!ReadWaypoints(stream, campaignVersion)) stream.MarkFailed();
  LinkClassData();
}

void UnitClass::TakeRecord(const Record& record) {
  lastCheck_ = record.lastCheck;
  roster_ = record.roster;
  flags_ = record.flags;
  destX_ = record.destX;
  destY_ = record.destY;
  targetId_ = record.target;
  cargoId_ = record.cargo;
  extraWord_ = record.extraWord;
  moved_ = record.moved;
  losses_ = record.losses;
  tactic_ = record.tactic;
  currentWaypoint_ = record.currentWaypoint;
  nameId_ = record.nameId;
  reinforcement_ = record.reinforcement;
}

int UnitClass::SaveSize() const { return CampBaseClass::SaveSize() + kUnitPartSize + WaypointsSize() - 2; }

int UnitClass::Save(platform::ByteWriter& out) const {
  static_assert(platform::FieldsSize(Record{}) + 2 == kUnitPartSize);
  const int size = SaveSize();
  if (out.Left() < static_cast<size_t>(size) || CampBaseClass::Save(out) == 0) return 0;
  if (CampDumpFilesOpen()) SaveDump("%08x UnitClass ", SaveDumpOffset(out.Position()));
  Record record;
  record.lastCheck = lastCheck_;
  record.roster = roster_;
  record.flags = flags_;
  record.destX = destX_;
  record.destY = destY_;
  record.target = targetId_;
  record.cargo = cargoId_;
  record.extraWord = extraWord_;
  record.moved = moved_;
  record.losses = losses_;
  record.tactic = tactic_;
  record.currentWaypoint = currentWaypoint_;
  record.nameId = nameId_;
  record.reinforcement = reinforcement_;
  if (!platform::EncodeFields(record, out) || WriteWaypoints(out) == 0) return 0;
  return size;
}

int UnitClass::Handle(VuFullUpdateEvent* event) {
  if (event == nullptr) return 0;
  if (auto* copy = dynamic_cast<UnitClass*>(event->ExpandedData()); copy != nullptr && copy != this) {
    const NamedLockGuard hold(campCritical);
    DisposeWayPoints();
    lastCheck_ = copy->lastCheck_.load();
    roster_ = copy->roster_;
    flags_ = copy->flags_.load();
    destX_ = copy->destX_;
    destY_ = copy->destY_;
    cargoId_ = copy->cargoId_;
    targetId_ = copy->targetId_;
    moved_ = copy->moved_;
    losses_ = copy->losses_;
    tactic_ = copy->tactic_;
    currentWaypoint_ = copy->currentWaypoint_;
    nameId_ = copy->nameId_;
    reinforcement_ = copy->reinforcement_;
    extraWord_ = copy->extraWord_;
    wayPoints_ = copy->wayPoints_;
    copy->wayPoints_ = nullptr;
    SetPosition(copy->XPos(), copy->YPos(), copy->ZPos());
  }
  return CampBaseClass::Handle(event);
}

// Waypoints.

int UnitClass::WaypointsSize() const {
  int size = 2;
  for (const WayPointClass* point = wayPoints_; point != nullptr; point = point->GetNextWP()) size += point->SaveSize();
  return size;
}

int UnitClass::WriteWaypoints(platform::ByteWriter& out) const {
  int count = 0;
  for (const WayPointClass* point = wayPoints_; point != nullptr; point = point->GetNextWP()) ++count;
  if (count > 0xFFFF || out.Left() < static_cast<size_t>(WaypointsSize())) return 0;
  out.U16(static_cast<uint16_t>(count));
  int written = 2;
  for (const WayPointClass* point = wayPoints_; point != nullptr; point = point->GetNextWP()) {
    const int size = point->Save(out);
    if (size == 0) return 0;
    written += size;
  }
  return written;
}

// Reads a count and that many records into a new chain; null with the reader failed when the
// count is more than the bytes can hold or a record is short. An empty list is an empty chain,
// told apart by *ok.
WayPointClass* UnitClass::ReadWaypointChain(platform::ByteReader& in, int campaignVersion, bool* ok) const {
  *ok = false;
  const uint16_t count = campaignVersion >= kWideWaypointVersion ? in.U16() : in.U8();
  if (in.Failed() || count * kSmallestWaypoint > in.Left()) {
    LogPrint(LogCat::campaign, LogLevel::warn,
             "Unit %d (%08x:%08x): %u waypoints do not fit in the %zu bytes left of its record\n", GetCampID(),
             Id().num, Id().creator, count, in.Left());
    in.MarkFailed();
    return nullptr;
  }
  WayPointList chain;
  WayPointClass* last = nullptr;
  for (uint16_t i = 0; i < count; ++i) {
    auto* point = new WayPointClass;
    if (!point->Decode(in, campaignVersion)) {
      delete point;
      LogPrint(LogCat::campaign, LogLevel::warn, "Unit %d (%08x:%08x): waypoint %u of %u is short\n", GetCampID(),
               Id().num, Id().creator, i + 1, count);
      in.MarkFailed();
      return nullptr;
    }
    GridIndex x = 0, y = 0;
    point->GetWPLocation(&x, &y);
    if (!IsCellInTheater(x, y)) {
      delete point;
      LogPrint(LogCat::campaign, LogLevel::warn,
               "Unit %d (%08x:%08x): waypoint %u of %u lies in cell (%d, %d), outside the theater of %d x %d cells: "
               "refused\n",
               GetCampID(), Id().num, Id().creator, i + 1, count, x, y, CurrentCampaign().TheaterSizeX,
               CurrentCampaign().TheaterSizeY);
      in.MarkFailed();
      return nullptr;
    }
    if (last == nullptr) chain.reset(point);
    else last->InsertAfter(point);
    last = point;
  }
  *ok = true;
  return chain.release();
}

bool UnitClass::ReadWaypoints(platform::ByteReader& in, int campaignVersion) {
  bool ok = false;
  WayPointClass* chain = ReadWaypointChain(in, campaignVersion, &ok);
  if (!ok) return false;
  AdoptWaypoints(chain);
  return true;
}

// The existing waypoint objects take the new contents in order, so that the menus' references to
// them stay good; what is left over on either side is freed or appended.
void UnitClass::AdoptWaypoints(WayPointClass* first) {
  WayPointList chain(first);
  const NamedLockGuard hold(campCritical);
  WayPointClass* old = wayPoints_;
  WayPointClass* fresh = chain.get();
  WayPointClass* lastKept = nullptr;
  while (old != nullptr && fresh != nullptr) {
    old->CloneWP(*fresh);
    lastKept = old;
    old = old->GetNextWP();
    fresh = fresh->GetNextWP();
  }
  if (old != nullptr) {
    if (lastKept != nullptr) lastKept->UnlinkNext();
    else wayPoints_ = nullptr;
    DeleteWPList(old);
  }
  if (fresh != nullptr) {
    if (fresh->GetPrevWP() != nullptr) fresh->GetPrevWP()->UnlinkNext();
    else chain.release();
    if (lastKept != nullptr) lastKept->InsertAfter(fresh);
    else wayPoints_ = fresh;
  }
  for (WayPointClass* point = wayPoints_; point != nullptr; point = point->GetNextWP()) SetLegSpeed(point);
}

// The dirty part (DirtyPart::unit):
// Offset  Size  Field
//      0     2  changes (UnitChange); bits without a field are carried
//      .     2  0x1: current waypoint
//      .     4  0x4: roster
//      .     4  0x8: unit flags
//      .     4  0x10: destination x, then y (plus one)
//      .     8  0x20: cargo id
//      .     8  0x40: target id
//      .     1  0x80: moved
//      .     1  0x200: tactic
//      .     2  0x800: reinforcement
//      .     .  0x2000: waypoint count (2 bytes) and the waypoint records
// The waypoints follow the fields; they are not in the field list because their records have
// sizes of their own.
struct UnitClass::DirtyBlock {
  uint16_t changes = 0;
  uint16_t currentWaypoint = 0;
  uint32_t roster = 0, flags = 0;
  int16_t destX = 0, destY = 0;
  VU_ID cargo, target;
  uint8_t moved = 0, tactic = 0;
  uint16_t reinforcement = 0;
  WayPointList waypoints;

  template <class Io>
  void Fields(Io& io) {
    io.U16(changes);
    if ((changes & UnitChange::currentWaypoint) != 0) io.U16(currentWaypoint);
    if ((changes & UnitChange::roster) != 0) io.U32(roster);
    if ((changes & UnitChange::flags) != 0) io.U32(flags);
    if ((changes & UnitChange::destination) != 0) {
      io.S16(destX);
      io.S16(destY);
    }
    if ((changes & UnitChange::cargo) != 0) RawIdField(io, cargo);
    if ((changes & UnitChange::target) != 0) RawIdField(io, target);
    if ((changes & UnitChange::moved) != 0) io.U8(moved);
    if ((changes & UnitChange::tactic) != 0) io.U8(tactic);
    if ((changes & UnitChange::reinforcement) != 0) io.U16(reinforcement);
  }
};

bool UnitClass::EncodeDirtyBlock(uint32_t part, platform::ByteWriter& out) {
  if (part != DirtyPart::unit) return CampBaseClass::EncodeDirtyBlock(part, out);
  DirtyBlock block;
  block.changes = static_cast<uint16_t>(changes_.ForEncoding());
  block.currentWaypoint = currentWaypoint_;
  block.roster = roster_;
  block.flags = flags_;
  block.destX = destX_;
  block.destY = destY_;
  block.cargo = cargoId_;
  block.target = targetId_;
  block.moved = moved_;
  block.tactic = tactic_;
  block.reinforcement = reinforcement_;
  if (!platform::EncodeFields(block, out)) return false;
  return (block.changes & UnitChange::waypoints) == 0 || WriteWaypoints(out) != 0;
}

bool UnitClass::DecodeDirtyBlock(uint32_t part, platform::ByteReader& in, bool apply) {
  if (part != DirtyPart::unit) return CampBaseClass::DecodeDirtyBlock(part, in, apply);
  DirtyBlock block;
  if (!platform::DecodeFields(block, in)) return false;
  if ((block.changes & UnitChange::waypoints) != 0) {
    bool ok = false;
    block.waypoints.reset(ReadWaypointChain(in, kCampDataVersion, &ok));
    if (!ok) return false;
  }
  if (apply) TakeDirtyBlock(block);
  return true;
}

void UnitClass::TakeDirtyBlock(DirtyBlock& block) {
  const uint16_t changes = block.changes;
  if ((changes & UnitChange::currentWaypoint) != 0) currentWaypoint_ = block.currentWaypoint;
  if ((changes & UnitChange::roster) != 0) {
    roster_ = block.roster;
    PostGameScreenRefresh();
  }
  if ((changes & UnitChange::flags) != 0) TakeFlags(block.flags);
  if ((changes & UnitChange::destination) != 0) {
    destX_ = block.destX;
    destY_ = block.destY;
  }
  if ((changes & UnitChange::cargo) != 0) cargoId_ = block.cargo;
  if ((changes & UnitChange::target) != 0) targetId_ = block.target;
  if ((changes & UnitChange::moved) != 0) moved_ = block.moved;
  if ((changes & UnitChange::tactic) != 0) tactic_ = block.tactic;
  if ((changes & UnitChange::reinforcement) != 0) reinforcement_ = block.reinforcement;
  if ((changes & UnitChange::waypoints) != 0) AdoptWaypoints(block.waypoints.release());
}

// The lists that filter on the top-level and inactive bits learn of a change before it is made.
void UnitClass::TakeFlags(uint32_t flags) {
  for (const uint32_t bit : {uint32_t{UnitFlag::topLevel}, uint32_t{UnitFlag::inactive}}) {
    if (((flags ^ flags_) & bit) != 0 && vuCollectionManager != nullptr) {
      vuCollectionManager->ReevaluateMembership(this, &flags_, bit);
    }
  }
  flags_ = flags;
}

void UnitClass::ClearDirtyBlock(uint32_t part) {
  if (part != DirtyPart::unit) return CampBaseClass::ClearDirtyBlock(part);
  changes_.ClearEncoded();
}
