// One frame of the beyond-visual-range fight: the kept altitude, the spike state, the re-plan
// (target change, tactic time, forced re-evaluation), the flight model by range, the tactic flown,
// the trace label and the broadcast of the BVR state word to the flight.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/ConfigVars.h"
#include "sim/ai/brain/BvrStateWord.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/messages/controllers/WingmanMessages.h"

namespace {

constexpr float kDeg45 = 0.7853981f;
constexpr float kFiveNm = 30381.055f;
// Together with the twelve-mile limit this forms a dead band for the flight model, which keeps it
// from switching back and forth around one range.
constexpr float kTenNm = 60762.11f;
constexpr float kTwelveNm = 72914.53f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr uint32_t kBvrLabels = 0x8;
constexpr uint32_t kWMAiPNone = 94;
constexpr int kDefensiveCall = 68;

VU_TIME Now() { return gSimElapsedMs.load(); }
// The signed difference survives the wrap of the millisecond counter: with time 0xFFFFFFF0 and now
// 5 it is 21, so the time has passed. It holds for times less than about 24 days apart, and a time
// equal to now counts as passed.
bool Passed(VU_TIME time, VU_TIME now) { return static_cast<int32_t>(now - time) >= 0; }

}  // namespace

// The position in the table is the tactic number used by the planner, such as 1 for formation, 5
// for waypoints and 13 for the beam, so the order must not change. Other numbers give an empty
// text.
const char* DigitalBrain::BvrTacticLabel(int tactic) {
  static constexpr const char* kLabels[19] = {
      "BVRfollowwaypoints", "AiFlyBvrFormation", "BvrSingleSideOffset", "BvrPince",   "BvrPursuit",
      "FollowWaypoints",    "BvrDrag",           "BvrCrank",            "BvrCrankRight", "BvrCrankLeft",
      "BvrCrankShort",      "BvrCrankShortRight", "BvrCrankShortLeft",  "BvrBeam",    "BvrBeamRight",
      "BvrBeamRightHigh",   "BvrBeamLeft",       "BvrBeamLeftHigh",     "BvrGrind"};
  return tactic >= 0 && tactic < 19 ? kLabels[tactic] : "";
}

// Indexed by profile number. A profile added to kProfiles needs a name here too, since an entry
// without one would be a null pointer.
const char* DigitalBrain::BvrProfileName(int profile) {
  static constexpr const char* kNames[kProfiles] = {
      "none", "lvl1a", "lvl1b", "lvl1c", "lvl2a", "lvl2b", "lvl2c", "lvl3a", "lvl3b", "lvl3c", "beamdeploy",
      "beam", "wall", "chainsaw", "wide az", "short az", "long LT", "shortLT", "defensive", "PSweep", "PEscort"};
  return profile >= 0 && profile < kProfiles ? kNames[profile] : "";
}

// The AI profile commands run 94 (none) .. 114; 95..103 are levels 1..3 of a, then b, then c.
uint32_t DigitalBrain::BvrProfileCommand(int profile) {
  if (profile <= 0 || profile >= kProfiles) return kWMAiPNone;
  if (profile >= 10) return kWMAiPNone + static_cast<uint32_t>(profile);
  // Profiles count 1a, 1b, 1c, 2a, while the commands count 1a, 2a, 3a, 1b, so quotient and
  // remainder change places. Profile 2 (lvl1b) gives 0 and 1, hence command 98; profile 4 (lvl2a)
  // gives 1 and 0, hence 96.
  const int letter = (profile - 1) / 3, level = (profile - 1) % 3;
  return kWMAiPNone + 1 + static_cast<uint32_t>(level * 3 + letter);
}

