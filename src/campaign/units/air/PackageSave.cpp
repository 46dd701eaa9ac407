// PackageClass: its record after the air unit's, full updates and the dirty part.
#include <algorithm>

#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampVersion.h"
#include "campaign/files/CampDump.h"
#include "campaign/units/air/Package.h"
#include "platform/ByteCursor.h"
#include "vortlib/entities/GameThreads.h"
#include "vu/core/VuEvents.h"

// The package part, behind the air unit's record:
// Offset  Size  Field
//      0     1  element count n (0..5)
//      1    8n  the elements' ids
//      .     8  interceptor
//      .    32  awacs, jstar, ecm, tanker (campaign data after version 6)
//      .     1  wait cycles
// Then the short form, for a finalised package with wait cycles 0 (31 bytes):
//      0     2  reserved
//      2     2  support flags
//      4     2  request mission, aircraft
//      6     2  request context code, ROE role
//      8     8  request requester
//     16     8  request target
//     24     4  request time on target (after version 15)
//     28     1  request priority set (version 35 on; else 0)
//     29     2  request priority (signed; version 41 on; else 1)
// or the full form (115 bytes and the waypoints):
//      0     1  flights built
//      1     2  response flags
//      3    16  route points 0..3, x and y signed 16-bit each
//     19     4  take-off time
//     23     4  reference time
//     27     4  mission flags
//     31     2  extra capabilities
//     33     2  reserved (before version 35, two unused bytes follow)
//     35     2  support flags
//     37     1  ingress waypoint count, then the waypoints (WayPoint.cpp)
//      .     1  egress waypoint count, then the waypoints
//      .    76  the request (MissionRequest.h; 64 unused bytes before version 35)
struct PackageClass::Saved {
  int version = kCampDataVersion;
  bool shortForm = false;
  uint8_t count = 0;
  std::array<VU_ID, kMaxElements> elements{};
  VU_ID interceptor, awacs, jstar, ecm, tanker;
  uint8_t waitCycles = 0;
  uint8_t flightCount = 0;
  uint16_t responseFlags = 0;
  std::array<std::array<int16_t, 2>, PackageRoutePoint::count> routePoints{};
  uint32_t takeoffTime = 0, referenceTime = 0, missionFlags = 0;
  uint16_t extraCaps = 0, reserved = 0, supportFlags = 0;
  MissionRequestClass request;

  // The element block and the form's fields up to the waypoints.
  template <class Io>
  constexpr void Fields(Io& io) {
    io.U8(count);
    io.Check(count <= kMaxElements);
    for (int i = 0; i < std::min<int>(count, kMaxElements); ++i) RawIdField(io, elements[static_cast<size_t>(i)]);
    RawIdField(io, interceptor);
    if (version > kSupportIdsVersion) {
      RawIdField(io, awacs);
      RawIdField(io, jstar);
      RawIdField(io, ecm);
      RawIdField(io, tanker);
    }
    io.U8(waitCycles);
    if (shortForm) {
      io.U16(reserved);
      io.U16(supportFlags);
      io.U8(request.mission);
      io.U8(request.aircraft);
      io.U8(request.contextCode);
      io.U8(request.roeRole);
      RawIdField(io, request.requester);
      RawIdField(io, request.target);
      if (version > kTimeOnTargetVersion) io.U32(request.timeOnTarget);
      if (version >= kLongRequestVersion) io.U8(request.prioritySet);
      if (version >= kShortPriorityVersion) io.S16(request.priority);
      return;
    }
    io.U8(flightCount);
    io.U16(responseFlags);
    for (auto& point : routePoints) {
      io.S16(point[0]);
      io.S16(point[1]);
    }
    io.U32(takeoffTime);
    io.U32(referenceTime);
    io.U32(missionFlags);
    io.U16(extraCaps);
    io.U16(reserved);
    if (version < kLongRequestVersion) io.Reserved(2);
    io.U16(supportFlags);
  }
};

