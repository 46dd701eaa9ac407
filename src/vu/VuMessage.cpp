/*
 * Builds messages for sending or receiving, counts their references and ties an entity to them
 * while they live. The sending constructor settles target, target id and loopback at once, while
 * the receiving one takes the ids as given and leaves the target pointer null. A message starts at
 * count 0, so whoever wants it to outlast PostVuMessage takes a reference first.
 */
#include "vu/VuMessage.h"

#include <cstdio>

#include "app/NotBuiltYet.h"
#include "vu/VuEntity.h"
#include "vu/VuEvents.h"
#include "vu/VuGroupEntity.h"
#include "vu/VuSessionEntity.h"

namespace {

VuTargetEntity* DefaultTarget(VuTargetEntity* target) {
  if (target != nullptr) return target;
  if (vuGlobalGroup != nullptr) return vuGlobalGroup;
  return vuLocalSessionEntity;
}

}  // namespace

VuMessage::VuMessage(uint8_t type, VU_ID entityId, VuTargetEntity* target, bool loopback)
    : type_(type),
      flags_(VU_NORMAL_PRIORITY_MSG_FLAG),
      senderId_(vuLocalSession),
      entityId_(entityId),
      target_(DefaultTarget(target)) {
  if (target_ != nullptr) targetId_ = target_->Id();
  // A message to the local session gets loopback unasked: flags 0x01 become 0x11.
  if (loopback || (target_ != nullptr && target_ == vuLocalSessionEntity)) flags_ |= VU_LOOPBACK_MSG_FLAG;
}

VuMessage::VuMessage(uint8_t type, VU_ID senderId, VU_ID targetId)
    : type_(type), flags_(VU_REMOTE_MSG_FLAG), senderId_(senderId), targetId_(targetId) {}

VuMessage::~VuMessage() { SetEntity(nullptr); }

bool VuMessage::IsLocal() const { return senderId_.creator == vuLocalSession.creator; }

int VuMessage::Ref() { return refCount_.fetch_add(1) + 1; }

int VuMessage::Unref() {
  // The count comes from the atomic result, not from a second read, because after the delete the
  // member no longer exists.
  const int count = refCount_.fetch_sub(1) - 1;
  if (count == 0) delete this;
  return count;
}

void VuMessage::SetEntity(VuEntity* entity) {
  // Referencing first matters when the same entity is set again: releasing first could drop its
  // last reference.
  if (entity != nullptr) VuReferenceEntity(entity);
  VuEntity* old = entity_;
  entity_ = entity;
  if (old != nullptr) VuDeReferenceEntity(old);
}

int VuMessage::Activate(VuEntity* entity) {
  SetEntity(entity);
  return 1;
}

int VuMessage::Encode(platform::ByteWriter& out) {
  out.RecordId(entityId_);
  return out.Failed() ? 0 : 8;
}

int VuMessage::Decode(platform::ByteReader& in, int) {
  entityId_ = in.RecordId();
  return in.Failed() ? 0 : 8;
}

int PostVuMessage(VuMessage* message) {
  if (message == nullptr) return 0;
  // Until posting is built, the trace says what would have gone where.
  char call[128];
  const int length = std::snprintf(call, sizeof call, "PostVuMessage(type %u, flags %02x, to %08x:%08x", message->Type(),
                                   message->Flags(), message->Destination().num, message->Destination().creator);
  if (message->Type() == VU_ERROR_MESSAGE && length > 0 && static_cast<size_t>(length) < sizeof call) {
    std::snprintf(call + length, sizeof call - length, ", error %u)",
                  static_cast<const VuErrorMessage*>(message)->ErrorCode());
  } else if (length > 0 && static_cast<size_t>(length) < sizeof call) {
    std::snprintf(call + length, sizeof call - length, ")");
  }
  NotBuiltYet(call);
  // An unreferenced message goes 0, 1, 0 here and is deleted; one the caller has referenced
  // survives.
  message->Ref();
  message->Unref();
  return 1;
}