// Planning runs only when something calls for it, but flying the tactic, the trace label and the
// broadcast follow on every call that has a target. A pull-up takes precedence over all of it.
void DigitalBrain::BvrEngage() {
  if (pullupFlag != 0 || targetEntry == nullptr || targetEntry->LocalData() == nullptr) return;
  const VU_TIME now = Now();
  // Altitudes are negative upwards, so zero or more means none has been kept yet and the present
  // one is taken. A negative value stays as it is.
  if (bvrAltitude >= 0.0f) bvrAltitude = static_cast<float>(self->ZPos());
  SpikeState();
  const bool targetChanged = targetEntry != lastTarget;
  // bvrReevalTime uses zero for no forced re-plan, hence the extra test: Passed alone would take
  // that zero for a time long gone.
  if (Passed(bvrTacticTime, now) || targetChanged || (bvrReevalTime != 0 && Passed(bvrReevalTime, now))) {
    // Has to come before BvrPlan, so that the replan flag and the step reset are in place when the
    // profile step runs.
    if (targetChanged && bvrLead) BvrTargetChanged();
    BvrPlan();
  }
  const float range = targetEntry->LocalData()->range;
  if (airframe != nullptr) {
    // An active order holds the full model at any range. Without one, a target at 11 miles keeps
    // whichever model is in use.
    if (orderActive) {
      airframe->SetModelKind(AirframeClass::kFullModel);
    } else if (airframe->modelKind == AirframeClass::kSimpleModel && range < kTenNm) {
      airframe->SetModelKind(AirframeClass::kFullModel);
    } else if (airframe->modelKind == AirframeClass::kFullModel && range > kTwelveNm) {
      airframe->SetModelKind(AirframeClass::kSimpleModel);
    }
  }
  // Applied after planning and on every call, so it overrides the planned tactic. -1 switches it
  // off. Values below 100 always hold; from 100 up they give way to the defensive profile, so 113
  // flies tactic 13 except while defending.
  if (g_nFixedTactic != -1) {
    if (g_nFixedTactic < 100) {
      bvrTactic = g_nFixedTactic;
    } else if (LeadProfile() != kDefensiveProfile && !(flightLead == self && bvrCurrProfile == kDefensiveProfile)) {
      bvrTactic = g_nFixedTactic - 100;
    }
  }
  FlyBvrTactic();
  BvrTraceLabel();
  BvrBroadcast();
}

// A new target far from the old one in aspect or range asks the lead for a new profile.
void DigitalBrain::BvrTargetChanged() {
  const SimTargetLocalData* before = lastTarget != nullptr ? lastTarget->LocalData() : nullptr;
  const SimTargetLocalData* after = targetEntry->LocalData();
  if (before == nullptr || after == nullptr) return;
  // Any one of the three differences is enough. Going back to step 0 makes the profile start from
  // its beginning against the new geometry.
  if (std::fabs(after->ata - before->ata) > kDeg45 || std::fabs(after->ataFrom - before->ataFrom) > kDeg45 ||
      std::fabs(after->range - before->range) > kFiveNm) {
    bvrReplan = true;
    bvrStep = 0;
  }
}

// Later steps override earlier ones: first a default tactic, then the profile step, and last the
// beam as a defence. A target that is not an aircraft or a flight gets no default, so the previous
// tactic carries over.
void DigitalBrain::BvrPlan() {
  const VU_TIME now = Now();
  CalcMAR(nullptr, true, true);
  const auto* target = dynamic_cast<VortanEntity*>(targetEntry->BaseData());
  if (target != nullptr && (target->IsAirplane() || target->IsFlight() || target->IsHelicopter())) bvrTactic = 5;
  // A plain wingman flies formation and plans again in five seconds.
  if (!bvrLead && !bvrElementLead) {
    bvrTactic = 1;
    bvrTacticTime = now + 5000;
  }
  BvrProfileStep();
  // Needs a spike, a range under half of targetMAR and a skill of at least 3. The beam is looked
  // at again after 25 seconds at skill 3 and 30 at skill 4; any other outcome cancels the forced
  // re-plan.
  if (bvrSpiked && targetEntry->LocalData()->range < targetMAR / 2.0f && skillLevel >= 3) {
    bvrTactic = 13;
    bvrReevalTime = now + static_cast<VU_TIME>((skillLevel + 2) * 5000);
    BeamCall();
  } else {
    bvrReevalTime = 0;
  }
}

