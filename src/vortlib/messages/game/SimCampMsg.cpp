/*
 * Handles requests between sessions about one campaign entity: changing its aggregation, fetching
 * its data, or asking for and taking over its position. Process() finds the entity and the
 * requesting session, refuses messages that fail its sender and size checks, then runs Act() under
 * the campaign lock. Act() passes aggregation work to the campaign hooks and handles positions
 * here. A position request is answered with a second message of the same class, which the asking
 * machine takes through the same path into TakePosition().
 */
#include "vortlib/messages/game/SimCampMsg.h"

#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/messages/base/GameEntityLookup.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/MessageChecks.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// Whether the session takes part in the local session's game (the local session always does).
bool InLocalGame(VuSessionEntity* session) {
  VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  // Without a local session or game the answer is false, even for the local session itself.
  if (game == nullptr) return false;
  return session == vuLocalSessionEntity || game->IsMember(session);
}

// One deaggregation line: "<what> entity ID <n> ... owner: a.b.c.d", with the type text and the
// game time where the code's line has them.
void LogDeaggregation(uint32_t code, const VortanEntity* entity, const VuSessionEntity* requester) {
  const std::string type = SimCampTypeText(entity);
  const unsigned long number = entity->Id().num;
  const unsigned long now = vuxGameTime.load();
  // The creator is split from the high byte down: 0x01020304 gives b0 = 1 to b3 = 4. It is the
  // requester's, although the log text says owner.
  const uint32_t a = requester->Id().creator;
  const int b0 = static_cast<int>(a >> 24), b1 = static_cast<int>((a >> 16) & 0xFF);
  const int b2 = static_cast<int>((a >> 8) & 0xFF), b3 = static_cast<int>(a & 0xFF);
  switch (code) {
    case SimCampCode::reaggregate:
      LogPrint(LogCat::campaign, LogLevel::deag, "Reaggregate entity ID %lu type %s at %lu, owner: %d.%d.%d.%d",
               number, type.c_str(), now, b0, b1, b2, b3);
      break;
    case SimCampCode::deaggregate:
      LogPrint(LogCat::campaign, LogLevel::deag, "Deaggregate entity ID %lu at %lu type %s, owner: %d.%d.%d.%d",
               number, now, type.c_str(), b0, b1, b2, b3);
      break;
    case SimCampCode::reaggregateFromData:
      LogPrint(LogCat::campaign, LogLevel::deag,
               "ReaggregateFromData entity ID %lu type %s at %lu, owner: %d.%d.%d.%d", number, type.c_str(), now, b0,
               b1, b2, b3);
      break;
    case SimCampCode::deaggregateFromData:
      LogPrint(LogCat::campaign, LogLevel::deag,
               "DeaggregateFromData entity ID %lu at %lu type %s, owner: %d.%d.%d.%d", number, now, type.c_str(), b0,
               b1, b2, b3);
      break;
    default:
      break;
  }
}

}  // namespace

std::string SimCampTypeText(const VortanEntity* entity) {
  std::string text = entity->IsFlight()      ? "Flight"
                     : entity->IsPackage()   ? "Package"
                     : entity->IsSquadron()  ? "Squadron"
                     : entity->IsBattalion() ? "Battalion"
                     : entity->IsBrigade()   ? "Brigade"
                     : entity->IsTaskForce() ? "TaskForce"
                     : entity->IsObjective() ? "Objective"
                                             : "Something else";
  if (entity->IsEntityFlagSet(LocalFlag::flownByPlayer)) text += " - player containing entity";
  return text;
}

// This constructor requests reliable transmission; the one below, from two ids, does not.
SimCampMsg::SimCampMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {
  RequestReliableTransmit();
}

SimCampMsg::SimCampMsg(VU_ID senderId, VU_ID targetId) : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

