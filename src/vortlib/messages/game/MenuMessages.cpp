/*
 * Handles messages for the menus, chat, logbooks, pilot evaluation and campaign events, and builds
 * some of the outgoing ones. A Process method typically checks the sender and the subject, then
 * passes the work to a hook, either from the shared table gMenuHooks or from msghook and
 * campaignhooks. The table is guarded by a mutex; hooks are copied out under the lock and called
 * after it is released. A hook that is not registered leaves its step out, and the return value
 * then depends on the message. SetMenuMessageHooks has to run before the table's hooks can take
 * effect.
 */
#include "vortlib/messages/game/MenuMessages.h"

#include <algorithm>

#include "app/DisplayConfig.h"
#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "app/log/NotBuiltYet.h"
#include "platform/desktop/GameWindow.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/MessageChecks.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuMessageQueue.h"
#include "vu/core/VuSessionEntity.h"

#include <mutex>

namespace {

// Guards gMenuHooks alone. It is held only while the table or one hook is copied, not while a hook
// runs.
std::mutex gMenuHooksLock;
MenuMessageHooks gMenuHooks;

// The registered hook, or null (reported once as not built yet under the name of its owner).
template <class Hook>
Hook Take(Hook MenuMessageHooks::*member, const char* owner) {
  // The inner scope ends the lock before NotBuiltYet and before the caller runs the hook. A hook
  // may therefore call SetMenuMessageHooks itself; with the lock still held, that would deadlock
  // on this non-recursive mutex.
  Hook hook;
  {
    const std::lock_guard<std::mutex> hold(gMenuHooksLock);
    hook = gMenuHooks.*member;
  }
  if (hook == nullptr) NotBuiltYet(owner);
  return hook;
}

// Gives null while there is no database as well as for an unknown id, so callers need a single
// test.
VuEntity* Find(VU_ID id) { return vuDatabase != nullptr ? vuDatabase->Find(id) : nullptr; }

// Another machine's session sent it (the local session's own messages are left alone).
bool FromAnotherSender(VU_ID from) { return vuLocalSessionEntity == nullptr || from != vuLocalSessionEntity->Id(); }

// Whether the message concerns the entity being edited in the menus here. The null id is refused
// on its own, because otherwise a message without a subject would match whenever the hook reports
// the null id too.
bool SameSubject(VU_ID subject) {
  const auto edited = Take(&MenuMessageHooks::editedEntity, "the menus' edited entity");
  return edited != nullptr && subject != vuNullId && edited() == subject;
}

// Added to the game clock, not to real time: a record that finds no pilot at game time 5000 sets
// the resend time to 6000.
constexpr VU_TIME kResendDelay = 1000;

// Whether the session flies the pilot: its flight has the campaign id, its pilot slot the slot.
bool SessionFliesPilot(VU_ID sessionId, uint16_t flight, uint8_t slot) {
  VuEntity* entity = vuDatabase != nullptr ? vuDatabase->Find(sessionId) : nullptr;
  auto* session = dynamic_cast<VortanSessionEntity*>(entity);
  if (session == nullptr) return false;
  // A session without a flight fails here, since the cast of a null pointer gives null.
  auto* flown = dynamic_cast<VortanEntity*>(session->PlayerFlight());
  return flown != nullptr && flown->GetCampID() == flight && session->PilotSlot() == slot;
}

}  // namespace

PlayerStatusMsg::PlayerStatusMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}

PlayerStatusMsg::PlayerStatusMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

