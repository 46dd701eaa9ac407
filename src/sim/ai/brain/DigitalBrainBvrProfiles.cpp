// The flight's BVR profiles: the lead's choice of a profile by mission, out-ranging and skill,
// the switch to "defensive", and the handlers of the level, azimuth and lead-trail profiles that
// the leads of the elements run at each plan.
#include <algorithm>
#include <iterator>

#include "app/ConfigVars.h"
#include "campaign/units/air/Flight.h"
#include "platform/Rand.h"
#include "sim/ai/brain/BvrStateWord.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/messages/controllers/WingmanMessages.h"

namespace {

// BvrProfileStep first applies a forced profile or the switch to defensive, then either lets the
// lead choose a profile or hands the lead's profile to RunBvrProfile. The handler run there turns
// target range, spike bits and hot-nose counts into a tactic number, which FlyBvrTactic later
// flies. Handlers share bvrStep, whose meaning differs per profile, and the pair bvrTacticTime and
// bvrKeptTactic, through which a timed tactic survives until its deadline. The choice and the
// handlers read targetEntry without a test, so a target has to be set before a plan is made.
constexpr float kFiveNm = 30381.055f;
constexpr float kSixteenNm = 97219.375f;
constexpr float kTwentyFiveNm = 151905.28f;
constexpr float kThirtyNm = 182286.33f;
constexpr float kThirtyFiveNm = 212667.38f;
constexpr float kFortyNm = 243048.44f;
constexpr uint32_t kWMSpread = 0, kWMResCell = 5, kWMBox = 6, kWMFluidFour = 8;

VU_TIME Now() { return gSimElapsedMs.load(); }

// The spike bits a beam under "lvl2b" needs, for a flight of 1, 2, 3 or 4 members; any other
// member count is held to that range.
int Lvl2bThreshold(int members) {
  // The entry is compared with the spike word as a number, not as a mask: two members need at
  // least 12, so a word of 8 is too little while 16 passes.
  static constexpr int kThreshold[4] = {8, 12, 14, 15};
  return kThreshold[std::clamp(members, 1, 4) - 1];
}

}  // namespace

// Clearing the top bit keeps the draw non-negative, so the remainders taken from it can serve as
// table indices and percentages.
int DigitalBrain::ProfileDraw() { return platform::Rand() & 0x7FFFFFFF; }

// With kept true the tactic also becomes the one TimerHolds restores; with false the earlier kept
// tactic stays in place, which suits handlers that decide anew at every call.
void DigitalBrain::SetTactic(int tactic, int seconds, bool kept) {
  bvrTactic = tactic;
  bvrTacticTime = Now() + static_cast<VU_TIME>(seconds) * 1000;
  if (kept) bvrKeptTactic = tactic;
}

// The reverse of SetTactic: the tactic being flown is left as it is and becomes the kept one, so a
// handler can wait for range to close without changing the maneuver.
void DigitalBrain::KeepFor5s() {
  bvrKeptTactic = bvrTactic;
  bvrTacticTime = Now() + 5000;
}

bool DigitalBrain::TimerHolds() {
  // The signed difference gives the right answer even when the millisecond count wraps. With a
  // deadline of 15000, a clock of 10000 gives -5000 and holds; 15000 gives 0 and the handler may
  // decide again.
  if (static_cast<int32_t>(Now() - bvrTacticTime) >= 0) return false;
  bvrTactic = bvrKeptTactic;
  return true;
}

// Without a partner the answer is 0, which callers treat like any side other than 2 or 4 and so
// take the tactic with no fixed side.
int DigitalBrain::PartnerSide() const {
  const AircraftClass* partner = Roles().p;
  return partner != nullptr ? UnpackBvrState(ReportedWord(partner)).side : 0;
}

