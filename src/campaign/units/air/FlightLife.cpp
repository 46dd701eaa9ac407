// A flight's life from the take-off waypoint to its end: the wait for its departure with the
// pilots' assignment, the take-off permission tests, the abort home, the fate of every aircraft and
// pilot when the flight settles, its dissolution into its squadron and one aircraft's landing.
#include <algorithm>
#include <vector>

#include "app/ConfigVars.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/WayPoint.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Callsigns.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Squadron.h"
#include "platform/Rand.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/RadioCalls.h"
#include "vortlib/messages/base/RadioHooks.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vortlib/messages/game/CampaignMessages.h"
#include "vortlib/messages/game/TaskingMessages.h"

namespace {

constexpr int kTakeoffAction = 1;
// The rules of engagement's use of an airbase.
constexpr int kRoEAirbaseUse = 9;
// A marker for a flight based on a task force, not a length of time to wait.
constexpr int kCarrierDelay = 32000;
constexpr CampaignTime kHeldTakeoffWait = 60000;
// Radio calls.
constexpr int kAbortCall = 76, kEjectedCall = 147, kEjectSeenCall = 7, kChuteCall = 11, kRescueCall = 184,
              kKilledCall = 250, kKilledSeenCall = 8, kLandedCall = 144;
constexpr int16_t kNoCallsign = 32767;
// Dirty-priority entries of an aircraft's status as it settles, returns and lands.
constexpr int kSettledPriority = 102, kReturnedPriority = 100, kLandedPriority = 101;
constexpr int kLandedRatingScores = 5;

// Asks only for the player's place in the flight, not for an aircraft, so it already holds while
// the flight waits to depart. PlayerFliesIt is the stricter test.
bool IsLocalPlayersFlight(const FlightClass* flight) {
  const auto* session = dynamic_cast<VortanSessionEntity*>(vuLocalSessionEntity);
  return session != nullptr && session->PlayerFlight() == flight;
}

// The local player flies the flight and his aircraft is there and alive.
bool PlayerFliesIt(const FlightClass* flight) {
  const auto* session = dynamic_cast<VortanSessionEntity*>(vuLocalSessionEntity);
  if (session == nullptr || session->PlayerFlight() != flight) return false;
  const auto* aircraft = dynamic_cast<const VortanEntity*>(session->PlayerEntity());
  return aircraft != nullptr && !aircraft->IsDead();
}

// A call from the flight, its callsign as speaker and the number word given.
RadioChatterMsg* FlightCall(const FlightClass* flight, int number, int voice, int16_t callsign, int16_t callNumber,
                            uint32_t timeToLive) {
  RadioChatterMsg* call = NewRadioCall(vuNullId, flight->Id(), voice, number, LocalGameTarget());
  if (call == nullptr) return nullptr;
  call->words[0] = callsign;
  call->words[1] = callNumber;
  call->timeToLive = timeToLive;
  return call;
}

// Takes the pointer by reference and clears it, so the caller cannot use or send the message again
// after handing it over. Null is accepted, so FlightCall's result needs no test first.
void Send(RadioChatterMsg*& call) {
  if (call != nullptr) SendRadioChatter(call);
  call = nullptr;
}

// The call a settling flight keeps ready: each pilot's fate fills it in, sends it, and prepares
// the next; it is sent at the end only when some pilot filled it.
struct PendingCall {
  int number = 0, voice = 0;
  int16_t callsign = -1, callNumber = -1;
  uint32_t timeToLive = 0;
  bool touched = false;

  // Overwrites every field and clears touched, so a caller that wants the new call sent must mark
  // it afterwards. The values follow the order in which the fields are declared.
  void Prepare(int n, int v, int16_t c, int16_t cn, uint32_t ttl) { *this = {n, v, c, cn, ttl, false}; }
  // The message is built only now, so changes made to the fields since Prepare count. Clearing
  // touched keeps the same call from going out again at the end of the settling.
  void Send(const FlightClass* flight) {
    RadioChatterMsg* call = FlightCall(flight, number, voice, callsign, callNumber, timeToLive);
    ::Send(call);
    touched = false;
  }
};

}  // namespace

