/*
 * Carries out the seat requests of a flight on the machine that owns the game, applies the owner's
 * answers on every receiving machine, and hands dogfight settings and regenerations to the layers
 * above. The senders at the end build a request addressed to the owner; its Process checks it,
 * edits the flight's slots through the registered hooks and, for a seat, sends an answer to the
 * game. The session holds the owner's record of a seat (the host values) apart from the player
 * values that the answer sets. Messages that cannot act yet are copied and posted again on a
 * timer.
 */
#include "vortlib/messages/game/SlotMessages.h"

#include <cstdarg>
#include <algorithm>
#include <mutex>

#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/log/LogFile.h"
#include "app/log/LogPrintV.h"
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
#include "vortlib/messages/game/MenuMessages.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"

namespace {

// Guards gHooks. It is held only while the table or one pointer is copied, never while a hook
// runs.
std::mutex gHooksLock;
SlotMessageHooks gHooks;

// The registered hook, or null (reported once as not built yet under the name of its owner).
template <class Hook>
Hook Take(Hook SlotMessageHooks::*member, const char* owner) {
  // The pointer is copied out so that the lock is released before the caller uses it. std::mutex
  // is not recursive, so a hook that itself came back to Take or SetSlotMessageHooks would
  // deadlock if the lock were still held.
  Hook hook;
  {
    const std::lock_guard<std::mutex> hold(gHooksLock);
    hook = gHooks.*member;
  }
  if (hook == nullptr) NotBuiltYet(owner);
  return hook;
}

constexpr uint8_t kNone = FlightSlotBytes::kNone;
constexpr int kSlots = UI_RequestAircraftSlotMsg::kSlots;
constexpr uint32_t kDogfightRefreshMessage = 1064;

__attribute__((format(printf, 1, 2))) void AirTaskingTrace(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  LogPrintV(LogCat::airtasking, LogLevel::trace, format, arguments);
  va_end(arguments);
}

// The hook is taken before the null test, so a missing hook is reported even for a null entity.
// Without the hook nothing counts as a flight.
bool IsFlight(VuEntity* entity) {
  const auto hook = Take(&SlotMessageHooks::isFlight, "FlightClass");
  return entity != nullptr && hook != nullptr && hook(entity);
}
// Out of range, or without the hook, the result is the default record: status empty, player and
// skill 255. A bad index therefore looks like an empty slot, and callers that must tell the two
// apart check the range themselves.
FlightSlotBytes Slot(VuEntity* flight, int slot) {
  const auto hook = Take(&SlotMessageHooks::slot, "FlightClass slots");
  return hook != nullptr && slot >= 0 && slot < kSlots ? hook(flight, slot) : FlightSlotBytes{};
}
void SetSlot(VuEntity* flight, int slot, const FlightSlotBytes& bytes) {
  if (slot < 0 || slot >= kSlots) return;
  if (const auto hook = Take(&SlotMessageHooks::setSlot, "FlightClass slots")) hook(flight, slot, bytes);
}
void SetSlotVehicles(VuEntity* flight, int slot, int count) {
  if (const auto hook = Take(&SlotMessageHooks::setSlotVehicles, "UnitClass::SetSlotVehicles")) hook(flight, slot, count);
}
int Aircraft(VuEntity* flight) {
  const auto hook = Take(&SlotMessageHooks::aircraft, "UnitClass::GetTotalVehicles");
  return hook != nullptr ? hook(flight) : 0;
}
// Each call uses up a number of the flight's counter, so it is called once per grant and only
// after a seat has been found.
uint8_t NewPilotSlot(VuEntity* flight) {
  const auto hook = Take(&SlotMessageHooks::newPilotSlot, "FlightClass player pilot counter");
  return hook != nullptr ? hook(flight) : 0;
}
void MarkChanged(VuEntity* flight) {
  if (const auto hook = Take(&SlotMessageHooks::markChanged, "FlightClass::MakeFlightDirty")) hook(flight);
}
void DeleteFlight(VuEntity* flight) {
  if (const auto hook = Take(&SlotMessageHooks::deleteFlight, "FlightClass removal")) hook(flight);
}
void RefreshDogfightList() {
  if (const auto hook = Take(&SlotMessageHooks::refreshDogfightList, "DogfightClass flight list")) hook();
}
void RefreshMenus() {
  if (const auto hook = Take(&SlotMessageHooks::refreshMenus, "PostGameScreenRefresh")) hook();
}

// Asks about this machine's own game, not about the gameType byte that a message carries.
bool InDogfight() { return LocalGameType() == GameType::dogfight; }

uint32_t Number(const VuEntity* entity) { return entity != nullptr ? entity->Id().num : 0; }

// Null for an unknown id, for an entity that is not a session, and while there is no database.
VortanSessionEntity* FindSession(VU_ID id) {
  return vuDatabase != nullptr ? dynamic_cast<VortanSessionEntity*>(vuDatabase->Find(id)) : nullptr;
}

// The first slot that passes, or -1.
template <class Test>
int FirstSlot(VuEntity* flight, Test test) {
  // The lowest index wins. The test sees a copy of the slot, so it cannot change the flight.
  for (int i = 0; i < kSlots; ++i) {
    if (test(Slot(flight, i))) return i;
  }
  return -1;
}

// The player pilot slot a grant gives: the request's, or a new one of the flight's counter.
uint8_t GrantedPilotSlot(const UI_RequestAircraftSlotMsg& request, VuEntity* flight) {
  return request.pilotSlot != kNone ? request.pilotSlot : NewPilotSlot(flight);
}

// Records the seat as the owner knows it. LeaveOldSeat reads these host values at the session's
// next take to find the seat to empty; the player values are set separately when the answer is
// processed.
void SetHostSide(VortanSessionEntity* session, VuEntity* flight, uint8_t aircraftSlot, uint8_t pilotSlot) {
  session->SetHostFlight(flight);
  session->SetHostAircraftSlot(aircraftSlot);
  session->SetHostPilotSlot(pilotSlot);
}

// Every answer starts out as a refusal with both slots at 255, and the seat functions overwrite it
// only once a seat is found. An early return is thus a valid refusal. The flight must not be null.
UI_SendAircraftSlotMsg* NewAnswer(const UI_RequestAircraftSlotMsg& request, VuEntity* flight) {
  auto* answer = new UI_SendAircraftSlotMsg(flight->Id(), LocalGameTarget(), true);
  answer->playerId = request.requesterId;
  VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  answer->gameId = game != nullptr ? game->Id() : vuNullId;
  answer->hostId = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Id() : vuNullId;
  answer->result = UI_SendAircraftSlotMsg::kRefused;
  answer->gameType = static_cast<uint8_t>(LocalGameType());
  answer->team = static_cast<uint8_t>(EntityTeam(flight));
  answer->aircraftSlot = kNone;
  answer->pilotSlot = kNone;
  answer->skill = 0;
  return answer;
}

// Every slot holding the pilot slot loses its player (in a dogfight also its aircraft).
void UnassignPilot(VuEntity* flight, uint8_t pilotSlot, bool dogfight) {
  AirTaskingTrace("  Unassign %d\n", pilotSlot);
  // The loop does not stop at the first match, so a pilot number that stands in two slots is
  // cleared from both.
  for (int i = 0; i < kSlots; ++i) {
    FlightSlotBytes slot = Slot(flight, i);
    if (slot.player != pilotSlot) continue;
    slot.player = kNone;
    if (dogfight) {
      slot.skill = kNone;
      slot.status = FlightSlotBytes::kEmpty;
    }
    SetSlot(flight, i, slot);
    // Outside a dogfight the mark is left to SlotJoin, which marks the flight after seating.
    if (dogfight) MarkChanged(flight);
  }
}

// Step 3 for a take: the requester's old seat is given up; answers whether another free slot may
// be searched for, and false when the requester keeps its seat as it is.
bool LeaveOldSeat(UI_RequestAircraftSlotMsg& request, VuEntity* flight, VortanSessionEntity* session, bool dogfight,
                  bool* searchAllowed) {
  // EmptyFlightSlot empties the slot named in the request, so the request's own numbers are saved
  // and replaced by those of the seat held, then put back where the asked seat is still wanted.
  // The owner's host values are used, not what the requester claims to hold.
  VuEntity* held = session->HostFlight();
  AirTaskingTrace("R %08x %d %d : ", Number(held), request.aircraftSlot, request.pilotSlot);
  const uint8_t asked = request.aircraftSlot;
  const uint8_t askedPilot = request.pilotSlot;
  request.aircraftSlot = session->HostAircraftSlot();
  request.pilotSlot = session->HostPilotSlot();
  // The requester is alone in this dogfight flight. Emptying its slot would bring the aircraft
  // count to 0 and delete the very flight it asks for, so the seat stays as it is and SlotJoin
  // sends no answer.
  if (held == flight && dogfight && Aircraft(flight) == 1) return false;
  if (held == nullptr) {
    // There is no old seat to give up, and the numbers just read from the session mean nothing, so
    // the asked ones return.
    request.aircraftSlot = asked;
    request.pilotSlot = askedPilot;
  } else if (held == flight && request.typeId != 0) {
    // The request keeps the old seat's numbers here. A player in slot 2 with pilot number 5 leaves
    // slot 2, and the request goes on with 2 and 5, so the grant reuses number 5 instead of
    // drawing a new one.
    EmptyFlightSlot(request, held);
    *searchAllowed = askedPilot < kSlots && Slot(flight, askedPilot).status == FlightSlotBytes::kAircraft;
  } else {
    // Another flight, or the same one asked for without a type: the old slot is emptied first,
    // then the asked numbers come back for the search. In a dogfight this deletes the old flight
    // when its last aircraft leaves.
    EmptyFlightSlot(request, held);
    request.aircraftSlot = asked;
    request.pilotSlot = askedPilot;
  }
  return true;
}

// Step 4: a dogfight flight takes one more aircraft, the requester's or a computer's.
UI_SendAircraftSlotMsg* DogfightSeat(const UI_RequestAircraftSlotMsg& request, VuEntity* flight,
                                     VortanSessionEntity* session) {
  // A dogfight seat needs a slot without an aircraft, the opposite of FlightSeat, which needs an
  // aircraft without a player.
  const int free = FirstSlot(flight, [](const FlightSlotBytes& s) { return s.status == FlightSlotBytes::kEmpty; });
  // Only a take is answered. An added computer aircraft returns null, and so does one that finds
  // no free slot; the others learn of it from the flight's changed data.
  UI_SendAircraftSlotMsg* answer = request.requestType == SlotRequest::take ? NewAnswer(request, flight) : nullptr;
  if (free < 0) {
    AirTaskingTrace("Failed\n");
    return answer;
  }
  // The slot is read before it is changed so that its flag byte survives the write.
  FlightSlotBytes slot = Slot(flight, free);
  slot.status = FlightSlotBytes::kAircraft;
  if (request.requestType == SlotRequest::take) {
    const uint8_t pilot = GrantedPilotSlot(request, flight);
    answer->result = UI_SendAircraftSlotMsg::kGranted;
    answer->aircraftSlot = static_cast<uint8_t>(free);
    answer->pilotSlot = pilot;
    slot.player = pilot;
    slot.skill = kNone;
    SetHostSide(session, flight, static_cast<uint8_t>(free), pilot);
  } else if (request.requestType == SlotRequest::addComputer) {
    slot.skill = request.skill;
    slot.player = kNone;
  }
  SetSlot(flight, free, slot);
  // Keeps the vehicle count in step with the status byte. EmptyFlightSlot sets it back to 0 and
  // then deletes a flight whose aircraft count has reached 0.
  SetSlotVehicles(flight, free, 1);
  MarkChanged(flight);
  return answer;
}

// Step 5: a seat among the flight's aircraft.
UI_SendAircraftSlotMsg* FlightSeat(const UI_RequestAircraftSlotMsg& request, VuEntity* flight,
                                   VortanSessionEntity* session, bool searchAllowed) {
  AirTaskingTrace("Request Slot Join %d\n", request.aircraftSlot);
  UI_SendAircraftSlotMsg* answer = NewAnswer(request, flight);
  const auto open = [](const FlightSlotBytes& s) { return s.status == FlightSlotBytes::kAircraft && s.player == kNone; };
  // The asked slot comes first, and another one is searched for only if allowed. With aircraft in
  // slots 0 to 2, a player in 0 and a request for 0, the asked slot is not open and the search
  // gives slot 1.
  int given = request.aircraftSlot < kSlots && open(Slot(flight, request.aircraftSlot)) ? request.aircraftSlot : -1;
  if (given < 0 && searchAllowed) given = FirstSlot(flight, open);
  if (given < 0) {
    AirTaskingTrace("Failed\n");
    // The old seat of a take has already been emptied by now, so the owner's record of it is
    // cleared too. Otherwise the next take would empty a slot that may belong to someone else.
    SetHostSide(session, nullptr, kNone, kNone);
    return answer;
  }
  const uint8_t pilot = GrantedPilotSlot(request, flight);
  FlightSlotBytes slot = Slot(flight, given);
  // Only the player byte changes; the aircraft, its skill and the flag stay. SlotJoin marks the
  // flight changed afterwards.
  slot.player = pilot;
  SetSlot(flight, given, slot);
  answer->result = UI_SendAircraftSlotMsg::kGranted;
  answer->aircraftSlot = static_cast<uint8_t>(given);
  answer->pilotSlot = pilot;
  AirTaskingTrace("Ok\n");
  SetHostSide(session, flight, answer->aircraftSlot, pilot);
  return answer;
}

// Why a request cannot be carried out here, or null.
const char* RequestProblem(const UI_RequestAircraftSlotMsg& m) {
  // The handlers index slots and pass teams on with few checks of their own, so the ranges are
  // settled here, and only for the kinds that use the value.
  if (!LocalGameIsLocal()) return "slot requests are carried out by the game's owner";
  if (!SenderIs(m, m.requesterId)) return "a slot request comes from the session it names";
  // Covers kinds 0, 1 and 2, which seat someone, and 6, which changes a skill.
  const bool usesSlot = m.requestType <= SlotRequest::addComputer || m.requestType == SlotRequest::changeSkill;
  if (usesSlot && m.aircraftSlot >= kSlots) return "its aircraft slot is not one of 0..3";
  // Emptying also accepts 255, which EmptyFlightSlot treats as nothing to empty.
  if (m.requestType == SlotRequest::emptySlot && m.aircraftSlot >= kSlots && m.aircraftSlot != kNone) {
    return "its aircraft slot is not one of 0..3";
  }
  const bool usesTeam = m.requestType <= SlotRequest::addComputer || m.requestType == SlotRequest::changeTeam;
  if (usesTeam && m.team >= UI_RequestAircraftSlotMsg::kTeams) return "its team is not one of 0..7";
  return nullptr;
}

// Wraps the message in a timer event due the given number of milliseconds from now. Callers build
// a fresh message for it and do not touch that message afterwards.
void DeliverLater(VuMessage* message, VU_TIME delay) {
  PostVuMessage(new VuTimerEvent(nullptr, vuxRealTime.load() + delay, 0, message));
}

}  // namespace

