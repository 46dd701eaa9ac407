// FlightClass's saved record, its full update and its part of the dirty data.
#include <algorithm>

#include "app/GameFlowMessages.h"
#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampEntityNumbers.h"
#include "campaign/core/CampVersion.h"
#include "campaign/units/air/Flight.h"
#include "vortlib/entities/GameThreads.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEvents.h"

namespace {

// The versions that changed the flight part.
constexpr int kOldMissionTargetVersion = 82;  // 2-byte mission target up to here
constexpr int kLoadoutCountVersion = 23;      // one loadout of an older form up to here
constexpr int kLoadoutFlagVersion = 7;
constexpr int kByteIdLoadoutVersion = 17;
constexpr int kWideLoadoutVersion = 72;       // 1-byte weapon ids in the loadouts before this
constexpr int kSkippedByteVersion = 14;
constexpr int kFuelVersion = 65;
constexpr int kRequestVersion = 66;
constexpr int kTankerFuelVersion = 72;
constexpr int kReservedTailVersion = 73;      // the 244 reserved bytes follow from the next version
constexpr int kReservedBlocks = 10;
constexpr int kOldLoadoutBlock = 5;
constexpr float kOctantRadians = 0.78539807f;
constexpr float kDegreesToRadians = 0.01745329f;

uint16_t ByteToU16(uint8_t value) { return value; }
uint8_t U16ToByte(uint16_t value) { return static_cast<uint8_t>(value); }
uint32_t U16ToU32(uint16_t value) { return value; }
uint16_t U32ToU16(uint32_t value) { return static_cast<uint16_t>(value); }

// A loadout with 1-byte weapon ids (campaign data before version 72, and the oldest one).
template <class Io>
constexpr void NarrowLoadout(Io& io, LoadoutStruct& loadout) {
  for (uint16_t& id : loadout.WeaponID) io.Via(id, U16ToByte, ByteToU16);
  for (uint8_t& count : loadout.WeaponCount) io.U8(count);
}

}  // namespace

