// The bomb steps of the final run: iron bombs (CCRP, CCIP during an OCA strike, ripples, level
// bombing), laser-guided bombs with the laser kept on the target, and the end of the attack.
#include <algorithm>
#include <cmath>

#include "campaign/units/air/Flight.h"
#include "campaign/entities/CampBase.h"
#include "campaign/map/WayPoint.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/brain/GroundAttackRules.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimTarget.h"

using namespace groundattack;

namespace {

constexpr float kBombSteerDeg = 5.0f, kLgbSteerDeg = 10.0f;
// Sixty degrees in radians.
constexpr float kLgbAbortAta = 1.0471975f;
constexpr float kPassAta = 75.0f * kDegree;
constexpr int kBombClass = 2, kLgbClass = 9;

// Rounds up, so an odd bomb counts as a pair of its own: 5 gives 3, 4 gives 2.
int RoundHalf(int bombs) { return (bombs + 1) / 2; }

}  // namespace

// Laser-guided bombs have a weapon class of their own and are not counted here; DropLGB counts
// those.
int DigitalBrain::BombsLeft() {
  int left = 0;
  for (int n = 0; n < AgHardpointCount(); ++n) {
    const AgStore s = AgStoreOn(n);
    if (s.weaponClass == kBombClass) left += s.count;
  }
  return left;
}

// The bomb kind: 1 plain, 2 high drag, 3 the data's flag 4 (first bomb hardpoint decides).
int DigitalBrain::BombKind() {
  // Empty hardpoints are passed over, and the flag outranks the drag figure. Zero means no bomb is
  // left.
  for (int n = 0; n < AgHardpointCount(); ++n) {
    const AgStore s = AgStoreOn(n);
    if (s.weaponClass != kBombClass || s.count <= 0) continue;
    if ((s.flags & 0x4) != 0) return 3;
    return s.drag >= 0.9f ? 2 : 1;
  }
  return 0;
}

// Takes the bomb, rocket and gun bits away but leaves missiles, HARM and camera, so a later
// approach can still use those. agReleased is not reset here; that is left to the caller.
void DigitalBrain::ResetAfterBombs() {
  agDoctrine = AGD_L_S_L;
  agWeapons &= ~(kAgBombs | kAgLgb | kAgRockets | kAgGun);
  madeAGPass = 1;
  agApproach = AGA_NotThereYet;
}

