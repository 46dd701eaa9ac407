// The session as an entity: construction, its record, name, cameras and group list.
#include "vu/core/VuSessionEntity.h"

#include <algorithm>

#include "app/log/LogFile.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"

namespace {

std::string BoundedName(const char* name) {
  std::string text = name != nullptr ? name : "anonymous";
  if (text.size() > VuSessionEntity::kMaxName) text.resize(VuSessionEntity::kMaxName);
  return text;
}

}  // namespace

VuSessionEntity::VuSessionEntity(uint32_t domainMask, const char* name)
    : VuTargetEntity(VU_SESSION_ENTITY_TYPE), domainMask_(domainMask), name_(BoundedName(name)) {
  SetId(VuSessionId(sessionId_));
  SetOwnerIdQuietly(Id());
  SetDirty();
  SetLastHeardTime(vuxRealTime.load());
}

VuSessionEntity::VuSessionEntity(platform::ByteReader& record) : VuTargetEntity(record) {
  ReadRecord(record);
  SetOwnerIdQuietly(Id());
  if (record.Failed() || vuDatabase == nullptr) return;
  VuEntity* known = vuDatabase->Find(Id());
  if (known != nullptr && known->IsSession() && vuLocalSessionEntity != nullptr) {
    // We know this session already: its record carries its clocks, so a timing exchange follows.
    auto* timing = new VuTimingMessage(vuLocalSession, static_cast<VuTargetEntity*>(known));
    timing->SetTimes(echoedRealTime_, echoedGameTime_, vuxGameTime.load());
    PostVuMessage(timing);
  }
}

VuSessionEntity::~VuSessionEntity() {
  VuScopedLock lock;
  groups_.clear();
}

// After the 14-byte head (n groups, a name of L bytes, m cameras):
//
// Offset      Size  Field
//     14         4  last heard time (the writer's vuxRealTime)
//     18         4  session id (the machine's address)
//     22         4  domain mask
//     26         1  load
//     27         8  game id, raw
//     35         1  group count n
//     36        8n  group ids, raw, newest first
//   36+8n        4  bandwidth capacity
//   40+8n        4  bandwidth receive figure
//   44+8n        4  the writer's vuxRealTime   (not in the file form)
//   48+8n        4  the writer's vuxGameTime   (not in the file form)
//   52+8n        1  name length L
//   53+8n        L  name, no terminator
//   53+8n+L      1  camera count m
//   54+8n+L     8m  camera ids, raw
//   54+8n+L+8m  4m  camera values
//
// Read, the groups are added as a session adds them (no global group, no repeats), the clocks
// are kept as the sender's for the timing exchange that follows.
template <class Io>
void VuSessionEntity::RecordFields(Io& io, bool withClocks) {
  VU_TIME heard = vuxRealTime.load();
  std::vector<VU_ID> groups = groups_;
  auto capacity = static_cast<uint32_t>(bandwidth_.Capacity());
  auto receive = static_cast<uint32_t>(bandwidth_.ReceiveFigure());
  VU_TIME realTime = vuxRealTime.load();
  VU_TIME gameTime = vuxGameTime.load();
  uint8_t cameras = cameraCount_;

  io.U32(heard);
  io.U32(sessionId_);
  io.U32(domainMask_);
  io.U8(load_);
  RawIdField(io, gameId_);
  io.List8(groups, RawIdField);
  io.U32(capacity);
  io.U32(receive);
  if (withClocks) {
    io.U32(realTime);
    io.U32(gameTime);
  }
  io.String8(name_);
  io.U8(cameras);
  for (int i = 0; i < cameras && !io.Failed(); ++i) RawIdField(io, cameraIds_[i]);
  for (int i = 0; i < cameras && !io.Failed(); ++i) io.U32(cameraValues_[i]);

  if constexpr (Io::kDecoding) {
    SetLastHeardTime(heard);
    for (const VU_ID& group : groups) AddGroup(group);
    // AddGroup puts each at the head; the record lists them newest first, so turn them back.
    std::reverse(groups_.begin(), groups_.end());
    bandwidth_.SetCapacity(static_cast<int32_t>(capacity));
    bandwidth_.SetReceiveFigure(static_cast<int32_t>(receive));
    echoedRealTime_ = realTime;
    echoedGameTime_ = gameTime;
    cameraCount_ = io.Failed() ? 0 : cameras;
  }
}

size_t VuSessionEntity::RecordSize(bool withClocks) const {
  platform::FieldSizer sizer;
  auto* self = const_cast<VuSessionEntity*>(this);
  self->HeadFields(sizer);
  self->RecordFields(sizer, withClocks);
  return sizer.Size();
}

bool VuSessionEntity::WriteRecord(platform::ByteWriter& out, bool withClocks) const {
  bandwidth_.Request(1, BandwidthControl::kUnreliable);
  platform::FieldEncoder io(out);
  auto* self = const_cast<VuSessionEntity*>(this);
  self->HeadFields(io);
  self->RecordFields(io, withClocks);
  return !out.Failed();
}