int SimCampMsg::Process(bool flush) {
  if (flush) return 0;
  VortanEntity* entity = FindGameEntity(EntityId());
  // The cast gives null both for an id that is not found and for an entity that is no session;
  // either ends the message quietly with 0.
  auto* requester = dynamic_cast<VuSessionEntity*>(vuDatabase != nullptr ? vuDatabase->Find(requesterId) : nullptr);
  if (entity == nullptr || requester == nullptr || !InLocalGame(requester)) return 0;
  // requesterId is a field of the message, so it is matched with the sender before anything is
  // logged or answered in its name.
  if (!SenderIs(*this, requesterId)) return Admit(*this, "the requester is not the sender");
  // The two FromData codes bring state to be applied, so only the entity's owner may send them.
  // The plain codes are requests and skip this test.
  if ((code == SimCampCode::reaggregateFromData || code == SimCampCode::deaggregateFromData) &&
      !SenderOwns(*this, entity)) {
    return Admit(*this, "deaggregation data not from the entity's owner");
  }
  // An empty answer passes here and is counted, but TakePosition() then changes nothing.
  if (code == SimCampCode::positionAnswer && !data.empty() && data.size() != SimCampPosition::kSize) {
    return Admit(*this, "a position answer that is not one position record");
  }
  CountProcessedMessage(kType);
  // The lock is held until Process() returns, so the hooks and the sending of an answer run inside
  // it.
  const NamedLockGuard lock(campCritical);
  Act(entity, requester);
  return 0;
}

void SimCampMsg::Act(VortanEntity* entity, VuSessionEntity* requester) {
  switch (code) {
    case SimCampCode::reaggregate:
    case SimCampCode::deaggregate:
    case SimCampCode::reaggregateFromData:
    case SimCampCode::deaggregateFromData:
      LogDeaggregation(code, entity, requester);
      msghook::SimCamp(entity, requester, static_cast<int>(code), data);
      return;
    case SimCampCode::recordState:
    case SimCampCode::sendDeaggregationData:
      msghook::SimCamp(entity, requester, static_cast<int>(code), data);
      return;
    // The hook takes no arguments, yet Process() still had to find the message's entity to get
    // here.
    case SimCampCode::playerEntering:
      msghook::PlayerEnteringSim();
      return;
    case SimCampCode::positionRequest:
      LogPrint(LogCat::mp, LogLevel::debug, "Got Request for sending current position of entity %d from IP 0x%x",
               static_cast<int>(entity->Id().num), requester->Id().creator);
      AnswerPosition(entity, requester);
      return;
    case SimCampCode::positionAnswer:
      LogPrint(LogCat::mp, LogLevel::debug, "Received position update of entity %d", static_cast<int>(entity->Id().num));
      TakePosition(entity);
      return;
    default:
      return;
  }
}

void SimCampMsg::AnswerPosition(VortanEntity* entity, VuSessionEntity* requester) {
  SimCampPosition position;
  position.x = static_cast<float>(entity->XPos());
  position.y = static_cast<float>(entity->YPos());
  position.z = static_cast<float>(entity->ZPos());
  position.speed = entity->GetSpeed();
  position.yaw = entity->Yaw();
  position.pitch = entity->Pitch();
  position.roll = entity->Roll();
  auto* answer = new SimCampMsg(entity->Id(), requester, true);
  answer->code = SimCampCode::positionAnswer;
  // The answer names the local session as requester because the receiver's Process() compares that
  // field with the sender. The pointer cannot be null here: InLocalGame() has already failed
  // without a local session.
  answer->requesterId = vuLocalSessionEntity->Id();
  platform::AppendFields(position, answer->data);
  VortanSendMessage(answer, true);
}

void SimCampMsg::TakePosition(VortanEntity* entity) {
  if (data.empty()) return;
  SimCampPosition position;
  // A record that does not decode returns before the flag is cleared, so the entity stays marked
  // as awaiting its position.
  if (!platform::DecodeFields(position, data.data(), data.size())) return;
  entity->UnSetEntityFlag(LocalFlag::awaitingPosition);
  entity->SetPosition(position.x, position.y, position.z);
  // An airplane's airframe is given the same values as the entity, position and speed first, then
  // attitude. Speed goes only to the airframe; for other entities it is dropped.
  if (entity->IsAirplane()) msghook::SetAirframePosition(entity, position.x, position.y, position.z, position.speed);
  entity->SetYPR(position.yaw, position.pitch, position.roll);
  if (entity->IsAirplane()) msghook::SetAirframeAttitude(entity, position.yaw, position.pitch, position.roll);
}
