// The threat measures the BVR profiles decide on: who in the flight is W, P and Q to this brain,
// what they report, the spike state of the warning receiver, the hot-nose state (debounced by the
// pilot's skill) and how many targets the flight holds.
#include <algorithm>
#include <array>

#include "app/ConfigVars.h"
#include "campaign/entities/CampBase.h"
#include "sim/ai/brain/BvrStateWord.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/brain/GameEntityOf.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/entities/VortanEntity.h"

namespace {

// Combines this brain's own spike and hot-nose readings with those its flight mates report, giving
// bit masks and counts. Roles selects the mates, ReportedWord fetches each one's packed word from
// flightRecord, and UnpackBvrState opens it; BvrStateWord packs this brain's own fields in the
// same form. SpikeState refreshes bvrSpiked and spikeTime, so it has to run before BvrStateWord
// for the word to be current. HotNoseMask and HotNoseCount share one debounce timer, hotNoseSince.
constexpr float kRadiansPerDegree = 0.01745329f;

VU_TIME Now() { return gSimElapsedMs.load(); }

// Identification is asked of the campaign unit, so a sim object is first traced to its unit; if it
// has none, the object itself is tried.
bool Identified(VuEntity* object, uint8_t team) {
  VortanEntity* entity = GameEntityOf(object);
  if (entity == nullptr) return false;
  VortanEntity* unit = entity->IsSimEntity() ? entity->GetCampaignObject() : entity;
  CampBaseClass* camp = AsCampBase(unit != nullptr ? unit : entity);
  return camp != nullptr && camp->IsIdentifiedBy(team);
}

}  // namespace

// In a pair, P is the other aircraft. In a larger flight only positions 0 and 2 get roles:
// position 0 has members 1, 2 and 3 as W, P and Q, and position 2 has 3, the lead and 1. Positions
// 1 and 3 get none, so their results rest on their own readings.
DigitalBrain::BvrRoles DigitalBrain::Roles() const {
  BvrRoles roles;
  const auto slot = [this](int k) { return flightMembers[static_cast<size_t>(k - 1)]; };
  if (numMembers == 2) {
    roles.p = flightPosition == 0 ? slot(1) : flightLead;
  } else if (numMembers > 2 && flightPosition == 0) {
    roles.w = slot(1), roles.p = slot(2), roles.q = slot(3);
  } else if (numMembers > 2 && flightPosition == 2) {
    roles.w = slot(3), roles.p = flightLead, roles.q = slot(1);
  }
  // Keeps the brain from counting its own report as a mate's.
  if (roles.p == self) roles.p = nullptr;
  return roles;
}

// A null member or a slot outside the record gives 0, the same as an empty report.
uint32_t DigitalBrain::ReportedWord(const AircraftClass* member) const {
  if (member == nullptr) return 0;
  const int slot = member->PilotSlot();
  if (slot < 0 || slot >= kFlightSlots) return 0;
  return static_cast<uint32_t>(flightRecord[static_cast<size_t>(slot)].profileArgument);
}

// The pointer leads into this brain's own flightRecord array, so it must not be freed or outlive
// the brain. It is null without a lead or with a slot out of range.
DigitalBrain::FlightRecord* DigitalBrain::LeadRecord() {
  if (flightLead == nullptr) return nullptr;
  const int slot = flightLead->PilotSlot();
  if (slot < 0 || slot >= kFlightSlots) return nullptr;
  return &flightRecord[static_cast<size_t>(slot)];
}

int DigitalBrain::LeadProfile() {
  const FlightRecord* record = LeadRecord();
  return record != nullptr ? record->bvrProfile : 0;
}

// Returns 8 for an own spike, 4, 2 and 1 for W, P and Q, and 16 for the target's radar. An own
// spike with P's gives 10, and 26 if the radar condition holds too.
int DigitalBrain::SpikeState() {
  const VU_TIME now = Now();
  const SimSensor* rwr = self->FindSensor(SimSensor::kRWR);
  VuEntity* emitter = rwr != nullptr ? rwr->LockingEmitter() : nullptr;
  bvrSpiked = emitter != nullptr;
  if (emitter == nullptr) {
    spikeSeconds = 0;
    spikeEmitter = nullptr;
  } else if (emitter == spikeEmitter) {
    // Whole seconds, rounded down: 2500 ms under the same emitter counts as 2.
    spikeSeconds = static_cast<int>((now - spikeStart) / 1000);
  } else {
    spikeEmitter = emitter;
    spikeStart = now;
  }
  const BvrRoles roles = Roles();
  spikeTime = spikeSeconds;
  // spikeTime takes the longer of the own and W's spike, while spikeSeconds stays purely this
  // aircraft's.
  if (roles.w != nullptr) spikeTime = std::max(spikeTime, UnpackBvrState(ReportedWord(roles.w)).spikeSeconds);
  int mask = bvrSpiked ? 8 : 0;
  if (UnpackBvrState(ReportedWord(roles.w)).spiked && roles.w != nullptr) mask += 4;
  if (UnpackBvrState(ReportedWord(roles.p)).spiked && roles.p != nullptr) mask += 2;
  if (UnpackBvrState(ReportedWord(roles.q)).spiked && roles.q != nullptr) mask += 1;
  VuEntity* target = targetEntry != nullptr ? targetEntry->BaseData() : nullptr;
  VortanEntity* mover = GameEntityOf(target);
  if (mover != nullptr && mover->IsMover() && Identified(target, self->GetTeam())) {
    auto* vehicle = dynamic_cast<SimMoverClass*>(target);
    const SimSensor* radar = vehicle != nullptr ? vehicle->FindSensor(SimSensor::kRadar) : nullptr;
    // P and Q together reach only 3, so more than 3 means that this aircraft or W has a hot nose.
    // The call also runs the debounce timer, but only when the target's radar is tracking.
    if (radar != nullptr && radar->IsTrackingWithData() && HotNoseMask() > 3) mask += 16;
  }
  return mask;
}

