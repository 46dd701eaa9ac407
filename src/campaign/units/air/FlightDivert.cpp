/*
 * Carries a divert from the arriving message to the flight's new mission. ProcessDivert finds the
 * flight and a living target, has SendDivertCall speak the offer, then stores it in gPending when
 * the local player leads the flight, or hands it straight to ApplyDivert. CheckPendingDivert later
 * takes the stored offer out and closes, repeats or applies it. gLock guards gPending and is
 * released before an offer is spoken or applied.
 */
#include "campaign/units/air/FlightDivert.h"

#include <cmath>
#include <mutex>

#include "app/NamedCriticalSection.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/entities/Find.h"
#include "campaign/units/air/Flight.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/MissionRequest.h"
#include "vortlib/messages/base/RadioCalls.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CampaignMessages.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// Added to vuxGameTime: an offer stored at 100000 is still waiting at 125000 and comes due at
// 125001.
constexpr VU_TIME kRepeat = 25000;
constexpr uint32_t kAnswerRequester = 0x04;
constexpr uint8_t kIntercept = 9, kCas = 22, kAlert = 8;
constexpr int kStateNone = 0, kStatePending = 1, kStateDeclined = 2, kStateTaken = 3;
constexpr int kAirDomain = 2;
constexpr int kNearCells = 24;

// The deadline, not the state, tells whether an offer is open: zero means there is nothing to
// answer. The state outlives it, so a declined or taken offer can still be reported.
struct Pending {
  DivertBody body;
  VU_ID flight;
  VU_TIME deadline = 0;
  int state = kStateNone;
};

std::mutex gLock;
Pending gPending;

// Gives null for a missing database, an unknown id, another kind of entity or a dead one, so
// callers need a single null test.
CampBaseClass* FindCampEntity(VU_ID id) {
  auto* entity = dynamic_cast<CampBaseClass*>(vuDatabase != nullptr ? vuDatabase->Find(id) : nullptr);
  return entity != nullptr && !entity->IsDead() ? entity : nullptr;
}

// The player of this machine flies the flight, and (when asked) leads it from its first slot.
bool PlayersFlight(const FlightClass* flight, bool leads) {
  auto* session = dynamic_cast<VortanSessionEntity*>(vuLocalSessionEntity);
  if (session == nullptr || session->PlayerFlight() != flight) return false;
  return !leads || session->PilotSlot() == 0;
}

// Fills two neighbouring words, x then y. Calls keep their position at different words, so the
// start must suit the call: 6 fills words 6 and 7 and leaves 8 for the altitude.
void Cell(RadioChatterMsg* call, const CampBaseClass* target, int first) {
  int16_t x = 0, y = 0;
  target->GetLocation(&x, &y);
  call->words[first] = x;
  call->words[first + 1] = y;
}

int16_t AltitudeThousands(const CampBaseClass* target) {
  const auto* flight = dynamic_cast<const FlightClass*>(target);
  return flight != nullptr ? static_cast<int16_t>(flight->GetUnitAltitude() / 1000) : 0;
}

// The fraction is dropped: offsets of 20 and 14 cells give 24.4, returned as 24, which still
// counts as near against kNearCells.
int GridDistance(const CampBaseClass* a, const CampBaseClass* b) {
  int16_t ax = 0, ay = 0, bx = 0, by = 0;
  a->GetLocation(&ax, &ay);
  b->GetLocation(&bx, &by);
  return static_cast<int>(std::hypot(static_cast<double>(ax - bx), static_cast<double>(ay - by)));
}

}  // namespace

// All three values are copied under one lock, so they belong to the same offer.
PendingDivertState PendingDivert() {
  const std::lock_guard<std::mutex> hold(gLock);
  return {gPending.state, gPending.flight, gPending.deadline};
}

void ClearPendingDivert() {
  const std::lock_guard<std::mutex> hold(gLock);
  gPending = {};
}

