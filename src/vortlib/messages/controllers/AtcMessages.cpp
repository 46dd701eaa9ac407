// Air traffic control: ATCMsg carries an aircraft's request or status change to its airbase,
// ATCCmd the airbase's instruction back. Both are voiced on every machine; the airbase's ATC brain
// runs on the machine that owns the airbase (the host of these lines), the aircraft's brain on the
// aircraft's.
#include <array>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "platform/Rand.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/MessageChecks.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/RadioCalls.h"
#include "vortlib/messages/base/RadioHooks.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/controllers/ControllerHooks.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"
#include "vortlib/messages/game/CampaignMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"

namespace {

constexpr const char* kSource = "ATCMsg";
constexpr const char* kBuildDate = __DATE__;
// An aircraft counts as badly damaged when its strength ratio is strictly below this. Both
// QueueForLanding and ATCMsg::Process use it, so the voiced call (104 instead of 103) and the
// queue's emergency flag follow the same limit.
constexpr float kDamagedStrength = 0.4f;
// Squared feet, to be compared with Distance2 without taking a root. It must stay below
// kApproachCheckIn2, or the middle band in LandingRequest disappears.
constexpr double kFinalApproach2 = 11999110144.0;    // (109,540 ft)^2
constexpr double kApproachCheckIn2 = 33228306432.0;  // (182,286 ft)^2
constexpr uint32_t kControllerTimeToLive = 7000;
constexpr uint32_t kQueuedAnswerTimeToLive = 2000;
// The largest value an int16_t holds, so the narrowing cast in ControllerCall leaves it unchanged.
constexpr int16_t kRandomKey = 32767;
constexpr uint32_t kAmINextFlag = 0x04;
constexpr uint32_t kAnyoneForRunwayFlag = 0x10;
// Loops over a flight visit slots 0 to 3; slot 0 is the lead, and an empty slot comes back as null
// and has to be skipped.
constexpr int kFlightSlots = 4;

// Indexed directly by the status number, so the order here must match the AtcStatus values. A list
// that is too long fails to compile, but one that is too short compiles and leaves null pointers
// at its end, which Name would then return.
constexpr std::array<const char*, AtcStatus::kCount> kStatusNames = {
    "noATC", "lToStackPt", "lAtStackPt", "lReqClearance", "lReqEmerClearance", "lRequestInject", "lIngressing",
    "lTakingPosition", "lAborted", "lEmerHold", "lHolding", "lFirstLeg", "lToBase", "lToFinal", "lOnFinal",
    "lClearToLand", "lLanded", "lTaxiOff", "lEmergencyToBase", "lEmergencyToFinal", "lEmergencyOnFinal", "lCrashed",
    "tReqTaxi", "tGiveWayToTaxiing", "tGiveWayToParked", "tGiveWayAtJunction", "tReqTakeoff", "tEmerStop", "tTaxi",
    "tReqTakeRunway", "tHoldShort", "tTakeRunway", "tTakeoff", "tFlyOut", "tTaxiBack", "mAmINext", "mYouAreNext",
    "mAnyReqTakeRunway", "mNoReqTakeRunway", "mWaitForLanding", "mNoWaitForLanding",
};

// Gives null for the null id and also while there is no database, so callers need only the one
// null check.
VuEntity* Find(VU_ID id) { return id != vuNullId && vuDatabase != nullptr ? vuDatabase->Find(id) : nullptr; }
// The cast gives null both for a null entity and for one that is not a game entity, so the result
// must be tested before use.
VortanEntity* Game(VuEntity* entity) { return dynamic_cast<VortanEntity*>(entity); }

// A null or non-game entity counts as not flown by a player, so callers treat it like a computer
// pilot.
bool FlownByPlayer(VuEntity* entity) {
  const VortanEntity* game = Game(entity);
  return game != nullptr && game->IsEntityFlagSet(LocalFlag::flownByPlayer);
}

// Squared horizontal distance in feet; height plays no part. Neither pointer may be null.
double Distance2(const VuEntity* a, const VuEntity* b) {
  const double dx = a->XPos() - b->XPos(), dy = a->YPos() - b->YPos();
  return dx * dx + dy * dy;
}

int FourOrNone() { return platform::Rand() % 2 == 0 ? 4 : -1; }

// Whether a session of the local game flies the flight and started in the mode.
bool SessionFliesFlight(VuEntity* flight, int startMode) {
  VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  if (game == nullptr || flight == nullptr) return false;
  VuSessionsIterator sessions(game);
  for (VuEntity* entity = sessions.GetFirst(); entity != nullptr; entity = sessions.GetNext()) {
    auto* session = dynamic_cast<VortanSessionEntity*>(entity);
    // Both conditions must hold for the same session. A session that flies the flight but started
    // in another mode does not count, nor does one in the right mode with another flight.
    if (session != nullptr && session->PlayerFlightId() == flight->Id() && session->StartMode() == startMode) {
      return true;
    }
  }
  return false;
}

// The pilot's own call to the tower, made unless a player flies the aircraft.
void PilotCall(VuEntity* aircraft, VuEntity* airbase, int number, bool evenForPlayer = false) {
  // A player makes his own calls, so the scripted voice is held back for him. The one caller that
  // overrides this is the landing request of an aircraft whose autopilot is in mode 2.
  if (FlownByPlayer(aircraft) && !evenForPlayer) return;
  SendTowerRequestCall(aircraft, airbase->Id(), LocalSessionTarget(), number);
}

// A call from the airbase's controller, with words from the fourth on.
void ControllerCall(VuEntity* airbase, VuEntity* aircraft, int number, uint32_t ttl,
                    std::initializer_list<std::pair<int, int>> words, VuTargetEntity* target) {
  RadioChatterMsg* call = CreateATCRadioCall(airbase, aircraft, number, target);
  // Each pair is a word index and its value. Words that are not listed keep what
  // CreateATCRadioCall put there, so a caller names only the ones it changes.
  for (const auto& [index, value] : words) call->words[index] = static_cast<int16_t>(value);
  call->timeToLive = CallTimeToLive(ttl);
  SendRadioChatter(call);
}

// The host's answer to a landing request from an aircraft its controller has queued.
void AnswerQueuedAircraft(VuEntity* airbase, VuEntity* aircraft, const AtcQueueEntry& entry) {
  // This runs only on the airbase's owner, so the calls are addressed to the whole game.
  // VoiceCommand, which runs on the machines that receive a command, addresses just its own
  // session instead.
  VuTargetEntity* game = LocalGameTarget();
  auto say = [&](int number, std::initializer_list<std::pair<int, int>> words) {
    ControllerCall(airbase, aircraft, number, kQueuedAnswerTimeToLive, words, game);
  };
  // Without a runway the entry's status is not voiced at all: the pilot hears call 287 and the
  // controller's command is sent again.
  if (!entry.hasRunway) {
    say(287, {{4, platform::Rand() % 3}, {5, FourOrNone()}});
    controllerhooks::ResendCommand(airbase, aircraft);
    return;
  }
  switch (entry.status) {
    case AtcStatus::lToStackPt: say(359, {{4, entry.aheadInQueue}}); break;
    case AtcStatus::lAtStackPt:
    case AtcStatus::lEmerHold:
    case AtcStatus::lHolding: say(292, {{2, -1}, {3, -1}}); break;
    // Silent on purpose of the switch: without this case the status would reach the default branch
    // and be logged as an error.
    case AtcStatus::lRequestInject: break;
    case AtcStatus::lAborted: say(302, {{3, entry.headingToFly}, {4, kRandomKey}}); break;
    case AtcStatus::lFirstLeg:
    case AtcStatus::lToBase:
    case AtcStatus::lToFinal: say(301, {{5, entry.aheadInQueue}}); break;
    case AtcStatus::lOnFinal:
    case AtcStatus::lClearToLand:
      // On final the answer depends on the clearance. A cleared aircraft hears 38 with the runway
      // word; one that is not yet cleared hears 301 with its place in the queue, the same as on
      // the earlier legs.
      if (entry.cleared) {
        say(38, {{5, entry.oppositeRunwayWord}});
      } else {
        say(301, {{5, entry.aheadInQueue}});
      }
      break;
    case AtcStatus::lLanded:
    case AtcStatus::lTaxiOff: say(305, {}); break;
    // An emergency gets no spoken answer here; asking again makes the controller sort its queue
    // anew for this aircraft.
    case AtcStatus::lEmergencyToBase:
    case AtcStatus::lEmergencyToFinal:
    case AtcStatus::lEmergencyOnFinal: controllerhooks::Resequence(airbase, aircraft); break;
    case AtcStatus::lCrashed: say(36, {{4, -1}, {5, -1}, {6, kRandomKey}}); break;
    default:
      LogError("This should never happen!", __LINE__, kSource, kBuildDate);
      say(286, {{5, kRandomKey}, {6, entry.oppositeRunwayWord}, {7, FourOrNone()}});
      break;
  }
}

// Queues the aircraft for landing; a computer pilot whose aircraft is badly damaged declares an
// emergency.
void QueueForLanding(VuEntity* airbase, VuEntity* aircraft) {
  const VortanEntity* game = Game(aircraft);
  // Only a computer pilot is declared an emergency from his damage. A player is queued normally
  // here whatever his strength, and has the separate emergencyLanding request.
  const bool emergency = !FlownByPlayer(aircraft) && game != nullptr && game->GetStrengthRatio() < kDamagedStrength;
  if (emergency) PilotCall(aircraft, airbase, 104);
  controllerhooks::QueueForLanding(airbase, aircraft, emergency);
}

// Runs on the airbase's owner. An aircraft already in the queue gets an answer about its entry;
// one that is not is handled by distance: queued when close, checked in when farther out, and
// turned away with call 27 beyond that. At 100,000 ft the square is 1.0e10 and it is queued; at
// 150,000 ft it is 2.25e10 and it checks in; at 200,000 ft it is 4.0e10 and it hears 27.
void LandingRequest(VuEntity* airbase, VuEntity* aircraft) {
  AtcQueueEntry entry;
  if (controllerhooks::QueueEntry(airbase, aircraft, &entry)) {
    // The answer below speaks from the entry filled in by the lookup above, so it tells the pilot
    // the state from before this re-evaluation.
    controllerhooks::ReevaluateApproach(airbase, aircraft);
    AnswerQueuedAircraft(airbase, aircraft, entry);
    controllerhooks::StampEntry(airbase, aircraft);
    return;
  }
  const VortanEntity* game = Game(aircraft);
  // Tested after the queue lookup, so that an aircraft that has landed or is taxiing off but still
  // has an entry gets its answer. One on the ground without an entry is ignored.
  if (game != nullptr && game->OnGround()) return;
  VuEntity* flight = radiohooks::CampaignObject(aircraft);
  // An aircraft without a flight is not a lead, so it is queued or checked in on its own and the
  // flight pointer is not used for it.
  const bool lead = flight != nullptr && campaignhooks::ComponentSlot(flight, aircraft) == 0;
  const double d2 = Distance2(aircraft, airbase);
  if (d2 < kFinalApproach2) {
    // A wingman asks for himself alone, while the lead asks for the whole flight.
    if (!lead) {
      QueueForLanding(airbase, aircraft);
      return;
    }
    for (int slot = 0; slot < kFlightSlots; ++slot) {
      VuEntity* member = campaignhooks::ComponentBySlot(flight, slot);
      // Members who asked earlier already have an entry and are passed over, so a lead's request
      // does not queue them twice.
      if (member != nullptr && !controllerhooks::QueueEntry(airbase, member, &entry)) QueueForLanding(airbase, member);
    }
  } else if (d2 <= kApproachCheckIn2) {
    if (lead) {
      ApproachCheckIn(airbase, flight, aircraft);
    } else {
      ApproachCheckInSingle(airbase, aircraft);
    }
  } else {
    ControllerCall(airbase, aircraft, 27, kControllerTimeToLive, {{4, platform::Rand() % 2}}, LocalGameTarget());
  }
}

// Tells the aircraft's owner the parking schedule entry kept for it (the objective's schedule
// answer).
void AnswerScheduleEntry(VuEntity* airbase, VuEntity* aircraft) {
  // With no session found for the owner there is nobody to tell, and the answer is dropped before
  // a message is allocated.
  VuTargetEntity* owner = SessionTarget(aircraft->OwnerId());
  if (owner == nullptr) return;
  auto* answer = new ObjectiveMsg(airbase->Id(), owner, false);
  answer->from = airbase->Id();
  answer->code = ObjectiveMsgCode::scheduleAnswer;
  answer->schedule = static_cast<uint32_t>(controllerhooks::ScheduleEntry(airbase, aircraft));
  answer->aircraft = aircraft->Id();
  VortanSendMessage(answer, true);
}

// Runs on each machine that receives the status. The airbase's books change only where the airbase
// is local, while the aircraft's brain hook and the voice are called on all of them.
void StatusChange(VuEntity* airbase, VuEntity* aircraft, int status) {
  if (airbase->IsLocal()) {
    AtcQueueEntry entry;
    // The schedule entry is read and sent before AtcStatusChange gets the landing, so the answer
    // reflects the schedule as it stood until then. An aircraft that was not queued gets no
    // answer.
    if (status == AtcStatus::lLanded && controllerhooks::QueueEntry(airbase, aircraft, &entry)) {
      AnswerScheduleEntry(airbase, aircraft);
    }
    controllerhooks::AtcStatusChange(airbase, aircraft, status);
  }
  controllerhooks::BrainStatusChange(aircraft, airbase, status);
  const bool voiced = status == AtcStatus::lToStackPt || status == AtcStatus::lAtStackPt ||
                      status == AtcStatus::lFirstLeg || status == AtcStatus::lToBase || status == AtcStatus::lToFinal;
  // The five approach statuses are voiced for computer pilots only. A player hears the first two
  // of them through ATCCmd::Process, when commands 0 and 1 arrive.
  if (voiced && !FlownByPlayer(aircraft)) controllerhooks::InstructionCall(airbase, aircraft, status);
}

// The trace line of a command about to go out for the entry status.
void TraceCommand(VuEntity* aircraft, int entryStatus) {
  // Asks the log filter first, so nothing is formatted when the line would not be written.
  if (!TheLogFile.Passes(LogCat::atc, LogLevel::trace)) return;
  char name[40] = {};
  std::snprintf(name, sizeof name, "%u:%u", aircraft->Id().num, aircraft->Id().creator);
  LogPrint(LogCat::atc, LogLevel::trace, "Sending an ATCCmd message %d from the %s entity %s.\n", entryStatus,
           aircraft->IsLocal() ? "LOCAL" : "REMOTE", name);
}

void SendCommand(VuEntity* aircraft, VuEntity* airbase, uint32_t command, uint32_t runway, int16_t point) {
  // With g_bMPFix5 the command goes to the session that owns the aircraft; without it, to the
  // whole game. If the target cannot be found the command is dropped quietly, and callers are not
  // told.
  VuTargetEntity* to = g_bMPFix5 ? SessionTarget(aircraft->OwnerId()) : LocalGameTarget();
  if (to == nullptr) return;
  auto* message = new ATCCmd(aircraft->Id(), to, true);
  message->airbase = airbase->Id();
  message->command = command;
  message->runway = runway;
  message->point = point;
  VortanSendMessage(message, true);
}

// The controller's answer to a check-in that found a runway: one of three calls at random.
void AnswerCheckIn(VuEntity* airbase, VuEntity* aircraft, int runway, int opposite) {
  VuTargetEntity* game = LocalGameTarget();
  // The three calls take different words: 286 names the opposite runway word, 288 the runway, and
  // 287 neither. The word indices belong to the call number and cannot be exchanged between cases.
  switch (platform::Rand() % 3) {
    case 0:
      ControllerCall(airbase, aircraft, 286, kControllerTimeToLive, {{5, kRandomKey}, {6, opposite}, {7, FourOrNone()}},
                     game);
      break;
    case 1:
      ControllerCall(airbase, aircraft, 287, kControllerTimeToLive, {{4, platform::Rand() % 3}, {5, FourOrNone()}}, game);
      break;
    default:
      ControllerCall(airbase, aircraft, 288, kControllerTimeToLive,
                     {{4, -1}, {5, -1}, {6, kRandomKey}, {7, runway}, {8, FourOrNone()}}, game);
      break;
  }
}

// Whether the flight belongs to the player's package (the player's own controller looks after it).
bool PlayersPackage(VuEntity* flight) {
  const VortanSessionEntity* local = LocalSession();
  VuEntity* playerFlight = local != nullptr ? local->PlayerFlight() : nullptr;
  VuEntity* package = flight != nullptr ? radiohooks::Package(flight) : nullptr;
  // The null test on package matters: a flight without a package and a player without one would
  // otherwise compare equal, and the flight would be taken for the player's own.
  return package != nullptr && playerFlight != nullptr && radiohooks::Package(playerFlight) == package;
}

// Take the runway (21) and cleared for take-off (22) go to an aircraft on the ground: dropped there
// like the air commands, no departure could ever line up or roll.
bool AirCommand(uint32_t command) { return command <= 15 || command == 23; }
// Commands in neither group, such as 24 to 28, reach the aircraft whether it flies or stands. With
// AirCommand this decides what ATCCmd::Process drops: 10 is dropped on the ground, 18 in the air.
bool GroundCommand(uint32_t command) { return (command >= 16 && command <= 22) || (command >= 29 && command <= 31); }

// Command 23: the aircraft goes to another airbase.
void GoElsewhere(VuEntity* airbase, VuEntity* aircraft) {
  // Three outcomes: no alternate gives 220 without words, an airstrip 325 with its position, and a
  // full airbase 324 with runway word, position, channel and band. Band 1, for example, becomes
  // word 24.
  const AtcAlternate alternate = controllerhooks::AlternateAirbase(aircraft);
  VuTargetEntity* local = LocalSessionTarget();
  if (alternate.airbase == nullptr) {
    ControllerCall(airbase, aircraft, 220, kControllerTimeToLive, {}, local);
  } else if (alternate.airstrip) {
    ControllerCall(airbase, aircraft, 325, kControllerTimeToLive, {{4, 0}, {5, alternate.x}, {6, alternate.y}}, local);
  } else {
    ControllerCall(airbase, aircraft, 324, kControllerTimeToLive,
                   {{4, alternate.runwayWord}, {5, alternate.x}, {6, alternate.y}, {7, alternate.tacanChannel},
                    {8, alternate.band + 23}},
                   local);
  }
}

// The calls a command makes on the aircraft's machines.
void VoiceCommand(VuEntity* airbase, VuEntity* aircraft, uint32_t command) {
  VuTargetEntity* local = LocalSessionTarget();
  auto say = [&](int number, std::initializer_list<std::pair<int, int>> words) {
    ControllerCall(airbase, aircraft, number, kControllerTimeToLive, words, local);
  };
  AtcQueueEntry entry;
  controllerhooks::QueueEntry(airbase, aircraft, &entry);
  switch (command) {
    case 3:
    case 4: say(292, {{2, -1}, {3, -1}}); break;
    case 5: {
      // Half the time the word is 11, otherwise it is 0, 1 or 2, each one time in six.
      const int word2 = platform::Rand() % 2 == 0 ? platform::Rand() % 3 : 11;
      // A player always hears the heading to fly (302). A computer pilot gets it one time in three
      // and the shorter 303 otherwise; his heading reaches him by BrainCommand, not by the voice.
      if (FlownByPlayer(aircraft) || platform::Rand() % 3 == 0) {
        say(302, {{2, word2}, {3, entry.headingToFly}});
      } else {
        say(303, {{2, word2}});
      }
      break;
    }
    case 10: say(38, {{5, entry.oppositeRunwayWord}}); break;
    case 21: say(platform::Rand() % 2 == 0 ? 361 : 306, {}); break;
    case 22: say(363, {}); break;
    case ATCCmd::kGoElsewhere: GoElsewhere(airbase, aircraft); break;
    default: break;
  }
}

}  // namespace

