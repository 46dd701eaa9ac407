/*
 * Builds the library's messages and events from live entities. Constructors chain down to
 * VuMessage with a type code, the id of the entity concerned, a target and a loopback flag.
 * VuEvent stamps the current game time on the way, and the update events then replace it with the
 * entity's own last update time. Create events can also own a counted reference to a decoded copy
 * of the entity, which their destructor gives back.
 */
#include "vu/VuEvents.h"

#include "app/NotBuiltYet.h"
#include "vu/VuEntity.h"
#include "vu/VuGroupEntity.h"
#include "vu/VuSessionEntity.h"

namespace {

// Picks who hears of a deletion. The local-only case wins over the global flag; a global entity
// goes to the global group, and another entity goes to the local session's game. The result is
// null when it depends on a local session and there is none.
VuTargetEntity* DeleteEventTarget(const VuEntity* entity, bool localOnly) {
  if (localOnly) return vuLocalSessionEntity;
  if (entity->IsGlobal()) return vuGlobalGroup;
  return vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
}

}  // namespace

VuErrorMessage::VuErrorMessage(uint16_t errorCode, VU_ID badId, VU_ID entityId, VuTargetEntity* target)
    : VuMessage(VU_ERROR_MESSAGE, entityId, target, false), badId_(badId), errorCode_(errorCode) {}

int VuErrorMessage::Process(bool) {
  NotBuiltYet("VuErrorMessage::Process");
  return 0;
}

// The requester is the local session at the time of construction, so a request names the asking
// session without the caller passing it.
VuRequestMessage::VuRequestMessage(uint8_t type, VU_ID entityId, VuTargetEntity* target)
    : VuMessage(type, entityId, target, false), requesterId_(vuLocalSession) {}

VuPushRequest::VuPushRequest(VU_ID entityId, VuTargetEntity* target)
    : VuRequestMessage(VU_PUSH_REQUEST_MESSAGE, entityId, target) {}

int VuPushRequest::Process(bool) {
  NotBuiltYet("VuPushRequest::Process");
  return 0;
}

VuPullRequest::VuPullRequest(VU_ID entityId, VuTargetEntity* target)
    : VuRequestMessage(VU_PULL_REQUEST_MESSAGE, entityId, target) {}

int VuPullRequest::Process(bool) {
  NotBuiltYet("VuPullRequest::Process");
  return 0;
}

VuEvent::VuEvent(uint8_t type, VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuMessage(type, entityId, target, loopback), eventTime_(vuxGameTime) {}

// Aimed at the local session with loopback on. The entity is dereferenced here and must not be
// null.
VuReleaseEvent::VuReleaseEvent(VuEntity* entity)
    : VuEvent(VU_RELEASE_EVENT, entity->Id(), vuLocalSessionEntity, true) {}

int VuReleaseEvent::Process(bool) {
  NotBuiltYet("VuReleaseEvent::Process");
  return 0;
}

VuDeleteEvent::VuDeleteEvent(VuEntity* entity, bool localOnly)
    : VuEvent(VU_DELETE_EVENT, entity->Id(), DeleteEventTarget(entity, localOnly), true) {}

int VuDeleteEvent::Process(bool) {
  NotBuiltYet("VuDeleteEvent::Process");
  return 0;
}

VuCreateEvent::VuCreateEvent(VuEntity* entity, VuTargetEntity* target, bool loopback)
    : VuCreateEvent(VU_CREATE_EVENT, entity, target, loopback) {}

// The shared constructor: derived events pass their own type code, and the entity's type is copied
// now, so later changes to the entity do not alter the event.
VuCreateEvent::VuCreateEvent(uint8_t type, VuEntity* entity, VuTargetEntity* target, bool loopback)
    : VuEvent(type, entity->Id(), target, loopback), entityType_(entity->Type()) {}

// Passing null drops the reference held on the copy, if there is one.
VuCreateEvent::~VuCreateEvent() { SetExpandedData(nullptr); }

// The new copy is referenced before the old one is released. If the same copy is set twice, its
// count goes up and then down, and it cannot reach zero in between.
void VuCreateEvent::SetExpandedData(VuEntity* copy) {
  if (copy != nullptr) VuReferenceEntity(copy);
  VuEntity* old = expandedData_;
  expandedData_ = copy;
  if (old != nullptr) VuDeReferenceEntity(old);
}

int VuCreateEvent::Process(bool) {
  NotBuiltYet("VuCreateEvent::Process");
  return 0;
}

VuFullUpdateEvent::VuFullUpdateEvent(VuEntity* entity, VuTargetEntity* target, bool loopback)
    : VuCreateEvent(VU_FULL_UPDATE_EVENT, entity, target, loopback) {
  // Replaces the game time set by VuEvent with the time the entity's state belongs to.
  eventTime_ = entity->LastUpdateTime();
}

// Reads the owner from the entity, so the caller must have set the new owner before building this
// event.
VuTransferEvent::VuTransferEvent(VuEntity* entity, VuTargetEntity* target, bool loopback)
    : VuEvent(VU_TRANSFER_EVENT, entity->Id(), target, loopback), newOwnerId_(entity->OwnerId()) {}

int VuTransferEvent::Process(bool) {
  NotBuiltYet("VuTransferEvent::Process");
  return 0;
}

// The 64-bit position is narrowed to 32-bit floats. At 1,000,000 feet neighbouring floats are
// 0.0625 feet apart, so small offsets are lost far from the origin.
VuPositionUpdateEvent::VuPositionUpdateEvent(VuEntity* entity, VuTargetEntity* target, bool loopback)
    : VuEvent(VU_POSITION_UPDATE_EVENT, entity->Id(), target, loopback),
      x_(static_cast<float>(entity->XPos())),
      y_(static_cast<float>(entity->YPos())),
      z_(static_cast<float>(entity->ZPos())),
      dx_(entity->XDelta()),
      dy_(entity->YDelta()),
      dz_(entity->ZDelta()),
      yaw_(entity->Yaw()),
      pitch_(entity->Pitch()),
      roll_(entity->Roll()) {
  eventTime_ = entity->LastUpdateTime();
}

int VuPositionUpdateEvent::Process(bool) {
  NotBuiltYet("VuPositionUpdateEvent::Process");
  return 0;
}

// Unlike the single-precision event, x and y keep their 64-bit values; z is still narrowed.
VuDoublePositionUpdateEvent::VuDoublePositionUpdateEvent(VuEntity* entity, VuTargetEntity* target, bool loopback)
    : VuEvent(VU_DOUBLE_POSITION_UPDATE_EVENT, entity->Id(), target, loopback),
      x_(entity->XPos()),
      y_(entity->YPos()),
      z_(static_cast<float>(entity->ZPos())),
      dx_(entity->XDelta()),
      dy_(entity->YDelta()),
      dz_(entity->ZDelta()),
      yaw_(entity->Yaw()),
      pitch_(entity->Pitch()),
      roll_(entity->Roll()) {
  eventTime_ = entity->LastUpdateTime();
}

int VuDoublePositionUpdateEvent::Process(bool) {
  NotBuiltYet("VuDoublePositionUpdateEvent::Process");
  return 0;
}
