/*
 * Keeps an airbase tower's picture of its runways and answers questions about them. The
 * constructor reads the runway ends, rectangles and taxi lengths from the airbase's point headers;
 * the queries then work on that data and on the linked queues of aircraft, one for each runway and
 * one for inbound traffic. A runway end is named by its point header index, with 0 for none, and
 * RunwayIndexOf turns it into the index of the runway arrays. The queries hold a recursive lock,
 * so one may call another.
 */
#include "sim/ai/atc/ATCBrain.h"

#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "sim/avionics/navigation/TacanList.h"
#include "sim/core/objects/SimDriver.h"
#include "sound/VoiceRangeTable.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace {

constexpr int kRunwayRectangleHeader = 8;
// The start value for finding the shortest taxi list. If no runway header lowers it, the span
// comes out as 99 * 15000 + 1 = 1485001 ms.
constexpr int kNoTaxiCount = 100;
constexpr VU_TIME kTaxiStepMs = 15000;
constexpr int32_t kTowerVoiceBits = 2;

bool IsStopPoint(int point) {
  const int type = GetPointType(point);
  return type == PointType::taxi || type == PointType::criticalTaxi;
}

// The taxi stop points that follow the list's first point, to its end.
int CountStopPointsAfter(int first) {
  int count = 0;
  int point = first;
  // The step limit ends the walk even if the point list loops back on itself.
  for (int steps = 0; steps < kMaxPointSteps; ++steps) {
    point = GetNextPoint(point, 0);
    if (point == 0) break;
    if (IsStopPoint(point)) ++count;
  }
  return count;
}

// The result sizes the runway and queue arrays, so it is never negative: a missing airbase,
// missing class data or a negative value gives 0. A value above kMaxRunways counts as 1 and is not
// cut down to the limit.
int RunwayCountOf(const ObjectiveClass* airbase) {
  const ObjectiveClassData* data = airbase != nullptr ? airbase->GetObjectiveClassData() : nullptr;
  if (data == nullptr) return 0;
  const int count = data->RateValue;
  if (count < 0) return 0;
  return count > ATCBrain::kMaxRunways ? 1 : count;
}

float Distance(float ax, float ay, float bx, float by) { return std::hypot(ax - bx, ay - by); }

}  // namespace

// The order matters: the runway count sizes the arrays InitRunways fills, and the log line reads
// the taxi span computed there. Without an output of its own the tower gets the default message
// output.
ATCBrain::ATCBrain(ObjectiveClass* airbase, std::unique_ptr<ATCTowerOutput> output)
    : airbase_(airbase), output_(output != nullptr ? std::move(output) : MakeATCMessageOutput()) {
  runwayCount_ = RunwayCountOf(airbase);
  InitRunways();
  PickCallNumberAndVoice();
  LogPrint(LogCat::atc, LogLevel::notice, "ATCBrain: tower of objective %u made: %d runway(s), taxi span %u ms\n",
           airbase != nullptr ? airbase->GetCampID() : 0u, runwayCount_, taxiSpan_);
}

// Empties the runway queues and then the inbound list, always removing at the head until none is
// left. The lock is held throughout.
ATCBrain::~ATCBrain() {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  for (int r = 0; r < runwayCount_; ++r) {
    // The removal finds the first entry of the id: the head itself.
    while (queues_[static_cast<size_t>(r)] != nullptr) RemoveFromQueue(queues_[static_cast<size_t>(r)]->aircraft, r);
  }
  while (inbound_ != nullptr) RemoveInbound(inbound_);
}

