#pragma once
// The ground tasking manager: a team's ground planner. Its planning pass rates every primary
// objective for the team (the ratings also score the team's air requests, PrimaryObjectiveData.h);
// its tasking pass matches the scored objectives to the team's ground units order type by order
// type. The tables here (which orders an objective allows, how each order scores it, which
// orders stay valid) are also asked by the battalions and brigades.
//
// Costs: the planning pass walks the primary objectives once and, for each near the front, the
// teams; the tables are constant time.
//
// Teams file block and stream record after the manager's header: managerFlags (2 bytes).
#include <cstdint>

#include "campaign/planning/FlaggedManager.h"

class CampBaseClass;

// The twelve ground orders, by number (their bits in an order mask are 1 << order).
namespace GroundOrder {
enum : int {
  reserve = 0, capture = 1, secure = 2, assault = 3, airborne = 4, commando = 5, defend = 6, support = 7,
  repair = 8, airDefense = 9, recon = 10, radar = 11,
};
inline constexpr int kCount = 12;
}  // namespace GroundOrder

class GroundTaskingManagerClass : public FlaggedManagerClass {
 public:
  GroundTaskingManagerClass(uint16_t entityType, uint8_t team) : FlaggedManagerClass(entityType, team) {}
  explicit GroundTaskingManagerClass(platform::ByteReader& stream) : FlaggedManagerClass(stream) {}
  GroundTaskingManagerClass(platform::ByteReader& file, int) : FlaggedManagerClass(file, FromFile{}) {}

  // Rates every primary objective for the team (on the owner, for an active team).
  void DoCalculations() override;
  // Gives the team's ground units their orders; the number of orders given.
  int Task() override;

  // The orders of the mask the team may give against the objective (bit per order).
  int AllowedOrders(CampBaseClass* objective, int mask) const;
  // Whether the team may give the order against the objective.
  bool IsObjectiveValidFor(int order, CampBaseClass* objective) const;
  // The objective's score for an order from its own, its secondary's and its primary's priority
  // bytes (a, b, c) and its distance to the front (d).
  static int ScoreObjective(int order, int a, int b, int c, int d);

  // Sends a ground tasking message about the unit and the objective to the manager's owner.
  void SendGTMMessage(uint32_t code, int16_t x, int16_t y, VU_ID objective, VU_ID unit);

  // The highest rating of the last planning pass and its objective's campaign id.
  uint16_t bestScore = 0;
  uint16_t bestObjective = 0;
};

// The names of the team's defended, offensive and ground action objectives for the campaign
// screens: five strings cleared, four filled (text 300 where there is none); returns 4.
int GetTeamObjectiveNames(int team, char (*names)[80]);

// Makes the teams' ground tasking managers from now on.
void RegisterGroundTaskingManager();
// An engineer sent to repair through its team's manager, the objectives a manager accepts, for the
// planning hooks' registrar.
struct CampaignPlanningHooks;
void AddGroundTaskingHooks(CampaignPlanningHooks& hooks);
// The ground tasking message answered by the managers, for the campaign message hooks' registrar.
struct CampaignMessageHooks;
void AddGroundTaskingMessageHooks(CampaignMessageHooks& hooks);
