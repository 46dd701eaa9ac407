#pragma once
// What a campaign left to itself did, watched pass by pass from outside: the mission requests
// posted to an air tasking manager (through the planning hook, which it wraps), the packages and flights that appeared, the
// flights that took off and those that landed (ended after taking off), and the ground units that
// took orders and that moved, in all and per team. Only the campaign thread's passes are watched:
// call Look() after each.
#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/MissionRequest.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/base/Unit.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"

struct CampaignRunCounts {
  int requests = 0;
  int packages = 0;
  int flights = 0;
  int tookOff = 0;
  int landed = 0;
  int unitsOrdered = 0;
  int unitsMoved = 0;
};
struct CampaignRunSummary : CampaignRunCounts {
  std::map<int, CampaignRunCounts> teams;  // by team number
  std::vector<int> idleBattalions;          // campaign ids of brigades' battalions never ordered
};

class CampaignRunWatch {
 public:
  // Wraps the planning hook that posts mission requests; put back when the watch ends.
  CampaignRunWatch() : saved_(GetCampaignPlanningHooks()) {
    watching_ = this;
    CampaignPlanningHooks hooks = saved_;
    hooks.requestMission = &CountRequest;
    SetCampaignPlanningHooks(hooks);
  }
  ~CampaignRunWatch() {
    CampaignPlanningHooks hooks = GetCampaignPlanningHooks();
    hooks.requestMission = saved_.requestMission;
    SetCampaignPlanningHooks(hooks);
    watching_ = nullptr;
  }
  CampaignRunWatch(const CampaignRunWatch&) = delete;
  CampaignRunWatch& operator=(const CampaignRunWatch&) = delete;

  void Look() {
    VuDatabaseIterator walk;
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
      auto* unit = dynamic_cast<UnitClass*>(entity);
      if (unit == nullptr || unit->IsDead()) continue;
      const VU_ID id = unit->Id();
      teamOf_[id] = unit->GetTeam();
      if (unit->IsPackage()) {
        packages_.insert(id);
      } else if (auto* flight = dynamic_cast<FlightClass*>(unit); flight != nullptr) {
        flights_.insert(id);
        if ((flight->GetUnitFlags() & UnitFlag::moving) != 0) airborne_.insert(id);
      } else if (unit->IsBattalion() || unit->IsBrigade() || unit->IsTaskForce()) {
        GridIndex x = 0, y = 0;
        unit->GetLocation(&x, &y);
        const auto [first, fresh] = startCells_.emplace(id, Cell(x, y));
        if (!fresh && first->second != Cell(x, y)) moved_.insert(id);
        if (unit->IsBattalion() && unit->GetUnitParentId() != vuNullId) brigadeBattalions_[id] = unit->GetCampID();
        const Orders now{unit->GetUnitOrders(), unit->GetUnitObjectiveID()};
        const auto [known, newUnit] = orders_.emplace(id, now);
        // A unit loaded with an objective was ordered before the start (the sample commands one).
        if (newUnit ? now.objective != vuNullId
                    : known->second.orders != now.orders || known->second.objective != now.objective) {
          ordered_.insert(id);
          known->second = now;
        }
      }
    }
    // A flight that took off and is gone has landed and dissolved into its squadron (or was lost).
    for (const VU_ID id : airborne_) {
      auto* flight = dynamic_cast<FlightClass*>(vuDatabase != nullptr ? vuDatabase->Find(id) : nullptr);
      if (flight == nullptr || flight->IsDead()) ended_.insert(id);
    }
  }

  CampaignRunSummary Summary() const {
    CampaignRunSummary summary;
    summary.requests = requests_;
    summary.packages = static_cast<int>(packages_.size());
    summary.flights = static_cast<int>(flights_.size());
    summary.tookOff = static_cast<int>(airborne_.size());
    summary.landed = static_cast<int>(ended_.size());
    summary.unitsOrdered = static_cast<int>(ordered_.size());
    summary.unitsMoved = static_cast<int>(moved_.size());
    for (const auto& [team, count] : teamRequests_) summary.teams[team].requests = count;
    const auto add = [&](const std::set<VU_ID>& ids, int CampaignRunCounts::*field) {
      for (const VU_ID id : ids) ++(summary.teams[teamOf_.at(id)].*field);
    };
    add(packages_, &CampaignRunCounts::packages);
    add(flights_, &CampaignRunCounts::flights);
    add(airborne_, &CampaignRunCounts::tookOff);
    add(ended_, &CampaignRunCounts::landed);
    add(ordered_, &CampaignRunCounts::unitsOrdered);
    add(moved_, &CampaignRunCounts::unitsMoved);
    for (const auto& [id, campId] : brigadeBattalions_) {
      if (ordered_.count(id) == 0) summary.idleBattalions.push_back(campId);
    }
    return summary;
  }

 private:
  struct Orders {
    int orders = 0;
    VU_ID objective;
  };
  // Counts the requests posted to an air tasking manager (0); those refused on the way are not.
  static int CountRequest(MissionRequestClass* request) {
    if (watching_ == nullptr || watching_->saved_.requestMission == nullptr) return -1;
    const int team = request->team;
    const int posted = watching_->saved_.requestMission(request);
    if (posted == 0) {
      ++watching_->requests_;
      ++watching_->teamRequests_[team];
    }
    return posted;
  }
  static uint32_t Cell(GridIndex x, GridIndex y) {
    return (static_cast<uint32_t>(static_cast<uint16_t>(x)) << 16) | static_cast<uint16_t>(y);
  }

  static inline CampaignRunWatch* watching_ = nullptr;
  CampaignPlanningHooks saved_;
  int requests_ = 0;
  std::set<VU_ID> packages_, flights_, airborne_, ended_, ordered_, moved_;
  std::map<VU_ID, uint32_t> startCells_;
  std::map<VU_ID, Orders> orders_;
  std::map<VU_ID, int> teamOf_;
  std::map<VU_ID, int> brigadeBattalions_;  // their campaign ids
  std::map<int, int> teamRequests_;
};

// The counts, then each team's as "team <n> <count name> <count>", then how many battalions of
// brigades never took orders and, on standard error, their campaign ids.
inline void PrintCampaignRunSummary(const CampaignRunSummary& s) {
  const auto print = [](const char* prefix, const CampaignRunCounts& c) {
    std::printf("%srequests %d\n%spackages %d\n%sflights %d\n%stook off %d\n%slanded %d\n%sunits ordered %d\n"
                "%sunits moved %d\n",
                prefix, c.requests, prefix, c.packages, prefix, c.flights, prefix, c.tookOff, prefix, c.landed, prefix,
                c.unitsOrdered, prefix, c.unitsMoved);
  };
  print("", s);
  for (const auto& [team, counts] : s.teams) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "team %d ", team);
    print(prefix, counts);
  }
  std::printf("idle brigade battalions %zu\n", s.idleBattalions.size());
  for (const int campId : s.idleBattalions) std::fprintf(stderr, "battalion %d of a brigade never took orders\n", campId);
}