namespace {

// The short form tells a finalised package by its wait cycles: the byte before the form.
bool ReadsShortForm(uint32_t unitFlags, uint8_t waitCycles) {
  return (unitFlags & UnitFlag::finalised) != 0 && waitCycles == 0;
}

// A waypoint list: a count byte and the waypoints. Null for none; *ok false on a short record.
WayPointClass* ReadLeg(platform::ByteReader& in, int version, bool* ok) {
  const uint8_t count = in.U8();
  if (in.Failed()) {
    *ok = false;
    return nullptr;
  }
  WayPointClass* first = nullptr;
  WayPointClass* last = nullptr;
  for (int i = 0; i < count; ++i) {
    auto* point = new WayPointClass();
    if (!point->Decode(in, version)) {
      delete point;
      DeleteWPList(first);
      *ok = false;
      return nullptr;
    }
    if (last == nullptr) {
      first = point;
    } else {
      last->SetNextWP(point);
    }
    last = point;
  }
  return first;
}

int LegCount(const WayPointClass* first) {
  int count = 0;
  for (const WayPointClass* point = first; point != nullptr; point = point->GetNextWP()) ++count;
  return count;
}

int LegSize(const WayPointClass* first) {
  int size = 1;
  for (const WayPointClass* point = first; point != nullptr; point = point->GetNextWP()) size += point->SaveSize();
  return size;
}

bool WriteLeg(const WayPointClass* first, platform::ByteWriter& out) {
  const int count = LegCount(first);
  if (count > 255) return false;
  out.U8(static_cast<uint8_t>(count));
  for (const WayPointClass* point = first; point != nullptr; point = point->GetNextWP()) {
    if (point->Save(out) == 0) return false;
  }
  return !out.Failed();
}

}  // namespace

PackageClass::PackageClass(platform::ByteReader& stream, int campaignVersion) : AirUnitClass(stream, campaignVersion) {
  if (stream.Failed()) return;
  if (CampDumpFilesOpen()) LoadDump("%08x PackageClass ", LoadDumpOffset(stream.Position()));
  Saved saved;
  saved.version = campaignVersion;
  // The form follows from the finalised flag and the wait cycles, the last byte of the element
  // block; the block's size follows from its count.
  {
    platform::ByteReader peek = stream;
    const uint8_t count = peek.U8();
    if (peek.Failed() || count > kMaxElements) {
      LogPrint(LogCat::campaign, LogLevel::warn, "Package %d: its package part (%u elements) is short or too long\n",
               GetCampID(), count);
      stream.MarkFailed();
      return;
    }
    const size_t waitAt = 1 + 8u * count + (campaignVersion > kSupportIdsVersion ? 40 : 8);
    if (peek.Left() + 1 <= waitAt) {
      LogPrint(LogCat::campaign, LogLevel::warn, "Package %d: its package part is short\n", GetCampID());
      stream.MarkFailed();
      return;
    }
    peek.Skip(waitAt - 1);
    const uint8_t wait = peek.U8();
    saved.shortForm = ReadsShortForm(GetUnitFlags(), wait);
  }
  bool ok = platform::DecodeFields(saved, stream);
  WayPointClass* ingress = nullptr;
  WayPointClass* egress = nullptr;
  if (ok && !saved.shortForm) {
    ingress = ReadLeg(stream, campaignVersion, &ok);
    if (ok) egress = ReadLeg(stream, campaignVersion, &ok);
    if (ok && campaignVersion < kLongRequestVersion) {
      ok = stream.Left() >= static_cast<size_t>(kOldRequestSize);
      if (ok) stream.Skip(kOldRequestSize);
    } else if (ok) {
      ok = platform::DecodeFields(saved.request, stream);
    }
  }
  if (!ok) {
    DeleteWPList(ingress);
    DeleteWPList(egress);
    LogPrint(LogCat::campaign, LogLevel::warn, "Package %d: its package part is short or bad\n", GetCampID());
    stream.MarkFailed();
    return;
  }
  if (saved.shortForm && campaignVersion < kShortPriorityVersion) saved.request.priority = 1;
  TakeSaved(saved);
  ingress_.reset(ingress);
  egress_.reset(egress);
  elementCursor_ = savedCursor_ = 0;
  changes_.ForEncoding();
  changes_.ClearEncoded();
}

