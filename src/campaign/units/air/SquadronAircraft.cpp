// A squadron's aircraft for missions: which roster slots are free for a request's time window, the
// hand-over of aircraft to a new flight with the booking of their schedules, and the per-period
// upkeep of the bit-mask schedules.
//
// Two schedule schemes live side by side ("AirTaskFix" chooses): a word of 32 busy bits per
// roster slot, one per air tasking period from the current one; or a busy interval of whole
// minutes (start in the high 16 bits, end in the low 16, 0 / 0 free) with a free hole through
// which a short mission can still fly.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/MissionData.h"
#include "campaign/core/MissionRequest.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/units/air/Callsigns.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Squadron.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/game/CampaignMessages.h"

namespace {

// Request and mission flag: the request's own speed replaces the squadron's cruise speed.
constexpr uint32_t kRequestSpeedFlag = 0x20000;
// Mission flag: the mission takes its aircraft without booking schedules.
constexpr uint32_t kWithoutSchedulesFlag = 0x400000;
constexpr uint32_t kMsPerMinute = 60000;
constexpr int kScheduleSlots = 32;
constexpr uint32_t kHoleLead = 8;        // minutes a hole must start after the window may
constexpr uint32_t kMinimumHole = 6;     // minutes of the smallest hole kept
constexpr uint32_t kAlertLead = 2;       // minutes from now an alert window starts
constexpr int32_t kAlertRetryInterval = 20;
constexpr int kFlightDirtyStatusPriority = 120;

uint32_t NowMinute() { return CurrentCampaign().CurrentTime.load() / kMsPerMinute; }

uint32_t MissionFlags(const MissionDataEntry* mission) { return mission != nullptr ? mission->Flags : 0; }

// Minutes of loiter and half the divert time the mission adds to its window.
uint32_t StationMinutes(const MissionDataEntry* mission) {
  return mission != nullptr ? static_cast<uint32_t>(mission->Loiter + mission->MaxTime / 2) : 0;
}

// Minutes an aircraft needs between missions, in air tasking periods as the inputs give them
// (a period length of 0 counts no turnaround).
uint32_t TurnaroundPeriods() {
  const int32_t period = gCampAIInputs.AirPlanTime;
  return period != 0 ? static_cast<uint32_t>(gCampAIInputs.AircraftTurnaroundMinutes / period) : 0;
}

// The schedule slots firstSlot..lastSlot as busy bits (slots beyond 31 fall off the word).
uint32_t ScheduleBits(int first, int last) {
  uint32_t bits = 0;
  for (int s = first; s <= last && s < kScheduleSlots; ++s) bits |= 1u << s;
  return bits;
}

using MissionWindow = SquadronClass::MissionWindow;

// The interval scheme's test of one roster slot against a window: free, or kept through its hole.
bool SlotFreeForWindow(uint32_t word, uint32_t holeStart, uint32_t holeEnd, const MissionWindow& window) {
  const int64_t start = word >> 16;
  const int64_t end = static_cast<int16_t>(word & 0xFFFF);
  const int64_t w0 = window.start, w1 = window.end;
  bool conflict = false;
  if ((start < w0 && w0 < end) || (start < w1 && w1 < end)) {
    conflict = true;
  } else {
    conflict = !(w0 > start || w1 < end);
  }
  if (!conflict) return true;
  // A hole starting before minute 8 wraps to a huge bound and never serves.
  const uint32_t earliest = std::max(holeStart - kHoleLead, NowMinute());
  return window.start >= earliest && window.end <= holeEnd;
}

}  // namespace

SquadronClass::MissionWindow SquadronClass::EstimateMissionWindow(const MissionRequestClass& request) const {
  const MissionDataEntry* mission = GetMissionData(request.mission);
  int speed = GetCruiseSpeed();
  if (request.speed != 0 && ((request.flags | MissionFlags(mission)) & kRequestSpeedFlag) != 0) speed = request.speed;
  GridIndex x = 0, y = 0;
  GetLocation(&x, &y);
  const auto travel = static_cast<uint32_t>(TimeToArrive(GridDistance(x, y, request.gridX, request.gridY),
                                                         static_cast<float>(speed)));
  MissionWindow window;
  if (request.mission == MissionType::alert) {
    window.start = NowMinute() + kAlertLead;
    window.end = request.timeOnTarget / kMsPerMinute + StationMinutes(mission);
  } else {
    window.start = (request.timeOnTarget - travel) / kMsPerMinute;
    window.end = (request.timeOnTarget + travel) / kMsPerMinute + TurnaroundPeriods() + StationMinutes(mission);
  }
  return window;
}