namespace {

// The debounce of a hot-nose result: 0 until it has held for (skill + 1) seconds.
int Debounced(int result, VU_TIME* since, int skillLevel) {
  if (result == 0) {
    *since = 0;
    return 0;
  }
  const VU_TIME now = Now();
  // Zero means that no timing is under way; the first nonzero result starts it and is itself held
  // back.
  if (*since == 0) {
    *since = now;
    return 0;
  }
  // With skill 2 the delay is 3 seconds: a result first seen at 10000 is passed on from 13000.
  // Only a zero restarts the timer, so a mask changing from 8 to 4 keeps its running time.
  if (now < *since + static_cast<VU_TIME>((skillLevel + 1) * 1000)) return 0;
  return result;
}

}  // namespace

int DigitalBrain::HotNoseMask() {
  const BvrRoles roles = Roles();
  const SimTargetLocalData* data = targetEntry != nullptr ? targetEntry->LocalData() : nullptr;
  // The configured angle is in degrees and ataFrom in radians, hence the conversion.
  int mask = data != nullptr && data->ataFrom < g_fHotNoseAngle * kRadiansPerDegree ? 8 : 0;
  if (roles.w != nullptr && UnpackBvrState(ReportedWord(roles.w)).hotNose) mask += 4;
  if (roles.p != nullptr && UnpackBvrState(ReportedWord(roles.p)).hotNose) mask += 2;
  if (roles.q != nullptr && UnpackBvrState(ReportedWord(roles.q)).hotNose) mask += 1;
  return Debounced(mask, &hotNoseSince, skillLevel);
}

int DigitalBrain::HotNoseCount() {
  const BvrRoles roles = Roles();
  const SimTargetLocalData* data = targetEntry != nullptr ? targetEntry->LocalData() : nullptr;
  int count = data != nullptr && data->ataFrom < g_fHotNoseAngle * kRadiansPerDegree ? 1 : 0;
  for (const AircraftClass* member : {roles.w, roles.p, roles.q}) {
    if (member != nullptr && UnpackBvrState(ReportedWord(member)).hotNose) ++count;
  }
  // Sharing the timer with HotNoseMask works because the count is zero exactly when the mask is:
  // own and Q hot give a mask of 9 and a count of 2.
  return Debounced(count, &hotNoseSince, skillLevel);
}

int DigitalBrain::TargetTally() {
  VuEntity* own = targetEntry != nullptr ? targetEntry->BaseData() : nullptr;
  if (own == nullptr) return 0;
  const BvrRoles roles = Roles();
  int tally = 1;
  bool shared = false;
  // One place for each role visited below, so distinct cannot run past the end.
  std::array<VuEntity*, 3> others{};
  size_t distinct = 0;
  for (const AircraftClass* member : {roles.w, roles.p, roles.q}) {
    if (member == nullptr) continue;
    const int slot = member->PilotSlot();
    if (slot < 0 || slot >= kFlightSlots) continue;
    VuEntity* target = flightRecord[static_cast<size_t>(slot)].airTarget;
    if (target == own) shared = true;
    // Searches only the filled part, so a target held by two mates is entered once.
    if (target != nullptr && std::find(others.begin(), others.begin() + static_cast<long>(distinct), target) ==
                                 others.begin() + static_cast<long>(distinct)) {
      others[distinct++] = target;
    }
  }
  if (!shared) ++tally;
  return tally + static_cast<int>(distinct);
}

uint32_t DigitalBrain::BvrStateWord() const {
  BvrStateFields f;
  f.step = bvrStep;
  f.side = bvrSide;
  f.tactic = bvrTactic;
  f.spikeSeconds = spikeTime;
  const SimTargetLocalData* data = targetEntry != nullptr ? targetEntry->LocalData() : nullptr;
  // Packed without the debounce; HotNoseMask and HotNoseCount apply the delay when they read the
  // reports, by the reader's own skill.
  f.hotNose = data != nullptr && data->ataFrom < g_fHotNoseAngle * kRadiansPerDegree;
  f.spiked = bvrSpiked;
  return PackBvrState(f);
}