void VuSessionEntity::ReadRecord(platform::ByteReader& in) {
  bandwidth_.Request(1, BandwidthControl::kUnreliable);
  platform::FieldDecoder io(in);
  RecordFields(io, true);
}

int VuSessionEntity::SaveSize() const {
  VuScopedLock lock;
  return static_cast<int>(RecordSize(true));
}

int VuSessionEntity::Save(platform::ByteWriter& out) const {
  VuScopedLock lock;
  const int size = SaveSize();
  if (out.Left() < static_cast<size_t>(size)) {
    out.MarkFailed();
    return 0;
  }
  return WriteRecord(out, true) ? size : 0;
}

int VuSessionEntity::Save(FILE* file) const {
  if (file == nullptr) return 0;
  VuScopedLock lock;
  std::vector<VU_BYTE> record(RecordSize(false));
  platform::ByteWriter out(record.data(), record.size());
  WriteRecord(out, false);
  return static_cast<int>(std::fwrite(record.data(), 1, record.size(), file));
}

void VuSessionEntity::SetName(const char* name) {
  SetDirty();
  name_ = BoundedName(name);
  if (this == vuLocalSessionEntity) {
    PostVuMessage(new VuSessionEvent(this, VU_SESSION_CHANGE_NAME, vuGlobalGroup));
  }
}

VuGameEntity* VuSessionEntity::Game() {
  const VuScopedLock lock;
  if (game_ != nullptr) return game_;
  if (gameId_ == vuNullId || vuDatabase == nullptr) return nullptr;
  VuEntity* found = vuDatabase->Find(gameId_);
  if (found != nullptr && found->IsGame()) game_ = static_cast<VuGameEntity*>(found);
  return game_;
}

bool VuSessionEntity::IsLocalSession() const { return this == vuLocalSessionEntity; }

int VuSessionEntity::AddCamera(VU_ID id, uint32_t value) {
  if (cameraCount_ >= kMaxCameras) {
    LogPrint(LogCat::vu, LogLevel::warn, "Session %08x lists %d cameras already: %08x:%08x not added", sessionId_,
             kMaxCameras, id.num, id.creator);
    return -1;
  }
  cameraIds_[cameraCount_] = id;
  cameraValues_[cameraCount_] = value;
  ++cameraCount_;
  SetDirty();
  return 1;
}

int VuSessionEntity::RemoveCamera(VU_ID id) {
  for (int i = 0; i < cameraCount_; ++i) {
    if (cameraIds_[i] != id) continue;
    for (int j = i; j + 1 < cameraCount_; ++j) {
      cameraIds_[j] = cameraIds_[j + 1];
      cameraValues_[j] = cameraValues_[j + 1];
    }
    --cameraCount_;
    cameraIds_[cameraCount_] = vuNullId;
    cameraValues_[cameraCount_] = 0;
    SetDirty();
    return 1;
  }
  return -1;
}

void VuSessionEntity::ClearCameras() {
  cameraCount_ = 0;
  cameraIds_.fill(vuNullId);
  cameraValues_.fill(0);
  SetDirty();
}

VuEntity* VuSessionEntity::Camera(int index) const {
  if (index < 0 || index >= cameraCount_ || vuDatabase == nullptr) return nullptr;
  return vuDatabase->Find(cameraIds_[index]);
}

VU_ID VuSessionEntity::CameraId(int index) const {
  return index >= 0 && index < cameraCount_ ? cameraIds_[index] : vuNullId;
}

uint32_t VuSessionEntity::CameraValue(int index) const {
  return index >= 0 && index < cameraCount_ ? cameraValues_[index] : 0;
}

int VuSessionEntity::AddGroup(VU_ID id) {
  if (id == vuGlobalGroupId) return 0;
  VuScopedLock lock;
  if (std::find(groups_.begin(), groups_.end(), id) != groups_.end()) return -1;
  if (groups_.size() >= 255) return -1;  // the record counts them in one byte
  groups_.insert(groups_.begin(), id);
  return 1;
}

int VuSessionEntity::RemoveGroup(VU_ID id) {
  VuScopedLock lock;
  const auto found = std::find(groups_.begin(), groups_.end(), id);
  if (found == groups_.end()) return -1;
  groups_.erase(found);
  return 1;
}

bool VuSessionEntity::RemoveAllGroups() {
  VuScopedLock lock;
  const bool any = !groups_.empty();
  groups_.clear();
  return any;
}

std::vector<VU_ID> VuSessionEntity::Groups() const {
  VuScopedLock lock;
  return groups_;
}

int VuSessionEntity::GroupCount() const {
  VuScopedLock lock;
  return static_cast<int>(groups_.size());
}

bool VuSessionEntity::HasTarget(VU_ID id) { return id == Id(); }

VuTargetEntity* VuSessionEntity::ForwardingTarget() {
  VuGameEntity* game = Game();
  if (game != nullptr) return game;
  return vuGlobalGroup;
}