// Passes a player's status on once both the session and its vehicle are known here. The vehicle
// may arrive later than the message, so a missing one leads to another delivery through
// DeliverAgainLater until kRetryLimit has passed since the first; after that the message is
// dropped with 0.
int PlayerStatusMsg::Process(bool) {
  if (Sender() == vuLocalSession) return 0;
  CountProcessedMessage(kType);
  VuEntity* entity = vuDatabase != nullptr ? vuDatabase->Find(EntityId()) : nullptr;
  auto* session = dynamic_cast<VuSessionEntity*>(entity);
  if (session == nullptr) return 0;
  VuEntity* vehicle = vuDatabase->Find(vehicleId);
  const VU_TIME now = vuxRealTime.load();
  // Zero marks a message not delivered before. A repeated copy brings its first time along, so the
  // limit runs from the first arrival and not from the latest attempt.
  if (firstDelivery == 0) firstDelivery = now;
  // A player who has left needs no vehicle, so for that kind the hook is called with a null
  // vehicle and must accept it.
  if (vehicle == nullptr && kind != PlayerStatus::left) {
    if (now - firstDelivery < kRetryLimit) DeliverAgainLater(now);
    return 0;
  }
  msghook::PlayerStatus(*this, session, vehicle);
  return 1;
}

// Builds a fresh message with the same contents and hands it to a timer that is due kRetryDelay
// from now. A field added to the message must be copied here too, or it is lost on each retry.
void PlayerStatusMsg::DeliverAgainLater(VU_TIME now) {
  // The copy keeps the original sender. With the local session as sender, Process would discard it
  // at its first test.
  auto* copy = new PlayerStatusMsg(Sender(), vuLocalSession);
  // This constructor takes only the sender and the target, yet Process finds the session by
  // EntityId(), so the id is set by hand.
  copy->entityId_ = entityId_;
  copy->vehicleId = vehicleId;
  copy->previousVehicleId = previousVehicleId;
  std::copy(std::begin(callsign), std::end(callsign), copy->callsign);
  copy->campaignId = campaignId;
  copy->aircraftSlot = aircraftSlot;
  copy->pilotSlot = pilotSlot;
  copy->country = country;
  copy->kind = kind;
  // Without this the copy would count as a first delivery, and a vehicle that never appears would
  // be retried without end.
  copy->firstDelivery = firstDelivery;
  PostVuMessage(new VuTimerEvent(nullptr, now + kRetryDelay, 0, copy));
}

UIServerMsg::UIServerMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}

UIServerMsg::UIServerMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

// Nothing is read from the body, so an entry from the network cannot fill the fields. Process
// refuses remote messages as well, which leaves only entries built on this machine from a LAN
// broadcast.
int UIServerMsg::Decode(platform::ByteReader&, int) {
  LogPrint(LogCat::mp, LogLevel::warn, "A server list entry from %08x dropped: it is built here only", Sender().creator);
  return 0;
}

int UIServerMsg::Process(bool) {
  CountProcessedMessage(kType);
  if (IsRemote() || source != kFromLanBroadcast) return 0;
  LobbyServerEntry entry;
  entry.address = serverAddress;
  // Only the copies for the list are cut; a shorter text is taken whole.
  entry.name = name.substr(0, kShownCharacters);
  entry.theater = theater.substr(0, kShownCharacters);
  entry.gameType = gameType;
  entry.players = players;
  entry.maxPlayers = maxPlayers;
  entry.hasPassword = hasPassword != 0;
  LogPrint(LogCat::mp, LogLevel::notice,
           "Received a UI Server msg that has serverName: %s gameType: %d players: %d maxplayers: %d and IP: %08x",
           entry.name.c_str(), entry.gameType, entry.players, entry.maxPlayers, entry.address);
  HookServerListEntry(entry);
  return 1;
}

SendEvalMsg::SendEvalMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}

SendEvalMsg::SendEvalMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

// The size follows the kind: a request has no data, the two pilot records have fixed sizes, and
// another kind reports the bytes it holds.
uint16_t SendEvalMsg::DataSize() const {
  switch (kind) {
    case EvalKind::request: return 0;
    case EvalKind::dogfightPilot: return kDogfightBytes;
    case EvalKind::pilot: return kPilotBytes;
    default: return static_cast<uint16_t>(data.size());
  }
}

