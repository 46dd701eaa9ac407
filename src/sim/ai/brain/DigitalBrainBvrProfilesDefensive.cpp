// The BVR profiles that turn away from the threat or cover others: beam-deploy, chainsaw, beam,
// defensive, sweep and escort, with the front line and the escorted entity they look at.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/Find.h"
#include "campaign/map/MapGrids.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/air/Flight.h"
#include "sim/ai/brain/BvrStateWord.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/entities/VortanEntity.h"

namespace {

// These handlers are entered from RunBvrProfile and use the same bvrStep and tactic timer as the
// other profiles. Several of them read the tactic or step that the partner or the lead reports, so
// that one aircraft presses while another turns away. The defensive profile also weighs cell
// ownership, rules of engagement and the front line, and carries the target's aspect from its
// first beam to the next decision.
constexpr float kFiveNm = 30381.055f;
constexpr float kTwentyFiveNm = 151905.28f;
constexpr float kThirtyNm = 182286.33f;
constexpr float kDeg45 = 0.7853981f;
constexpr float kRadiansPerDegree = 0.01745329f;
constexpr float kAspectChange = 0.043633226f;  // 2.5 degrees, at 1 nm
constexpr float kNmPerFoot = 0.0001646f;
constexpr int kCellOwnerRole = 4;

VU_TIME Now() { return gSimElapsedMs.load(); }

}  // namespace

void DigitalBrain::RequestChaff() { DropChaffAndFlare(); }

// Both pointers must be valid. After a false return the bearing holds the -1 marker and must not
// be used as an angle, although -1 radian would look like a plausible one.
bool DigitalBrain::FrontLineFrom(float* distance, float* bearing) {
  int16_t gx = 0, gy = 0;
  self->GetLocation(&gx, &gy);
  DistanceAndBearingToFront(gx, gy, distance, bearing);
  // The front query answers bearing -1 when no front objective is near enough.
  return *bearing != -1.0f;
}

VuEntity* DigitalBrain::EscortedEntity() {
  FlightClass* flight = Flight();
  CampBaseClass* escorted = flight != nullptr ? flight->GetMissionTarget() : nullptr;
  if (escorted == nullptr || escorted->IsDead()) return nullptr;
  // A flight qualifies whatever its team; any other mission target must belong to the own team. A
  // null answer makes ProfilePEscort skip its geometry test.
  if (escorted->IsFlight() || escorted->GetTeam() == self->GetTeam()) return escorted;
  return nullptr;
}

void DigitalBrain::ProfileBeamDeploy() {
  if (TimerHolds()) return;
  const int s = SpikeState();
  const float range = targetEntry->LocalData()->range;
  // Waiting needs both distance and quiet: beyond twice the MAR, a spike bit among 1, 2, 4 and 8
  // is enough to start the steps.
  if (2.0f * targetMAR < range && (s & 15) == 0) {
    bvrStep = 0;
    KeepFor5s();
    return;
  }
  if (!bvrLead) {
    // For the element lead, step 1 beams for 30 seconds. Still spiked after that, it drags in step
    // 2 and then pursues in step 4; otherwise it pursues in step 3. Distance without a strong
    // spike returns it to step 0.
    if (range >= 1.5f * targetMAR && (s & 28) == 0) {
      bvrStep = 0;
    } else if (bvrStep == 0) {
      bvrStep = 1;
    } else if (bvrStep == 1 && (s & 28) != 0) {
      bvrStep = 2;
    } else {
      // Step 4 flies the same pursuit as step 3 but records that this aircraft has already
      // dragged, which the lead reads from the reported state.
      bvrStep = bvrStep == 2 || bvrStep == 4 ? 4 : 3;
    }
  } else {
    const AircraftClass* partner = Roles().p;
    const int partnerStep = partner != nullptr ? UnpackBvrState(ReportedWord(partner)).step : 0;
    if (partner == nullptr || partnerStep < 3) {
      // The lead stays in its offset until the partner reaches step 3 or 4. If the partner did not
      // drag, the lead drags once and then pursues; if it did, the lead goes straight to pursuit.
      bvrStep = 0;
    } else {
      bvrStep = bvrStep < 2 && partnerStep != 4 ? 2 : 3;
    }
  }
  switch (bvrStep) {
    case 1: SetTactic(13, 30, true); return;
    case 2: SetTactic(6, 30, true); return;
    case 3: case 4: SetTactic(4, 30, true); return;
    default: SetTactic(3, 5, true); return;
  }
}

