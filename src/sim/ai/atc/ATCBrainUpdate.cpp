// One pass of the tower: the aircraft that called in, the runways' occupants and queues, and the
// players' aircraft, in the order the configuration asks.
#include <cmath>
#include <cstdlib>

#include "app/ConfigVars.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "sim/ai/atc/ATCBrain.h"
#include "sim/ai/atc/AtcPilot.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// An inbound aircraft between this distance and kDropDistance simply stays in the list until a
// later pass.
constexpr float kHandOverDistance = 91143.0f;  // 15 nm
constexpr float kDropDistance = 243048.0f;     // 40 nm
constexpr float kTaxiSpeedLimit = 50.635f;     // 30 kt, ft/s
constexpr float kHealthyRatio = 0.9f;
// Both windows are sim milliseconds, 45 s and 22.5 s, measured against the unsigned distance to
// the slot, so they reach equally far before and after it.
constexpr int64_t kBlockWindow = 45000;
constexpr int64_t kLandedBlockWindow = 22500;
constexpr float kRollingSpeed = 5.0f;

// |leader's runway time - now| as a signed difference of the wrapping clock.
int64_t SinceSlot(VU_TIME slot, VU_TIME now) { return std::llabs(static_cast<int64_t>(static_cast<int32_t>(slot - now))); }

// Accepts null, so a lookup result can be passed straight in.
bool IsSlowOnRunway(const ATCBrain& brain, VortanEntity* plane) {
  return plane != nullptr && plane->IsAirplane() && plane->GetSpeed() < kTaxiSpeedLimit &&
         brain.IsOnRunwayOnGround(plane) != 0;
}

// Either flag is enough, the aircraft's own or its campaign object's. The aircraft itself must not
// be null.
bool IsPlayerAircraft(VortanEntity* plane) {
  const auto* campaign = plane->GetCampaignObject();
  return plane->IsEntityFlagSet(LocalFlag::flownByPlayer) || (campaign != nullptr && campaign->IsEntityFlagSet(LocalFlag::flownByPlayer));
}

// Without a local session or a game nothing is visited; sessions whose player entity is missing or
// not an airplane are passed over.
template <class Visit>
void ForEachSessionAircraft(Visit visit) {
  VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  if (game == nullptr) return;
  VuSessionsIterator sessions(game);
  for (VuEntity* entity = sessions.GetFirst(); entity != nullptr; entity = sessions.GetNext()) {
    const auto* session = dynamic_cast<VortanSessionEntity*>(entity);
    auto* plane = session != nullptr ? dynamic_cast<VortanEntity*>(session->PlayerEntity()) : nullptr;
    if (plane != nullptr && plane->IsAirplane()) visit(plane);
  }
}

}  // namespace

// Bit 0 wins over bit 1, so 3 gives PRI just as 1 does, 2 gives IPR, and 0 or 4 gives RPI. Each
// string has to name all three steps once, because Update runs exactly the letters it finds.
const char* ATCPassOrder(int taxiOrderFix) {
  if ((taxiOrderFix & 1) != 0) return "PRI";
  if ((taxiOrderFix & 2) != 0) return "IPR";
  return "RPI";
}

// A crashed aircraft blocks whatever the time. With the slot 30000 ms away, a status above lLanded
// blocks (under 45000) but lLanded does not (over 22500); at 20000 ms lLanded blocks only below 5
// ft/s.
bool BlocksRunway(ATCStatus status, float speed, int64_t sinceLeaderSlot) {
  if (status == AtcStatus::lCrashed) return true;
  if (status > AtcStatus::lLanded) return sinceLeaderSlot < kBlockWindow;
  return status == AtcStatus::lLanded && sinceLeaderSlot < kLandedBlockWindow && speed < kRollingSpeed;
}