// Replaces the whole table, not only the hooks that are set. A layer that registers just its own
// starts from CurrentSlotMessageHooks, or it clears those of the others.
void SetSlotMessageHooks(const SlotMessageHooks& hooks) {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  gHooks = hooks;
}

// Returns a copy. Reading, changing and setting the table takes the lock twice, so two layers
// doing this at the same time could lose one another's hooks.
SlotMessageHooks CurrentSlotMessageHooks() {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  return gHooks;
}

// --- 52 and 53 ---------------------------------------------------------------------------------

UI_RequestDogfightInfoMsg::UI_RequestDogfightInfoMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
UI_RequestDogfightInfoMsg::UI_RequestDogfightInfoMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

int UI_RequestDogfightInfoMsg::Process(bool flush) {
  if (flush) return 0;
  CountProcessedMessage(kType);
  VortanSessionEntity* requester = FindSession(requesterId);
  if (requester == nullptr) return 0;
  // On a machine that does not own the game, or outside a dogfight, a known requester still gives
  // 1, but no settings are sent.
  if (LocalGameIsLocal() && InDogfight()) {
    if (const auto hook = Take(&SlotMessageHooks::sendDogfightSettings, "DogfightClass::SendSettings")) hook(requester);
  }
  return 1;
}

UI_SendDogfightInfoMsg::UI_SendDogfightInfoMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
UI_SendDogfightInfoMsg::UI_SendDogfightInfoMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