bool DigitalBrain::OutRanged() const {
  const float range = targetEntry->LocalData()->range;
  // The margin is half the own missile range, capped at five miles. An own range of 40000 ft
  // counts as 60000, one of 100000 as 130381. Being inside weaponRMax cancels the out-ranged
  // verdict whatever the missiles compare to.
  return ownMissileRange + std::min(ownMissileRange / 2.0f, kFiveNm) < targetMAR && range > weaponRMax;
}

void DigitalBrain::BvrProfileStep() {
  if (flightLead == nullptr) return;
  // A setting of -1 leaves the choice to the flight; any other value is imposed by the lead at
  // each call, and ChooseBvrProfile is then not used.
  if (g_nFixedProfile == -1) {
    const bool noMissiles = numAim9 == 0 && numAim120 == 0 && targetMAR >= 1.0f;
    if (bvrLead && LocalGameType() != GameType::dogfight && bvrCurrProfile != kDefensiveProfile &&
        (noMissiles || (atcFlags & kJoker) != 0)) {
      bvrCurrProfile = kDefensiveProfile;
      bvrStep = 0;
    }
  } else if (bvrLead) {
    if (g_nFixedProfile != LeadProfile()) {
      if (FlightRecord* lead = LeadRecord(); lead != nullptr) lead->profileArgument &= ~0xF;
      for (const AircraftClass* member : flightMembers) {
        // A null member or a slot outside the record array is skipped, which keeps the index below
        // in bounds.
        const int slot = member != nullptr ? member->PilotSlot() : -1;
        if (slot >= 0 && slot < kFlightSlots) flightRecord[static_cast<size_t>(slot)].profileArgument &= ~0xF;
      }
    }
    bvrCurrProfile = g_nFixedProfile;
  }
  const int profile = LeadProfile();
  // A plan that chooses does not also fly: it returns below, and the chosen handler first runs at
  // the next call.
  if (profile == 0 || (bvrLead && bvrReplan)) {
    bvrReplan = false;
    if (bvrLead) {
      if (g_nFixedProfile == -1) ChooseBvrProfile();
    } else if (flightLead->IsEntityFlagSet(LocalFlag::flownByPlayer) &&
               flightLead->autopilotType != AircraftClass::kCombatAP) {
      // A player leading without combat autopilot makes no choice here, so another member writes
      // profile 3 into the lead's record, giving the flight a profile other than 0 to follow.
      if (FlightRecord* lead = LeadRecord(); lead != nullptr) lead->bvrProfile = 3;
    }
    return;
  }
  RunBvrProfile(profile);
}

// A current profile found in the keep list goes on with its bvrStep untouched, so a repeated
// choice does not restart it. Otherwise the step is cleared, because the new handler would misread
// the old one's, and the lead sends the formation order to the flight.
void DigitalBrain::KeepOrPick(std::initializer_list<int> keep, uint32_t order, int pick) {
  if (std::find(keep.begin(), keep.end(), bvrCurrProfile) != keep.end()) return;
  bvrStep = 0;
  if (bvrLead) SendCommand(WingmanExtent::flight, order, VU_ID{});
  bvrCurrProfile = pick;
}