// The flight part of the record, behind the air unit's (UnitSave.cpp); L is the loadout count:
// Offset  Size  Field
//      0     4  altitude: z, feet, negative up (32-bit float)
//      4     4  fuel used, pounds (signed; reset before version 65)
//      8     4  last move time
//     12     4  last combat check
//     16     4  time on target
//     20     4  end of target time
//     24     8  mission target id (number, creator); 2 bytes, the number, up to version 82
//     32     1  loadout count L (1 to 4; 0 none)
//     33   48L  loadouts (Loadout.h); 16 one-byte ids and 16 counts each before version 72
//  33+48L    1  mission
//      +1    1  planned mission (absent before version 66: the mission)
//      +2    1  heading octant (8 none)
//      +3    1  mission priority
//      +4    1  package position
//      .     1  (before version 14 only: a byte that is skipped)
//      +5    1  status bits
//      +6    1  request context (absent before version 66)
//      +7    8  package id
//     +15    8  squadron id
//     +23    8  requester id (absent before version 66)
//     +31    4  roster slot per aircraft (255 none)
//     +35    4  pilot per aircraft (255 none)
//     +39    4  aircraft status per aircraft
//     +43    4  player slot per aircraft (255 a computer pilot)
//     +47    1  aircraft assigned
//     +48    1  callsign id
//     +49    1  callsign number
//     +50    4  tanker fuel needed, pounds (absent before version 72)
//     +54    4  reserved, 0            } absent up to version 73
//     +58  240  reserved: ten blocks    }
//               of three 32-bit -1 and three 32-bit float 0.0
// Up to version 23 the loadouts are one loadout of an older form: from version 8 a flag byte, and
// when it is not 0 five 48-byte loadouts whose first is the flight's; then 16 weapon ids (one byte
// each; 2 bytes each before version 18) and 16 counts, taken only when the flag was 0.
struct FlightClass::Record {
  float z = 0.0f;
  int32_t fuelUsed = 0;
  uint32_t lastMove = 0, lastCombat = 0, timeOnTarget = 0, endOfTarget = 0;
  VU_ID missionTarget;
  uint8_t loadoutCount = 0;
  LoadoutStruct loadouts[kAircraft];
  uint8_t mission = 0, plannedMission = 0, heading = kNoHeading, priority = 0, packagePosition = 0;
  uint8_t statusBits = 0, requestContext = 0;
  VU_ID package, squadron, requester;
  uint8_t rosterSlot[kAircraft] = {}, pilot[kAircraft] = {}, aircraftStatus[kAircraft] = {},
          playerSlot[kAircraft] = {};
  uint8_t aircraftAssigned = 0, callsignId = 0, callsignNumber = 0;
  int32_t tankerFuelNeeded = 0;
  int version = kCampDataVersion;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.F32(z);
    io.S32(fuelUsed);
    io.U32(lastMove);
    io.U32(lastCombat);
    io.U32(timeOnTarget);
    io.U32(endOfTarget);
    if (version > kOldMissionTargetVersion) RawIdField(io, missionTarget);
    else io.Via(missionTarget.num, U32ToU16, U16ToU32);
    if (version > kLoadoutCountVersion) Loadouts(io);
    else OldLoadout(io);
    io.U8(mission);
    if (version >= kRequestVersion) io.U8(plannedMission);
    io.U8(heading);
    io.U8(priority);
    io.U8(packagePosition);
    if (version < kSkippedByteVersion) io.Reserved(1);
    io.U8(statusBits);
    if (version >= kRequestVersion) io.U8(requestContext);
    RawIdField(io, package);
    RawIdField(io, squadron);
    if (version >= kRequestVersion) RawIdField(io, requester);
    io.Bytes(rosterSlot, kAircraft);
    io.Bytes(pilot, kAircraft);
    io.Bytes(aircraftStatus, kAircraft);
    io.Bytes(playerSlot, kAircraft);
    io.U8(aircraftAssigned);
    io.U8(callsignId);
    io.U8(callsignNumber);
    if (version >= kTankerFuelVersion) io.S32(tankerFuelNeeded);
    if (version > kReservedTailVersion) ReservedTail(io);
  }

  template <class Io>
  constexpr void Loadouts(Io& io) {
    io.U8(loadoutCount);
    // The loadouts are one for all aircraft or one per aircraft slot.
    io.Check(loadoutCount <= kAircraft);
    for (int i = 0; i < std::min<int>(loadoutCount, kAircraft); ++i) {
      if (version > kWideLoadoutVersion) loadouts[i].Fields(io);
      else NarrowLoadout(io, loadouts[i]);
    }
  }

  template <class Io>
  constexpr void OldLoadout(Io& io) {
    uint8_t flag = 0;
    if (version > kLoadoutFlagVersion) io.U8(flag);
    LoadoutStruct block[kOldLoadoutBlock];
    if (flag != 0) {
      for (LoadoutStruct& loadout : block) loadout.Fields(io);
    }
    LoadoutStruct plain;
    if (version > kByteIdLoadoutVersion) {
      NarrowLoadout(io, plain);
    } else {
      for (uint16_t& id : plain.WeaponID) io.U16(id);
      for (uint8_t& count : plain.WeaponCount) io.U8(count);
    }
    loadoutCount = 1;
    loadouts[0] = flag != 0 ? block[0] : plain;
  }

  template <class Io>
  static constexpr void ReservedTail(Io& io) {
    io.Reserved(4);
    for (int block = 0; block < kReservedBlocks; ++block) {
      int32_t marks[3] = {-1, -1, -1};
      float zeros[3] = {};
      for (int32_t& mark : marks) io.S32(mark);
      for (float& zero : zeros) io.F32(zero);
    }
  }
};

FlightClass::FlightClass(platform::ByteReader& stream, int campaignVersion) : AirUnitClass(stream, campaignVersion) {
  override_.SetWPAltitudeTens(-1);
  InitLinks();
  if (stream.Failed()) return;
  if (Id().creator == vuLocalSession.creator && gCampEntityNumbers.nextFlight < Id().num) {
    const VuScopedLock hold;
    gCampEntityNumbers.nextFlight = Id().num;
  }
  Record record;
  record.version = campaignVersion;
  if (!platform::DecodeFields(record, stream)) {
    if (record.loadoutCount > kAircraft) {
      LogPrint(LogCat::campaign, LogLevel::warn, "Flight %d (%08x:%08x): %u loadouts, more than its %d aircraft\n",
               GetCampID(), Id().num, Id().creator, record.loadoutCount, kAircraft);
    } else {
      LogPrint(LogCat::campaign, LogLevel::warn, "Flight %d (%08x:%08x): its flight record is short\n", GetCampID(),
               Id().num, Id().creator);
    }
    stream.MarkFailed();
    return;
  }
  if (campaignVersion < kFuelVersion) record.fuelUsed = 0;
  if (campaignVersion < kRequestVersion) record.plannedMission = record.mission;
  TakeRecord(record);
  if (UnitClass* package = FindPackage(); package != nullptr) package->AddElement(this);
  SetYPR(static_cast<float>(heading_) * kOctantRadians, 0.0f, 0.0f);
  if (mission_ == FlightMission::tanker) SetTacan(true);
  PostGameScreenRefresh();
}