int UI_SendDogfightInfoMsg::Process(bool flush) {
  if (flush) return 0;
  CountProcessedMessage(kType);
  // Done before the addressee is checked, so a machine that receives settings meant for another
  // session takes the game id as well.
  if (const auto target = CurrentMenuMessageHooks().setTargetGame) target(gameId);
  // A body for no session in particular is the owner's announcement to the whole game.
  if (vuLocalSessionEntity == nullptr || (toId != vuNullId && toId != vuLocalSessionEntity->Id())) return 1;
  if (const auto hook = Take(&SlotMessageHooks::takeDogfightSettings, "DogfightClass::ReceiveSettings")) {
    hook(settings, sizeof settings);
  }
  // Posted to the window's queue rather than called, so the refresh happens when the window
  // handles its messages and not inside Process.
  platform::PostMessage(GameWindowHandle(), kDogfightRefreshMessage, 0, 0);
  return 1;
}

// --- 54 ----------------------------------------------------------------------------------------

UI_RequestAircraftSlotMsg::UI_RequestAircraftSlotMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
UI_RequestAircraftSlotMsg::UI_RequestAircraftSlotMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

int UI_RequestAircraftSlotMsg::Process(bool flush) {
  if (flush || !LocalSessionHasGame()) return 0;
  CountProcessedMessage(kType);
  // The timed refresh ends here, before the check and before the timer below. It names no
  // requester, and going on would start a new timer every second without end.
  if (requestType == SlotRequest::refresh) return 1;
  if (!Admit(*this, RequestProblem(*this))) return 0;
  VuEntity* flight = vuDatabase->Find(EntityId());
  // An entity of another kind is treated like no flight at all. For a seat in a dogfight that
  // means a new flight is made.
  if (flight != nullptr && !IsFlight(flight)) flight = nullptr;
  switch (requestType) {
    case SlotRequest::emptySlot:
      if (flight != nullptr) EmptyFlightSlot(*this, flight);
      break;
    case SlotRequest::deleteFlight:
      MonoPrint("Request Flight Delete %08x\n", Number(flight));
      if (flight != nullptr) DeleteFlight(flight);
      break;
    case SlotRequest::resetCallsign: ResetCallsign(*this, flight); break;
    case SlotRequest::changeSkill: ChangeSkill(*this, flight); break;
    case SlotRequest::changeTeam: ChangeTeam(*this, flight); break;
    case SlotRequest::changeType: ChangeType(*this, flight); break;
    // Takes and added computer aircraft come here, with or without a flight.
    default: SlotJoin(*this, flight); break;
  }
  // The owner looks again a second later, once the flight's changes have travelled.
  auto* again = new UI_RequestAircraftSlotMsg(vuNullId, vuLocalSession);
  again->requestType = SlotRequest::refresh;
  DeliverLater(again, kRefreshDelay);
  RefreshMenus();
  return 1;
}

