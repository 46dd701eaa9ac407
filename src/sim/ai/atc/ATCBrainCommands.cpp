// The tower's commands and radio calls to the aircraft it controls.
#include <cmath>

#include "app/log/LogFile.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "sim/ai/atc/ATCBrain.h"
#include "sim/ai/atc/AtcPilot.h"
#include "sim/core/base/SimMath.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/base/RadioHooks.h"
#include "vortlib/messages/controllers/ControllerHooks.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"

namespace {

constexpr const char* kSource = "atcBrain";
constexpr const char* kBuildDate = __DATE__;
constexpr VU_TIME kCommandAhead = 30000;
// Bit of the flight status that ReportViolation tests; a flight without it gets no violation sent.
constexpr uint8_t kEvaluatedFlight = 0x10;

// The command time a command of the status leaves: now, unchanged (false) or 30 s ahead.
bool StampsCommandTime(ATCStatus status) {
  switch (status) {
    case AtcStatus::noATC:
    case AtcStatus::tFlyOut:
    case AtcStatus::lFirstLeg:
    case AtcStatus::lToBase:
    case AtcStatus::lToFinal:
    case AtcStatus::lTaxiOff: return false;
    default: return true;
  }
}

// The three statuses here also pass StampsCommandTime, so SendCmd has to test this one first or
// their time would be stamped as now.
bool PushesCommandTime(ATCStatus status) {
  return status == AtcStatus::lOnFinal || status == AtcStatus::lClearToLand || status == AtcStatus::lLanded;
}

// Rounds to the nearest whole number before narrowing, so 249.6 becomes 250 where a bare cast
// would give 249. The rounded value must fit in 16 bits.
int16_t Word(float value) { return static_cast<int16_t>(std::lround(value)); }


}  // namespace

// Turns the entry's status into a command code and writes the command time back into the entry, so
// the entry passed in is changed. With no entry, no airbase or no code for the status, nothing is
// sent and the entry stays as it was.
int ATCBrain::SendCmd(VU_ID aircraft, ATCQueueEntry* entry) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (entry == nullptr || airbase_ == nullptr) return -1;
  const int code = AtcCommandForStatus(entry->status);
  if (code < 0) {
    LogError("This ATCCmd message type doesn't exist", __LINE__, kSource, kBuildDate);
    return -1;
  }
  const bool release = code == static_cast<int>(ATCCmd::kRelease);
  // A release carries time 0 and runway end 0, because the aircraft no longer holds a slot; end 0
  // is also what SendApproachVectors and SendLandingNumber read as no runway.
  output_->SendCmd(airbase_, aircraft, entry->status, release ? 0 : entry->runwayTime, release ? 0 : entry->runwayEnd);
  // With the clock at 100000, a landing clearance leaves 130000 here, while a status of the second
  // branch leaves 100000.
  if (PushesCommandTime(entry->status)) {
    entry->commandTime = Now() + kCommandAhead;
  } else if (StampsCommandTime(entry->status)) {
    entry->commandTime = Now();
  }
  return code;
}

// Works on a copy, so the status set here and the command time SendCmd writes are dropped with it
// and the queued entry keeps both of its own. A null entry is allowed: the command then goes out
// from a default record.
void ATCBrain::SendOneOffCmd(VU_ID aircraft, ATCQueueEntry* entry, ATCStatus status) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  ATCQueueEntry once;
  if (entry != nullptr) once = *entry;
  once.aircraft = aircraft;
  once.status = status;
  SendCmd(aircraft, &once);
}

void ATCBrain::SendNoRunway(VU_ID aircraft) {
  if (airbase_ != nullptr) output_->SendNoRunway(airbase_, aircraft);
}

void ATCBrain::SendCall(VU_ID aircraft, const ATCRadioCall& call) {
  if (airbase_ != nullptr) output_->SendCall(airbase_, aircraft, call);
}