// Takes the larger value field by field, so a late or repeated record cannot lower a count. Held
// score 5 with counts 2/0/1 and received score 3 with counts 1/4/1 give score 5 with counts 2/4/1.
// Fields not compared here keep the held value.
EvalPilotCounts RaisedEvalCounts(const EvalPilotCounts& held, const EvalPilotCounts& received) {
  EvalPilotCounts raised = held;
  raised.score = std::max(held.score, received.score);
  for (int i = 0; i < 3; ++i) raised.counts[i] = std::max(held.counts[i], received.counts[i]);
  for (int i = 0; i < 5; ++i) raised.teamScores[i] = std::max(held.teamScores[i], received.teamScores[i]);
  return raised;
}

void SendEvalMsg::RaiseHeld(EvalPilotCounts held) {
  MonoPrint("Got %d/%d/%d/%d, have %d/%d/%d/%d\n", counts.score, counts.counts[0], counts.counts[1], counts.counts[2],
            held.score, held.counts[0], held.counts[1], held.counts[2]);
  MonoPrint("Got %d/%d/%d/%d/%d, have %d/%d/%d/%d/%d\n", counts.teamScores[0], counts.teamScores[1],
            counts.teamScores[2], counts.teamScores[3], counts.teamScores[4], held.teamScores[0], held.teamScores[1],
            held.teamScores[2], held.teamScores[3], held.teamScores[4]);
  // counts is what this message brought and held is what was found here; the merged result
  // replaces the held record.
  campaignhooks::StoreEvalPilot(flight, slot, RaisedEvalCounts(held, counts));
}

// Checks the message, then acts by kind: a request makes this machine send its evaluation data, a
// dogfight record is merged by maximum, and a pilot record replaces the held one. The result is 0
// in each case, so it does not tell whether anything was stored.
int SendEvalMsg::Process(bool flush) {
  // The local session's own records come from the data held here and are not applied again.
  if (flush || (vuLocalSessionEntity != nullptr && EntityId() == vuLocalSessionEntity->Id())) return 0;
  CountProcessedMessage(kType);
  const char* problem = nullptr;
  // The tests form a chain, so the first objection is the one reported. The slot is tested only
  // for the two kinds that use it; a request leaves it unset.
  if (!SenderIs(*this, EntityId())) {
    problem = "an evaluation comes from the session it names";
  } else if ((kind == EvalKind::dogfightPilot || kind == EvalKind::pilot) && slot >= kSlots) {
    // The slot goes on to the campaign hooks below, so its range is settled before any of them is
    // called.
    problem = "its pilot slot is not one of 0..3";
  } else if (kind == EvalKind::pilot && !SenderOwnsGame(*this) && !SessionFliesPilot(Sender(), flight, slot)) {
    problem = "a pilot record comes from the game's owner or the pilot's machine";
  }
  if (!Admit(*this, problem)) return 0;
  EvalPilotCounts held;
  switch (kind) {
    case EvalKind::request: campaignhooks::SendAllEvalData(); break;
    case EvalKind::dogfightPilot:
      // A known pilot's counts are raised. For an unknown one the received counts are not kept; a
      // resend time is set instead.
      if (campaignhooks::FindEvalPilot(flight, slot, &held)) {
        RaiseHeld(held);
      } else {
        campaignhooks::SetEvalResendTime(vuxGameTime.load() + kResendDelay);
      }
      break;
    case EvalKind::pilot:
      // The held counts are overwritten even by lower ones, which is why this kind has the
      // stricter sender test above. A record for an unknown pilot is dropped.
      if (campaignhooks::FindEvalPilot(flight, slot, &held)) campaignhooks::StoreEvalPilot(flight, slot, counts);
      break;
    default: LogError("Unimplemented case", __LINE__, "SendEvalMsg", __DATE__); break;
  }
  return 0;
}