void EmptyFlightSlot(const UI_RequestAircraftSlotMsg& request, VuEntity* flight) {
  if (flight == nullptr) return;
  AirTaskingTrace("Empty Flight Slot %08x From %d To %d\n", Number(flight), request.pilotSlot, request.aircraftSlot);
  // 255 means that there is no slot to empty.
  if (request.aircraftSlot == kNone || request.aircraftSlot >= kSlots) return;
  const int index = request.aircraftSlot;
  FlightSlotBytes slot = Slot(flight, index);
  // Both 0 and 255 count as no player. The flight is written and marked only if a player really
  // leaves.
  if (slot.player != 0 && slot.player != kNone) {
    slot.player = kNone;
    SetSlot(flight, index, slot);
    MarkChanged(flight);
  }
  // Outside a dogfight the aircraft stays in the flight and only loses its player; in a dogfight
  // it goes too.
  if (!InDogfight()) return;
  slot.player = kNone;
  slot.skill = kNone;
  slot.status = FlightSlotBytes::kEmpty;
  SetSlot(flight, index, slot);
  SetSlotVehicles(flight, index, 0);
  MarkChanged(flight);
  // The count is read after the slot's vehicles are set to 0. A flight of two stays when its first
  // slot is emptied and is deleted with the second. A caller that uses the flight afterwards must
  // hold a reference, as SlotJoin does.
  if (Aircraft(flight) == 0) {
    AirTaskingTrace("Del\n");
    DeleteFlight(flight);
  }
}