// lastDefensiveCall holds 0 after a beam call and 3 after a drag call, so the same call is not
// repeated on the radio until the other has been made in between.
void DigitalBrain::BeamCall() {
  if (lastDefensiveCall == 0) return;
  lastDefensiveCall = 0;
  SendRadioCall(BrainRadioCall{kDefensiveCall, 0, 0, {self->PilotSlot()}, 1});
}

void DigitalBrain::DragCall() {
  if (lastDefensiveCall == 3) return;
  lastDefensiveCall = 3;
  SendRadioCall(BrainRadioCall{kDefensiveCall, 0, 3, {self->PilotSlot()}, 1});
}

void DigitalBrain::BvrTraceLabel() {
  if (flightLead == nullptr || (static_cast<uint32_t>(g_nShowDebugLabels) & kBvrLabels) == 0) return;
  const VU_TIME now = Now();
  // The Passed test guards the unsigned subtraction, which would turn into a huge number once the
  // time is over.
  const int secondsLeft = Passed(bvrTacticTime, now) ? 0 : static_cast<int>((bvrTacticTime - now) / 1000);
  const SimTargetLocalData* data = targetEntry->LocalData();
  char text[160];
  std::snprintf(text, sizeof text, "%s:%d - %s:%d %d sec %d deg", BvrProfileName(LeadProfile()), bvrStep,
                BvrTacticLabel(bvrTactic), bvrSide, secondsLeft, static_cast<int>(data->ata * kDegreesPerRadian));
  if (SimDrawable* drawable = self->Drawable(); drawable != nullptr) {
    // A separate buffer is needed because the old label is part of the new text, and snprintf must
    // not write over its own source. Longer text is cut at kLabelSize.
    char shown[kLabelSize];
    std::snprintf(shown, sizeof shown, "%s %s", drawable->Label(), text);
    drawable->SetLabel(shown);
  }
  // A lead flown on another machine gets its label from the state word it last reported, unpacked
  // into step, tactic and side.
  if (flightLead != self && !flightLead->IsLocal() && flightLead->Drawable() != nullptr) {
    const BvrStateFields lead = UnpackBvrState(ReportedWord(flightLead));
    const char* tactic = lead.tactic == 1 ? "AiFollowLead" : BvrTacticLabel(lead.tactic);
    std::snprintf(text, sizeof text, "REMOTE %s:%d - %s:%d", BvrProfileName(LeadProfile()), lead.step, tactic,
                  lead.side);
    flightLead->Drawable()->SetLabel(text);
  }
}

// A changed profile goes out once more than 2 seconds have passed since the last send. Otherwise
// the state word is compared only after more than 4 seconds, and sent if it differs.
void DigitalBrain::BvrBroadcast() {
  const VU_TIME now = Now();
  FlightRecord& own = OwnRecord();
  bool due = false;
  if (now - bvrStateSendTime > 2000 && bvrCurrProfile != own.bvrProfile) {
    due = true;
  } else if (now - bvrStateSendTime <= 4000) {
    return;
  }
  const uint32_t word = BvrStateWord();
  if (word != static_cast<uint32_t>(own.profileArgument)) due = true;
  if (!due) return;
  // The time moves only with a send, so after a quiet spell the next change goes out at once. The
  // own record is updated even when flying alone, as it is what the next comparison uses.
  bvrStateSendTime = now;
  own.profileArgument = static_cast<int>(word);
  own.bvrProfile = bvrCurrProfile;
  // The state word travels in the first part of the VU_ID, next to the profile command.
  if (numMembers > 1) SendCommand(WingmanExtent::allButSender, BvrProfileCommand(bvrCurrProfile), VU_ID(word, 0));
}