// Out-of-range numbers give an empty string, not null, so the result can be printed without a
// check.
const char* AtcStatus::Name(int status) {
  return status >= 0 && status < kCount ? kStatusNames[static_cast<size_t>(status)] : "";
}

// A status with a request of its own maps to it; other statuses up to mAnyReqTakeRunway become a
// plain statusChange, which then carries the status itself. The rest give -1, meaning an aircraft
// cannot send them: tTaxi gives statusChange, mWaitForLanding gives -1.
int AtcRequestForStatus(int status) {
  switch (status) {
    case AtcStatus::lReqClearance: return AtcRequest::landing;
    case AtcStatus::lReqEmerClearance: return AtcRequest::emergencyLanding;
    case AtcStatus::lTakingPosition: return AtcRequest::landing2;
    case AtcStatus::tReqTakeoff: return AtcRequest::takeoff;
    case AtcStatus::tReqTaxi: return AtcRequest::taxi;
    case AtcStatus::lRequestInject: return AtcRequest::inject;
    case AtcStatus::mAmINext: return AtcRequest::amINext;
    case AtcStatus::mAnyReqTakeRunway: return AtcRequest::anyoneForRunway;
    // These two lie below the upper bound of the default branch, so without their own cases they
    // would go out as status changes.
    case AtcStatus::lClearToLand:
    case AtcStatus::mYouAreNext: return -1;
    default: return status >= 0 && status <= AtcStatus::mAnyReqTakeRunway ? static_cast<int>(AtcRequest::statusChange) : -1;
  }
}