void ATCBrain::UpdatePlayers() {
  constexpr double kWatchRange2 = 33228306432.0;  // (30 nm)^2
  // The mutex has to be recursive: Update already holds it when it calls this step.
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (airbase_ == nullptr) return;
  ForEachSessionAircraft([&](VortanEntity* plane) {
    const double dx = plane->XPos() - airbase_->XPos(), dy = plane->YPos() - airbase_->YPos();
    // Squares are compared to spare a root; an aircraft at exactly the limit is already outside.
    if (dx * dx + dy * dy >= kWatchRange2) return;
    if (ATCQueueEntry* entry = FindQueueEntry(plane->Id())) {
      WatchPlayer(plane->Id(), entry);
    } else {
      WatchPlayerWithoutEntry(plane);
    }
  });
}

// Nothing moves during a pass: the sim's objects and each entry's aircraft, pilot and flight are
// read once (the reference held keeps an aircraft a step takes out of the sim readable).
void ATCBrain::BeginPass() {
  pass_ = std::make_unique<Pass>();
  for (ATCQueueEntry* head : queues_) {
    for (ATCQueueEntry* e = head; e != nullptr; e = e->next) {
      e->passPlane = FindTraffic(e->aircraft);
      // An entry whose aircraft is not found keeps its null pointers, and the Entry accessors then
      // look it up afresh.
      if (e->passPlane == nullptr) continue;
      pass_->planes.emplace_back(e->passPlane);
      e->passPilot = AtcPilotOf(e->passPlane);
      e->passFlight = FlightOf(e->passPlane);
    }
  }
}

// The entries' raw pointers are cleared before the pass is released, since its references are what
// keep a removed aircraft readable.
void ATCBrain::EndPass() {
  for (ATCQueueEntry* head : queues_) {
    for (ATCQueueEntry* e = head; e != nullptr; e = e->next) {
      e->passPlane = nullptr;
      e->passPilot = nullptr;
      e->passFlight = nullptr;
    }
  }
  pass_.reset();
}

SimBaseClass* ATCBrain::NearestGroundObject(const SimBaseClass* searcher, float x, float y, bool moving) const {
  return pass_ != nullptr ? pass_->objects.Nearest(searcher, x, y, moving) : FindNearestGroundObject(searcher, x, y, moving);
}

const VortanEntity* ATCBrain::EntryPlane(const ATCQueueEntry* entry) const {
  return entry->passPlane != nullptr ? entry->passPlane : FindTraffic(entry->aircraft);
}

// The test is on passPlane, not passPilot: a null pilot read during the pass is a valid answer and
// needs no second lookup.
const AtcPilot* ATCBrain::EntryPilot(const ATCQueueEntry* entry) const {
  return entry->passPlane != nullptr ? entry->passPilot : AtcPilotOf(FindTraffic(entry->aircraft));
}

const CampBaseClass* ATCBrain::EntryFlight(const ATCQueueEntry* entry) const {
  return entry->passPlane != nullptr ? entry->passFlight : FlightOf(FindTraffic(entry->aircraft));
}

void ATCBrain::Update() {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  // The destructor ends the pass however the function is left. Declared after the lock, the scope
  // is destroyed first, so the clearing happens while the lock is still held.
  struct PassScope {
    ATCBrain& brain;
    ~PassScope() { brain.EndPass(); }
  };
  BeginPass();
  const PassScope scope{*this};
  for (const char* pass = ATCPassOrder(g_nATCTaxiOrderFix); *pass != '\0'; ++pass) {
    switch (*pass) {
      case 'P': UpdatePlayers(); break;
      case 'R': UpdateRunways(); break;
      default: UpdateInbound(); break;
    }
  }
}

void ATCBrain::UpdateInbound() {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const float bx = airbase_ != nullptr ? static_cast<float>(airbase_->XPos()) : 0.0f;
  const float by = airbase_ != nullptr ? static_cast<float>(airbase_->YPos()) : 0.0f;
  for (ATCQueueEntry* e = inbound_; e != nullptr;) {
    // Taken now because the entry may be removed below.
    ATCQueueEntry* next = e->next;
    VortanEntity* plane = FindTraffic(e->aircraft);
    if (plane == nullptr) {
      RemoveInbound(e);
    } else {
      const float d = std::hypot(static_cast<float>(plane->XPos()) - bx, static_cast<float>(plane->YPos()) - by);
      const VU_ID id = e->aircraft;
      // At 60000 ft the entry leaves this list and a landing is requested; at 250000 ft it is
      // dropped without a request. The id is copied beforehand so that the removed entry is not
      // read.
      if (d < kHandOverDistance) {
        RemoveInbound(e);
        // A player gets the ordinary request whatever the damage; another aircraft does so at a
        // ratio of 0.9, but at 0.85 it goes the emergency way.
        if (IsPlayerAircraft(plane) || plane->GetStrengthRatio() >= kHealthyRatio) {
          RequestLanding(id);
        } else {
          RequestEmergencyLanding(id);
        }
      } else if (d > kDropDistance) {
        RemoveInbound(e);
      }
    }
    e = next;
  }
}