void DigitalBrain::ProfileChainsaw() {
  if (TimerHolds()) return;
  const int s = SpikeState();
  const float range = targetEntry->LocalData()->range;
  switch (bvrStep) {
    case 1: SetTactic(2, 5, true); return;
    case 2:
      SetTactic(6, 40, true);
      if (range > targetDOR || s < 3) bvrStep = 1;
      return;
    case 3:
      bvrStep = 0;
      bvrCurrProfile = 0;
      return;
    default: break;
  }
  bvrStep = 0;
  // Beyond thirty miles the current tactic goes on in slices of five seconds. Inside, the opening
  // maneuver lasts 30 seconds, after which step 1 renews the offset every five.
  if (range > kThirtyNm) {
    KeepFor5s();
    return;
  }
  SetTactic(RoleTactic(6, 4), 30, true);
  bvrStep = 1;
}

void DigitalBrain::ProfileBeam() {
  if (TimerHolds()) return;
  const int s = SpikeState();
  const float range = targetEntry->LocalData()->range;
  if (bvrStep == 1) {
    if (range > kTwentyFiveNm) {
      KeepFor5s();
    } else {
      // The lead looks at its partner, an element lead at the flight lead. A spiked aircraft drags
      // only if that other one does not already report a drag, so that somebody keeps pursuing.
      const AircraftClass* reference = bvrLead ? Roles().p : flightLead;
      const bool referenceDrags = reference != nullptr && UnpackBvrState(ReportedWord(reference)).tactic == 6;
      SetTactic((s & 28) != 0 && !referenceDrags ? 6 : 4, 60, true);
    }
    bvrStep = 2;
    return;
  }
  if (bvrStep == 2) {
    bvrStep = 0;
    bvrCurrProfile = 0;
    return;
  }
  bvrStep = 0;
  if (range > kTwentyFiveNm) {
    KeepFor5s();
  } else {
    SetTactic(RoleTactic(16, 14), 120, true);
  }
  // The step advances even when the target was too far. A profile that stays beyond 25 miles
  // therefore waits twice for five seconds and is then given up.
  bvrStep = 1;
}

void DigitalBrain::ProfilePSweep() {
  bvrTacticTime = Now() + 15000;
  bvrStep = 0;
  const int n = TargetTally();
  const int h = HotNoseCount();
  // With four members and a hot nose, a tally of 3 gives step 1, and a tally of 4 gives step 2,
  // where everyone running the profile pursues. Without a hot nose the step stays 0.
  if (n < numMembers && h > 0) {
    bvrStep = 1;
  } else if (n > 0 && h > 0) {
    bvrStep = 2;
  }
  if (bvrStep == 2) {
    bvrTactic = 4;
  } else {
    bvrTactic = bvrStep == 1 ? RoleTactic(0, 4) : RoleTactic(0, 1);
  }
}

void DigitalBrain::ProfilePEscort() {
  const VU_TIME now = Now();
  bvrTacticTime = now + 10000;
  if (!bvrLead) {
    const int reported = UnpackBvrState(ReportedWord(flightLead)).tactic;
    // A lead on tactic 0 is following waypoints; the others answer that with formation rather than
    // flying the waypoints on their own.
    bvrTactic = reported != 0 ? reported : 1;
    return;
  }
  bvrTactic = 0;
  // Steps 2 and 3 are final here: once the choice between pursuit and offset is made, later calls
  // repeat it without looking at the threat again.
  if (bvrStep <= 1) {
    const int s = SpikeState();
    bool engage = s != 0 || HotNoseCount() != 0;
    // Without an escorted entity there is no geometry to judge: only the threat measures count.
    if (VuEntity* escorted = EscortedEntity(); escorted != nullptr && !engage) {
      float az = 0.0f, el = 0.0f, ata = 0.0f, ataFrom = 0.0f, droll = 0.0f;
      // The angle is taken from the target towards the escorted entity, so the order of the two
      // arguments decides whose nose is judged.
      CalcRelValues(targetEntry->BaseData(), escorted, &az, &el, &ata, &ataFrom, &droll);
      engage = ata < g_fHotNoseAngle * kRadiansPerDegree;
    }
    if (!engage) {
      bvrStep = 0;
      return;
    }
    // The first alarm only moves to step 1 and keeps tactic 0. The choice to engage needs another
    // call that still finds the threat.
    if (bvrStep == 0) {
      bvrStep = 1;
      bvrTacticTime = now + 5000;
      return;
    }
    // The same margin as in OutRanged, turned round: enough missile reach, or a target inside
    // weaponRMax, gives pursuit; otherwise offset.
    const bool reaches = ownMissileRange + std::min(ownMissileRange / 2.0f, kFiveNm) > targetMAR ||
                         targetEntry->LocalData()->range < weaponRMax;
    bvrStep = reaches ? 2 : 3;
  }
  if (bvrStep == 2) bvrTactic = 4;
  if (bvrStep == 3) bvrTactic = 3;
}