// Runs repeatedly through the pass, with agReleased carrying the progress from call to call. An
// OCA heading selects CCIP, otherwise CCRP is used; altitudeMode 4 takes the level bombing path.
int DigitalBrain::DropBombs(float approxRange, float ata) {
  const bool oca = ocaHeading != kNoOcaHeading;
  const VU_TIME now = Now();
  AgSetFireControl(SimFireControl::kAirGroundBomb, oca ? SimFireControl::kCCIP : SimFireControl::kCCRP);
  if (AgCurrentWeaponClass() != kBombClass) AgSelectWeaponClass(kBombClass);
  if (!oca) RadarCue();
  AgPairStores(true);
  const AgSolution sol = AgReadSolution();
  // Mirrors the predicted impact about the release point to steer out the error: release at 1000
  // and impact at 900 give a track point of 1100. With a larger steering error the previous track
  // point stays.
  if (sol.steeringErrorDeg < kBombSteerDeg) {
    trackX = 2.0f * sol.releaseX - sol.impactX;
    trackY = 2.0f * sol.releaseY - sol.impactY;
  }
  const int bombs = BombsLeft();
  // A snapshot from before this call's release, so the steps that follow a release wait for the
  // next call. A test that must see a release made just now has to read agReleased itself.
  const bool released = agReleased == kReleasedBombs;
  const auto release = [&] {
    agReleased = kReleasedBombs;
    AgSignalRelease();
    agApproach = AGA_Final1;
  };
  if (oca && !released) {
    if (sol.releaseMade == false) AgSetRippleCount(0);
    // Forces the release at very short range; from one mile inwards the release button is merely
    // held, leaving the moment to the fire control.
    if (approxRange < kPointTwoNm && agApproach != AGA_Final1) {
      release();
    } else if (approxRange < kOneNm) {
      flags |= kRelease;
    }
  } else if (!released) {
    flags |= kRelease;
  }
  if (altitudeMode == 4) {
    if (!released) {
      const int n = RoundHalf(bombs);
      AgSetRippleCount(std::max(0, n - 1));
      // Starts the ripple about half its length early, so that it straddles the aim point. Twelve
      // bombs give n = 6, a ripple count of 5 and 5 steps; at a spacing of 100 the release comes
      // below 250.
      const int steps = n % 2 == 0 ? n - 1 : n;
      if (sol.rangeToRelease < static_cast<float>(steps) * sol.rippleSpacing / 2.0f) release();
      return 0;
    }
    if (bombs <= 0) {
      ResetAfterBombs();
      return 0;
    }
  } else if (!released && !oca) {
    int d = RoundHalf(bombs) - 1;
    DigitalBrain* leader = nullptr;
    if (flightLead != nullptr && flightLead != self) leader = dynamic_cast<DigitalBrain*>(flightLead->theBrain.get());
    // A wingman drops no longer a ripple than the lead, unless the lead's autopilotType is 2. The
    // leader pointer is null for the lead itself and for a lead without a DigitalBrain, and then
    // the own count stands.
    if (leader != nullptr && flightLead->autopilotType != 2) d = std::min(d, AgLeaderRippleCount());
    // One or two bombs give d = 0: no ripple is set and the drop waits for the fire control to
    // report its release.
    if (d > 0) {
      const int steps = d % 2 == 0 ? d + 1 : d;
      AgSetRippleCount(d);
      if (sol.rangeToRelease < static_cast<float>(steps) * sol.rippleSpacing / 2.0f) release();
    }
    // Reads agReleased and not the snapshot, since the ripple test just above may have released
    // already.
    if (sol.releaseMade && agReleased != kReleasedBombs) release();
    if (approxRange < kOneTwoNm && ata > kPassAta) GoAround(kFiveFiveNm);
    return 0;
  }
  // Outside OCA the stores must have finished releasing, or the reset would cut a ripple short.
  if (sol.releaseMade && (oca || !AgStoresReleasing())) {
    ResetAfterBombs();
    agReleased = kReleasedNone;
  }
  // Stands after the reset on purpose: when both apply, AGA_Final1 replaces the AGA_NotThereYet
  // that ResetAfterBombs set.
  if (approxRange < kOneTwoNm && ata > kPassAta) {
    pullOffTimer = now + kPullOffMs;
    agApproach = AGA_Final1;
  }
  return 0;
}