// Gives the runways fresh records and empty queues, then lets ReadRunwayHeader fill them while it
// tracks the shortest taxi list among the headers.
void ATCBrain::InitRunways() {
  ATCRunway fresh;
  fresh.injectDistance = g_fInjectLandingSeparation;
  runways_.assign(static_cast<size_t>(runwayCount_), fresh);
  queues_.assign(static_cast<size_t>(runwayCount_), nullptr);
  const ObjectiveClassData* data = airbase_ != nullptr ? airbase_->GetObjectiveClassData() : nullptr;
  int shortest = kNoTaxiCount;
  if (data != nullptr && runwayCount_ > 0) {
    ForEachPointHeader(data->FirstPointHeader, [this, &shortest](int header) { ReadRunwayHeader(header, &shortest); });
  }
  // The span is one step for each stop after the first, plus 1 ms: a shortest list of 4 stops
  // gives 3 * 15000 + 1 = 45001. Lists of 0 or 1 stop give 0, which also keeps a negative number
  // out of the unsigned time.
  taxiSpan_ = shortest <= 1 ? 0 : static_cast<VU_TIME>(shortest - 1) * kTaxiStepMs + 1;
}

// Headers for runway numbers beyond the count are skipped, as they would index past the arrays.
// The first runway header met for a number becomes end A and the second end B; a further one is
// not stored, but its taxi list still counts for the shortest.
void ATCBrain::ReadRunwayHeader(int header, int* shortest) {
  const PointHeader* h = GetPointHeader(header);
  if (h == nullptr || h->runwayNumber >= runwayCount_) return;
  ATCRunway& runway = runways_[h->runwayNumber];
  if (h->type == kRunwayHeader) {
    if (runway.endA == 0) {
      runway.endA = header;
    } else if (runway.endB == 0) {
      runway.endB = header;
    }
    *shortest = std::min(*shortest, CountStopPointsAfter(h->first));
  } else if (h->type == kRunwayRectangleHeader) {
    SetRectangle(header, &runway);
  }
}

// P1, P2, P3 are the list's first three points: P1P2 the width, P2P3 the length.
void ATCBrain::SetRectangle(int header, ATCRunway* runway) {
  const PointHeader* h = GetPointHeader(header);
  const int p1 = h->first, p2 = p1 + 1, p3 = p1 + 2;
  // The three points lie next to each other, so the test of the third covers the list's end for
  // the others. When it fails, the runway's rectangle is left as it was.
  if (p1 <= 0 || !PointHeaderHolds(header, p3) || GetPointData(p3) == nullptr) {
    LogPrint(LogCat::atc, LogLevel::warn,
             "ATCBrain: objective %u: the runway rectangle of point header %d runs past its point list: no rectangle "
             "for runway %d\n",
             airbase_ != nullptr ? airbase_->GetCampID() : 0u, header, h->runwayNumber);
    return;
  }
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
  PointPosition(p1, &x1, &y1);
  PointPosition(p2, &x2, &y2);
  PointPosition(p3, &x3, &y3);
  runway->halfWidth = Distance(x1, y1, x2, y2) / 2.0f;
  runway->halfLength = Distance(x2, y2, x3, y3) / 2.0f;
  // The centre is the middle of the diagonal from P1 to P3. With P1 (0,0), P2 (0,150) and P3
  // (8000,150) the half width is 75, the half length 4000 and the centre (4000,75).
  runway->centerX = (x1 + x3) / 2.0f;
  runway->centerY = (y1 + y3) / 2.0f;
}

void ATCBrain::PickCallNumberAndVoice() {
  // The ATC value of the airbase's line in the TACAN station list; 0 without a station or a list.
  int value = 0;
  callNumber_ = gTacanList != nullptr && airbase_ != nullptr &&
                        gTacanList->GetAtcValue(static_cast<uint16_t>(airbase_->GetCampID()), &value)
                    ? static_cast<int16_t>(value)
                    : int16_t{0};
  // Without an airbase the voice is picked for country 0.
  const int country = airbase_ != nullptr ? airbase_->GetCountry() : 0;
  voice_ = static_cast<uint8_t>(gVoiceRangeTable.PickVoice(kTowerVoiceBits, country));
}

VU_TIME ATCBrain::Now() const { return gSimElapsedMs.load(); }

// Both results are set to 0 before the lookup, so the caller has defined values even if the lookup
// writes nothing.
void ATCBrain::PointPosition(int point, float* x, float* y) const {
  *x = 0.0f;
  *y = 0.0f;
  GetPointPosition(airbase_, point, x, y);
}

