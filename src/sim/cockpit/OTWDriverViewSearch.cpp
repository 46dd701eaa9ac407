// The view-object searches of the outside view modes: by horizontal range from the player (or the
// tower) forward and by list order backward, the order searches of the weapon views, and the step
// to the next object of the sim's object list. One walk of the sim's object list per call.
#include <array>
#include <cmath>
#include <vector>

#include "app/log/LogFile.h"
#include "campaign/teams/TeamRelations.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/OTWViewSearchTerms.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "sim/core/base/SimTarget.h"
#include "sim/weapons/SimWeapon.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuHashTable.h"
#include "vu/core/VuIterator.h"

namespace {

constexpr float kAirRange = 911431.625f;    // 150 nm
constexpr float kTowerRange = 91143.164f;   // 15 nm
constexpr float kNearestBound = 601544.875f;  // square feet

using viewsearch::CandidateName;
using viewsearch::FeetToNm;
using viewsearch::FlightOf;
using viewsearch::PackageOf;
using viewsearch::RangeSq;

bool IsAir(const VortanEntity* e) { return e->IsAirplane() || e->IsHelicopter(); }

// The start object's team, and each country's team and relation to it, looked up once per search:
// a team look-up goes through the game hooks under their lock, and a sim object's team is its
// country's.
struct SearchTeams {
  static constexpr int16_t kUnknown = -1;
  int start = 0;
  std::array<int16_t, 256> team{};
  std::array<int16_t, 256> relation{};

  void Begin(int startTeam) {
    start = startTeam;
    team.fill(kUnknown);
  }
  int TeamOf(const VortanEntity* e) {
    const uint8_t country = e->GetCountry();
    if (team[country] == kUnknown) {
      team[country] = static_cast<int16_t>(e->GetTeam());
      relation[country] = static_cast<int16_t>(GetRelations(team[country], start));
    }
    return team[country];
  }
  int RelationOf(const VortanEntity* e) {
    TeamOf(e);
    return relation[e->GetCountry()];
  }
};
thread_local SearchTeams teams;

int Relation(const VortanEntity* candidate) { return teams.RelationOf(candidate); }

// With cycleByPackage, kind 0 passes over the player's own flight and package (the package walk
// shows those); a candidate or player without a flight or package is never of them.
bool InPlayerGroup(const VortanEntity* candidate, const VortanEntity* player) {
  const VortanEntity* flight = FlightOf(candidate);
  const VortanEntity* playerFlight = FlightOf(player);
  if (flight != nullptr && flight == playerFlight) return true;
  const VortanEntity* package = PackageOf(flight);
  return package != nullptr && package == PackageOf(playerFlight);
}

// The sim's objects in list order, in a buffer kept between searches.
const std::vector<VortanEntity*>& ObjectWalk() {
  thread_local std::vector<VortanEntity*> out;
  out.clear();
  if (SimDriver.SimDobj == nullptr) return out;
  // Held over the whole walk, the iterator's steps only re-enter it.
  const VuScopedLock lock;
  VuHashIterator objects(SimDriver.SimDobj);
  // The list holds sim objects only (its add operations take nothing else).
  for (VuEntity* e = objects.GetFirst(); e != nullptr; e = objects.GetNext()) out.push_back(static_cast<SimBaseClass*>(e));
  return out;
}

VuEntity* TargetOf(const VuEntity* object) {
  const auto* mover = dynamic_cast<const SimMoverClass*>(object);
  return mover != nullptr && mover->CurrentTarget() != nullptr ? mover->CurrentTarget()->BaseData() : nullptr;
}

VuEntity* LauncherOf(const VuEntity* object) {
  const auto* weapon = dynamic_cast<const SimWeapon*>(object);
  return weapon != nullptr ? weapon->Parent() : nullptr;
}

void LogChoice(const char* how, const VortanEntity* chosen, const VortanEntity* start) {
  if (!TheLogFile.Passes(23, 16)) return;
  LogPrint(23, 16, "Choosing %s (%s) FocusObjTeam %d ItsTeam %d Relation %d\n", CandidateName(chosen).c_str(), how,
           start->GetTeam(), chosen->GetTeam(), Relation(chosen));
}

}  // namespace