void RequestEvalData() {
  VuTargetEntity* game = LocalGameTarget();
  if (game == nullptr || vuLocalSessionEntity == nullptr) return;
  auto* message = new SendEvalMsg(vuLocalSessionEntity->Id(), game, false);
  message->kind = EvalKind::request;
  VortanSendMessage(message, true);
}

void SendPilotEvalData(uint16_t flight, uint8_t slot, const EvalPilotCounts& counts) {
  if (!LocalSessionHasGame() || vuLocalSessionEntity == nullptr) return;
  VuTargetEntity* game = LocalGameTarget();
  if (game == nullptr) return;
  auto* message = new SendEvalMsg(vuLocalSessionEntity->Id(), game, false);
  // The kind decides how the receivers treat the counts: merged by maximum in a dogfight, taken as
  // they are in other games.
  message->kind = LocalGameType() == GameType::dogfight ? EvalKind::dogfightPilot : EvalKind::pilot;
  message->flight = flight;
  message->slot = slot;
  message->counts = counts;
  VortanSendMessage(message, true);
}

// Zeroes the password bytes in place, so the record keeps its size and the offsets of its other
// fields.
void LogbookRecordBytes::ClearPassword() {
  std::fill(bytes + kPasswordOffset, bytes + kPasswordOffset + kPasswordBytes, uint8_t{0});
}

// Replaces the whole table, so a hook left null in the argument is unregistered. To change a
// single hook, take CurrentMenuMessageHooks(), set the member and pass the result back.
void SetMenuMessageHooks(const MenuMessageHooks& hooks) {
  const std::lock_guard<std::mutex> hold(gMenuHooksLock);
  gMenuHooks = hooks;
}

// Returns a copy that does not follow later registrations. Unlike Take, it reports nothing for a
// null hook, which suits hooks that may rightly be unset.
MenuMessageHooks CurrentMenuMessageHooks() {
  const std::lock_guard<std::mutex> hold(gMenuHooksLock);
  return gMenuHooks;
}

// --- 51 ------------------------------------------------------------------------------------------

SimDataToggleMsg::SimDataToggleMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
SimDataToggleMsg::SimDataToggleMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

int SimDataToggleMsg::Process(bool flush) {
  if (flush) return 0;
  CountProcessedMessage(kType);
  VuEntity* entity = Find(EntityId());
  // Only the creator part of the ids is compared: a toggle sent by another machine is counted as
  // processed but changes nothing.
  if (entity == nullptr || Sender().creator != vuLocalSession.creator) return 0;
  if (const auto hook = Take(&MenuMessageHooks::addDataToggle, "SimBaseClass toggle counter")) hook(entity, value);
  return 1;
}

// --- 62 ------------------------------------------------------------------------------------------

UI_SendChatMsg::UI_SendChatMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
UI_SendChatMsg::UI_SendChatMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

// A line that is not in-flight chat goes to the menus' chat window. An in-flight line is shown in
// the cockpit of the addressed entity, and after that its sender may be entered as a target.
int UI_SendChatMsg::Process(bool flush) {
  if (flush) return 0;
  CountProcessedMessage(kType);
  // The text ends at its first zero byte, whatever its length field said.
  const std::string line(text.c_str());
  if (kind != kInFlight) {
    if (const auto hook = Take(&MenuMessageHooks::addChatLine, "AddChatLine")) hook(fromId, line.c_str());
    return 1;
  }
  VuEntity* addressed = Find(toId);
  if (addressed == nullptr) return 0;
  const auto show = Take(&MenuMessageHooks::showCockpitText, "the cockpit's text receiver");
  // Without a receiver, or when the receiver declines the text, the method ends here, so no target
  // entry is made for a line that was not shown.
  if (show == nullptr || !show(addressed, line.c_str())) return 0;
  const auto flown = Take(&MenuMessageHooks::flownByLocalPlayer, "the player's aircraft");
  VuEntity* sender = Find(fromId);
  // The entry is made only in the local player's own aircraft. A line whose fromId is a session's
  // own id names no object in the world that could be a target.
  if (flown != nullptr && flown(addressed) && sender != nullptr && fromId.num != VU_SESSION_ENTITY_ID) {
    if (const auto target = Take(&MenuMessageHooks::targetSender, "SimVehicleClass target entry")) target(addressed, sender);
  }
  return 1;
}