void ResetCallsign(const UI_RequestAircraftSlotMsg& request, VuEntity* flight) {
  // A missing flight is traced as id 0 before the function returns; the other edits below do the
  // same.
  AirTaskingTrace("Request Callsign Change %08x To %d\n", Number(flight), request.team);
  if (flight == nullptr) return;
  if (const auto hook = Take(&SlotMessageHooks::resetCallsign, "FlightClass::SetCallsign")) hook(flight);
}

void ChangeSkill(const UI_RequestAircraftSlotMsg& request, VuEntity* flight) {
  AirTaskingTrace("Request Skill Change %08x To %d\n", Number(flight), request.skill);
  if (flight == nullptr) return;
  FlightSlotBytes slot = Slot(flight, request.aircraftSlot);
  // A skill of 255 marks a slot without one, as EmptyFlightSlot leaves it in a dogfight, and it is
  // left alone.
  if (slot.skill == kNone) return;
  slot.skill = request.skill;
  SetSlot(flight, request.aircraftSlot, slot);
  MarkChanged(flight);
}

void ChangeTeam(const UI_RequestAircraftSlotMsg& request, VuEntity* flight) {
  AirTaskingTrace("Request Team Change %08x To %d\n", Number(flight), request.team);
  if (flight == nullptr) return;
  if (const auto hook = Take(&SlotMessageHooks::changeTeam, "FlightClass team change")) hook(flight, request.team);
  RefreshMenus();
}

void ChangeType(const UI_RequestAircraftSlotMsg& request, VuEntity* flight) {
  AirTaskingTrace("Request Type Change %08x To %d\n", Number(flight), request.typeId);
  if (flight == nullptr) return;
  if (const auto hook = Take(&SlotMessageHooks::changeType, "FlightClass type change")) hook(flight, request.typeId);
  // The dogfight's list comes before the menus, which redraw their flight lists.
  RefreshDogfightList();
  RefreshMenus();
}

