/*
 * Builds the head that game messages share, decides whether a sent one is also delivered on this
 * machine, and logs it on activation. The sending constructor passes the library false for
 * loopback and requests it itself, once the target is known to take in the local session. The
 * receiving constructor requests none.
 */
#include "vortlib/messages/base/VortanMessage.h"

#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/MessageLog.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuLinkedList.h"
#include "vu/core/VuSessionEntity.h"

namespace {

bool GroupHoldsLocalSession(VuGroupEntity* group) {
  if (vuLocalSessionEntity == nullptr) return false;
  // The global group and the local session's own game count as holding it without a search of
  // their session lists.
  if (group == vuGlobalGroup || vuLocalSessionEntity->GameId() == group->Id()) return true;
  VuOrderedList* sessions = group->SessionCollection();
  return sessions != nullptr && sessions->Find(vuLocalSessionEntity->Id()) != nullptr;
}

// Loopback asked for: not for another machine's session, nor for a group this machine is not in.
bool DeliversLocally(VuTargetEntity* target) {
  if (target->IsSession()) return target == vuLocalSessionEntity;
  if (target->IsGroup()) return GroupHoldsLocalSession(static_cast<VuGroupEntity*>(target));
  return true;
}

}  // namespace

VortanMessage::VortanMessage(uint8_t type, uint32_t family, VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(type, entityId, target, false), family_(family) {
  if (loopback && target != nullptr && DeliversLocally(target)) RequestLoopback();
}

VortanMessage::VortanMessage(uint8_t type, uint32_t family, VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(type, senderId, targetId), family_(family) {}

int VortanMessage::Activate(VuEntity* entity) {
  const int result = VuMessage::Activate(entity);
  // Recorded after the library's activation, whose result is returned unchanged.
  RecordMessage();
  return result;
}

void VortanMessage::RecordMessage() {
  constexpr uint8_t kControlSurfaceMsg = 50;
  if (family_ == GameMessageFamily::sim && Type() != kControlSurfaceMsg) WriteToMessageLog(*this);
}