// --- 73 ------------------------------------------------------------------------------------------

RequestObjectMsg::RequestObjectMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
RequestObjectMsg::RequestObjectMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

int RequestObjectMsg::Process(bool flush) {
  if (flush) return 0;
  CountProcessedMessage(kType);
  VuTargetEntity* requester = SessionTarget(requesterId);
  VuEntity* object = Find(EntityId());
  // Only the machine where the object is local answers, so a request that reaches several machines
  // does not bring several updates. The update goes to the requester alone.
  if (requester == nullptr || object == nullptr || !object->IsLocal()) return 0;
  PostVuMessage(new VuFullUpdateEvent(object, requester));
  return 1;
}

// --- 75 and 76 -----------------------------------------------------------------------------------

RequestLogbookMsg::RequestLogbookMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
RequestLogbookMsg::RequestLogbookMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

int RequestLogbookMsg::Process(bool flush) {
  if (flush) return 0;
  CountProcessedMessage(kType);
  // A request from the local session is ignored, so this machine does not send its logbook to
  // itself.
  if (!FromAnotherSender(requesterId)) return 0;
  const auto send = CurrentMenuMessageHooks().sendLogbook;  // unset: no comms manager
  if (send == nullptr) return 0;
  send(requesterId);
  return 1;
}

UI_SendLogbookMsg::UI_SendLogbookMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
UI_SendLogbookMsg::UI_SendLogbookMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

int UI_SendLogbookMsg::Decode(platform::ByteReader& in, int length) {
  // The base call fills the record and so has to come first; a password cleared before it would be
  // written again.
  const int read = VuFieldsMessage::Decode(in, length);
  // Nothing of another machine's password is kept, and every text of the record ends.
  record.ClearPassword();
  record.bytes[LogbookRecordBytes::kSize - 1] = 0;
  return read;
}

int UI_SendLogbookMsg::Process(bool flush) {
  if (flush) return 0;
  CountProcessedMessage(kType);
  const auto store = CurrentMenuMessageHooks().storeLogbook;  // unset: no comms manager
  if (store == nullptr) return 0;
  // The record is filed under the creator of the message's sender, not under an id taken from the
  // record.
  store(Sender().creator, record);
  return 1;
}

// --- 77 ------------------------------------------------------------------------------------------

SendImageMsg::SendImageMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
SendImageMsg::SendImageMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

// The message is neither counted nor acted on, whatever the flush flag says.
int SendImageMsg::Process(bool) { return 0; }

// --- 81 ------------------------------------------------------------------------------------------

CampEventDataMsg::CampEventDataMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::campaign, entityId, target, loopback) {}
CampEventDataMsg::CampEventDataMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::campaign, senderId, targetId) {}

int CampEventDataMsg::Process(bool flush) {
  if (flush) return 0;
  CountProcessedMessage(kType);
  switch (kind) {
    case CampEventDataKind::happened:
      // Any nonzero value8 sets the event and zero clears it. The result is 1 even without a hook.
      if (const auto hook = Take(&MenuMessageHooks::setCampaignEvent, "CampaignClass event flags")) hook(value16, value8 != 0);
      return 1;
    case CampEventDataKind::campaignEnd:
      if (const auto hook = Take(&MenuMessageHooks::endCampaign, "CampaignClass end flag")) {
        // Only the low byte counts: a value16 of 0x0103 passes 3.
        hook(static_cast<uint8_t>(value16 & 0xFF));
      }
      return 1;
    case CampEventDataKind::eventText:
      // The text belongs to the menus, so it is skipped, still with 1, unless the local fly state
      // is 0.
      if (LocalFlyState() != 0) return 1;
      if (const auto hook = Take(&MenuMessageHooks::showCampaignEventText, "the menus' campaign event text")) {
        // value16 is an index from the first event text: 4 shows the text kFirstEventText + 4.
        hook(kFirstEventText + value16);
      }
      return 1;
    default: return 0;
  }
}