// Seats a player or adds a computer aircraft in a fixed order: find or make the flight, give up
// the old seat, fill the new one, insert the flight, then answer. The request may be altered on
// the way. A requester that is no longer known ends it without an answer.
void SlotJoin(UI_RequestAircraftSlotMsg& request, VuEntity* flight) {
  VortanSessionEntity* session = FindSession(request.requesterId);
  if (session == nullptr) return;
  AirTaskingTrace("Request Slot Join %08x : ", Number(flight));
  const bool dogfight = InDogfight();
  // Only a dogfight makes flights on request; elsewhere a missing flight ends the request without
  // an answer.
  if (flight == nullptr) {
    if (!dogfight) {
      AirTaskingTrace("  Failed - NULL !Dogfight\n");
      return;
    }
    AirTaskingTrace("NT %d T %d : ", request.typeId, request.team);
    const auto make = Take(&SlotMessageHooks::newDogfightFlight, "NewFlight (dogfight)");
    flight = make != nullptr ? make(request.typeId, request.team) : nullptr;
    if (flight == nullptr) return;
  }
  VuReferenceEntity(flight);  // an old seat given up may delete a flight
  bool searchAllowed = true;
  bool seat = true;
  if (request.requestType == SlotRequest::take) {
    seat = LeaveOldSeat(request, flight, session, dogfight, &searchAllowed);
  } else if (request.pilotSlot != kNone) {
    // An added aircraft whose request names a pilot number first takes that player out of the
    // flight. The senders here leave the number at 255 for this kind, which skips the step.
    UnassignPilot(flight, request.pilotSlot, dogfight);
  }
  UI_SendAircraftSlotMsg* answer = nullptr;
  // Outside a dogfight an added computer aircraft matches neither branch: no slot changes and no
  // answer is sent.
  if (seat && dogfight) {
    answer = DogfightSeat(request, flight, session);
  } else if (seat && request.requestType != SlotRequest::addComputer) {
    answer = FlightSeat(request, flight, session, searchAllowed);
  }
  if (dogfight) RefreshDogfightList();
  // A new flight is inserted only after its slots are filled, and before the answer goes out,
  // because the answer's Process looks the flight up in the database.
  if (const auto insert = Take(&SlotMessageHooks::insertFlight, "FlightClass insertion")) insert(flight);
  MarkChanged(flight);
  if (answer != nullptr) VortanSendMessage(answer, true);
  // Released last, since the flight is used up to this point.
  VuDeReferenceEntity(flight);
  RefreshMenus();
}

// --- 55 ----------------------------------------------------------------------------------------

UI_SendAircraftSlotMsg::UI_SendAircraftSlotMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
UI_SendAircraftSlotMsg::UI_SendAircraftSlotMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

int UI_SendAircraftSlotMsg::Process(bool flush) {
  if (flush) return 0;
  CountProcessedMessage(kType);
  const char* problem = nullptr;
  if (!SenderOwnsGame(*this)) {
    problem = "a slot answer comes from the game's owner";
  } else if (aircraftSlot >= kSlots && aircraftSlot != kNone) {
    problem = "its aircraft slot is not one of 0..3";
  }
  if (!Admit(*this, problem)) return 0;
  VuEntity* flight = vuDatabase->Find(EntityId());
  const VU_TIME now = vuxRealTime.load();
  // Stamped at the first arrival only. Retried copies bring the stamp along, so the limit counts
  // from the first delivery and not from the latest.
  if (firstDelivery == 0) firstDelivery = now;
  if (flight == nullptr || !IsFlight(flight)) {
    LogPrint(LogCat::airtasking, LogLevel::warn, "Got a Send Aircraft Slot on a flight that doesn't exist\n");
    // The answer can overtake the flight's own data, so it is tried again every 100 ms for up to a
    // second. First taken at 5000, it is posted again at 5900 (900 is below 1000) and dropped at
    // 6000.
    if (now - firstDelivery < kRetryLimit) DeliverAgainLater(now);
    return 0;
  }
  const auto* entity = dynamic_cast<VortanEntity*>(flight);
  AirTaskingTrace("SendAircraftSlot Id=%d %d\n", entity != nullptr ? entity->GetCampID() : 0, aircraftSlot);
  VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  VortanSessionEntity* player = FindSession(playerId);
  if (game == nullptr || game->Id() != gameId || player == nullptr) return 0;
  // Compared before the new flight is stored, as afterwards the two would always be equal.
  const bool changed = player->PlayerFlight() != flight;
  player->SetPlayerFlight(flight);
  player->SetAircraftSlot(aircraftSlot);
  player->SetPilotSlot(pilotSlot);
  // Only the machine of the player concerned tells the mission evaluation, and only for a real
  // change outside a dogfight. The player's flight and slots are already set when the hook runs.
  if (player == vuLocalSessionEntity && changed && gameType != GameType::dogfight) {
    if (const auto hook = Take(&SlotMessageHooks::playerFlightChanged, "MissionEvaluationClass player flight")) hook(flight);
  }
  HookRegisterPlayer(player);
  if (gameType == GameType::dogfight) player->SetCountry(team);
  // A refusal carries slot 255 and so writes nothing to the flight.
  if (aircraftSlot < kSlots) {
    FlightSlotBytes slot = Slot(flight, aircraftSlot);
    if (InDogfight()) slot.skill = skill;
    if (pilotSlot != 0 && pilotSlot != kNone) slot.player = pilotSlot;
    // Written only when a byte differs. On the owner outside a dogfight, FlightSeat has already
    // stored the same player, so nothing is written again.
    if (slot != Slot(flight, aircraftSlot)) SetSlot(flight, aircraftSlot, slot);
  }
  RefreshMenus();
  return 1;
}