// Fills the words by status and reads the brain without changing it. For a status that has no
// vectors call it returns false before touching the call, so the caller must not send it then.
bool ATCBrain::MakeVectorCall(const AtcTraffic& plane, ATCStatus c, int runwayEnd, VU_TIME runwayTime, float trackX,
                              float trackY, ATCRadioCall* call) const {
  const bool toFinal = c == AtcStatus::lToFinal || c == AtcStatus::lEmergencyToFinal;
  const bool toBase = c == AtcStatus::lToBase || c == AtcStatus::lEmergencyToBase;
  if (c != AtcStatus::lToStackPt && c != AtcStatus::lAtStackPt && c != AtcStatus::lFirstLeg && !toFinal && !toBase) {
    return false;
  }
  call->number = c == AtcStatus::lAtStackPt ? 292 : (toFinal ? 340 : 290);
  call->words[2] = call->words[3] = -1;
  // The base leg is given the altitude of the final leg; the stack statuses use their own. The
  // first leg gets no altitude, so words 2 and 3 stay -1.
  const ATCStatus target = (c == AtcStatus::lToStackPt || c == AtcStatus::lAtStackPt) ? c : AtcStatus::lToFinal;
  if (c != AtcStatus::lFirstLeg) {
    const float a = GetPatternAltitude(plane, target);
    // Altitudes are negative up, so a larger value is lower. At z -5000 with a pattern altitude of
    // -2000, word 2 is 1 (target below) and word 3 is 2000; a difference under 100 ft gives 2.
    call->words[2] = static_cast<int16_t>(std::fabs(plane.z - a) < 100.0f ? 2 : (a > plane.z ? 1 : 0));
    call->words[3] = Word(-a);
  }
  if (c != AtcStatus::lToStackPt && c != AtcStatus::lAtStackPt) {
    const float v = plane.minSpeed;
    float speed = v;
    // The slot speed holds only while the slot lies beyond the margin, so the divisor stays positive.
    const VU_TIME margin = toFinal ? 120000 : 180000;
    // Taken in signed 64 bits, so a slot already past comes out negative and fails the test below,
    // leaving the minimum speed.
    const int64_t ahead = static_cast<int64_t>(runwayTime) - static_cast<int64_t>(Now());
    if ((toFinal || toBase) && runwayTime != 0 && ahead > static_cast<int64_t>(margin)) {
      const float d = std::hypot(trackX - plane.x, trackY - plane.y);
      const float seconds = static_cast<float>(ahead - static_cast<int64_t>(margin)) / 1000.0f;
      // Feet per second become knots before the conversion to calibrated speed. On the final leg
      // with the slot 220 s ahead, 100 s remain after the margin; 50000 ft to go is 500 ft/s,
      // about 296 kt true.
      speed = TrueToCalibratedAirspeed(d / seconds * 0.592474f, static_cast<int32_t>(-plane.z));
      // Keeps the speed between 0.8 of the minimum and 0.8 of the maximum: 150 and 600 give 120 to
      // 480. If the upper bound fell below the lower, the lower serves as both, so the range is
      // never empty.
      speed = std::min(std::max(speed, 0.8f * v), 0.8f * plane.maxSpeed > 0.8f * v ? 0.8f * plane.maxSpeed : 0.8f * v);
    }
    const float cas = CalcKIAS(plane.vt, -plane.z);
    // A speed within 10 kt of what the aircraft already flies is left out as -1.
    call->words[4] = std::fabs(speed - cas) > 10.0f ? Word(speed) : static_cast<int16_t>(-1);
  } else {
    call->words[4] = -1;
  }
  // At the stack point there is no heading to give, and words 5 and 6 are not written at all.
  if (c != AtcStatus::lAtStackPt) {
    float heading = 0.0f;
    const int turn = GetHeadingTo(plane, trackX, trackY, &heading);
    call->words[5] = static_cast<int16_t>(turn);
    call->words[6] = turn < 0 ? static_cast<int16_t>(-1) : Word(heading);
  }
  call->words[7] = -1;
  // Word 7 tells the legs apart: 1 or 2 for the side of the runway header on base, 0 on final, and
  // -1 otherwise, including a base leg whose header is absent or has side 0.
  if (toBase) {
    const PointHeader* h = GetPointHeader(runwayEnd);
    const int side = h != nullptr ? h->side : 0;
    call->words[7] = static_cast<int16_t>(side > 0 ? 1 : (side < 0 ? 2 : -1));
  } else if (toFinal) {
    call->words[7] = 0;
    call->words[8] = static_cast<int16_t>(GetRunwayNumber(GetOppositeRunway(runwayEnd)));
  }
  return true;
}

void ATCBrain::SendApproachVectors(VU_ID aircraft, ATCStatus status) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  VortanEntity* plane = FindTraffic(aircraft);
  const AtcPilot* pilot = AtcPilotOf(plane);
  if (plane == nullptr) return;
  float x = 0, y = 0, z = 0;
  int end = 0;
  VU_TIME time = 0;
  if (pilot != nullptr) {
    pilot->GetTrackPoint(&x, &y, &z);
    end = pilot->GetRunwayEnd();
    time = pilot->GetRunwayTime();
  }
  // End and time are replaced together, so the slot time used for the speed belongs to the runway
  // named in the call. The track point still comes from the pilot.
  if (const ATCQueueEntry* entry = FindQueueEntry(aircraft); entry != nullptr && end == 0) {
    end = entry->runwayEnd;
    time = entry->runwayTime;
  }
  ATCRadioCall call;
  if (MakeVectorCall(ViewOf(plane), status, end, time, x, y, &call)) SendCall(aircraft, call);
}