bool PackageClass::ShortForm() const { return ReadsShortForm(GetUnitFlags(), waitCycles_); }

PackageClass::Saved PackageClass::MakeSaved() const {
  Saved saved;
  saved.shortForm = ShortForm();
  saved.count = elementCount_;
  saved.elements = elements_;
  saved.interceptor = interceptor_;
  saved.awacs = awacs_;
  saved.jstar = jstar_;
  saved.ecm = ecm_;
  saved.tanker = tanker_;
  saved.waitCycles = waitCycles_;
  saved.flightCount = flightCount_;
  saved.responseFlags = responseFlags_;
  saved.routePoints = routePoints_;
  saved.takeoffTime = takeoffTime_;
  saved.referenceTime = referenceTime_;
  saved.missionFlags = missionFlags_;
  saved.extraCaps = extraCaps_;
  saved.reserved = reserved_;
  saved.supportFlags = supportFlags_;
  saved.request = request_;
  return saved;
}

void PackageClass::TakeSaved(Saved& saved) {
  elementCount_ = saved.count;
  elements_ = saved.elements;
  interceptor_ = saved.interceptor;
  awacs_ = saved.awacs;
  jstar_ = saved.jstar;
  ecm_ = saved.ecm;
  tanker_ = saved.tanker;
  waitCycles_ = saved.waitCycles;
  reserved_ = saved.reserved;
  supportFlags_ = saved.supportFlags;
  if (saved.shortForm) {
    // The short form keeps the request's key fields only; the legs and needs are gone.
    MissionRequestClass request = request_;
    request.mission = saved.request.mission;
    request.aircraft = saved.request.aircraft;
    request.contextCode = saved.request.contextCode;
    request.roeRole = saved.request.roeRole;
    request.requester = saved.request.requester;
    request.target = saved.request.target;
    request.timeOnTarget = saved.request.timeOnTarget;
    request.prioritySet = saved.request.prioritySet;
    request.priority = saved.request.priority;
    request_ = request;
    missionFlags_ = 0;
    ingress_.reset();
    egress_.reset();
    return;
  }
  flightCount_ = saved.flightCount;
  responseFlags_ = saved.responseFlags;
  routePoints_ = saved.routePoints;
  takeoffTime_ = saved.takeoffTime;
  referenceTime_ = saved.referenceTime;
  missionFlags_ = saved.missionFlags;
  extraCaps_ = saved.extraCaps;
  request_ = saved.request;
}

int PackageClass::SaveSize() const {
  int size = AirUnitClass::SaveSize() + 8 * elementCount_ + kElementBlockSize;
  if (ShortForm()) return size + kShortFormSize;
  return size + kFullFormFixedSize - 2 + LegSize(ingress_.get()) + LegSize(egress_.get());
}

int PackageClass::Save(platform::ByteWriter& out) const {
  const int size = PackageClass::SaveSize();
  if (out.Left() < static_cast<size_t>(size) || AirUnitClass::Save(out) == 0) return 0;
  if (CampDumpFilesOpen()) SaveDump("%08x PackageClass ", SaveDumpOffset(out.Position()));
  const Saved saved = MakeSaved();
  if (!platform::EncodeFields(saved, out)) return 0;
  if (!saved.shortForm) {
    if (!WriteLeg(ingress_.get(), out) || !WriteLeg(egress_.get(), out)) return 0;
    if (!platform::EncodeFields(saved.request, out)) return 0;
  }
  return size;
}