void DigitalBrain::ChooseBvrProfile() {
  const auto* target = dynamic_cast<VortanEntity*>(targetEntry->BaseData());
  if (target != nullptr && target->IsHelicopter()) {
    bvrCurrProfile = 3;
    return;
  }
  const bool out = OutRanged();
  // The draw spans 0 to skillLevel: skill 4 gives 0 to 4, skill 0 gives 0. Holding skill at zero
  // or above keeps the divisor at 1 or more.
  const int a = ProfileDraw() % (std::max(skillLevel, 0) + 1);
  // Adding 0 to 3 lets skill 4 reach index 7, the end of the eight-entry tables, while skill 0
  // stays within the first four picks.
  const int a4 = a + ProfileDraw() % 4;
  const auto pickOf = [](const auto& table, int index) {
    return table[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(std::size(table)) - 1))];
  };
  const FlightClass* flight = Flight();
  // Without a flight the mission counts as 0, which leads to the defensive profile below.
  const int mission = flight != nullptr ? flight->GetUnitMission() : 0;
  switch (mission) {
    case 1: case 2: case 4: case 5: case 6: {
      static constexpr int kPicks[8] = {3, 6, 9, 16, 17, 14, 15, 12};
      if (out) {
        // For example, a of 2 plus a second draw of 3 gives index 5, which is profile 14, unless
        // the current profile is already in the list.
        KeepOrPick({3, 6, 9, 10, 11, 12, 14, 15, 16, 17}, kWMResCell, pickOf(kPicks, a4));
      } else {
        KeepOrPick({12, 13, 16}, kWMSpread, a == 0 ? 12 : a == 1 ? 16 : 13);
      }
      return;
    }
    case 3: case 10: KeepOrPick({20}, kWMFluidFour, 20); return;
    case 7: {
      static constexpr int kPicks[8] = {3, 6, 10, 15, 17, 14, 9, 12};
      if (out) {
        KeepOrPick({3, 6, 9, 10, 11, 12, 14, 15, 17}, kWMResCell, pickOf(kPicks, a4));
      } else {
        KeepOrPick({4, 19}, kWMFluidFour, a == 0 ? 4 : 19);
      }
      return;
    }
    case 8: case 9: {
      static constexpr int kPicks[5] = {3, 6, 10, 15, 16};
      if (out) {
        KeepOrPick({3, 6, 9, 10, 15, 16}, kWMResCell, pickOf(kPicks, a));
      } else {
        KeepOrPick({1, 4, 7}, kWMFluidFour, a == 0 ? 1 : a == 1 ? 4 : 7);
      }
      return;
    }
    case 0: case 17: case 18: case 19: case 26: case 27: case 28: case 31: case 32: case 33: case 34:
      bvrCurrProfile = kDefensiveProfile;
      bvrStep = 0;
      return;
    default:
      break;
  }
  if (mission > 38 || mission < 0) {
    bvrCurrProfile = kDefensiveProfile;
    bvrStep = 0;
  } else if (!out && (g_bUseAggresiveIncompleteA2G || airEngage)) {
    KeepOrPick({2, 5, 8}, kWMBox, a == 0 ? 2 : a == 1 ? 5 : 8);
  } else {
    KeepOrPick({kDefensiveProfile}, kWMBox, kDefensiveProfile);
  }
}

void DigitalBrain::RunBvrProfile(int profile) {
  // Profile 6 is let through for wingmen too, since ProfileLvl2c has its own test for when they
  // may act.
  if (!bvrLead && !bvrElementLead && profile != 6) return;
  switch (profile) {
    case 1: ProfileLvl1a(); return;
    case 2: ProfileLvl1b(); return;
    case 3: ProfileLvl1c(); return;
    case 4: ProfileLvl2a(); return;
    case 5: ProfileLvl2b(); return;
    case 6: ProfileLvl2c(); return;
    case 7: ProfileLvl3a(); return;
    case 8: ProfileLvl3b(); return;
    case 9: ProfileLvl3c(); return;
    case 10: ProfileBeamDeploy(); return;
    case 11: ProfileBeam(); return;
    case 12: ProfileWall(); return;
    case 13: ProfileChainsaw(); return;
    // The arguments are tactic numbers: 9 and 8 crank to opposite sides at the wide angle, 12 and
    // 11 do so at the narrow one.
    case 14: ProfileAzimuth(9, 8); return;
    case 15: ProfileAzimuth(12, 11); return;
    case 16: ProfileLeadTrail(25, 45); return;
    case 17: ProfileLeadTrail(15, 30); return;
    case 18: ProfileDefensive(); return;
    case 19: ProfilePSweep(); return;
    case 20: ProfilePEscort(); return;
    default: return;
  }
}

void DigitalBrain::ProfileLvl1a() {
  bvrStep = 0;
  SetTactic(RoleTactic(4, 1), 5, false);
}

void DigitalBrain::ProfileLvl2a() {
  bvrStep = 0;
  SetTactic(RoleTactic(2, 1), 5, false);
}