void UI_SendAircraftSlotMsg::DeliverAgainLater(VU_TIME) {
  // The copy keeps the original sender, because the check that the sender owns the game runs again
  // at each delivery. It is addressed to the local session, since only this machine lacks the
  // flight.
  auto* copy = new UI_SendAircraftSlotMsg(Sender(), vuLocalSession);
  // The constructor takes a sender and a target but no entity, so the flight's id is set by hand.
  // A field added to the message must be copied here too, or a retry loses it.
  copy->entityId_ = entityId_;
  copy->playerId = playerId;
  copy->gameId = gameId;
  copy->hostId = hostId;
  copy->result = result;
  copy->gameType = gameType;
  copy->team = team;
  copy->aircraftSlot = aircraftSlot;
  copy->pilotSlot = pilotSlot;
  copy->skill = skill;
  // Not among the fields that travel, so each machine measures its own second.
  copy->firstDelivery = firstDelivery;
  DeliverLater(copy, kRetryDelay);
}

// --- 74 ----------------------------------------------------------------------------------------

RegenerationMsg::RegenerationMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
RegenerationMsg::RegenerationMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

int RegenerationMsg::Process(bool flush) {
  if (flush) return 0;
  CountProcessedMessage(kType);
  VuEntity* vehicle = vuDatabase->Find(EntityId());
  // A vehicle unknown here ends the message. This also stops the repeated copies below once the
  // vehicle has left the database.
  if (vehicle == nullptr) return 0;
  // With bit 0 set, the vehicle is flagged if it is not yet and regenerated at once; with it
  // clear, the message waits until the vehicle is ready.
  if ((g_nDFRegenerateFix & 0x01) != 0) {
    const auto flagged = Take(&SlotMessageHooks::regenerationFlagged, "SimVehicleClass regeneration flag");
    const auto flag = Take(&SlotMessageHooks::flagForRegeneration, "SimVehicleClass regeneration flag");
    if (flagged != nullptr && flag != nullptr && !flagged(vehicle)) flag(vehicle);
  } else {
    const auto ready = Take(&SlotMessageHooks::regenerationReady, "SimVehicleClass regeneration readiness");
    // Unlike the slot answer, this wait has no time limit: each copy checks again a second later.
    // The place and heading remain those of the first message.
    if (ready == nullptr || !ready(vehicle)) {
      MonoPrint("Delaying Regeneration Message\n");
      auto* copy = new RegenerationMsg(Sender(), vuLocalSession);
      copy->entityId_ = entityId_;
      copy->family_ = ~0u;
      copy->x = x;
      copy->y = y;
      copy->z = z;
      copy->heading = heading;
      DeliverLater(copy, kDelay);
      return 0;
    }
  }
  if (const auto hook = Take(&SlotMessageHooks::regenerate, "SimVehicleClass::Regenerate")) hook(vehicle, x, y, z, heading);
  VortanSessionEntity* local = LocalSession();
  // Only the machine whose player flies this vehicle changes its fly state.
  if (local != nullptr && vehicle == local->PlayerEntity() && InDogfight()) SetLocalFlyState(2);
  return 1;
}

// --- senders -------------------------------------------------------------------------------------

namespace {

// A request to the owner of the local session's game about the flight; null outside a game.
UI_RequestAircraftSlotMsg* NewRequest(VuEntity* flight, uint8_t kind) {
  // Also null when the owner's session cannot be found. Every sender tests for null and then sends
  // nothing.
  VortanSessionEntity* local = LocalSession();
  VuGameEntity* game = local != nullptr ? local->Game() : nullptr;
  if (game == nullptr) return nullptr;
  VuTargetEntity* owner = SessionTarget(game->OwnerId());
  if (owner == nullptr) return nullptr;
  auto* request = new UI_RequestAircraftSlotMsg(flight != nullptr ? flight->Id() : vuNullId, owner, true);
  // The owner refuses a request whose named session is not its sender, so this is the local
  // session's id.
  request->requesterId = local->Id();
  request->requestType = kind;
  request->gameType = static_cast<uint8_t>(LocalGameType());
  request->pilotSlot = kNone;
  return request;
}

}  // namespace