// The numbers travel in the message, and AirCommand, GroundCommand, VoiceCommand and
// AtcCommandDelay test them literally, so renumbering one means changing them all. tTakeoff gives
// 22, which only an aircraft on the ground accepts. Statuses that are requests, and lCrashed, give
// -1.
int AtcCommandForStatus(int entryStatus) {
  switch (entryStatus) {
    case AtcStatus::lToStackPt: return 0;
    case AtcStatus::lAtStackPt: return 1;
    case AtcStatus::lIngressing:
    case AtcStatus::lTakingPosition: return 2;
    case AtcStatus::lEmerHold: return 3;
    case AtcStatus::lHolding: return 4;
    case AtcStatus::lAborted: return 5;
    case AtcStatus::lFirstLeg: return 6;
    case AtcStatus::lToBase: return 7;
    case AtcStatus::lToFinal: return 8;
    case AtcStatus::lOnFinal: return 9;
    case AtcStatus::lClearToLand: return 10;
    case AtcStatus::lLanded: return 11;
    case AtcStatus::lTaxiOff: return 12;
    case AtcStatus::lEmergencyToBase: return 13;
    case AtcStatus::lEmergencyToFinal: return 14;
    case AtcStatus::lEmergencyOnFinal: return 15;
    case AtcStatus::tEmerStop: return 16;
    case AtcStatus::tTaxiBack: return 17;
    case AtcStatus::tTaxi: return 18;
    case AtcStatus::tReqTakeRunway: return 19;
    case AtcStatus::tHoldShort: return 20;
    case AtcStatus::tTakeRunway: return 21;
    case AtcStatus::tTakeoff: return 22;
    case AtcStatus::noATC:
    case AtcStatus::tFlyOut: return ATCCmd::kRelease;
    case AtcStatus::mYouAreNext: return 25;
    case AtcStatus::mNoReqTakeRunway: return 26;
    case AtcStatus::mWaitForLanding: return 27;
    case AtcStatus::mNoWaitForLanding: return 28;
    case AtcStatus::tGiveWayToTaxiing: return 29;
    case AtcStatus::tGiveWayToParked: return 30;
    case AtcStatus::tGiveWayAtJunction: return 31;
    default: return -1;
  }
}

