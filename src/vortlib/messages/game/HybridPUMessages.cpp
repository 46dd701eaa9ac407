/*
 * Exchanges the position-update state of sessions and lets a client ask the host to halve gPUCap.
 * The receiving side resolves the session named in the body through NamedSession, and a null
 * result ends Process with 0 before anything is counted or changed. A query is answered through
 * SendState, one message per session and addressed to the asker alone, while SendHybridPUState
 * addresses the whole game. The senders do nothing without a local game, except SendAdjustPUCap,
 * whose caller supplies the target.
 */
#include "vortlib/messages/game/HybridPUMessages.h"

#include "app/log/LogFile.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vu/VuMainThread.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuMessageStats.h"

namespace {

VuGameEntity* LocalGame() { return vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr; }

// The session a message names, when it may act on it: another machine's known session.
VortanSessionEntity* NamedSession(const VortanMessage& message, VU_ID named) {
  // Refusing the local id keeps a peer from setting this machine's own state through
  // HostOnlyPUMsg.
  if (message.IsLocal() || vuDatabase == nullptr || named == vuLocalSession) return nullptr;
  VuEntity* entity = vuDatabase->Find(named);
  // The cast can still give null for a session of another class, so callers need only the one null
  // test.
  return entity != nullptr && entity->IsSession() ? dynamic_cast<VortanSessionEntity*>(entity) : nullptr;
}

// The message is created under the local session's id, while sessionId carries the session being
// described. The receiver therefore has to take the subject from the body and not from the sender.
void SendState(VortanSessionEntity& session, VuTargetEntity* to) {
  auto* message = new HostOnlyPUMsg(vuLocalSession, to, false);
  message->sessionId = session.Id();
  message->state = session.PositionUpdateState();
  VortanSendMessage(message, true);
}

}  // namespace

HostOnlyPUMsg::HostOnlyPUMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
HostOnlyPUMsg::HostOnlyPUMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

int HostOnlyPUMsg::Process(bool) {
  VortanSessionEntity* session = NamedSession(*this, sessionId);
  if (session == nullptr) return 0;
  VuCountMessage(type_);
  session->SetPositionUpdateState(state);
  LogPrint(LogCat::mp, LogLevel::notice, "Received hybrid PU state %d for player %s", state, session->Callsign());
  return 1;
}

QueryHostOnlyPUMsg::QueryHostOnlyPUMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
QueryHostOnlyPUMsg::QueryHostOnlyPUMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

int QueryHostOnlyPUMsg::Process(bool) {
  VortanSessionEntity* asker = NamedSession(*this, sessionId);
  VuGameEntity* game = LocalGame();
  if (asker == nullptr || game == nullptr) return 0;
  VuCountMessage(type_);
  LogPrint(LogCat::mp, LogLevel::notice, "Received query for hybrid PU state from player %s", asker->Callsign());
  // With members A (asking), B (local), C and D, this sends two messages to A, for C and D. A null
  // cast skips the member without ending the loop.
  for (VuSessionEntity* member : game->Members()) {
    auto* session = dynamic_cast<VortanSessionEntity*>(member);
    if (session == nullptr || session == vuLocalSessionEntity || session == asker) continue;
    LogPrint(LogCat::mp, LogLevel::notice, "Sending hybrid PU state of session %s to %s", session->Callsign(),
             asker->Callsign());
    SendState(*session, asker);
  }
  return 1;
}

AdjustPUCapMsg::AdjustPUCapMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
AdjustPUCapMsg::AdjustPUCapMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

int AdjustPUCapMsg::Process(bool) {
  VortanSessionEntity* sender = NamedSession(*this, sessionId);
  VuGameEntity* game = LocalGame();
  if (sender == nullptr || game == nullptr) return 0;
  // Decided before the counting and the halving, so a refused request leaves gPUCap as it was.
  if (!TakesAdjustment(*game, *sender, Sender())) {
    LogPrint(LogCat::mp, LogLevel::notice, "AdjustPUCap message from player %s ignored", sender->Callsign());
    return 0;
  }
  VuCountMessage(type_);
  // Accepted requests accumulate: two of them leave about a quarter of the cap.
  gPUCap = gPUCap / 2;
  LogPrint(LogCat::mp, LogLevel::notice, "Received AdjustPUCap message from player %s", sender->Callsign());
  return 1;
}

// The game is compared by address, so a known session that sits in another game is refused even
// when it speaks for itself.
bool TakesAdjustment(const VuGameEntity& game, VuSessionEntity& named, VU_ID sender) {
  // The cap is the host's, and only a session of its game speaks for itself.
  return game.OwnerId() == vuLocalSession && sender == named.Id() && named.Game() == &game;
}

void SendHybridPUState(uint8_t state) {
  // Without a game there is no target, and the new state is not announced.
  VuGameEntity* game = LocalGame();
  if (game == nullptr) return;
  LogPrint(LogCat::mp, LogLevel::notice, "Sending new hybrid PU state %d", state);
  auto* message = new HostOnlyPUMsg(vuLocalSession, game, false);
  message->sessionId = vuLocalSession;
  message->state = state;
  VortanSendMessage(message, true);
}

void SendHybridPUQuery() {
  VuGameEntity* game = LocalGame();
  if (game == nullptr) return;
  auto* message = new QueryHostOnlyPUMsg(vuLocalSession, game, false);
  message->sessionId = vuLocalSession;
  VortanSendMessage(message, false);
}

void SendAdjustPUCap(VuSessionEntity* owner) {
  auto* message = new AdjustPUCapMsg(vuLocalSession, owner, false);
  message->sessionId = vuLocalSession;
  VortanSendMessage(message, true);
}