void ATCBrain::UpdateRunways() {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  std::vector<ATCQueueEntry*> leaders(static_cast<size_t>(runwayCount_), nullptr);
  for (int r = 0; r < runwayCount_; ++r) {
    // UpdateOccupants only sets occupants, so old ones are cleared first; a stale one would also
    // keep UpdateRunway from searching the queue.
    runways_[static_cast<size_t>(r)].occupant = vuNullId;
    leaders[static_cast<size_t>(r)] = FindLandingLeader(r);
  }
  UpdateOccupants(leaders);
  for (int r = 0; r < runwayCount_; ++r) UpdateRunway(r, leaders[static_cast<size_t>(r)]);
}

// The players' aircraft standing slow on a runway whose landing slot is near.
void ATCBrain::UpdateOccupants(const std::vector<ATCQueueEntry*>& leaders) {
  const VU_TIME now = Now();
  ForEachSessionAircraft([&](VortanEntity* plane) {
    const int end = IsOnRunwayOnGround(plane);
    const int r = RunwayIndexOf(end);
    // The index is tested first because a negative one must not reach leaders. Without a landing
    // leader there is no slot to block.
    if (r < 0 || leaders[static_cast<size_t>(r)] == nullptr || plane->GetSpeed() >= kTaxiSpeedLimit) return;
    if (BlocksRunway(AtcStatusOf(plane), plane->GetSpeed(), SinceSlot(leaders[static_cast<size_t>(r)]->runwayTime, now))) {
      runways_[static_cast<size_t>(r)].occupant = plane->Id();
    }
  });
}

void ATCBrain::UpdateRunway(int index, const ATCQueueEntry* leader) {
  ATCRunway& runway = runways_[static_cast<size_t>(index)];
  const VU_TIME now = Now();
  runway.runwayTaker = vuNullId;
  for (const ATCQueueEntry* e = queues_[static_cast<size_t>(index)]; e != nullptr; e = e->next) {
    const bool rolling = e->status == AtcStatus::tTakeRunway || e->status == AtcStatus::tTakeoff;
    // With no break, the last match in the queue becomes the taker, whereas the occupant search
    // below stops at the first.
    if (rolling && IsSlowOnRunway(*this, FindTraffic(e->aircraft))) runway.runwayTaker = e->aircraft;
  }
  // A player's aircraft already found by UpdateOccupants keeps its place; the queue is searched
  // only when there is none.
  if (leader != nullptr && runway.occupant == vuNullId) {
    for (const ATCQueueEntry* e = queues_[static_cast<size_t>(index)]; e != nullptr; e = e->next) {
      const bool rolling = (e->status == AtcStatus::tTakeRunway || e->status == AtcStatus::tTakeoff) &&
                           SinceSlot(leader->runwayTime, now) < kBlockWindow;
      // The time window applies only to rolling aircraft; a crashed one counts however far off the
      // leader's slot is.
      if ((e->status == AtcStatus::lCrashed || rolling) && IsSlowOnRunway(*this, FindTraffic(e->aircraft))) {
        runway.occupant = e->aircraft;
        break;
      }
    }
  }
  // Replaces only the low three bits, so the entry count survives. It must precede the IsOpen
  // test, which reads them.
  runway.SetState(GetRunwayStatus(airbase_, runway.endA));
  if (queues_[static_cast<size_t>(index)] == nullptr) return;
  if (!runway.IsOpen()) CloseRunway(index);
  ProcessRunwayQueue(index);
}
