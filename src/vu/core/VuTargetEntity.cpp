/*
 * Builds a target, writes its record head and ends its communications. Both constructors mark the
 * reliable and position contexts.
 */
#include "vu/core/VuTargetEntity.h"

#include "comms/ComAPI.h"
#include "vu/core/VuMessageQueue.h"

VuTargetEntity::VuTargetEntity(uint16_t typeId) : VuEntity(typeId) {
  reliable_.reliable = true;
  position_.position = true;
}

VuTargetEntity::VuTargetEntity(platform::ByteReader& record) : VuEntity(uint16_t{0}) {
  platform::FieldDecoder io(record);
  HeadFields(io);
  // The base was built with type 0; the real type is known only after HeadFields has read it.
  SetEntityType(Type());
  reliable_.reliable = true;
  position_.position = true;
  relayAddress_ = Id().creator;
}

VuTargetEntity::~VuTargetEntity() {
  for (VuPendingSendQueue* queue : {vuNormalPendingQueue, vuLowPendingQueue, vuTimingPendingQueue}) {
    if (queue != nullptr) queue->InvalidateMessagesTo(this);
  }
}

int VuTargetEntity::Save(platform::ByteWriter& out) const {
  if (out.Left() < static_cast<size_t>(kTargetHeaderSize)) {
    out.MarkFailed();
    return 0;
  }
  platform::FieldEncoder io(out);
  const_cast<VuTargetEntity*>(this)->HeadFields(io);
  return kTargetHeaderSize;
}

int VuTargetEntity::Save(FILE* file) const {
  if (file == nullptr) return 0;
  VU_BYTE record[kTargetHeaderSize];
  platform::ByteWriter out(record, sizeof record);
  // The qualified call bypasses derived overrides, whose longer records would not fit this
  // head-sized buffer.
  VuTargetEntity::Save(out);
  return static_cast<int>(std::fwrite(record, 1, sizeof record, file));
}

void VuTargetEntity::CloseComms() {
  // The handles are copied before DetachComms, and one shared by both contexts is closed once.
  ComHandle* unreliable = bestEffort_.channel;
  ComHandle* reliable = reliable_.channel;
  DetachComms();
  if (reliable != nullptr && reliable != unreliable) ComAPIClose(reliable);
  if (unreliable != nullptr) ComAPIClose(unreliable);
}