// Only commands 9, 10 and 11, which come from lOnFinal, lClearToLand and lLanded, have a delay;
// the others, -1 included, give 0.
uint32_t AtcCommandDelay(int command) { return command == 9 || command == 10 || command == 11 ? 30000u : 0u; }

// Sends an aircraft's request or status to the airbase. It returns false with nothing sent when
// the status has no request, an entity is null or the target is not found; only the first of these
// is logged.
bool SendATCMsg(VuEntity* aircraft, VuEntity* airbase, int status) {
  const int request = AtcRequestForStatus(status);
  if (request < 0) {
    LogError("Sending unknown ATC message type", __LINE__, kSource, kBuildDate);
    return false;
  }
  if (aircraft == nullptr || airbase == nullptr) return false;
  // With g_bMPFix only the airbase's owner receives the message; otherwise the whole game does.
  // ATCMsg::Process voices calls on the machines it runs on, so this choice also decides who can
  // hear them.
  VuTargetEntity* to = g_bMPFix ? SessionTarget(airbase->OwnerId()) : LocalGameTarget();
  if (to == nullptr) return false;
  auto* message = new ATCMsg(airbase->Id(), to, true);
  message->aircraft = aircraft->Id();
  message->request = static_cast<uint32_t>(request);
  // Only a statusChange carries its status; for other requests the field is 0, and Process
  // range-checks it only for statusChange.
  message->status = static_cast<uint16_t>(request == AtcRequest::statusChange ? status : 0);
  VortanSendMessage(message, true);
  return true;
}