namespace {

// The test below for an entity already known to be one of the game's (no cast).
bool ReleasedChaffOrFlare(const VortanEntity* e) {
  if (OTWDriverClass::bombFlagsOf == nullptr || !e->IsBomb()) return false;
  const int flags = OTWDriverClass::bombFlagsOf(e);
  return flags == 4 || flags == 16;
}

}  // namespace

bool OTWDriverClass::IsReleasedChaffOrFlare(const VuEntity* object) {
  const auto* e = dynamic_cast<const VortanEntity*>(object);
  return e != nullptr && ReleasedChaffOrFlare(e);
}

namespace {

// Whether e is a forward candidate of the kind for the start object (the range searches' sim-object,
// dead and current tests apart).
bool ForwardCandidate(int kind, const VortanEntity* e, const VortanEntity* start, const VortanEntity* player,
                      int cycleByPackage) {
  switch (kind) {
    case 0:
    case 9:
      if (!IsAir(e) || (kind == 0 && e == start) || Relation(e) > 3) return false;
      return cycleByPackage == 0 || !InPlayerGroup(e, player);
    case 1: return e->IsGroundVehicle() && Relation(e) <= 3;
    case 2: return IsAir(e) && e != start && Relation(e) > 3;
    case 3: return e->IsGroundVehicle() && Relation(e) > 3;
    case 4: return e->IsSimEntity() && e->IsMissile() && TargetOf(e) == start;
    case 6:
      return e->IsSimEntity() && e->IsWeapon() && LauncherOf(e) == start && !ReleasedChaffOrFlare(e);
    case 8: return Relation(e) > 3 && !ReleasedChaffOrFlare(e);
    default: return false;
  }
}

bool BackwardCandidate(int kind, const VortanEntity* e, const VortanEntity* start) {
  const bool sameTeam = teams.TeamOf(e) == teams.start;
  switch (kind) {
    case 0: return IsAir(e) && e != start && sameTeam;
    case 1: return e->IsGroundVehicle() && sameTeam;
    case 2: return IsAir(e) && !e->IsEject() && !sameTeam;
    case 3: return e->IsGroundVehicle() && !sameTeam;
    case 4:
    case 6: return ForwardCandidate(kind, e, start, nullptr, 0);
    case 8: return !sameTeam && !ReleasedChaffOrFlare(e);
    default: return false;
  }
}

VortanEntity* BackwardSearch(const std::vector<VortanEntity*>& walk, int kind, const VortanEntity* start,
                             const VuEntity* current) {
  VortanEntity* before = nullptr;
  VortanEntity* last = nullptr;
  bool currentSeen = false;
  for (VortanEntity* e : walk) {
    if (!BackwardCandidate(kind, e, start)) continue;
    if (e == current) {
      currentSeen = true;
      before = last;
    }
    last = e;
  }
  return currentSeen && before != nullptr ? before : last;
}

VortanEntity* OrderSearch(const std::vector<VortanEntity*>& walk, int kind, const VortanEntity* start,
                          const VuEntity* current) {
  VortanEntity* first = nullptr;
  bool currentSeen = false;
  for (VortanEntity* e : walk) {
    if (!ForwardCandidate(kind, e, start, nullptr, 0)) continue;
    if (e == current) {
      currentSeen = true;
      continue;
    }
    if (currentSeen) return e;
    if (first == nullptr) first = e;
  }
  return first;
}

}  // namespace