int RequestAircraftSlot(VuEntity* flight, int team, int slot, int skill, uint16_t type, bool take) {
  UI_RequestAircraftSlotMsg* request = NewRequest(flight, take ? SlotRequest::take : SlotRequest::addComputer);
  // The result is 1 even when no request could be sent, so it does not tell whether a seat was
  // asked for.
  if (request == nullptr) return 1;
  VortanSessionEntity* local = LocalSession();
  // An existing flight's own team wins over the argument, which counts only for a new flight.
  request->team = static_cast<uint8_t>(flight != nullptr ? EntityTeam(flight) : team);
  // A player asking again within its own flight sends its pilot number along, so the owner can
  // grant the same number and need not draw a new one. Anywhere else 255 stays and a new number is
  // drawn.
  if (take && flight != nullptr && flight == local->PlayerFlight() && local->PilotSlot() != kNone) {
    request->pilotSlot = local->PilotSlot();
  }
  request->aircraftSlot = static_cast<uint8_t>(slot);
  request->skill = take ? 0 : static_cast<uint8_t>(skill);
  request->typeId = type;
  VortanSendMessage(request, true);
  return 1;
}

void ReleaseAircraftSlot(VuEntity* flight, int slot) {
  if (flight == nullptr) return;
  UI_RequestAircraftSlotMsg* request = NewRequest(flight, SlotRequest::emptySlot);
  if (request == nullptr) return;
  // The cast turns -1 into 255, which the owner accepts and ignores. Any other value outside 0 to
  // 3 is refused.
  request->aircraftSlot = static_cast<uint8_t>(slot);
  VortanSendMessage(request, true);
}

void RequestFlightDelete(VuEntity* flight) {
  if (flight == nullptr) return;
  if (UI_RequestAircraftSlotMsg* request = NewRequest(flight, SlotRequest::deleteFlight)) VortanSendMessage(request, true);
}

void RequestTeamChange(VuEntity* flight, int team) {
  if (flight == nullptr) return;
  UI_RequestAircraftSlotMsg* request = NewRequest(flight, SlotRequest::changeTeam);
  if (request == nullptr) return;
  // The owner refuses a team above 7.
  request->team = static_cast<uint8_t>(team);
  VortanSendMessage(request, true);
}

void RequestTypeChange(VuEntity* flight, uint16_t type) {
  if (flight == nullptr) return;
  UI_RequestAircraftSlotMsg* request = NewRequest(flight, SlotRequest::changeType);
  if (request == nullptr) return;
  request->typeId = type;
  VortanSendMessage(request, true);
}

void RequestSkillChange(VuEntity* flight, int slot, int skill) {
  if (flight == nullptr) return;
  UI_RequestAircraftSlotMsg* request = NewRequest(flight, SlotRequest::changeSkill);
  if (request == nullptr) return;
  request->team = static_cast<uint8_t>(EntityTeam(flight));
  // The owner refuses any slot outside 0 to 3 here, 255 included.
  request->aircraftSlot = static_cast<uint8_t>(slot);
  request->skill = static_cast<uint8_t>(skill);
  VortanSendMessage(request, true);
}

void RequestDogfightInfo() {
  VortanSessionEntity* local = LocalSession();
  VuGameEntity* game = local != nullptr ? local->Game() : nullptr;
  VuTargetEntity* owner = game != nullptr ? SessionTarget(game->OwnerId()) : nullptr;
  if (owner == nullptr) return;
  // The message's entity is the game, not a flight. The owner finds whom to answer by the
  // requester's id alone.
  auto* request = new UI_RequestDogfightInfoMsg(game->Id(), owner, false);
  request->requesterId = local->Id();
  VortanSendMessage(request, true);
}

void SendDogfightInfo(VuSessionEntity* to, const uint8_t* settings, size_t size) {
  VortanSessionEntity* local = LocalSession();
  VuGameEntity* game = local != nullptr ? local->Game() : nullptr;
  VuTargetEntity* target = to != nullptr ? static_cast<VuTargetEntity*>(to) : LocalGameTarget();
  if (target == nullptr || game == nullptr || settings == nullptr) return;
  auto* message = new UI_SendDogfightInfoMsg(game->Id(), target, true);
  // The null id tells every receiver that the settings are for it; otherwise only the named
  // session takes them.
  message->toId = to != nullptr ? to->Id() : vuNullId;
  message->gameId = game->Id();
  // Copies at most 76 bytes. A shorter record leaves the rest at zero: 40 bytes given means 36
  // zero bytes at the end.
  std::copy(settings, settings + std::min(size, sizeof message->settings), message->settings);
  VortanSendMessage(message, true);
}

void SendRegeneration(VuEntity* vehicle, float x, float y, float z, float heading) {
  VuTargetEntity* game = LocalGameTarget();
  if (vehicle == nullptr || game == nullptr) return;
  // Goes to the whole game, and each receiving machine decides for itself whether its vehicle is
  // ready or must wait.
  auto* message = new RegenerationMsg(vehicle->Id(), game, true);
  message->x = x;
  message->y = y;
  message->z = z;
  message->heading = heading;
  VortanSendMessage(message, true);
}
