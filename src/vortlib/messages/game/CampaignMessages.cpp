/*
 * Builds, checks and hands on the campaign's messages. The usual path through a Process method is
 * to drop a flushed message, count it, let Admit judge the sender or the body, and pass the
 * message to campaignhooks, which applies it. Latency messages work differently: they are answered
 * and measured here, with the request time and the running average kept on the other machine's
 * session entity.
 */
#include "vortlib/messages/game/CampaignMessages.h"

#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "platform/Time.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/MessageChecks.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr uint32_t kCampaignFamily = GameMessageFamily::campaign;

}  // namespace

// CampMsg.

CampMsg::CampMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, kCampaignFamily, entityId, target, loopback) {}
CampMsg::CampMsg(VU_ID senderId, VU_ID targetId) : VuFieldsMessage(kType, kCampaignFamily, senderId, targetId) {}

int CampMsg::Process(bool flush) {
  if (flush) return 0;
  CountProcessedMessage(kType);
  // Other codes are counted but change nothing, so they leave before the sender is checked.
  if (code != kSetBullseye) return 0;
  // Admit takes null for a message with nothing wrong and otherwise the reason to refuse it; the
  // Process methods here share this convention.
  if (!Admit(*this, SenderOwnsGame(*this) ? nullptr : "the bullseye comes from the game's owner")) return 0;
  // The body carries the cell unsigned, and the casts bring the sign back: -5 is sent as 65531 and
  // read as -5 again.
  campaignhooks::SetBullseye(static_cast<int16_t>(x), static_cast<int16_t>(y));
  return 0;
}

void SendCampBullseye(int16_t x, int16_t y) {
  VuTargetEntity* game = LocalGameTarget();
  // The local session is needed as well as the game, because its id becomes the message's entity.
  if (game == nullptr || vuLocalSessionEntity == nullptr) return;
  // Loopback is off, so this call does not set the bullseye on the sending machine.
  auto* message = new CampMsg(vuLocalSessionEntity->Id(), game, false);
  message->code = CampMsg::kSetBullseye;
  message->x = static_cast<uint16_t>(x);
  message->y = static_cast<uint16_t>(y);
  VortanSendMessage(message, true);
}

// UnitMsg.

UnitMsg::UnitMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, kCampaignFamily, entityId, target, loopback) {}
UnitMsg::UnitMsg(VU_ID senderId, VU_ID targetId) : VuFieldsMessage(kType, kCampaignFamily, senderId, targetId) {}

// Gives the reason to refuse the message, or null. Only the three codes listed have a rule for
// their data; the rest give null.
const char* UnitMsg::Problem() const {
  const int first = data[0];
  switch (code) {
    case UnitMsgCode::aircraftSchedule:
      return first >= 0 && first < kSlots ? nullptr : "its aircraft is not one of 0..15";
    case UnitMsgCode::pilotStatus:
      return first >= 0 && first < kPilots ? nullptr : "its pilot is not one of 0..47";
    case UnitMsgCode::slotVehicles:
      // Must come before the slot test, since kRandomLosses lies outside 0..15 and would be
      // refused there. With it data[1] is a number of losses, and 0 is allowed.
      if (first == kRandomLosses) return data[1] >= 0 ? nullptr : "its losses are negative";
      return first >= 0 && first < kSlots ? nullptr : "its slot is not one of 0..15 or 255";
    default:
      return nullptr;
  }
}

int UnitMsg::Process(bool flush) {
  if (flush) return 0;
  CountProcessedMessage(kType);
  if (!Admit(*this, Problem())) return 0;
  return campaignhooks::UnitMessage(*this);
}

// ObjectiveMsg.

ObjectiveMsg::ObjectiveMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, kCampaignFamily, entityId, target, loopback) {}
ObjectiveMsg::ObjectiveMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, kCampaignFamily, senderId, targetId) {}