VuEntity* OTWDriverClass::FindNextViewObject(VuEntity* startEntity, VuEntity* current, int kind) {
  auto* start = dynamic_cast<VortanEntity*>(startEntity);
  auto* player = dynamic_cast<VortanEntity*>(static_cast<VuEntity*>(SimDriver.PlayerEntity()));
  if (start == nullptr || player == nullptr) {
    padlockStep = 0;
    return nullptr;
  }
  const float px = viewMode == ModeTowerCam ? static_cast<float>(towerPos[0]) : static_cast<float>(player->XPos());
  const float py = viewMode == ModeTowerCam ? static_cast<float>(towerPos[1]) : static_cast<float>(player->YPos());
  const float d0 = current != nullptr ? RangeSq(px, py, current) : 0.0f;
  float bound = current != nullptr ? d0 : kNearestBound;
  if (current != nullptr) {
    LogPrint(23, 16, "ViewPointX %f ViewPointY %f Distance to current %f\n", px, py, std::sqrt(d0) * FeetToNm);
  }
  LogPrint(23, 16, cycleByPackage != 0 ? "Cycling targets by player package elements, then range\n"
                                       : "Cycling targets by range only\n");

  teams.Begin(start->GetTeam());
  const std::vector<VortanEntity*>& walk = ObjectWalk();
  // The per-candidate lines cost a name each: made only when the view category is written.
  const bool logged = (kind == 0 || kind == 2) && TheLogFile.Passes(23, 16);
  VuEntity* result = nullptr;
  if (padlockStep < 0) {
    result = BackwardSearch(walk, kind, start, current);
  } else if (kind == 0 || kind == 1 || kind == 2 || kind == 3 || kind == 8 || kind == 9) {
    const float limit = kind == 9 ? kTowerRange : kAirRange;
    if ((kind == 0 || kind == 9) && cycleByPackage != 0) result = PickPackageElement(current, px, py, limit);
    if (result != nullptr) {
      if (kind == 0) LogChoice("next furthest", static_cast<VortanEntity*>(result), start);
    } else {
      VortanEntity* nearest = nullptr;
      VortanEntity* next = nullptr;
      float nextD = 0.0f;
      for (VortanEntity* e : walk) {
        if (!e->IsSimEntity() || e == current || static_cast<const SimBaseClass*>(e)->IsRemoveRequested()) continue;
        // The kind's tests before the range: most objects fail them.
        if (!ForwardCandidate(kind, e, start, player, cycleByPackage)) continue;
        const float d = RangeSq(px, py, e);
        if (std::sqrt(d) >= limit) continue;
        if (d < bound) {
          bound = d;
          nearest = e;
          if (logged) LogPrint(23, 16, "Nearest is %s at range %f\n", CandidateName(e).c_str(), std::sqrt(d) * FeetToNm);
          if (kind == 0) continue;
        }
        if (d > d0 && (next == nullptr || d < nextD)) {
          next = e;
          nextD = d;
          if (logged) LogPrint(23, 16, "Next furthest is %s at range %f\n", CandidateName(e).c_str(), std::sqrt(d) * FeetToNm);
        }
      }
      if (next != nullptr) {
        result = next;
        if (logged) LogChoice("next furthest", next, start);
      } else if (nearest != nullptr) {
        result = nearest;
        if (kind == 0 || kind == 9) cycleByPackage = 0;
        if (logged) LogChoice("nearest", nearest, start);
      } else if (kind == 0 || kind == 9) {
        cycleByPackage = 0;
        result = PickPackageElement(player, px, py, limit);
        if (result != nullptr && kind == 0) {
          const auto* chosen = static_cast<VortanEntity*>(result);
          LogPrint(23, 16, "Choosing %s (no non-player package aircraft available) MyTeam %d ItsTeam %d Relation %d\n",
                   CandidateName(chosen).c_str(), start->GetTeam(), chosen->GetTeam(), Relation(chosen));
        }
      }
    }
  } else if (kind == 4 || kind == 6) {
    result = OrderSearch(walk, kind, start, current);
  } else if (kind == 10) {
    for (VortanEntity* e : walk) {
      if (e->Id().num == pendingViewId) {
        result = e;
        pendingViewId = 0;
        break;
      }
    }
  }

  if (result != nullptr) {
    if (kind == 4 || kind == 6) {
      SetTrackObject(TargetOf(result));
    } else if (kind != 9) {
      SetTrackObject(start);
    }
  }
  padlockStep = 0;
  return result;
}

void OTWDriverClass::StepViewObject() {
  const std::vector<VortanEntity*>& walk = ObjectWalk();
  VortanEntity* result = walk.empty() ? nullptr : walk.front();
  for (size_t i = 0; i < walk.size(); ++i) {
    if (walk[i] != viewObject) continue;
    for (size_t j = i + 1; j < walk.size(); ++j) {
      if (!IsReleasedChaffOrFlare(walk[j])) {
        result = walk[j];
        break;
      }
    }
    break;
  }
  if (result != nullptr && result != static_cast<VuEntity*>(SimDriver.PlayerEntity()) && InCockpit()) SetupViewMode(ModeOrbit);
  refreshViewObject = 0;
  SetViewObject(result);
}