// --- 83 ------------------------------------------------------------------------------------------

UISendMsg::UISendMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
UISendMsg::UISendMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

// Dispatches on kind. The kinds that test another are ignored when fromId is the local session,
// since this machine has already made that change itself; ending an engagement, preparing a flight
// and the menus' event also work for its own messages.
int UISendMsg::Process(bool flush) {
  if (flush) return 0;
  CountProcessedMessage(kType);
  const bool another = FromAnotherSender(fromId);
  switch (kind) {
    case UISendKind::victoryCondition:
      if (!another) return 0;
      if (const auto hook = Take(&MenuMessageHooks::setVictoryConditionStatus, "SetVictoryConditionStatus")) hook(fromId, a, b);
      return 1;
    case UISendKind::endEngagement:
      if (const auto hook = Take(&MenuMessageHooks::endTacticalEngagement, "EndTacticalEngagement")) hook(fromId);
      return 1;
    case UISendKind::pilotRecordKey:
      if (!another) return 0;
      // Read without Take, so an unset hook is passed over silently.
      if (const auto hook = CurrentMenuMessageHooks().savePilotRecordAndSetKey3) hook(b);
      return 1;
    case UISendKind::sharedTable:
      // Values for an entity other than the one being edited here would land in the wrong tables,
      // so they are refused.
      if (!another || !SameSubject(subjectId)) return 0;
      if (const auto hook = Take(&MenuMessageHooks::sharedTableValue, "window 16000's shared tables")) hook(fromId, a, b, c, d);
      return 1;
    case UISendKind::prepareFlight: {
      VortanSessionEntity* local = LocalSession();
      // Only the machine whose player belongs to the named flight prepares it.
      if (local == nullptr || subjectId != local->PlayerFlightId()) return 0;
      if (const auto hook = Take(&MenuMessageHooks::prepareFlight, "MissionEvaluationClass::PreMissionEval")) hook(subjectId);
      return 1;
    }
    case UISendKind::menuEdit:
      if (!another || !SameSubject(subjectId)) return 0;
      // The hook gets the whole message, as an edit may use more of its fields than the other
      // kinds do.
      if (const auto hook = Take(&MenuMessageHooks::takeMenuEdit, "window 16000's edits")) hook(*this);
      return 1;
    // Posted to the game window's queue, so the menus handle the event when the window processes
    // its messages and not inside this call.
    case UISendKind::menusEvent: platform::PostMessage(GameWindowHandle(), kMenusEventMessage, 0, 0); return 1;
    default: return 0;
  }
}

// Sends a message that carries only its kind and the local session's id. Nothing is sent without a
// game, when the local session owns the game, or when the owner cannot be found as a target.
void SendUIMessageToGameOwner(int kind) {
  VortanSessionEntity* local = LocalSession();
  VuGameEntity* game = local != nullptr ? local->Game() : nullptr;
  if (game == nullptr || !LocalSessionHasGame() || game->OwnerId() == local->Id()) return;
  VuTargetEntity* owner = SessionTarget(game->OwnerId());
  if (owner == nullptr) return;
  auto* message = new UISendMsg(local->Id(), owner, false);
  message->fromId = local->Id();
  // Narrowed to the one-byte field, so the kind must lie in 0 to 255.
  message->kind = static_cast<uint8_t>(kind);
  VortanSendMessage(message, true);
}