int ObjectiveMsg::Process(bool flush) {
  if (flush) return 0;
  CountProcessedMessage(kType);
  const char* problem = nullptr;
  if (code == ObjectiveMsgCode::capture) {
    // Only the low byte is the country: 0x0103 gives 3 and passes, 0x0108 gives 8 and is refused.
    if ((data[0] & 0xFF) >= kCountries) {
      problem = "its country is not one of 0..7";
    } else if (!SenderOwns(*this, EntityId()) && !SenderOwns(*this, from)) {
      // Either owner will do, because the objective and the unit that takes it may belong to
      // different machines.
      problem = "a capture comes from the owner of the objective or of the capturing unit";
    }
  } else if (code == ObjectiveMsgCode::scheduleAnswer && !SenderOwnsGame(*this)) {
    problem = "a schedule answer comes from the game's owner";
  }
  if (!Admit(*this, problem)) return 0;
  return campaignhooks::ObjectiveMessage(*this);
}

// UnitAssignmentMsg.

UnitAssignmentMsg::UnitAssignmentMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, kCampaignFamily, entityId, target, loopback) {}
UnitAssignmentMsg::UnitAssignmentMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, kCampaignFamily, senderId, targetId) {}

int UnitAssignmentMsg::Process(bool flush) {
  // A flushed message answers -1, the same as the hook's answer for a missing unit, so 0 keeps its
  // meaning of orders applied.
  if (flush) return -1;
  CountProcessedMessage(kType);
  return campaignhooks::UnitAssignment(*this);
}

// TeamMsg.

TeamMsg::TeamMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, kCampaignFamily, entityId, target, loopback) {}
TeamMsg::TeamMsg(VU_ID senderId, VU_ID targetId) : VuFieldsMessage(kType, kCampaignFamily, senderId, targetId) {}

int TeamMsg::Process(bool flush) {
  if (flush) return 0;
  CountProcessedMessage(kType);
  const char* problem = nullptr;
  if (!SenderOwnsGame(*this)) {
    problem = "team changes come from the game's owner";
  } else if (team >= kTeams || index >= kTeams) {
    problem = "its team or index is not one of 0..7";
  }
  // Admit runs first, so a wrong sender or index is refused whatever the kind; a kind above 1 from
  // the game's owner is then dropped without a problem being named.
  if (!Admit(*this, problem) || kind > 1) return 0;
  campaignhooks::TeamMessage(*this);
  return 0;
}

// CampEventMsg.

CampEventMsg::CampEventMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, kCampaignFamily, entityId, target, loopback) {}
CampEventMsg::CampEventMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, kCampaignFamily, senderId, targetId) {}

const char* CampEventMsg::Problem() const {
  if (team >= TeamMsg::kTeams) return "its team is not one of 0..7";
  for (const int16_t item : text.items) {
    // A negative item names a class by the index -item + 100, so -5 looks up 105. Zero and
    // positive items are not looked up, and kHiddenItem is exempt. The sum is done in int, so even
    // -32768 does not overflow.
    if (item < 0 && item != CampEventText::kHiddenItem && GetClassEntry(-item + 100) == nullptr) {
      return "an item names no class";
    }
  }
  return nullptr;
}

int CampEventMsg::Process(bool flush) {
  if (flush) return -1;
  CountProcessedMessage(kType);
  if (!Admit(*this, Problem())) return -1;
  return campaignhooks::CampaignEvent(*this);
}

void SendCampEvent(const CampEventData& event) {
  VuTargetEntity* game = LocalGameTarget();
  if (game == nullptr) return;
  // Loopback is on, so this machine takes its own event through Process like the others and needs
  // no separate local call.
  auto* message = new CampEventMsg(event.entity, game, true);
  message->kind = static_cast<uint32_t>(event.kind);
  message->team = static_cast<uint8_t>(event.team);
  message->text.textId = static_cast<uint16_t>(event.eventNumber);
  message->text.x = event.x;
  message->text.y = event.y;
  message->text.entity[0] = event.entity;
  message->text.country[0] = static_cast<int16_t>(event.country);
  // The value lands among the items Problem checks, so a negative one has to name a class or be
  // kHiddenItem, or the event is refused on arrival.
  message->text.items[0] = static_cast<int16_t>(event.value);
  VortanSendMessage(message, false);
}