void DigitalBrain::ProfileLvl1c() {
  bvrStep = 0;
  SetTactic(4, 5, false);
}

void DigitalBrain::ProfileWall() {
  // An element lead gets nothing here and keeps the tactic it already had.
  if (bvrLead) SetTactic(4, 10, false);
}

// Nothing starts until the target is within twice its MAR: with a MAR of 100000 ft, at 200000 ft.
// Then comes a 55-second crank, followed by pursuit in spells of 120 seconds; if range has opened
// again by then, the crank is simply prolonged.
void DigitalBrain::ProfileAzimuth(int leadCrank, int elementCrank) {
  if (TimerHolds()) return;
  const float range = targetEntry->LocalData()->range;
  if (bvrStep == 1) {
    if (2.0f * targetMAR < range) {
      KeepFor5s();
    } else {
      SetTactic(4, 120, true);
    }
    return;
  }
  bvrStep = 0;
  if (2.0f * targetMAR < range) {
    KeepFor5s();
    return;
  }
  SetTactic(RoleTactic(leadCrank, elementCrank), 55, true);
  bvrStep = 1;
}

// The lead drags for secondSeconds while the element lead pursues for firstSeconds, so profile 16
// gives 45 and 25 seconds. Both then pursue for 60 seconds before the profile ends.
void DigitalBrain::ProfileLeadTrail(int firstSeconds, int secondSeconds) {
  if (TimerHolds()) return;
  if (bvrStep == 1) {
    SetTactic(4, 60, true);
    bvrStep = 2;
    return;
  }
  if (bvrStep == 2) {
    bvrStep = 0;
    // Profile 0 stands for "none chosen" in BvrProfileStep, so ending here asks for a fresh
    // choice.
    bvrCurrProfile = 0;
    return;
  }
  bvrStep = 0;
  if (targetEntry->LocalData()->range > kThirtyNm) {
    KeepFor5s();
    return;
  }
  if (bvrLead) {
    SetTactic(6, secondSeconds, true);
  } else {
    SetTactic(4, firstSeconds, true);
  }
  bvrStep = 1;
}

void DigitalBrain::ProfileLvl3a() {
  if (TimerHolds()) return;
  if (bvrStep == 1) {
    SetTactic(6, 30, true);
    bvrStep = 0;
    if (bvrLead && skillLevel >= 2 && ProfileDraw() % 100 < skillLevel * 16) bvrReplan = true;
    return;
  }
  bvrStep = 0;
  SetTactic(RoleTactic(2, 1), 5, true);
}

void DigitalBrain::ProfileLvl1b() {
  if (TimerHolds()) return;
  if (!bvrLead) {
    SetTactic(1, 5, true);
    return;
  }
  const int h = HotNoseCount();
  int seconds = 10;
  // With noses hot throughout, the lead cranks for 15 seconds, then 30, then in repeated spells of
  // 15. If they cool after the first crank, it follows waypoints for 30 seconds and one more, and
  // starts over.
  if (bvrStep == 0 && h > 0) {
    bvrStep = 1, seconds = 15;
  } else if (bvrStep == 1) {
    bvrStep = h > 0 ? 2 : 3, seconds = 30;
  } else if (bvrStep == 2) {
    seconds = 15;
  } else {
    // The duration depends on the step being left, so it has to be read before bvrStep is cleared.
    seconds = bvrStep == 3 ? 1 : 10;
    bvrStep = 0;
  }
  SetTactic(bvrStep == 1 || bvrStep == 2 ? 7 : 0, seconds, true);
}