// Returns the command number, or -1 when the status has none or an entity is null. A number does
// not prove that a message left, since SendCommand gives up quietly when it finds no target.
int SendATCCmd(VuEntity* aircraft, VuEntity* airbase, int entryStatus, uint32_t runway, int16_t point) {
  const int command = AtcCommandForStatus(entryStatus);
  if (command < 0) {
    LogError("This ATCCmd message type doesn't exist", __LINE__, kSource, kBuildDate);
    return -1;
  }
  if (aircraft == nullptr || airbase == nullptr) return -1;
  TraceCommand(aircraft, entryStatus);
  // A release refers to no runway or point, so both are cleared; Process accordingly skips the
  // position check for it.
  const bool release = command == static_cast<int>(ATCCmd::kRelease);
  SendCommand(aircraft, airbase, static_cast<uint32_t>(command), release ? 0 : runway, release ? 0 : point);
  return command;
}

// For callers that already hold a command number. It is not range-checked here; the receiver does
// that in ATCCmd::Process.
void SendATCCommandCode(VuEntity* aircraft, VuEntity* airbase, uint32_t command, uint32_t runway, int16_t point) {
  if (aircraft == nullptr || airbase == nullptr) return;
  SendCommand(aircraft, airbase, command, runway, point);
}

void ApproachCheckInSingle(VuEntity* airbase, VuEntity* aircraft) {
  int runway = 0, opposite = 0;
  if (controllerhooks::FindRunway(airbase, aircraft, &runway, &opposite)) {
    AnswerCheckIn(airbase, aircraft, runway, opposite);
  } else {
    // Runway and point can be 0 because Process does not check them for kGoElsewhere.
    SendCommand(aircraft, airbase, ATCCmd::kGoElsewhere, 0, 0);
  }
}