void ATCBrain::SendVectors(VU_ID aircraft) {
  const VortanEntity* plane = FindTraffic(aircraft);
  if (plane == nullptr) return;
  // The tower's own record names the leg it vectors for; without one the pilot's copy does.
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  // The entry points into the queue, so the lock is held until the call has been sent.
  const ATCQueueEntry* entry = FindQueueEntry(aircraft);
  SendApproachVectors(aircraft, entry != nullptr ? entry->status : AtcStatusOf(plane));
}

void ATCBrain::SendLandingNumber(VU_ID aircraft) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const ATCQueueEntry* entry = FindQueueEntry(aircraft);
  ATCRadioCall call;
  // The range test relies on the numeric order of the statuses: a status added between these two
  // would count as landing.
  if (entry != nullptr && entry->runwayEnd != 0 && entry->status >= AtcStatus::lToStackPt &&
      entry->status <= AtcStatus::lEmergencyOnFinal) {
    call.number = 359;
    // A stacked aircraft is numbered by its level, so level 3 gives 2; level 0 means it is not
    // stacked and the landers ahead in the queue are counted.
    call.words[4] = static_cast<int16_t>(entry->stackLevel > 0 ? entry->stackLevel - 1 : CountLandingAhead(entry));
  } else {
    call.number = 367;
  }
  SendCall(aircraft, call);
}

void ATCBrain::SendFlyOutCall(VU_ID aircraft) {
  ATCRadioCall call;
  call.number = 334;
  SendCall(aircraft, call);
}

void ATCBrain::SendTakeoffCall(VU_ID aircraft) {
  if (FindTraffic(aircraft) != nullptr) SendFlyOutCall(aircraft);
}

void ATCBrain::ReportViolation(VU_ID aircraft) {
  VortanEntity* plane = FindTraffic(aircraft);
  VuEntity* flight = plane != nullptr ? radiohooks::CampaignObject(plane) : nullptr;
  // The cast of a null flight is null too, so one test covers an aircraft not found, one without a
  // campaign object and an object of another type.
  const auto* unit = dynamic_cast<const VortanEntity*>(flight);
  if (unit == nullptr || airbase_ == nullptr) return;
  if ((controllerhooks::FlightStatus(flight) & kEvaluatedFlight) == 0) return;
  output_->SendViolation(airbase_, unit->GetCampID(), campaignhooks::ComponentSlot(flight, plane));
}

void ATCBrain::SendWaitForLanding(int runway, bool wait) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  // Head takes a negative index as the inbound list, so this check also keeps the call from going
  // to inbound aircraft.
  if (runway < 0 || runway >= runwayCount_) return;
  for (ATCQueueEntry* e = Head(runway); e != nullptr; e = e->next) {
    if (e->status >= AtcStatus::tReqTaxi && e->status <= AtcStatus::tTakeoff) {
      SendOneOffCmd(e->aircraft, e, wait ? AtcStatus::mWaitForLanding : AtcStatus::mNoWaitForLanding);
    }
  }
}

void ATCBrain::AnswerRunwayRequest(VU_ID aircraft) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  AtcPilot* pilot = AtcPilotOf(FindTraffic(aircraft));
  ATCQueueEntry* entry = FindQueueEntry(aircraft);
  const int runway = entry != nullptr ? RunwayIndexOf(entry->runwayEnd) : -1;
  if (runway >= 0) {
    for (const ATCQueueEntry* e = Head(runway); e != nullptr; e = e->next) {
      // One request in the queue, the aircraft's own included, ends the answer here with the
      // pilot's request bit still set.
      if (e->status == AtcStatus::tReqTakeRunway) return;
    }
  }
  if (pilot != nullptr) {
    // Clears just the one bit, since the byte also holds the parked-traffic and am-I-next bits.
    // This happens without an entry as well, though no command follows then.
    pilot->SetATCFlagByte(kRequestFlagByte, static_cast<uint8_t>(pilot->GetATCFlagByte(kRequestFlagByte) & ~kRunwayRequest));
  }
  if (entry != nullptr) SendOneOffCmd(aircraft, entry, AtcStatus::mNoReqTakeRunway);
}

bool ATCBrain::Accepts(const VuEntity* aircraft) const {
  const auto* plane = dynamic_cast<const VortanEntity*>(aircraft);
  if (plane == nullptr || airbase_ == nullptr) return false;
  // Relation 3 is still accepted and 4 is refused. A null or an entity of another type has already
  // failed the cast above.
  return controllerhooks::Relation(airbase_->GetTeam(), plane->GetTeam()) <= 3;
}