// Returns 0 when the flight is dealt with for this turn: waiting, held or cancelled. Returns -1
// when nothing here keeps it, which includes a missing take-off waypoint.
int FlightClass::TakeoffPhase(WayPointClass* takeoff, CampaignTime now) {
  if (takeoff == nullptr) return -1;
  const CampaignTime departure = takeoff->GetWPDepartureTime();
  if (departure > now) {
    CampaignTime t = departure;
    const auto assignTime = static_cast<CampaignTime>(gCampAIInputs.PilotAssignTime);
    // With departure at 100000 and an assign time of 30000, a look at 50000 sets the next one for
    // 70000, and a look at 80000 assigns the pilots. If that fails, t becomes now, so the flight
    // tries again soon instead of sleeping until departure.
    if ((GetUnitFlags() & UnitFlag::pilotsAssigned) == 0) {
      if (departure - now <= assignTime) {
        SquadronClass* squadron = GetSquadron();
        if (squadron == nullptr || squadron->AssignPilots(this) == 0) t = now;
      } else {
        t = departure - assignTime;
      }
    }
    // Dated back by one check interval, so that the interval runs out just after t: t - interval +
    // 1 + interval is t + 1.
    SetLastCheck(t - GetMoveCheckInterval() + 1);
    SetLastMove(t);
    SetLastCombat(t);
    // A lost target cancels the whole package, not just this flight. This is looked at only while
    // departure is still ahead.
    if (LocalGameType() == GameType::campaign && GetMissionTargetId() != vuNullId) {
      const CampBaseClass* target = GetMissionTarget();
      if (target == nullptr || target->IsDead()) CancelWithPackage();
    }
    return 0;
  }
  // A held flight gets extra time after its departure: due at 100000, it stays until 160000, then
  // loses the flag and goes on to the airbase test.
  if (IsEntityFlagSet(LocalFlag::held)) {
    if (now < departure + kHeldTakeoffWait) return 0;
    UnSetEntityFlag(LocalFlag::held);
  }
  CampBaseClass* airbase = GetUnitAirbase();
  // The local player's flight is not cancelled for an unusable airbase; it falls through to -1.
  if (!IsAirbaseUsable(airbase) && !IsLocalPlayersFlight(this)) {
    // Copied before CancelFlight, which can run as far as KillUnit, so the message afterwards does
    // not depend on the airbase pointer. Without an airbase there is no damage to report.
    const VU_ID airbaseId = airbase != nullptr ? airbase->Id() : vuNullId;
    CancelFlight();
    if (airbaseId != vuNullId) SendAirTaskingMessage(GetTeam(), airbaseId, AirTaskingCode::airbaseDamaged);
    return 0;
  }
  return -1;
}

void FlightClass::CancelWithPackage() {
  UnitClass* package = FindPackage();
  if (package == nullptr) {
    CancelFlight();
    return;
  }
  // The flights are gathered first because cancelling can kill a unit, and the package's element
  // list should not be walked while that happens.
  std::vector<FlightClass*> flights;
  for (int i = 0; i < package->GetElementCount(); ++i) {
    if (auto* flight = dynamic_cast<FlightClass*>(package->GetElement(i)); flight != nullptr) flights.push_back(flight);
  }
  for (FlightClass* flight : flights) flight->CancelFlight();
}

bool FlightClass::AtTakeoffWaypoint() const {
  const WayPointClass* w = GetCurrentUnitWP();
  return w != nullptr && w->GetWPAction() == kTakeoffAction;
}

// Helicopters, flights not at the take-off waypoint and flights without an airbase may go. At an
// objective the queue check must give at least 1; a task force or squadron as base refuses.
int FlightClass::CanTakeoff() {
  if (IsHelicopter() || !AtTakeoffWaypoint()) return 1;
  CampBaseClass* airbase = GetUnitAirbase();
  if (airbase == nullptr) return 1;
  if (airbase->IsObjective()) return TakeoffQueueCheck(airbase, this, false) < 1 ? 0 : 1;
  if (airbase->IsTaskForce() || airbase->IsSquadron()) return 0;
  return 1;
}