void ApproachCheckIn(VuEntity* airbase, VuEntity* flight, VuEntity* lead) {
  if (PlayersPackage(flight)) return;
  controllerhooks::RegisterFlight(airbase, flight);
  int runway = 0, opposite = 0;
  // Only the lead's approach is tried, and its result stands for the flight: a runway gives one
  // call to the lead, and no runway sends each member present elsewhere with a command of his own.
  if (controllerhooks::FindRunway(airbase, lead, &runway, &opposite)) {
    AnswerCheckIn(airbase, lead, runway, opposite);
    return;
  }
  for (int slot = 0; slot < kFlightSlots; ++slot) {
    if (VuEntity* member = campaignhooks::ComponentBySlot(flight, slot)) {
      SendCommand(member, airbase, ATCCmd::kGoElsewhere, 0, 0);
    }
  }
}

ATCMsg::ATCMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
ATCMsg::ATCMsg(VU_ID senderId, VU_ID targetId) : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

// The message's entity is the airbase and the aircraft is a field, the reverse of ATCCmd. Flushed
// messages return 0 before they are counted; all others return 1, handled or dropped.
int ATCMsg::Process(bool flush) {
  if (flush) return 0;
  CountProcessedMessage(kType);
  VuEntity* plane = Find(aircraft);
  VuEntity* airbase = Entity() != nullptr ? Entity() : Find(EntityId());
  const VortanEntity* game = Game(plane);
  // Both entities must be known on this machine before the checks below, which look up the owner
  // of the plane. A message about an unknown one is dropped without a complaint.
  if (game == nullptr || !game->IsAirplane() || airbase == nullptr) return 1;
  const char* problem = nullptr;
  // The first objection wins, and a null problem means there is none. The ranges come first, so
  // the switch and the status lookup work only with known values.
  if (request >= AtcRequest::kCount) {
    problem = "its request is not one of 0..11";
  } else if (request == AtcRequest::statusChange && status >= AtcStatus::kCount) {
    problem = "its status is not one of 0..40";
  } else if (!SenderOwns(*this, plane)) {
    problem = "a request comes from the owner of the aircraft";
  }
  if (!Admit(*this, problem)) return 1;
  // The pilot's calls below are made on each machine that gets the message, but the controller
  // acts only where the airbase is local; otherwise several machines would keep the same queue.
  const bool host = airbase->IsLocal();
  switch (request) {
    case AtcRequest::landing:
    case AtcRequest::landing2:
      PilotCall(plane, airbase, game->GetStrengthRatio() < kDamagedStrength ? 104 : 103,
                request == AtcRequest::landing && radiohooks::AutopilotMode(plane) == 2);
      if (host) LandingRequest(airbase, plane);
      break;
    case AtcRequest::emergencyLanding:
      PilotCall(plane, airbase, 104);
      if (host) controllerhooks::AtcRequest(airbase, plane, AtcRequest::emergencyLanding);
      break;
    case AtcRequest::takeoff: {
      VuEntity* flight = radiohooks::CampaignObject(plane);
      // A player's flight that started in mode 1 skips call 366 even when the aircraft is on the
      // runway. The take-off request itself still reaches the controller.
      const bool runwayStart = FlownByPlayer(flight) && SessionFliesFlight(flight, 1);
      if (controllerhooks::OnRunway(airbase, plane) && !runwayStart) PilotCall(plane, airbase, 366);
      if (host) controllerhooks::AtcRequest(airbase, plane, AtcRequest::takeoff);
      break;
    }
    case AtcRequest::taxi: {
      VuEntity* flight = radiohooks::CampaignObject(plane);
      // Needs a session that flies this flight and started in mode 2. As PilotCall is silent for
      // aircraft flown by players, the voice heard is that of the flight's computer pilots.
      if (flight != nullptr && SessionFliesFlight(flight, 2)) PilotCall(plane, airbase, 365);
      if (host) controllerhooks::AtcRequest(airbase, plane, AtcRequest::taxi);
      break;
    }
    case AtcRequest::statusChange: StatusChange(airbase, plane, status); break;
    case AtcRequest::request6:
    case AtcRequest::request7:
      PilotCall(plane, airbase, request == AtcRequest::request6 ? 348 : 360);
      if (host) controllerhooks::AtcRequest(airbase, plane, static_cast<int>(request));
      break;
    case AtcRequest::amINext:
      if (host) controllerhooks::SetAtcFlags(plane, kAmINextFlag);
      break;
    case AtcRequest::anyoneForRunway:
      if (host) controllerhooks::SetAtcFlags(plane, kAnyoneForRunwayFlag);
      break;
    case AtcRequest::inject:
      if (host) controllerhooks::AtcRequest(airbase, plane, AtcRequest::inject);
      break;
    case AtcRequest::request11: PilotCall(plane, airbase, 356); break;
    default: break;
  }
  return 1;
}