// DontPlanMsg.

DontPlanMsg::DontPlanMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
DontPlanMsg::DontPlanMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

int DontPlanMsg::Process(bool flush) {
  if (flush) return 0;
  CountProcessedMessage(kType);
  // The entity of this message is the session that asks for the hold, not the battalion, so the
  // sender is compared with that id directly.
  const bool own = SenderIs(*this, EntityId());
  if (!Admit(*this, own ? nullptr : "a hold comes from the session it names")) return 0;
  campaignhooks::DontPlan(*this);
  return 0;
}

// SessionLatencyMsg.

SessionLatencyMsg::SessionLatencyMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, kCampaignFamily, entityId, target, loopback) {}
SessionLatencyMsg::SessionLatencyMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, kCampaignFamily, senderId, targetId) {}

// Moves the average a fifth of the way to the new sample and drops the fraction: 100 with a sample
// of 52 gives 80 + 10.4, so 90. Because of the cut, a steady 100 lifts the value from below only
// to 96, where 96.8 becomes 96 again.
uint32_t SmoothedLatency(uint32_t old, uint32_t half) {
  return static_cast<uint32_t>(0.8 * static_cast<double>(old) + 0.2 * static_cast<double>(half));
}

// Handles both halves of the exchange: a request is answered at once, and a reply is timed against
// the request noted on the sender's session. Returns 1 for either, and 0 for an unknown sender,
// this machine itself or a reply nobody awaits.
int SessionLatencyMsg::Process(bool) {
  VuEntity* entity = vuDatabase != nullptr ? vuDatabase->Find(Sender()) : nullptr;
  // IsSession is what makes the static_cast valid; any other entity is treated as no session.
  auto* session = entity != nullptr && entity->IsSession() ? static_cast<VuSessionEntity*>(entity) : nullptr;
  if (session == nullptr || session == vuLocalSessionEntity) return 0;
  if (request != 0) {
    auto* reply = new SessionLatencyMsg(vuNullId, session, true);
    // The 0 marks this as a reply; with 1 the other side would answer it in turn and the two would
    // go on without end.
    reply->request = 0;
    VortanSendMessage(reply, true);
    return 1;
  }
  // Without an awaited request the noted time belongs to an earlier exchange, and the elapsed time
  // would spoil the average.
  if (!Admit(*this, session->LatencyReplyAwaited() ? nullptr : "no request awaits a reply")) return 0;
  session->NoteLatencyReply();
  // The elapsed time covers the way there and back, so half of it is one way: asked at tick 1000
  // and answered at 1120 gives 60.
  const uint32_t half = (platform::GetTickCount() - session->LatencyRequestTime()) / 2;
  session->SetLatency(SmoothedLatency(session->Latency(), half));
  LogPrint(LogCat::vu, LogLevel::trace, "Avg half session latency is now %dms\n", static_cast<int>(session->Latency()));
  return 1;
}

void SendSessionLatencyRequest(VuSessionEntity* owner) {
  if (owner == nullptr || owner == vuLocalSessionEntity) return;
  // The time is noted before the message is sent, since Process needs it and the awaited state
  // when the reply arrives.
  owner->NoteLatencyRequest(platform::GetTickCount());
  auto* message = new SessionLatencyMsg(vuNullId, owner, false);
  message->request = 1;
  VortanSendMessage(message, true);
}

void SendFlightTargetCall(VU_ID, int) { NotBuiltYet("FlightClass target radio call"); }

void SendPendingCampaignMessages() { NotBuiltYet("SendPendingCampaignMessages"); }