void ATCBrain::FirstPointOf(int runwayEnd, float* x, float* y) const {
  PointPosition(GetPointHeaderFirstPoint(runwayEnd), x, y);
}

// Returns a copy made under the lock, so the caller can read it after other threads have changed
// the runway. An index out of range gives a default record.
ATCRunway ATCBrain::GetRunway(int index) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  return index >= 0 && index < runwayCount_ ? runways_[static_cast<size_t>(index)] : ATCRunway{};
}

// Index -1 stands for the inbound list, 0 and up for a runway's queue; other values give an empty
// result. Walk the vector and not the copies' next pointers, which still lead to the live entries.
std::vector<ATCQueueEntry> ATCBrain::GetQueue(int index) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  std::vector<ATCQueueEntry> copy;
  if (index >= runwayCount_ || index < -1) return copy;
  for (const ATCQueueEntry* e = index < 0 ? inbound_ : queues_[static_cast<size_t>(index)]; e != nullptr; e = e->next) {
    copy.push_back(*e);
  }
  return copy;
}

// Both ends of a runway carry the same runway number and so give the same index. Callers must test
// for -1, which stands for an unknown end or a number beyond the count.
int ATCBrain::RunwayIndexOf(int runwayEnd) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const PointHeader* h = runwayEnd > 0 ? GetPointHeader(runwayEnd) : nullptr;
  return h != nullptr && h->runwayNumber < runwayCount_ ? h->runwayNumber : -1;
}

int ATCBrain::IsOnRunway(const VuEntity* entity) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (entity == nullptr) return 0;
  return FindRunwayAt(static_cast<float>(entity->XPos()), static_cast<float>(entity->YPos()));
}

// Returns end A of the runway whose rectangle holds the position, whichever end is nearer, or 0. A
// position exactly on the edge is outside. Where rectangles overlap, the last runway in the array
// wins, since the loop does not stop at a match.
int ATCBrain::FindRunwayAt(float x, float y) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  int found = 0;
  for (const ATCRunway& runway : runways_) {
    const PointHeader* end = GetPointHeader(runway.endA);
    if (end == nullptr) continue;
    const float ox = runway.centerX - x, oy = runway.centerY - y;
    // The offset to the centre is split along and across the direction of end A. With centre
    // (4000,75), direction (1,0) and position (1000,100) the offset is (3000,-25): 3000 along and
    // 25 across, which is inside half sizes of 4000 and 75.
    const float along = std::fabs(ox * end->directionX + oy * end->directionY);
    const float across = std::fabs(ox * end->directionY - oy * end->directionX);
    if (along < runway.halfLength && across < runway.halfWidth) found = runway.endA;
  }
  return found;
}

int ATCBrain::IsPointOnRunway(int point) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  float x = 0, y = 0;
  PointPosition(point, &x, &y);
  return FindRunwayAt(x, y);
}

// The cast gives null for a null pointer or an entity of another kind, and the answer is then 0,
// as it is for an aircraft in the air.
int ATCBrain::IsOnRunwayOnGround(const VuEntity* aircraft) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const auto* entity = dynamic_cast<const VortanEntity*>(aircraft);
  return entity != nullptr && entity->OnGround() ? IsOnRunway(aircraft) : 0;
}

int ATCBrain::GetOppositeRunway(int runwayEnd) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  // 0 has to be refused here: a runway with a single end has 0 as its end B, and would otherwise
  // match and return its end A.
  if (runwayEnd <= 0) return 0;
  for (const ATCRunway& runway : runways_) {
    if (runway.endA == runwayEnd) return runway.endB;
    if (runway.endB == runwayEnd) return runway.endA;
  }
  return 0;
}

int ATCBrain::GetRunwayNumber(int runwayEnd) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const PointHeader* h = runwayEnd > 0 ? GetPointHeader(runwayEnd) : nullptr;
  return h != nullptr ? h->atcValue : 0;
}