// The flight's present target gets a call worded for the mission; another target gets one chosen
// by its domain and, in the air, its distance. A null flight or no message target sends nothing.
void SendDivertCall(CampBaseClass* target, int mission, FlightClass* flight, bool toGame) {
  if (flight == nullptr) return;
  VuTargetEntity* to = toGame ? LocalGameTarget() : LocalSessionTarget();
  if (to == nullptr) return;
  // Refusals come before the target test below because they are spoken without a target.
  if (mission == -3 || mission == -2 || mission == -1) {
    SendControllerToFlightCall(flight, mission == -1 ? 145 : 56, to);
    return;
  }
  if (mission <= 0 || target == nullptr) return;
  const bool sameTarget = target->Id() == flight->GetAssignedTargetId();
  RadioChatterMsg* call = nullptr;
  if (sameTarget) {
    switch (mission) {
      case kIntercept:
        call = CreateFlightRadioCall(flight, 59, to);
        if (auto* unit = dynamic_cast<UnitClass*>(target)) call->words[5] = static_cast<int16_t>(unit->CountVehicles());
        NotBuiltYet("SendDivertCall: the target's class word");
        Cell(call, target, 6);
        call->words[8] = AltitudeThousands(target);
        break;
      case kCas: {
        call = CreateFlightRadioCall(flight, 20, to);
        auto* unit = dynamic_cast<UnitClass*>(target);
        const bool tactic1 = unit != nullptr && unit->GetTactic() == 1;
        // The sum wraps at 65536, so adding 64938 takes away 598 and adding 64937 takes away 599:
        // type 101 gives 8, or 7 with tactic 1.
        call->words[4] = static_cast<int16_t>(static_cast<uint16_t>(6 * target->Type() + (tactic1 ? 64937 : 64938)));
        Cell(call, target, 5);
        break;
      }
      case kAlert:
        call = CreateFlightRadioCall(flight, 215, to);
        Cell(call, target, 4);
        call->words[6] = AltitudeThousands(target);
        break;
      default:
        call = CreateFlightRadioCall(flight, 86, to);
        Cell(call, target, 4);
        break;
    }
  } else if (target->ClassByte(VU_DOMAIN) == kAirDomain) {
    if (GridDistance(target, flight) > kNearCells) {
      call = CreateFlightRadioCall(flight, 13, to);
      Cell(call, target, 4);
      const auto* air = dynamic_cast<const UnitClass*>(target);
      // This call carries the altitude in full, not in thousands as the same-target calls do.
      call->words[6] = static_cast<int16_t>(air != nullptr ? air->GetUnitAltitude() : 0);
    } else {
      call = CreateFlightRadioCall(flight, 0, to);
      call->words[2] = static_cast<int16_t>(2 * target->Type() - 200);
    }
  } else {
    call = CreateFlightRadioCall(flight, 86, to);
    Cell(call, target, 4);
  }
  if (call != nullptr) SendRadioChatter(call);
  auto* session = dynamic_cast<VortanSessionEntity*>(vuLocalSessionEntity);
  // The flight answers by itself only when the local player does not lead it; a leading player
  // gives his own answer. The session must also have a player entity.
  if (sameTarget && session != nullptr && session->PlayerEntity() != nullptr && !PlayersFlight(flight, true)) {
    if (RadioChatterMsg* reply = CreateFlightToControllerCall(flight, 22, to)) {
      reply->words[0] = call != nullptr ? call->words[2] : 0;
      reply->words[1] = call != nullptr ? call->words[3] : 0;
      reply->timeToLive = 2000;
      SendRadioChatter(reply);
    }
  }
}

void ApplyDivert(FlightClass* flight, const DivertBody& body) {
  if (flight == nullptr) return;
  // Only the machine that owns the flight builds the mission.
  if (flight->IsLocal()) {
    MissionRequestClass request;
    request.timeOnTarget = body.timeOnTarget;
    request.target = body.target;
    request.requester = body.requester;
    // The divert flag is added to the offer's own flags, so BuildMission gets both.
    request.flags = body.flags | RequestFlag::divert;
    request.gridX = body.x;
    request.gridY = body.y;
    request.mission = body.mission;
    request.priority = body.priority;
    request.contextCode = body.mission == kIntercept ? 20 : body.mission == kCas ? 8 : 0;
    flight->BuildMission(&request);
    flight->SetLastCheck(CurrentCampaign().CurrentTime.load());
  }
  if (VuTargetEntity* game = LocalGameTarget()) {
    const NamedLockGuard hold(campCritical);
    auto* update = new VuFullUpdateEvent(flight, game);
    PostVuMessage(update);
  }
  const int mission = flight->GetUnitMission();
  if ((mission == kAlert || mission == kIntercept) && body.mission == kIntercept) {
    NotBuiltYet("ApplyDivert: the mission-change window");
  }
}

