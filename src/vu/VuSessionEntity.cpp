// The session as an entity: construction, its record, name, cameras and group list.
#include "vu/VuSessionEntity.h"

#include <algorithm>

#include "app/LogFile.h"
#include "vu/VuDatabase.h"
#include "vu/VuEvents.h"
#include "vu/VuGroupEntity.h"
#include "vu/VuLock.h"

VuSessionEntity* vuLocalSessionEntity = nullptr;

namespace {

// The bytes present in each full record, both clocks included; name, groups and cameras come on
// top.
constexpr int kRecordBase = 54;

// A null name becomes "anonymous", and a longer one is cut to kMaxName.
std::string BoundedName(const char* name) {
  std::string text = name != nullptr ? name : "anonymous";
  if (text.size() > VuSessionEntity::kMaxName) text.resize(VuSessionEntity::kMaxName);
  return text;
}

}  // namespace

// A session made here owns itself and starts dirty. The id is set first because the owner id is
// copied from it.
VuSessionEntity::VuSessionEntity(uint32_t domainMask, const char* name)
    : VuTargetEntity(VU_SESSION_ENTITY_TYPE), domainMask_(domainMask), name_(BoundedName(name)) {
  SetId(VuSessionId(sessionId_));
  SetOwnerIdQuietly(Id());
  SetDirty();
  SetLastHeardTime(vuxRealTime.load());
}

// The base constructor reads the target header, so ReadRecord goes on from the byte after it.
VuSessionEntity::VuSessionEntity(platform::ByteReader& record) : VuTargetEntity(record) {
  ReadRecord(record);
  SetOwnerIdQuietly(Id());
  if (record.Failed() || vuDatabase == nullptr) return;
  VuEntity* known = vuDatabase->Find(Id());
  if (known != nullptr && known->IsSession() && vuLocalSessionEntity != nullptr) {
    // We know this session already: its record carries its clocks, so a timing exchange follows.
    auto* timing = new VuTimingMessage(vuLocalSession, static_cast<VuTargetEntity*>(known));
    // The times sent back are the two clocks just read from the record, together with our own game
    // time.
    timing->SetTimes(echoedRealTime_, echoedGameTime_, vuxGameTime.load());
    PostVuMessage(timing);
  }
}

VuSessionEntity::~VuSessionEntity() {
  VuScopedLock lock;
  groups_.clear();
}

// A 5-letter name, 2 groups and 1 camera give 54 + 5 + 16 + 12 = 87 bytes. A camera takes 12: 8
// for its id and 4 for its value.
int VuSessionEntity::SaveSize() const {
  VuScopedLock lock;
  return kRecordBase + static_cast<int>(name_.size()) + 8 * static_cast<int>(groups_.size()) + 12 * cameraCount_;
}

// The field order must match ReadRecord, and a change in length must also reach kRecordBase and
// SaveSize. Both callers hold the lock, so the group count written agrees with the ids after it.
void VuSessionEntity::WriteRecord(platform::ByteWriter& out, bool withClocks) const {
  bandwidth_.Request(1, BandwidthControl::kUnreliable);
  WriteTargetHeader(out);
  out.U32(vuxRealTime.load());
  out.U32(sessionId_);
  out.U32(domainMask_);
  out.U8(load_);
  WriteRawId(out, gameId_);
  out.U8(static_cast<uint8_t>(groups_.size()));
  for (const VU_ID& group : groups_) WriteRawId(out, group);
  out.U32(static_cast<uint32_t>(bandwidth_.Capacity()));
  out.U32(static_cast<uint32_t>(bandwidth_.ReceiveFigure()));
  if (withClocks) {
    out.U32(vuxRealTime.load());
    out.U32(vuxGameTime.load());
  }
  out.U8(static_cast<uint8_t>(name_.size()));
  out.Bytes(name_.data(), name_.size());
  out.U8(cameraCount_);
  for (int i = 0; i < cameraCount_; ++i) WriteRawId(out, cameraIds_[i]);
  for (int i = 0; i < cameraCount_; ++i) out.U32(cameraValues_[i]);
}

int VuSessionEntity::Save(platform::ByteWriter& out) const {
  VuScopedLock lock;
  const int size = SaveSize();
  // Checked before the first byte, so a buffer that is too small is marked failed with nothing
  // written. The lock taken above keeps the groups from changing between measuring and writing.
  if (out.Left() < static_cast<size_t>(size)) {
    out.MarkFailed();
    return 0;
  }
  WriteRecord(out, true);
  return out.Failed() ? 0 : size;
}

int VuSessionEntity::Save(FILE* file) const {
  if (file == nullptr) return 0;
  VuScopedLock lock;
  // The file form leaves out the two 4-byte clocks, hence 8 bytes less than SaveSize.
  std::vector<VU_BYTE> record(static_cast<size_t>(SaveSize()) - 8);
  platform::ByteWriter out(record.data(), record.size());
  WriteRecord(out, false);
  return static_cast<int>(std::fwrite(record.data(), 1, record.size(), file));
}

