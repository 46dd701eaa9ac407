/*
 * Carries a message through its life: construction settles sender, target and flags, Read fills a
 * received one, and Send or Dispatch uses it. The flags record how far it got, and the reference
 * count decides when it is deleted.
 */
#include "vu/core/VuMessage.h"

#include "app/log/LogFile.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEntity.h"
#include "vu/core/VuLibraryState.h"
#include "vu/core/VuMessageStats.h"
#include "vu/core/VuTargetEntity.h"

namespace {

// The result can still be null when neither fallback exists, which is why the constructor tests
// target_ before using it.
VuTargetEntity* DefaultTarget(VuTargetEntity* target) {
  if (target != nullptr) return target;
  if (VuGlobalGroupTarget() != nullptr) return VuGlobalGroupTarget();
  return VuLocalSessionTarget();
}

}  // namespace

VuMessage::VuMessage(uint8_t type, VU_ID entityId, VuTargetEntity* target, bool loopback)
    : type_(type),
      flags_(VU_NORMAL_PRIORITY_MSG_FLAG),
      senderId_(vuLocalSession),
      entityId_(entityId),
      target_(DefaultTarget(target)) {
  if (target_ != nullptr) targetId_ = target_->Id();
  if (loopback || (target_ != nullptr && target_ == VuLocalSessionTarget())) flags_ |= VU_LOOPBACK_MSG_FLAG;
}

VuMessage::VuMessage(uint8_t type, VU_ID senderId, VU_ID targetId)
    : type_(type), flags_(VU_REMOTE_MSG_FLAG), senderId_(senderId), targetId_(targetId) {}

VuMessage::~VuMessage() { SetEntity(nullptr); }

bool VuMessage::IsLocal() const { return senderId_.creator == vuLocalSession.creator; }

int VuMessage::Ref() { return refCount_.fetch_add(1) + 1; }

int VuMessage::Unref() {
  const int count = refCount_.fetch_sub(1) - 1;
  // After a return of 0 the message is gone, so a caller may use only the returned count.
  if (count == 0) delete this;
  return count;
}

void VuMessage::SetEntity(VuEntity* entity) {
  // Taking the new reference first matters when the same entity is set again: releasing first
  // could drop its last reference.
  if (entity != nullptr) VuReferenceEntity(entity);
  VuEntity* old = entity_;
  entity_ = entity;
  if (old != nullptr) VuDeReferenceEntity(old);
}

int VuMessage::Activate(VuEntity* entity) {
  SetEntity(entity);
  return 1;
}

int VuMessage::Size() const { return static_cast<int>(platform::FieldsSize(*this)); }

int VuMessage::Encode(platform::ByteWriter& out) { return VuWriteFields(*this, out); }

int VuMessage::Decode(platform::ByteReader& in, int) { return VuReadFields(*this, in); }

int VuMessage::Read(const VU_BYTE* body, int length) {
  if (length <= 0 || body == nullptr) return 0;
  platform::ByteReader in(body, static_cast<size_t>(length));
  const int used = Decode(in, length);
  if (in.Failed() || in.Left() != 0 || used != length) {
    // The count logged comes from the reader, because VuReadFields returns 0 for a failed decode
    // however far it got.
    LogPrint(LogCat::vu, LogLevel::warn,
             "Message type %u from %08x:%08x with a body of %d bytes does not decode (%d read): dropped", type_,
             senderId_.num, senderId_.creator, length, length - static_cast<int>(in.Left()));
    return 0;
  }
  refCount_.store(0);
  SetEntity(nullptr);
  Decoded();
  return length;
}

int VuMessage::Write(platform::ByteWriter& out) { return Encode(out); }

int VuMessage::Send() {
  // This early return leaves the send-failed flag alone, since nothing was attempted.
  if (target_ == nullptr || target_ == VuLocalSessionTarget()) return -1;
  const int result = target_->SendMessage(this);
  if (result < 1) flags_ |= VU_SEND_FAILED_MSG_FLAG;
  return result;
}

int VuMessage::Dispatch(bool flush) {
  if (vuDatabase == nullptr) return -1;
  if (IsLocal() && !IsLoopback()) return 0;
  if (entity_ == nullptr) {
    // Looks again at dispatch time, so an entity that entered the database after posting can still
    // be attached before Process runs.
    VuEntity* found = vuDatabase->Find(entityId_);
    if (found != nullptr && TakesEntity(found)) Activate(found);
  }
  const int result = Process(flush);
  VuNoteMessageSender(senderId_.creator);
  // The database sees the message after its own work is done; the early returns above skip this
  // and leave the processed flag clear.
  vuDatabase->Handle(this);
  flags_ |= VU_PROCESSED_MSG_FLAG;
  return result;
}