void DigitalBrain::ProfileLvl2b() {
  const int s = SpikeState();
  const float range = targetEntry->LocalData()->range;
  // Step 0 is the beam. Once in it, the threat counts only while the target is beyond own missile
  // range; inside that, the flight turns to a crank and can shoot.
  const bool threatened =
      (bvrStep != 0 || range > ownMissileRange) && s >= Lvl2bThreshold(numMembers) && range < targetMAR;
  bvrStep = threatened ? 0 : 1;
  if (HotNoseCount() == 0) bvrStep = 2;
  const int side = PartnerSide();
  int tactic = RoleTactic(0, 1);
  // Beam and crank take the same side as the partner here, whereas ProfileLvl2c takes the opposite
  // one.
  if (bvrStep == 0) tactic = side == 2 ? 14 : side == 4 ? 16 : 13;
  if (bvrStep == 1) tactic = side == 2 ? 8 : side == 4 ? 9 : 7;
  SetTactic(tactic, 5, false);
}

void DigitalBrain::ProfileLvl3b() {
  if (bvrStep == 3) {
    SetTactic(6, 5, false);
    bvrStep = 1;
    return;
  }
  const int s = SpikeState();
  const float range = targetEntry->LocalData()->range;
  const bool threatened = (bvrStep != 0 || range > ownMissileRange) && (s & 31) != 0 && range < targetMAR;
  bvrStep = threatened ? 0 : 1;
  if (HotNoseCount() == 0) bvrStep = 2;
  const int side = PartnerSide();
  const int crank = side == 2 ? 8 : side == 4 ? 9 : 7;
  int tactic = RoleTactic(0, 1);
  // Any of the low five spike bits counts as a threat, but a beam needs bit 4, 8 or 16. A word of
  // 3 therefore gives a crank, a word of 4 a beam.
  if (bvrStep == 0) tactic = (s & 28) != 0 ? 13 : crank;
  if (bvrStep == 1) tactic = crank;
  SetTactic(tactic, 5, false);
}

void DigitalBrain::ProfileLvl2c() {
  const int s = SpikeState();
  const float range = targetEntry->LocalData()->range;
  // A wingman leaves its tactic unchanged beyond sixteen miles, or while it is in formation with a
  // spike word of 6 or less.
  if (!bvrLead && !bvrElementLead && (range > kSixteenNm || (s <= 6 && bvrTactic == 1))) return;
  const AircraftClass* wingman = Roles().w;
  int mask = 24;
  // When the wingman reports formation, bit 4 joins bits 8 and 16 as a reason to beam.
  if (wingman != nullptr && UnpackBvrState(ReportedWord(wingman)).tactic == 1) mask = 28;
  const bool threatened = (bvrStep != 0 || range > ownMissileRange) && (s & mask) != 0;
  bvrStep = threatened ? 0 : 1;
  const int side = PartnerSide();
  if (bvrStep == 1) {
    // Pursuit is left for the case where bit 1 or 2 is set without 4 or 8: a word of 1 pursues,
    // while 0 and 5 crank.
    const bool crank = (s & 12) != 0 || (s & 3) == 0;
    SetTactic(crank ? (side == 2 ? 9 : side == 4 ? 8 : 7) : 4, 5, false);
  } else {
    SetTactic(side == 2 ? 16 : side == 4 ? 14 : 13, 10, false);
  }
}

void DigitalBrain::ProfileLvl3c() {
  if (TimerHolds()) return;
  const int s = SpikeState();
  const float range = targetEntry->LocalData()->range;
  if (bvrStep == 1) {
    // When the target is already closer than this, no timer is set and the next call moves
    // straight on. A profile begun at 20 miles thus reaches step 2 after two calls without a
    // maneuver.
    if (range > kTwentyFiveNm) SetTactic(RoleTactic(16, 8), bvrLead ? 50 : 30, true);
    bvrStep = 2;
    return;
  }
  if (bvrStep == 2) {
    SetTactic((s & 28) != 0 ? RoleTactic(14, 16) : 2, 10, true);
    return;
  }
  bvrStep = 0;
  if (range > kFortyNm) {
    KeepFor5s();
    return;
  }
  if (range > kThirtyFiveNm) SetTactic(RoleTactic(9, 6), bvrLead ? 35 : 15, true);
  bvrStep = 1;
}