void DigitalBrain::ProfileDefensive() {
  if (TimerHolds()) return;
  if (!bvrLead) {
    SetTactic(1, 10, true);
    return;
  }
  const int s = SpikeState();
  if (s == 0 && HotNoseMask() == 0) {
    bvrStep = 0;
    SetTactic(0, 20, true);
    return;
  }
  // Waypoints are the fallback for the paths below. As this does not store the kept tactic, every
  // later exit has to copy bvrTactic into it, or TimerHolds would bring back an older maneuver.
  SetTactic(0, 10, false);
  const SimTargetLocalData& data = *targetEntry->LocalData();
  int16_t gx = 0, gy = 0;
  self->GetLocation(&gx, &gy);
  const int owner = GetMapGridNibble(CurrentCampaign().OwnershipGrid, gx, gy);
  const bool hostileCell = GetRelations(owner, self->GetCountry()) >= 4;
  // Any one of these ends the turning away: short weapon reach outside a hostile cell, a target at
  // or beyond its DOR, or a missile engagement in progress.
  if ((weaponRMax <= 6000.0f && !hostileCell) || data.range >= targetDOR || curMode == MissileEngageMode) {
    bvrStep = 0;
    bvrKeptTactic = bvrTactic;
    return;
  }
  switch (bvrStep) {
    case 0:
      // The aspect at the start of the beam is the reference by which DefensiveAfterBeam judges
      // whether the target has turned.
      defensiveAspect = data.ataFrom;
      bvrStep = 1;
      SetTactic(13, 15, false);
      BeamCall();
      break;
    case 1: DefensiveAfterBeam(); break;
    case 2:
      SetTactic(13, 15, false);
      BeamCall();
      break;
    case 3:
      // A drag begins at the MAR or beyond but goes on down to 0.9 of it. With a MAR of 100000 ft
      // it gives way to a beam below 90000, so small changes around the MAR do not break it off.
      if (data.range >= 0.9f * targetMAR) {
        SetTactic(6, 30, false);
        DragCall();
      } else {
        SetTactic(13, 15, false);
        BeamCall();
      }
      break;
    default: break;
  }
  bvrKeptTactic = bvrTactic;
}

// The defensive beam's second plan: the target turned (back to the waypoints), came inside the
// MAR (beam on), or the ground and the front decide between a drag and another beam.
void DigitalBrain::DefensiveAfterBeam() {
  const SimTargetLocalData& data = *targetEntry->LocalData();
  // The lower bound keeps the division below finite when the target is at zero range.
  const float rangeNm = std::max(data.range * kNmPerFoot, 1.0e-3f);
  // The tolerance shrinks with distance: 2.5 degrees at one mile, 0.25 degrees at ten.
  if (std::fabs(data.ataFrom - defensiveAspect) > kAspectChange / rangeNm) {
    bvrStep = 0;
    SetTactic(0, 20, true);
    return;
  }
  if (data.range < targetMAR) {
    bvrStep = 2;
    SetTactic(13, 15, false);
    BeamCall();
    return;
  }
  int16_t gx = 0, gy = 0;
  self->GetLocation(&gx, &gy);
  const int owner = GetMapGridNibble(CurrentCampaign().OwnershipGrid, gx, gy);
  // A rules-of-engagement answer of 0 for the owner of this cell is enough for a drag, and the
  // front line is then not consulted.
  bool drag = GetRoE(owner, self->GetTeam(), kCellOwnerRole) == 0;
  if (!drag) {
    float d = 0.0f, beta = 0.0f;
    // Without a front line the drag rule does not apply: the beam goes on.
    if (FrontLineFrom(&d, &beta)) {
      // The target's yaw plus azFrom points from the target to this aircraft, the same heading
      // BvrDrag flies. The drag is taken if the front is nearer than 5 or lies within 45 degrees
      // of that heading. Wrapping matters: 170 and -170 degrees are 20 apart, not 340.
      const float awayFromTarget = WrapPi(targetEntry->BaseData()->Yaw() + data.azFrom);
      drag = d < 5.0f || std::fabs(WrapPi(beta - awayFromTarget)) < kDeg45;
    }
  }
  if (drag) {
    SetTactic(6, 30, false);
    bvrStep = 3;
    DragCall();
  } else {
    SetTactic(13, 15, false);
    bvrStep = 2;
    BeamCall();
  }
}