void FlightClass::TakeRecord(Record& record) {
  SetPosition(XPos(), YPos(), record.z);
  fuelUsed_ = record.fuelUsed;
  lastMove_ = record.lastMove;
  lastCombat_ = record.lastCombat;
  timeOnTarget_ = record.timeOnTarget;
  endOfTarget_ = record.endOfTarget;
  missionTarget_ = record.missionTarget;
  loadoutCount_ = record.loadoutCount;
  loadouts_.reset();
  if (loadoutCount_ > 0) {
    loadouts_ = std::make_unique<LoadoutStruct[]>(loadoutCount_);
    std::copy_n(record.loadouts, loadoutCount_, loadouts_.get());
  }
  mission_ = record.mission;
  plannedMission_ = record.plannedMission;
  heading_ = record.heading;
  priority_ = record.priority;
  packagePosition_ = record.packagePosition;
  statusBits_ = record.statusBits;
  requestContext_ = record.requestContext;
  packageId_ = record.package;
  squadronId_ = record.squadron;
  requesterId_ = record.requester;
  std::copy_n(record.rosterSlot, kAircraft, rosterSlot_);
  std::copy_n(record.pilot, kAircraft, pilot_);
  std::copy_n(record.aircraftStatus, kAircraft, aircraftStatus_);
  std::copy_n(record.playerSlot, kAircraft, playerSlot_);
  aircraftAssigned_ = record.aircraftAssigned;
  callsignId_ = record.callsignId;
  callsignNumber_ = record.callsignNumber;
  tankerFuelNeeded_ = record.tankerFuelNeeded;
}

FlightClass::Record FlightClass::MakeRecord() const {
  Record record;
  record.z = static_cast<float>(ZPos());
  record.fuelUsed = fuelUsed_;
  record.lastMove = lastMove_;
  record.lastCombat = lastCombat_;
  record.timeOnTarget = timeOnTarget_;
  record.endOfTarget = endOfTarget_;
  record.missionTarget = missionTarget_;
  record.loadoutCount = loadoutCount_;
  std::copy_n(loadouts_.get(), loadoutCount_, record.loadouts);
  record.mission = mission_;
  record.plannedMission = plannedMission_;
  record.heading = heading_;
  record.priority = priority_;
  record.packagePosition = packagePosition_;
  record.statusBits = statusBits_;
  record.requestContext = requestContext_;
  record.package = packageId_;
  record.squadron = squadronId_;
  record.requester = requesterId_;
  std::copy_n(rosterSlot_, kAircraft, record.rosterSlot);
  std::copy_n(pilot_, kAircraft, record.pilot);
  std::copy_n(aircraftStatus_, kAircraft, record.aircraftStatus);
  std::copy_n(playerSlot_, kAircraft, record.playerSlot);
  record.aircraftAssigned = aircraftAssigned_;
  record.callsignId = callsignId_;
  record.callsignNumber = callsignNumber_;
  record.tankerFuelNeeded = tankerFuelNeeded_;
  return record;
}

int FlightClass::SaveSize() const {
  return AirUnitClass::SaveSize() + kFixedPartSize + LoadoutStruct::kRecordSize * loadoutCount_;
}

int FlightClass::Save(platform::ByteWriter& out) const {
  static_assert(platform::FieldsSize(Record{}) == kFixedPartSize);
  const int size = SaveSize();
  if (out.Left() < static_cast<size_t>(size) || AirUnitClass::Save(out) == 0) return 0;
  const Record record = MakeRecord();
  return platform::EncodeFields(record, out) ? size : 0;
}

int FlightClass::Handle(VuFullUpdateEvent* event) {
  if (event == nullptr) return 0;
  if (auto* copy = dynamic_cast<FlightClass*>(event->ExpandedData()); copy != nullptr && copy != this) {
    const NamedLockGuard hold(campCritical);
    Record record = copy->MakeRecord();
    TakeRecord(record);
  }
  return AirUnitClass::Handle(event);
}

