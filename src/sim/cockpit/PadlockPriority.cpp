// The padlock's ranking (PadlockPriority.h).
#include "sim/cockpit/PadlockPriority.h"

namespace {

// These are compared with the class table bytes in PadlockFacts: the first two with classByte, the
// other three with type.
constexpr int kFeatureClass = 2, kVehicleClass = 7;
constexpr int kAircraftType = 1, kWeaponType = 6, kAirbaseType = 11;

// The rows every kind shares after its class rules: per kind the priorities of type 6 of the same
// and of another team, the lock, an attacker, then per team a contact and the type-1 subtypes
// 4 or 7, subtype 6 and the others, and anything else.
struct Column {
  int weaponSame, weaponOther, lock, attacker;
  int sameContact, sameFighter, sameSix, sameOther;
  int otherContact, otherFighter, otherSix, otherOther;
};
// Apart from the same-team weapon (15), each navigation value is its air value plus one. That
// leaves 0 free for airbases, and 14 goes to the other features.
constexpr Column kAir = {12, 0, 1, 2, 7, 10, 9, 12, 3, 5, 4, 6};
constexpr Column kNavigation = {15, 1, 2, 3, 8, 11, 10, 13, 4, 6, 5, 7};

// The order of the tests decides: a weapon is ranked by team even when it is the lock, and a lock
// outranks an attacker. A type-1 object of another team with a plain subtype gets 6 in air, while
// other types of that team fall to elseOther, which is 12.
int ByType(const Column& c, const PadlockFacts& f, int elseSame, int elseOther) {
  if (f.type == kWeaponType) return f.sameTeam ? c.weaponSame : c.weaponOther;
  if (f.isLock) return c.lock;
  if (f.attacker) return c.attacker;
  if (f.contact) return f.sameTeam ? c.sameContact : c.otherContact;
  if (f.type == kAircraftType) {
    if (f.subtype == 4 || f.subtype == 7) return f.sameTeam ? c.sameFighter : c.otherFighter;
    if (f.subtype == 6) return f.sameTeam ? c.sameSix : c.otherSix;
    if (!f.sameTeam) return c.otherOther;
  }
  return f.sameTeam ? elseSame : elseOther;
}

int Ground(const PadlockFacts& f) {
  if (f.classByte == kFeatureClass) return f.type == kAirbaseType ? 5 : 8;
  if (f.classByte != kVehicleClass) return 10;
  // Without a radar every vehicle ranks 0, so among vehicles range alone decides.
  if (!f.playerHasRadar) return 0;
  if (f.type == kWeaponType) return f.sameTeam ? 10 : 0;
  if (f.isLock) return 1;
  if (f.attacker) return 2;
  if (f.sameTeam) return f.contact ? 6 : 7;
  return f.contact ? 3 : 4;
}

}  // namespace

int PadlockPriority(PadlockKind kind, const PadlockFacts& f) {
  switch (kind) {
    case PadlockKind::air:
      return ByType(kAir, f, kAir.sameOther, kAir.sameOther);
    case PadlockKind::ground:
      return Ground(f);
    case PadlockKind::navigation:
      if (f.classByte == kFeatureClass) return f.type == kAirbaseType ? 0 : 14;
      if (f.classByte != kVehicleClass) return 15;
      return ByType(kNavigation, f, kNavigation.sameOther, kNavigation.sameOther);
  }
  // Reached only by a kind outside the three enumerators; 15 is the lowest rank used.
  return 15;
}

// The first match wins, so filter 1 or 3 gives air even in master modes 4 to 7, and a ground radar
// mode beats navigation in master modes 2 and 3.
PadlockKind PadlockKindFor(int filter, int masterMode, int subMode, bool radarGround, bool forComparison) {
  if (filter == 1 || filter == 3) return PadlockKind::air;
  if (masterMode >= 4 && masterMode <= 7) return PadlockKind::ground;
  if (!forComparison && masterMode == 0 && subMode == 11) return PadlockKind::ground;
  if (radarGround || filter == 2) return PadlockKind::ground;
  if (masterMode == 2 || masterMode == 3) return PadlockKind::navigation;
  return PadlockKind::air;
}

bool PadlockFirstWins(const PadlockRank* first, const PadlockRank* second) {
  if (first == nullptr) return true;
  if (second == nullptr) return false;
  // Tested before the priorities, so two ranks of one object never displace each other, even if
  // their facts differ.
  if (first->object == second->object) return true;
  if (first->priority != second->priority) return first->priority < second->priority;
  // Equal ranges keep the first.
  return !(first->range > second->range);
}