int PackageClass::Handle(VuFullUpdateEvent* event) {
  if (event == nullptr) return 0;
  if (auto* copy = dynamic_cast<PackageClass*>(event->ExpandedData()); copy != nullptr && copy != this) {
    const NamedLockGuard hold(campCritical);
    Saved saved = copy->MakeSaved();
    saved.shortForm = false;
    TakeSaved(saved);
    ingress_.reset(CopyRoute(copy->ingress_.get()));
    egress_.reset(CopyRoute(copy->egress_.get()));
    airStrength_ = copy->airStrength_;
    escortMission_ = copy->escortMission_;
  }
  return AirUnitClass::Handle(event);
}

// The dirty part (DirtyPart::package):
// Offset  Size  Field
//      0     1  changes (PackageChange, the low byte)
//      .     8  0x01: tanker id
//      .     8  0x40: jstar id
//      .     8  0x80: awacs id
//      .     4  0x02: mission flags
//      .     4  0x04: take-off time
//      .     4  0x08: reference time
//      .    40  0x10: the five element ids
//      .     1  0x20: element count (0..5)
struct PackageClass::DirtyBlock {
  uint8_t changes = 0;
  VU_ID tanker, jstar, awacs;
  uint32_t missionFlags = 0, takeoffTime = 0, referenceTime = 0;
  std::array<VU_ID, kMaxElements> elements{};
  uint8_t count = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U8(changes);
    if ((changes & PackageChange::tanker) != 0) RawIdField(io, tanker);
    if ((changes & PackageChange::jstar) != 0) RawIdField(io, jstar);
    if ((changes & PackageChange::awacs) != 0) RawIdField(io, awacs);
    if ((changes & PackageChange::missionFlags) != 0) io.U32(missionFlags);
    if ((changes & PackageChange::takeoffTime) != 0) io.U32(takeoffTime);
    if ((changes & PackageChange::referenceTime) != 0) io.U32(referenceTime);
    if ((changes & PackageChange::elements) != 0) {
      for (VU_ID& id : elements) RawIdField(io, id);
    }
    if ((changes & PackageChange::elementCount) != 0) {
      io.U8(count);
      io.Check(count <= kMaxElements);
    }
  }
};

bool PackageClass::EncodeDirtyBlock(uint32_t part, platform::ByteWriter& out) {
  if (part != DirtyPart::package) return AirUnitClass::EncodeDirtyBlock(part, out);
  DirtyBlock block;
  block.changes = static_cast<uint8_t>(changes_.ForEncoding() & 0xFF);
  block.tanker = tanker_;
  block.jstar = jstar_;
  block.awacs = awacs_;
  block.missionFlags = missionFlags_;
  block.takeoffTime = takeoffTime_;
  block.referenceTime = referenceTime_;
  block.elements = elements_;
  block.count = elementCount_;
  return platform::EncodeFields(block, out);
}

bool PackageClass::DecodeDirtyBlock(uint32_t part, platform::ByteReader& in, bool apply) {
  if (part != DirtyPart::package) return AirUnitClass::DecodeDirtyBlock(part, in, apply);
  return ReadDirtyBlock<DirtyBlock>(in, apply, [this](const DirtyBlock& block) {
    const uint8_t changes = block.changes;
    if ((changes & PackageChange::tanker) != 0) tanker_ = block.tanker;
    if ((changes & PackageChange::jstar) != 0) jstar_ = block.jstar;
    if ((changes & PackageChange::awacs) != 0) awacs_ = block.awacs;
    if ((changes & PackageChange::missionFlags) != 0) missionFlags_ = block.missionFlags;
    if ((changes & PackageChange::takeoffTime) != 0) takeoffTime_ = block.takeoffTime;
    if ((changes & PackageChange::referenceTime) != 0) referenceTime_ = block.referenceTime;
    if ((changes & PackageChange::elements) != 0) elements_ = block.elements;
    if ((changes & PackageChange::elementCount) != 0) elementCount_ = block.count;
  });
}

void PackageClass::ClearDirtyBlock(uint32_t part) {
  if (part != DirtyPart::package) return AirUnitClass::ClearDirtyBlock(part);
  changes_.ClearEncoded();
}