int SquadronClass::GetAvailableAircraft(MissionRequestClass* request) {
  if (request == nullptr || request->firstSlot >= kScheduleSlots) return 0;
  const int vehicles = CountVehicles();
  int pool = vehicles;
  const bool tactical = CurrentCampaign().HasFlags(CampFlag::tacticalEngagement);
  if ((request->flags & RequestFlag::fewerAircraft) == 0 && !(g_bNoReservesInTactical && tactical)) {
    pool = vehicles * g_npercentage_available_aircraft / 100;
    if (pool <= g_nminimum_available_aircraft) pool = g_nminimum_available_aircraft;
  }
  int leading = 0;
  while (pool > 0 && leading < kSlots) pool -= GetNumVehicles(leading++);

  std::array<bool, kSlots> candidate{};
  for (int j = 0; j < leading; ++j) candidate[static_cast<size_t>(j)] = true;
  if (!g_bAirTaskFix) {
    const uint32_t busy = ScheduleBits(request->firstSlot, request->lastSlot);
    for (int j = 0; j < leading; ++j) {
      if ((GetScheduleWord(j) & busy) != 0) candidate[static_cast<size_t>(j)] = false;
    }
  } else {
    const MissionWindow window = EstimateMissionWindow(*request);
    for (int j = 0; j < leading; ++j) {
      if (!SlotFreeForWindow(GetScheduleWord(j), GetHoleStart(j), GetHoleEnd(j), window)) {
        candidate[static_cast<size_t>(j)] = false;
      }
    }
  }

  int count = 0, written = 0;
  for (int j = 0; j < kSlots && count < request->aircraft; ++j) {
    const int n = candidate[static_cast<size_t>(j)] ? GetNumVehicles(j) : 0;
    if (n <= 0) continue;
    count += n;
    if (written < kFlightSlots) request->slots[written++] = static_cast<uint8_t>(j);
  }
  if (g_bAirTaskFix && request->mission == MissionType::alert && count == 0) {
    SetLastAlertRequest(0);
    SetAlertInterval(kAlertRetryInterval);
  }
  return count;
}

namespace {

// The interval a flight's route books: from its first departure to its first reporting
// waypoint's arrival, with the mission's divert half and the turnaround.
MissionWindow RouteWindow(const FlightClass& flight, const MissionDataEntry* mission, MissionWindow estimate) {
  const WayPointClass* first = flight.GetFirstUnitWP();
  if (first == nullptr) return estimate;
  MissionWindow window = estimate;
  window.start = first->GetWPDepartureTime() / kMsPerMinute;
  for (const WayPointClass* w = first; w != nullptr; w = w->GetNextWP()) {
    if ((w->GetWPFlags() & WPFlag::reportDeparture) == 0) continue;
    window.end = w->GetWPArrivalTime() / kMsPerMinute + (mission != nullptr ? mission->MaxTime / 2u : 0u) +
                 TurnaroundPeriods();
    break;
  }
  return window;
}

}  // namespace