// Returns 0 for no delay, -1 for no take-off, kCarrierDelay for a task force, or else the queue's
// answer. The airbase pointer is written only after the first test, so the caller must set it
// beforehand.
int FlightClass::GetTakeoffDelay(CampBaseClass** airbase) {
  if (IsHelicopter() || !AtTakeoffWaypoint()) return 0;
  CampBaseClass* home = GetUnitAirbase();
  if (airbase != nullptr) *airbase = home;
  if (home == nullptr) return -1;
  if (home->IsTaskForce()) return kCarrierDelay;
  if (!home->IsObjective()) return 0;
  const int delay = TakeoffQueueCheck(home, this, true);
  // The queue's 0 is a refusal, as in CanTakeoff, but here 0 would read as leaving at once, so it
  // becomes -1.
  return delay == 0 ? -1 : delay;
}

// A base that is itself a unit passes without further tests. An objective needs a usable runway,
// except for helicopters, and rules of engagement that let this team use it. Null counts as
// unusable, so TakeoffPhase cancels a flight with no airbase.
int FlightClass::IsAirbaseUsable(CampBaseClass* airbase) const {
  if (airbase == nullptr) return 0;
  if (airbase->IsUnit()) return 1;
  if (!airbase->IsObjective()) return 0;
  if (!IsHelicopter() && AirbaseUsableRunways(airbase) < 1) return 0;
  return GetRoE(airbase->GetTeam(), GetTeam(), kRoEAirbaseUse) != 0 ? 1 : 0;
}

void FlightClass::Abort() {
  if (IsCargoPaired()) UnloadCargo();
  const VortanEntity* lead = IsAggregate() ? nullptr : GetComponentLead();
  // When a player flies the lead aircraft, the call is not spoken for him.
  if (lead == nullptr || !lead->IsEntityFlagSet(LocalFlag::flownByPlayer)) {
    RadioChatterMsg* call = FlightCall(this, kAbortCall, GetPlayerVoiceId(), static_cast<int16_t>(GetCallsignId()),
                                       static_cast<int16_t>(GetPlayerCallNumber()), 0);
    Send(call);
  }
  // Tested before the flag is set, so a second abort is not reported to the mission evaluation
  // again.
  if (!IsBroken()) MissionEvaluationAbort(this);
  SetBrokenQuiet(true);
  // Only the flight in position 0 takes its package along. The flights gathered below all have
  // another position, so their own Abort calls stop here and the recursion ends after one level.
  if (GetPackagePosition() != 0) return;
  UnitClass* package = FindPackage();
  if (package == nullptr) return;
  package->SetBrokenQuiet(true);
  std::vector<FlightClass*> others;
  for (int i = 0; i < package->GetElementCount(); ++i) {
    auto* element = dynamic_cast<FlightClass*>(package->GetElement(i));
    if (element == nullptr || element == this) continue;
    if (element->GetPackagePosition() == 0) break;
    others.push_back(element);
  }
  for (FlightClass* other : others) other->Abort();
}