// Compares only the first feature of a runway end. If several ends name the same feature, the last
// one met gives the number; 0 means none did.
int ATCBrain::GetRunwayNumberOfFeature(int feature) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  int number = 0;
  for (const ATCRunway& runway : runways_) {
    for (const int end : {runway.endA, runway.endB}) {
      const PointHeader* h = GetPointHeader(end);
      if (h != nullptr && h->features[0] == feature) number = h->atcValue;
    }
  }
  return number;
}

int ATCBrain::CountOpenRunways() const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  return static_cast<int>(std::count_if(runways_.begin(), runways_.end(), [](const ATCRunway& r) { return r.IsOpen(); }));
}

// Measures in the ground plane, without height, to the first point of the end's list. A missing
// aircraft gives 0, which a caller cannot tell from standing on that point.
float ATCBrain::DistanceToRunway(const VuEntity* aircraft, int runwayEnd) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (aircraft == nullptr) return 0.0f;
  float x = 0, y = 0;
  FirstPointOf(runwayEnd, &x, &y);
  return Distance(static_cast<float>(aircraft->XPos()), static_cast<float>(aircraft->YPos()), x, y);
}

float ATCBrain::GetInjectDistance(int runwayEnd) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const int r = RunwayIndexOf(runwayEnd);
  return r >= 0 ? runways_[static_cast<size_t>(r)].injectDistance : 0.0f;
}

// Adds to the distance that InitRunways took from the configuration, so repeated calls add up and
// a negative value shrinks it. An unknown end changes nothing.
void ATCBrain::AddInjectDistance(int runwayEnd, float nm) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (const int r = RunwayIndexOf(runwayEnd); r >= 0) runways_[static_cast<size_t>(r)].injectDistance += nm;
}

// Takes the runway's array index, unlike the neighbouring queries, which take a runway end. The
// aircraft's first entry in the queue decides.
int ATCBrain::IsOnEmergencyFinal(int runway, VU_ID aircraft) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (runway < 0 || runway >= runwayCount_) return 0;
  for (const ATCQueueEntry* e = queues_[static_cast<size_t>(runway)]; e != nullptr; e = e->next) {
    if (e->aircraft == aircraft) return e->status == AtcStatus::lEmergencyOnFinal ? 1 : 0;
  }
  return 0;
}

// Looks only at the landing leader: aircraft further back do not count, even with one of these
// statuses.
int ATCBrain::IsLandingOnFinal(int runwayEnd) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const ATCQueueEntry* leader = FindLandingLeader(RunwayIndexOf(runwayEnd));
  if (leader == nullptr) return 0;
  const int s = leader->status;
  return s == AtcStatus::lOnFinal || s == AtcStatus::lClearToLand || s == AtcStatus::lEmergencyOnFinal ? 1 : 0;
}

int ATCBrain::HasAwaitedLander(int runwayEnd) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const int r = RunwayIndexOf(runwayEnd);
  return r >= 0 && runways_[static_cast<size_t>(r)].awaitedLander != vuNullId ? 1 : 0;
}

VU_ID ATCBrain::GetTakeRunwayAircraft(int runwayEnd) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const int r = RunwayIndexOf(runwayEnd);
  if (r < 0) return vuNullId;
  // An aircraft already recorded as the runway's taker goes before the queue. Without one, the
  // first queued entry with the take-runway status is the answer, and the null id if there is
  // none.
  if (runways_[static_cast<size_t>(r)].runwayTaker != vuNullId) return runways_[static_cast<size_t>(r)].runwayTaker;
  for (const ATCQueueEntry* e = queues_[static_cast<size_t>(r)]; e != nullptr; e = e->next) {
    if (e->status == AtcStatus::tTakeRunway) return e->aircraft;
  }
  return vuNullId;
}

// Accepts any entity: a null pointer or one that is not an objective fails the cast and gives
// null, so callers test only the result.
ATCBrain* AirbaseBrain(VuEntity* airbase) {
  auto* objective = dynamic_cast<ObjectiveClass*>(airbase);
  return objective != nullptr ? objective->GetATCBrain() : nullptr;
}