void SquadronClass::BookInterval(int slot, const MissionWindow& booked, const MissionWindow& estimate) {
  const uint32_t start = booked.start, end = booked.end;
  const uint32_t word = GetScheduleWord(slot);
  const uint32_t slotStart = word >> 16, slotEnd = word & 0xFFFF;
  uint32_t holeStart = GetHoleStart(slot), holeEnd = GetHoleEnd(slot);
  if (word != 0) {
    if (slotEnd + kMinimumHole <= start) holeStart = slotEnd, holeEnd = start;
    if (end + kMinimumHole <= slotStart) holeStart = end, holeEnd = slotStart;
    if (slotStart <= estimate.start && slotEnd >= estimate.end) holeStart = 0, holeEnd = 0;
    SetHole(slot, holeStart, holeEnd);
  }
  const uint32_t newStart = slotStart == 0 ? start : std::min(start, slotStart);
  const uint32_t newEnd = std::max(end, slotEnd);
  SetAircraftSchedule(slot, static_cast<uint16_t>(newStart), static_cast<uint16_t>(newEnd));
  SendUnitMessageEx(Id(), UnitMsgCode::aircraftSchedule, slot, 0, 0, newStart, newEnd, GetHoleStart(slot),
                    GetHoleEnd(slot));
}

void SquadronClass::AssignAircraft(FlightClass* flight, MissionRequestClass* request) {
  if (flight == nullptr || request == nullptr) return;
  const MissionDataEntry* mission = GetMissionData(request->mission);
  const int wanted = request->aircraft;
  int given = 0;
  if ((MissionFlags(mission) & kWithoutSchedulesFlag) != 0) {
    for (int j = 0; j < kSlots; ++j) {
      const int each = std::min(wanted < 12 ? 2 : 3, std::max(wanted - given, 0));
      flight->SetSlotVehicles(j, each);
      given += each;
    }
    for (int k = 0; k < kFlightSlots; ++k) flight->SetRosterSlot(k, kNoPilot);
    given = std::min(given, kFlightSlots);
  } else {
    if (g_bAirTaskFix) {
      const MissionWindow estimate = EstimateMissionWindow(*request);
      const MissionWindow booked = request->mission != MissionType::alert ? RouteWindow(*flight, mission, estimate)
                                                                         : estimate;
      for (const uint8_t j : request->slots) {
        if (j < kSlots) BookInterval(j, booked, estimate);
      }
    } else {
      const uint32_t bits = ScheduleBits(request->firstSlot, request->lastSlot);
      for (const uint8_t j : request->slots) {
        if (j < kSlots) AddScheduleBits(j, bits);
      }
    }
    flight->SetRoster(0);
    const int skill = mission != nullptr ? mission->skill : 0;
    for (int k = 0; k < kFlightSlots; ++k) {
      const uint8_t j = request->slots[k];
      if (j >= kSlots) continue;
      const int c = std::min(GetNumVehicles(j), std::max(wanted - given, 0));
      flight->SetRosterSlot(k, j);
      flight->SetSlotVehicles(j, c);
      given += c;
      SetAircraftGiven(static_cast<uint8_t>(GetAircraftGiven() + c));
      const int rating = static_cast<int>(std::lround(0.75 * GetRating(skill))) + 1;
      SetRating(skill, static_cast<uint8_t>(std::max(rating, 1)));
    }
  }
  for (int i = 0; i < kFlightSlots; ++i) {
    flight->SetAircraftStatus(i, i < given ? kPresentAircraft : uint8_t{FlightAircraft::empty});
    flight->MakeFlightDirty(FlightChange::aircraftStatus, kFlightDirtyStatusPriority);
    flight->SetPilot(i, kNoPilot);
  }
  flight->SetAircraftAssigned(kFlightSlots);

  const VehicleClassData* aircraft = GetVehicleData(flight->GetSlotVehicleType(0));
  uint8_t callsign = aircraft != nullptr ? aircraft->CallsignIndex : 0;
  uint8_t number = flight->GetCallsignNumber();
  flight->SetCallsign(callsign, number);
  GetCallsign(&callsign, &number, aircraft != nullptr ? aircraft->CallsignSlots : 0);
  flight->SetCallsign(callsign, number);
  if (number != 0) MarkCallsignUsed(callsign, number);

  if (g_bAirTaskFix && request->mission == MissionType::alert && given >= 1) SetAlertInterval(kInitialAlertInterval);
}

void SquadronClass::ShiftSchedules() {
  for (int j = 0; j < kSlots; ++j) {
    if (GetNumVehicles(j) > 0) {
      ShiftAircraftSchedule(j);
    } else {
      AddScheduleBits(j, 0xFFFFFFFFu);
    }
  }
}