ATCCmd::ATCCmd(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
ATCCmd::ATCCmd(VU_ID senderId, VU_ID targetId) : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

// Here the entity is the aircraft and the airbase is the field. Checks come in the order entities,
// contents, then air or ground; only a command that passes all three is voiced and handed to the
// brain. It returns 0 in every case.
int ATCCmd::Process(bool flush) {
  if (flush) return 0;
  CountProcessedMessage(kType);
  VuEntity* plane = Entity() != nullptr ? Entity() : Find(EntityId());
  VuEntity* base = Find(airbase);
  if (plane == nullptr || base == nullptr) return 0;
  // These three commands name no place on the airbase. Any other must carry a runway and point
  // that the airbase has, or it is refused.
  const bool positioned = command != kGoElsewhere && command != kRelease && command != kEndFlight;
  const char* problem = nullptr;
  if (command >= kCommands) {
    problem = "its command is not one of 0..32";
  } else if (!SenderOwns(*this, base)) {
    problem = "a command comes from the owner of the airbase";
  } else if (positioned && !controllerhooks::RunwayAndPoint(base, runway, point)) {
    problem = "its runway or point is not the airbase's";
  }
  if (!Admit(*this, problem)) return 0;
  const VortanEntity* game = Game(plane);
  const bool onGround = game != nullptr && game->OnGround();
  // A command can arrive after the aircraft has taken off or landed, so one that no longer fits is
  // dropped before anything is voiced. A plane that is not a game entity counts as airborne.
  if ((AirCommand(command) && onGround) || (GroundCommand(command) && !onGround)) return 0;
  // Handled before the voice and the brain, which never see this command. Only the machine that
  // owns the aircraft ends its flight.
  if (command == kEndFlight) {
    if (plane->IsLocal()) controllerhooks::EndFlight();
    return 0;
  }
  VoiceCommand(base, plane, command);
  // The computer pilot's version of these two calls is made in StatusChange, so only the player
  // needs them here.
  if ((command == 0 || command == 1) && FlownByPlayer(plane)) {
    controllerhooks::InstructionCall(base, plane, command == 0 ? AtcStatus::lToStackPt : AtcStatus::lAtStackPt);
  }
  controllerhooks::BrainCommand(plane, base, static_cast<int>(command), runway, point);
  return 0;
}