// Returns 1 only when the divert was applied here; an offer held for the player returns 0, as do
// the special codes and a missing flight or target.
int ProcessDivert(DivertMsg& message) {
  auto* flight = dynamic_cast<FlightClass*>(FindCampEntity(message.EntityId()));
  if (flight == nullptr) return 0;
  DivertBody& body = message.body;
  if (body.mission == DivertBody::kShowFlight) {
    if (message.Sender() != vuLocalSession) NotBuiltYet("DivertMsg: the mission-change window");
    return 0;
  }
  if (body.mission == DivertBody::kNoMission) {
    if (VuTargetEntity* to = LocalSessionTarget()) SendControllerToFlightCall(flight, 145, to);
    return 0;
  }
  CampBaseClass* target = FindCampEntity(body.target);
  // A parent unit is replaced by its first element, which may be missing or dead, hence the second
  // test. The new id is written back to the body so that the call, the requester's answer and the
  // stored offer name the same target.
  if (auto* unit = dynamic_cast<UnitClass*>(target); unit != nullptr && unit->IsParent()) {
    target = unit->GetElement(0);
  }
  if (target == nullptr || target->IsDead()) return 0;
  body.target = target->Id();
  SendDivertCall(target, body.mission, flight, false);
  // Each machine processes the message, but only the flight's owner answers, so the requester is
  // not answered several times over.
  if (flight->IsLocal() && (body.flags & kAnswerRequester) != 0) {
    if (auto* requester = dynamic_cast<UnitClass*>(FindCampEntity(body.requester))) {
      requester->SendUnitMessage(target->Id(), UnitMsgCode::requestAnswer, body.mission, flight->GetTeam(), 0);
    }
  }
  if (PlayersFlight(flight, true)) {
    {
      const std::lock_guard<std::mutex> hold(gLock);
      // Replaces an offer still waiting. The non-zero deadline is what makes CheckPendingDivert
      // act on it.
      gPending = {body, flight->Id(), vuxGameTime.load() + kRepeat, kStatePending};
    }
    flight->SetFlag400000(true);
    return 0;
  }
  ApplyDivert(flight, body);
  return 1;
}

int CheckPendingDivert(int answer) {
  Pending pending;
  {
    const std::lock_guard<std::mutex> hold(gLock);
    if (gPending.deadline == 0) return -1;
    // A real answer is taken at once; the loop's 0 has to wait until the deadline has passed.
    if (answer == 0 && vuxGameTime.load() <= gPending.deadline) return 0;
    // Cleared under the lock before the offer is acted on, so a second caller gets -1 instead of
    // handling the same offer again. If the flight or target has gone, the offer stays closed.
    gPending.deadline = 0;
    pending = gPending;
  }
  auto* flight = dynamic_cast<FlightClass*>(FindCampEntity(pending.flight));
  CampBaseClass* target = FindCampEntity(pending.body.target);
  const auto* targetUnit = dynamic_cast<const UnitClass*>(target);
  if (flight == nullptr || target == nullptr || (targetUnit != nullptr && (targetUnit->GetUnitFlags() & 0x8000) != 0)) {
    return 0;
  }
  // Any seat in the flight is enough here, though the offer was stored only for a player in the
  // lead.
  if (PlayersFlight(flight, false)) {
    if (answer == 3 || answer == 2) {
      const std::lock_guard<std::mutex> hold(gLock);
      gPending.state = answer == 3 ? kStateTaken : kStateDeclined;
      return 0;
    }
    SendDivertCall(target, pending.body.mission, flight, true);
    {
      const std::lock_guard<std::mutex> hold(gLock);
      // Opens the offer again for another period; without this the next look would find nothing
      // pending.
      gPending.deadline = vuxGameTime.load() + kRepeat;
    }
    flight->SetFlag400000(false);
    return 0;
  }
  {
    // The player is no longer in this flight, so the offer is applied as for an AI flight.
    const std::lock_guard<std::mutex> hold(gLock);
    gPending.state = kStateTaken;
  }
  ApplyDivert(flight, pending.body);
  return 1;
}