void VuSessionEntity::ReadRecord(platform::ByteReader& in) {
  bandwidth_.Request(1, BandwidthControl::kUnreliable);
  SetLastHeardTime(in.U32());
  sessionId_ = in.U32();
  domainMask_ = in.U32();
  load_ = in.U8();
  gameId_ = ReadRawId(in);
  const uint8_t groups = in.U8();
  // The count comes from the record, so the loop also ends as soon as the reader runs dry.
  for (int i = 0; i < groups && !in.Failed(); ++i) {
    const VU_ID group = ReadRawId(in);
    if (!in.Failed()) AddGroup(group);  // drops the global group and repeats
  }
  // AddGroup puts each at the head; the record lists them newest first, so turn them back.
  std::reverse(groups_.begin(), groups_.end());
  bandwidth_.SetCapacity(static_cast<int32_t>(in.U32()));
  bandwidth_.SetReceiveFigure(static_cast<int32_t>(in.U32()));
  echoedRealTime_ = in.U32();
  echoedGameTime_ = in.U32();
  const uint8_t length = in.U8();
  // The name is copied straight from the reader's memory, so its length is checked against what is
  // left first.
  if (in.Left() < length) {
    in.MarkFailed();
    return;
  }
  name_.assign(reinterpret_cast<const char*>(in.Position()), length);
  in.Skip(length);
  cameraCount_ = in.U8();
  // All ids come before all values, 12 bytes a camera: 3 cameras need 36 bytes left. On failure
  // the count returns to 0, so the look-ups never reach entries that were not read.
  if (cameraCount_ > kMaxCameras || in.Left() < static_cast<size_t>(12) * cameraCount_) {
    cameraCount_ = 0;
    in.MarkFailed();
    return;
  }
  for (int i = 0; i < cameraCount_; ++i) cameraIds_[i] = ReadRawId(in);
  for (int i = 0; i < cameraCount_; ++i) cameraValues_[i] = in.U32();
}

void VuSessionEntity::SetName(const char* name) {
  SetDirty();
  name_ = BoundedName(name);
  // Only the local session announces its new name; for others just the copy held here changes.
  if (this == vuLocalSessionEntity) {
    PostVuMessage(new VuSessionEvent(this, VU_SESSION_CHANGE_NAME, vuGlobalGroup));
  }
}

// Only a game that was found is cached. A miss is looked up again on the next call, so the game
// may enter the database after the session.
VuGameEntity* VuSessionEntity::Game() {
  if (game_ != nullptr) return game_;
  if (gameId_ == vuNullId || vuDatabase == nullptr) return nullptr;
  VuEntity* found = vuDatabase->Find(gameId_);
  if (found != nullptr && found->IsGame()) game_ = static_cast<VuGameEntity*>(found);
  return game_;
}

bool VuSessionEntity::IsLocalSession() const { return this == vuLocalSessionEntity; }

// Returns 1 when added and -1 when the list is full. Ids are not compared, so adding one twice
// takes two places, and RemoveCamera then drops the first.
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
    // Ids and values move down together, so each index still pairs them and the order stays.
    // Removing index 1 of 4 moves 2 to 1 and 3 to 2, then clears 3.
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

// Null for an index outside the list, else whatever the database finds now, since only the id is
// stored.
VuEntity* VuSessionEntity::Camera(int index) const {
  if (index < 0 || index >= cameraCount_ || vuDatabase == nullptr) return nullptr;
  return vuDatabase->Find(cameraIds_[index]);
}

VU_ID VuSessionEntity::CameraId(int index) const {
  return index >= 0 && index < cameraCount_ ? cameraIds_[index] : vuNullId;
}

// A 0 can be a stored value as well as an index out of range; CameraCount-style bounds are not
// reported separately.
uint32_t VuSessionEntity::CameraValue(int index) const {
  return index >= 0 && index < cameraCount_ ? cameraValues_[index] : 0;
}

// Returns 1 when added, 0 for the global group, which is never listed, and -1 for a repeat or a
// full list.
int VuSessionEntity::AddGroup(VU_ID id) {
  if (id == vuGlobalGroupId) return 0;
  VuScopedLock lock;
  if (std::find(groups_.begin(), groups_.end(), id) != groups_.end()) return -1;
  if (groups_.size() >= 255) return -1;  // the record counts them in one byte
  // The newest group goes to the head, the order in which WriteRecord lists them.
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

// Tells whether there was a group to remove.
bool VuSessionEntity::RemoveAllGroups() {
  VuScopedLock lock;
  const bool any = !groups_.empty();
  groups_.clear();
  return any;
}

// Returns a copy made under the lock, so the caller can walk it while groups come and go.
std::vector<VU_ID> VuSessionEntity::Groups() const {
  VuScopedLock lock;
  return groups_;
}

int VuSessionEntity::GroupCount() const {
  VuScopedLock lock;
  return static_cast<int>(groups_.size());
}

bool VuSessionEntity::HasTarget(VU_ID id) { return id == Id(); }

// The session's game when it can be found, else the global group.
VuTargetEntity* VuSessionEntity::ForwardingTarget() {
  VuGameEntity* game = Game();
  if (game != nullptr) return game;
  return vuGlobalGroup;
}