// Gives each recorded fate to the pilot, then returns the flight to its squadron if forced or if
// no vehicles are left. Returns 0 when there is no squadron or the flight is not local, the number
// of vehicles still left, or 1 once it has returned.
int FlightClass::SettleAircraftAndPilots(bool force, bool calls) {
  SquadronClass* squadron = GetSquadron();
  if (squadron == nullptr || !IsLocal()) return 0;
  const auto callsign = static_cast<int16_t>(GetCallsignId());
  const auto callNumber = static_cast<int16_t>(GetPlayerCallNumber());
  PendingCall pending;
  pending.Prepare(0, GetPlayerVoiceId(), callsign, callNumber, 0);
  int lost = 0;
  for (int slot = 0; slot < kAircraft; ++slot) {
    const uint8_t index = GetPilot(slot);
    // Settling a slot clears its pilot, so a later call skips it and the same loss is not counted
    // twice.
    if (index == kNone) continue;
    SquadronPilot* pilot = squadron->GetPilotData(index);
    const int voice = GetPilotVoiceId(slot);
    switch (GetAircraftStatus(slot)) {
      case FlightAircraft::lostEjected:
        if (pilot != nullptr) pilot->status = PilotStatus::missing;
        SetPilot(slot, kNone);
        ++lost;
        if (!calls) break;
        pending.number = kEjectedCall;
        pending.voice = voice;
        pending.Send(this);
        {
          RadioChatterMsg* seen =
              FlightCall(this, kEjectSeenCall, radiohooks::CountryVoice(GetCountry()), callsign, callNumber, 2000);
          Send(seen);
        }
        // Kept back as the follow-up and sent after the loop. If a later slot also has a fate to
        // report, its call takes this one's place, so only the last follow-up is heard.
        pending.Prepare(kChuteCall, radiohooks::CountryVoice(GetCountry()), -1, -1, 4000);
        // One ejection in five asks for a rescue, and the call goes out only if the request is
        // accepted.
        if (platform::Rand() % 5 == 0 && RequestRescueMission(this) != 0) {
          RadioChatterMsg* rescue = FlightCall(this, kRescueCall, voice, callsign, callNumber, 1000);
          Send(rescue);
        }
        break;
      case FlightAircraft::lostKilled:
        if (pilot != nullptr) pilot->status = PilotStatus::killed;
        SetPilot(slot, kNone);
        ++lost;
        if (!calls) break;
        pending.number = kKilledCall;
        pending.voice = voice;
        pending.callsign = kNoCallsign;
        pending.Send(this);
        pending.Prepare(kKilledSeenCall, radiohooks::CountryVoice(GetCountry()), kNoCallsign, -1, 2000);
        break;
      case FlightAircraft::landed:
        // Must come before SetPilot, because the rating finds the pilot through his slot.
        UpdatePilotRating(slot, platform::Rand() % kLandedRatingScores);
        if (pilot != nullptr) pilot->status = PilotStatus::ready;
        SetPilot(slot, kNone);
        if (!calls) break;
        pending.number = kLandedCall;
        pending.voice = voice;
        pending.touched = true;
        break;
      default:
        // An aircraft without a final fate keeps its pilot and status unless the flight is being
        // forced to end; then the pilot is ready again and the slot is emptied.
        if (!force) break;
        if (pilot != nullptr) pilot->status = PilotStatus::ready;
        SetPilot(slot, kNone);
        SetAircraftStatus(slot, FlightAircraft::empty);
        MakeFlightDirty(FlightChange::aircraftStatus, kSettledPriority);
        break;
    }
    // Prepare cleared the mark, so the follow-up of a loss is marked here, after the switch.
    if (calls && (GetAircraftStatus(slot) == FlightAircraft::lostEjected ||
                  GetAircraftStatus(slot) == FlightAircraft::lostKilled)) {
      pending.touched = true;
    }
  }
  if (calls && pending.touched) pending.Send(this);
  // The squadron hears of the losses once, as a total for this pass.
  if (lost > 0) squadron->SendUnitMessageToGame(Id(), UnitMsgCode::slotVehicles, UnitMsg::kRandomLosses, lost, 0);
  if (!force) {
    if (const int left = CountVehicles(); left > 0) return left;
  }
  ReturnToSquadron();
  return 1;
}

void FlightClass::UpdatePilotRating(int slot, int score) {
  SquadronPilot* pilot = GetPilotRecord(slot);
  // A pilot with no missions is left alone; the divisions below need a count above zero.
  if (pilot == nullptr || pilot->missionsFlown == 0) return;
  const int missions = pilot->missionsFlown;
  // Naval and air kills count double, averaged per mission with the fraction dropped: 4 ground and
  // 4 air kills in 6 missions give 12 / 6 = 2.
  const int kills = (pilot->staticKills + pilot->groundKills + 2 * (pilot->navalKills + pilot->airKills)) / missions;
  // The kill average moves the score by one step at most, however far apart they are: a score of 1
  // with an average of 2 becomes 2.
  if (kills > score) {
    ++score;
  } else if (kills < score && score > 0) {
    --score;
  }
  // A running average that takes the latest mission as already counted: rating 3 after 6 missions
  // with score 2 gives (3 * 5 + 2) / 6 = 2.
  const int rating = (pilot->Rating() * (missions - 1) + score) / missions;
  // Rating goes in the high four bits and skill in the low four: rating 2 and skill 3 give 0x23.
  pilot->skillAndRating = static_cast<uint8_t>((rating & 0x0F) << 4 | pilot->Skill());
}