// The dirty part (DirtyPart::flight):
// Offset  Size  Field
//      0     2  changes (FlightChange)
//      .     1  0x001: heading octant
//      .     8  0x002: package id
//      .     1  0x004: mission
//      .     4  0x008: aircraft status per aircraft
//      .     8  0x010: player slot per aircraft, then pilot per aircraft
//      .     1  0x020: status bits
//      .     8  0x040: assigned target id
//      .  1+48L 0x080: loadout count L (at most 4), then the loadouts
//      .     9  0x100: request context, then requester id
struct FlightClass::DirtyBlock {
  uint16_t changes = 0;
  uint8_t heading = 0;
  VU_ID package;
  uint8_t mission = 0;
  uint8_t aircraftStatus[kAircraft] = {}, playerSlot[kAircraft] = {}, pilot[kAircraft] = {};
  uint8_t statusBits = 0;
  VU_ID assignedTarget;
  uint8_t loadoutCount = 0;
  LoadoutStruct loadouts[kAircraft];
  uint8_t requestContext = 0;
  VU_ID requester;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U16(changes);
    if ((changes & FlightChange::heading) != 0) io.U8(heading);
    if ((changes & FlightChange::package) != 0) RawIdField(io, package);
    if ((changes & FlightChange::mission) != 0) io.U8(mission);
    if ((changes & FlightChange::aircraftStatus) != 0) io.Bytes(aircraftStatus, kAircraft);
    if ((changes & FlightChange::crew) != 0) {
      io.Bytes(playerSlot, kAircraft);
      io.Bytes(pilot, kAircraft);
    }
    if ((changes & FlightChange::statusBits) != 0) io.U8(statusBits);
    if ((changes & FlightChange::assignedTarget) != 0) RawIdField(io, assignedTarget);
    if ((changes & FlightChange::loadout) != 0) {
      io.U8(loadoutCount);
      io.Check(loadoutCount <= kAircraft);
      for (int i = 0; i < std::min<int>(loadoutCount, kAircraft); ++i) loadouts[i].Fields(io);
    }
    if ((changes & FlightChange::request) != 0) {
      io.U8(requestContext);
      RawIdField(io, requester);
    }
  }
};

bool FlightClass::EncodeDirtyBlock(uint32_t part, platform::ByteWriter& out) {
  if (part != DirtyPart::flight) return AirUnitClass::EncodeDirtyBlock(part, out);
  DirtyBlock block;
  block.changes = static_cast<uint16_t>(changes_.ForEncoding());
  block.heading = heading_;
  block.package = packageId_;
  block.mission = mission_;
  std::copy_n(aircraftStatus_, kAircraft, block.aircraftStatus);
  std::copy_n(playerSlot_, kAircraft, block.playerSlot);
  std::copy_n(pilot_, kAircraft, block.pilot);
  block.statusBits = statusBits_;
  block.assignedTarget = assignedTarget_;
  block.loadoutCount = loadoutCount_;
  std::copy_n(loadouts_.get(), loadoutCount_, block.loadouts);
  block.requestContext = requestContext_;
  block.requester = requesterId_;
  return platform::EncodeFields(block, out);
}

bool FlightClass::DecodeDirtyBlock(uint32_t part, platform::ByteReader& in, bool apply) {
  if (part != DirtyPart::flight) return AirUnitClass::DecodeDirtyBlock(part, in, apply);
  return ReadDirtyBlock<DirtyBlock>(in, apply, [this](DirtyBlock& block) { TakeDirtyBlock(block); });
}

void FlightClass::TakeDirtyBlock(DirtyBlock& block) {
  const uint16_t changes = block.changes;
  if ((changes & FlightChange::heading) != 0) {
    heading_ = block.heading;
    SetYPR(static_cast<float>(heading_) * 45.0f * kDegreesToRadians, 0.0f, 0.0f);
  }
  if ((changes & FlightChange::package) != 0) packageId_ = block.package;
  if ((changes & FlightChange::mission) != 0) {
    mission_ = block.mission;
    NoteTanker();
  }
  if ((changes & FlightChange::aircraftStatus) != 0) std::copy_n(block.aircraftStatus, kAircraft, aircraftStatus_);
  if ((changes & FlightChange::crew) != 0) {
    std::copy_n(block.playerSlot, kAircraft, playerSlot_);
    std::copy_n(block.pilot, kAircraft, pilot_);
  }
  if ((changes & FlightChange::statusBits) != 0) statusBits_ = block.statusBits;
  if ((changes & FlightChange::assignedTarget) != 0) assignedTarget_ = block.assignedTarget;
  if ((changes & FlightChange::loadout) != 0) {
    FreeLoadouts();
    if (block.loadoutCount > 0) {
      loadouts_ = std::make_unique<LoadoutStruct[]>(block.loadoutCount);
      std::copy_n(block.loadouts, block.loadoutCount, loadouts_.get());
      loadoutCount_ = block.loadoutCount;
    }
  }
  if ((changes & FlightChange::request) != 0) {
    requestContext_ = block.requestContext;
    requesterId_ = block.requester;
  }
}

void FlightClass::ClearDirtyBlock(uint32_t part) {
  if (part != DirtyPart::flight) return AirUnitClass::ClearDirtyBlock(part);
  changes_.ClearEncoded();
}