// Works in two stages kept in agApproach. AGA_Final lines up and releases; AGA_Final1 turns away
// while the laser stays on the target, then closes the pass.
void DigitalBrain::DropLGB(float approxRange, float ata) {
  const VU_TIME now = Now();
  agReleased = kReleasedLgb;
  AgSetFireControl(SimFireControl::kAirGroundLaser, 0);
  if (AgCurrentWeaponClass() != kLgbClass) AgSelectWeaponClass(kLgbClass);
  RadarCue();
  AgPairStores(false);
  AgSetRippleCount(0);
  const AgSolution sol = AgReadSolution();
  // Only the final run steers by the bomb solution; afterwards TrackAt steers for the turn-away
  // point.
  if (sol.steeringErrorDeg < kLgbSteerDeg && agApproach == AGA_Final) {
    trackX = 2.0f * sol.releaseX - sol.impactX;
    trackY = 2.0f * sol.releaseY - sol.impactY;
  }
  float ax = 0.0f, ay = 0.0f;
  AimPoint(&ax, &ay);
  if (agApproach == AGA_Final) {
    // No release before pullOffTimer has run out, and until then the run is given up sooner: with
    // a range to release of 20000 it breaks off below 14000, afterwards only below 10000.
    if (Passed(pullOffTimer, now)) {
      if (approxRange < 0.5f * sol.rangeToRelease) {
        GoAround(kSevenFiveNm);
        return;
      }
      if (secondReleaseTime == 0 || Passed(secondReleaseTime, now)) flags |= kRelease;
      if (sol.releaseMade) {
        int left = 0;
        for (int n = 0; n < AgHardpointCount(); ++n) {
          const AgStore s = AgStoreOn(n);
          if (s.weaponClass == kLgbClass) left += s.count;
        }
        // An odd remainder means one bomb of a pair is still due. From four bombs, 3 left asks for
        // a second release after kSecondReleaseMs, and 2 left ends the pass.
        if (left % 2 == 1) {
          secondReleaseTime = now + kSecondReleaseMs;
        } else {
          secondReleaseTime = 0;
          madeAGPass = 1;
          agApproach = AGA_Final1;
          pullOffTimer = now;
          lgbJustReleased = true;
        }
      }
    } else if (approxRange < 0.7f * sol.rangeToRelease || ata > kLgbAbortAta) {
      GoAround(kSevenFiveNm);
    }
  } else if (agApproach == AGA_Final1) {
    // The branches run in reverse of their order here: lgbJustReleased first picks the turn-away
    // point and raises kKeepLasing, this branch then holds the turn until keepLasingTime, and the
    // last one clears up on the call after the flag has dropped.
    if ((moreFlags & kKeepLasing) != 0) {
      if (Passed(keepLasingTime, now)) {
        moreFlags &= ~kKeepLasing;
      } else {
        TrackAt(crosswindX, crosswindY, ipZ, 450.0f);
      }
    } else if (lgbJustReleased) {
      lgbJustReleased = false;
      // Forty-five degrees to the right of the bearing to the aim point, so the aircraft stops
      // closing head-on but keeps the target in its forward half.
      const float bearing = std::atan2(ay - static_cast<float>(self->YPos()), ax - static_cast<float>(self->XPos())) +
                            45.0f * kDegree;
      crosswindX = static_cast<float>(self->XPos()) + kSevenFiveNm * std::cos(bearing);
      crosswindY = static_cast<float>(self->YPos()) + kSevenFiveNm * std::sin(bearing);
      TrackAt(crosswindX, crosswindY, static_cast<float>(self->ZPos()), 450.0f);
      moreFlags |= kKeepLasing;
      keepLasingTime = now + kKeepLasingMs;
    } else {
      agDoctrine = AGD_L_S_L;
      agWeapons &= ~(kAgBombs | kAgLgb | kAgRockets | kAgGun);
      agReleased = kReleasedNone;
      madeAGPass = 1;
      agApproach = AGA_NotThereYet;
    }
  }
  VuEntity* target = groundTarget != nullptr ? groundTarget->BaseData() : nullptr;
  const auto* sim = dynamic_cast<const SimBaseClass*>(target);
  // Only simulated objects are tested; a target of another type stays set.
  if (sim != nullptr && (sim->IsDead() || sim->IsExploding())) SetGroundTarget(nullptr);
}

// A wingman rejoins and gives up its assigned target in both the brain and the flight's slot
// table, while the lead moves the route past the target waypoint.
void DigitalBrain::EndGroundAttack() {
  groundAttack = false;
  SetGroundTarget(nullptr);
  agDoctrine = AGD_None;
  missionComplete = true;
  AgSetFireControl(SimFireControl::kNav, 0);
  AgClearOcaTarget();
  if (flightPosition != 0) {
    RejoinOrder(0);
    assignedTargetId = VU_ID{};
    if (FlightClass* flight = Flight(); flight != nullptr) flight->SetSlotAssignedTarget(self->PilotSlot(), -1);
  } else {
    AdvancePastTargetWaypoint();
  }
}