void FlightClass::ReturnToSquadron() {
  // Done before the early returns, so a destroyed flight gives up its callsign too.
  ReleaseCallsign(GetCallsignId(), GetCallsignNumber());
  UnSetEntityFlag(LocalFlag::keepsCreationData);
  if (g_bRealisticAttrition && IsDead()) {
    SettleLostPilots();
    return;
  }
  // Lets the part below run once only; a second pass would hand the same stores back to the
  // squadron again.
  if (returned_) return;
  returned_ = true;
  SquadronClass* squadron = GetSquadron();
  if (g_bLoadoutSquadStoreResupply && squadron != nullptr) {
    if (const LoadoutStruct* loadout = GetLoadout(0); loadout != nullptr) {
      squadron->ReturnStores(*loadout, GetFuelMargin(255), CountVehicles());
    }
  }
  for (int slot = 0; slot < kAircraft; ++slot) {
    if (squadron != nullptr && GetPilot(slot) != kNone) {
      if (SquadronPilot* pilot = squadron->GetPilotData(GetPilot(slot)); pilot != nullptr) {
        pilot->status = PilotStatus::ready;
      }
    }
    SetAircraftStatus(slot, FlightAircraft::empty);
    SetPilot(slot, kNone);
    MakeFlightDirty(FlightChange::aircraftStatus, kReturnedPriority);
  }
  // A flight already dead stops here. For a live one KillUnit comes last, after the replan message
  // and the evaluation have used the flight.
  if (IsDead()) return;
  SendAirTaskingMessage(GetTeam(), Id(), AirTaskingCode::replan);
  MissionEvaluationReturned(this);
  KillUnit();
}

// A flight destroyed with realistic attrition does not bring its pilots back ready, but it must not
// keep them either: a pilot left "flying" for a flight that no longer exists is never given to
// another flight nor replaced, and a squadron so emptied never flies again. Each pilot takes the
// fate its aircraft recorded; one whose aircraft went down without a recorded fate is missing, to
// return or be found dead at the squadron's next pilot updates.
void FlightClass::SettleLostPilots() {
  SquadronClass* squadron = GetSquadron();
  for (int slot = 0; slot < kAircraft; ++slot) {
    const uint8_t index = GetPilot(slot);
    if (index == kNone) continue;
    if (SquadronPilot* pilot = squadron != nullptr ? squadron->GetPilotData(index) : nullptr; pilot != nullptr) {
      switch (GetAircraftStatus(slot)) {
        case FlightAircraft::lostKilled: pilot->status = PilotStatus::killed; break;
        case FlightAircraft::landed: pilot->status = PilotStatus::ready; break;
        // An ejected pilot has no case of his own and ends up missing here, the same fate
        // SettleAircraftAndPilots gives him.
        default: pilot->status = PilotStatus::missing; break;
      }
    }
    SetPilot(slot, kNone);
  }
}

// Marks one aircraft as landed and takes it out of the campaign's vehicles. Its pilot stays in the
// slot until SettleAircraftAndPilots handles the landed status.
void FlightClass::RegisterLanding(VortanEntity* aircraft) {
  if (aircraft == nullptr) return;
  if (!aircraft->IsDead()) {
    const int slot = aircraft->GetPilotSlot();
    if (slot >= 0 && slot < kAircraft) {
      SetAircraftStatus(GetAircraftSlotIndex(slot), FlightAircraft::landed);
      MakeFlightDirty(FlightChange::aircraftStatus, kLandedPriority);
      SquadronClass* squadron = GetSquadron();
      if (g_bLoadoutSquadStoreResupply && squadron != nullptr) {
        if (const LoadoutStruct* loadout = GetLoadout(0); loadout != nullptr) {
          // Returns the stores of this one aircraft, with the fuel of its own slot.
          squadron->ReturnStores(*loadout, GetFuelMargin(GetAircraftSlotIndex(slot)), 1);
        }
      }
      RemoveCampaignVehicle(aircraft);
    }
  }
  // Reached for a dead aircraft or a pilot slot out of range as well; only a null aircraft skips
  // it.
  RecordCurrentState(nullptr, 0);
}

// Refuses with 0 while the local player has a living aircraft in the flight. Otherwise it forces
// the end without radio calls, so pilots with no final fate become ready again.
int FlightClass::CancelFlight() {
  if (PlayerFliesIt(this)) return 0;
  return SettleAircraftAndPilots(true, false);
}
