/*
 * Turns the output of factories and refineries into the teams' reserves of supply, fuel and
 * replacements, and hands these out to battalions and squadrons across the network of objectives.
 * ProduceResources fills the reserves; DistributeSupply fixes the ratios of stock to need once and
 * then serves the units that are due, one after another, from the same TeamData. A delivery finds
 * its source, shrinks at certain stops on the path and ends at the unit. On its way it adds to the
 * objectives' transit counters, which are zeroed before the units are served and reported
 * afterwards.
 */
#include "campaign/supply/Supply.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <vector>

#include "app/ConfigVars.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/MissionRequest.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/CampPath.h"
#include "campaign/map/MoveCosts.h"
#include "campaign/map/PathSearch.h"
#include "campaign/objectives/Objective.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Squadron.h"
#include "campaign/units/base/Unit.h"
#include "platform/Rand.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CampaignMessages.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"

namespace {

// Objective types.
constexpr int kFactory = 11, kRefinery = 25;
constexpr int kBridge = 6, kPort = 15, kDepot = 24, kSupplyPoint = 26, kJunction = 10, kRoadJunction = 19;
// Mission requests.
constexpr int kInterdiction = 14, kSupplyInterdiction = 24;
constexpr int kRoeRole = 8;
constexpr int kFactoryContext = 35, kRefineryContext = 36, kSupplyContext = 33;
constexpr int kBridgeContext = 30, kJunctionContext = 32, kRoadJunctionContext = 31;
constexpr CampaignTime kProductionLead = 1800000;
constexpr CampaignTime kMinute = 60000;
constexpr int kObjectiveTransitReport = 1;
constexpr int kBusyTransit = 5;
constexpr int kStockLimit = 60000;
constexpr int kTransitLimit = 255;
constexpr int kSupplyLinkLimit = 250;
constexpr int kSupplyRole = 1;
constexpr float kSupplyRoleFactor = 6.0f, kSquadronFactor = 2.0f;
constexpr float kRatioLimit = 0.5f, kReplacementLimit = 0.25f;
constexpr int kTeams = 8;

// Halves go away from zero, so 2.5 becomes 3, while anything below 0.5 becomes 0 and gives a small
// need nothing.
int Round(double x) { return static_cast<int>(std::lround(x)); }

int TypeOf(const CampBaseClass* objective) { return objective->GetClassType(); }

// Takes a 64-bit value so that callers can subtract without checking: 3 - 5 ends as an empty stock
// of 0 instead of wrapping to 65534.
void SetStock(uint16_t& stock, int64_t value) { stock = static_cast<uint16_t>(std::clamp<int64_t>(value, 0, 65535)); }

// A request with the fields every supply request shares.
MissionRequestClass SupplyRequest(const CampBaseClass* requester, VU_ID target, int team, int enemyTeam,
                                  CampaignTime timeOnTarget, int mission, int contextCode) {
  MissionRequestClass request;
  request.requester = requester->Id();
  request.target = target;
  requester->GetLocation(&request.gridX, &request.gridY);
  request.team = static_cast<uint8_t>(team);
  request.enemyTeam = static_cast<uint8_t>(enemyTeam);
  request.timeOnTarget = timeOnTarget;
  request.context = 0;
  request.mission = static_cast<uint8_t>(mission);
  request.contextCode = static_cast<uint8_t>(contextCode);
  request.roeRole = kRoeRole;
  request.priority = 0;
  return request;
}

// The objective's production this interval, with the power point it depends on (null without).
int Production(const ObjectiveClass* objective, CampBaseClass** power) {
  int status = 100;
  *power = nullptr;
  // With the power grid on, output follows the status of the nearest point found: a rate of 40 at
  // status 50 gives 20. If none is found the status is 0 and production stops. With the grid off
  // the status stays at 100.
  if (g_bPowerGrid) {
    GridIndex x = 0, y = 0;
    objective->GetLocation(&x, &y);
    *power = FindNearestSupplyPoint(AllObjList, objective->GetTeam(), x, y);
    status = *power != nullptr ? (*power)->GetObjectiveStatus() : 0;
  }
  return objective->GetScaledRate() * status / 100;
}

// Collects references to all units first and visits them after the list walk has ended, because a
// visit may move or disband a squadron. Death, team and kind are tested just before each visit, so
// a unit that died during an earlier visit is skipped.
template <class Visit>
void ForEachTeamUnit(int team, Visit visit) {
  std::vector<VuScopedReference> units;
  if (AllUnitList == nullptr) return;
  VuListIterator walk(AllUnitList);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) units.emplace_back(entity);
  for (const VuScopedReference& held : units) {
    UnitClass* unit = AsUnit(held.Get());
    if (unit != nullptr && !unit->IsDead() && unit->GetTeam() == team && (unit->IsBattalion() || unit->IsSquadron())) {
      visit(unit);
    }
  }
}

template <class Visit>
void ForEachTeamObjective(int team, Visit visit) {
  ForEachObjective([&](CampBaseClass* entity) {
    if (auto* objective = dynamic_cast<ObjectiveClass*>(entity); objective != nullptr && objective->GetTeam() == team) {
      visit(objective);
    }
  });
}

// A unit above full strength counts as 0, so it does not hide the gaps of others in the team's
// sum.
int MissingVehicles(const UnitClass* unit) { return std::max(unit->CountFullStrength() - unit->CountVehicles(), 0); }

// The team's ratios of stock to need for one distribution.
struct Ratios {
  float supply = 0.0f, fuel = 0.0f, replacements = 0.0f;
  bool byType = false;  // "NoTypeBonusRepl": squadrons and ground units apart
  float squadronShare = 0.0f, squadron = 0.0f, ground = 0.0f;
};

// Sums the needs of all battalions and squadrons, also of those not due this time, so the rate
// does not depend on who is served first. A reserve of 6000 against a need of 24000 gives 0.25;
// against 8000 the 0.75 is cut to 0.5. A need of 0 gives a ratio of 0, which avoids the division.
Ratios TeamRatios(int team, const TeamData& stocks) {
  int64_t s = 0, f = 0, m = 0, q = 0;
  ForEachTeamUnit(team, [&](UnitClass* unit) {
    s += unit->GetSupplyNeed();
    f += unit->GetFuelNeed();
    m += MissingVehicles(unit);
    if (unit->IsSquadron()) q += MissingVehicles(unit);
  });
  Ratios r;
  r.byType = gCampAIInputs.NoTypeBonusRepl != 0;
  if (!r.byType) q = 0;
  r.supply = s != 0 ? std::min(static_cast<float>(stocks.supplyReserve) / s, kRatioLimit) : 0.0f;
  r.fuel = f != 0 ? std::min(static_cast<float>(stocks.fuelReserve) / f, kRatioLimit) : 0.0f;
  const float stock = stocks.replacementReserve;
  r.replacements = m != 0 ? std::min(stock / m, r.byType ? kRatioLimit : kReplacementLimit) : 0.0f;
  if (r.byType) {
    const float part = m < 1 ? 1.0f : static_cast<float>(q) / m;
    // Squadrons get their part of the missing vehicles times the bonus, at most everything: 30 of
    // 120 missing is 0.25, and a bonus of 2 makes it 0.5. Ground units are left with the rest, 1 -
    // squadronShare.
    r.squadronShare = std::min(gCampAIInputs.RelSquadBonus * part, 1.0f);
    r.squadron = q < 1 ? kRatioLimit : std::min(stock / q, kRatioLimit);
    r.ground = m - q < 1 ? kRatioLimit : std::min(stock / (m - q), kRatioLimit);
    // Needed for a group with nothing missing, which received 0.5 above without a look at the
    // stock.
    if (stocks.replacementReserve == 0) r.squadron = r.ground = 0.0f;
  }
  return r;
}

// The replacements a unit receives this time; the stock falls by them.
int GiveReplacements(UnitClass* unit, float g, const Ratios& r, TeamData& stocks) {
  const int missing = MissingVehicles(unit);
  int k = 0;
  if (!r.byType) {
    // With 8 missing, a factor of 2 and a ratio of 0.25 the unit gets 4.
    k = Round(missing * g * r.replacements);
    if (k == 0) return 0;
    SetStock(stocks.replacementReserve, static_cast<int64_t>(stocks.replacementReserve) - k);
    // A squadron's replacements are charged twice, so 4 aircraft take 8 from the stock.
    if (unit->IsSquadron()) SetStock(stocks.replacementReserve, static_cast<int64_t>(stocks.replacementReserve) - k);
  } else {
    const bool squadron = unit->IsSquadron();
    // The factor g plays no part in this mode; the share and the group's own ratio decide. A
    // squadron missing 8 with a share of 0.3 and a ratio of 0.5 comes to 1.2.
    const double exact = squadron ? missing * r.squadronShare * r.squadron : missing * (1.0 - r.squadronShare) * r.ground;
    k = Round(exact);
    const int full = std::max(unit->CountFullStrength(), 1);
    const int percent = unit->CountVehicles() * 100 / full;
    const bool stockAllows = squadron ? stocks.replacementReserve != 0 : stocks.replacementReserve > 12;
    // Rounds up instead in 51 of 100 cases, so that a weakened unit with a claim of 0.4 is not
    // left with 0 every time. Squadrons qualify up to 80 percent strength, ground units up to 85
    // and only while more than 12 replacements are in stock.
    if (stockAllows && platform::Rand() % 100 < 51 && percent <= (squadron ? 80 : 85)) {
      k = static_cast<int>(std::ceil(exact));
    }
    if (k <= 0) return 0;
    // Rounding up can ask for more than is left, so the stock sets the limit.
    k = std::min<int>(k, stocks.replacementReserve);
    SetStock(stocks.replacementReserve, static_cast<int64_t>(stocks.replacementReserve) - k);
  }
  if (k != 0) unit->ChangeVehicles(k);
  return k;
}

// Serves one unit: factor, replacements, then supply and fuel by way of the objectives.
// Replacements need no path, so a unit without a supply source still receives them.
void SupplyUnit(UnitClass* unit, int team, const Ratios& r, TeamData& stocks, CampaignTime now) {
  // Only this pass may move or disband a squadron; asking its needs never does.
  if (auto* squadron = dynamic_cast<SquadronClass*>(unit); squadron != nullptr) {
    squadron->RelocateBeforeSupply(now);
    if (squadron->IsDead()) return;
  }
  float g = 1.0f;
  if (unit->GetUnitRole() == kSupplyRole) {
    g = kSupplyRoleFactor;
  } else if (auto* squadron = dynamic_cast<SquadronClass*>(unit); squadron != nullptr) {
    squadron->UpdatePilots(stocks.replacementReserve);
    g = kSquadronFactor;
  }
  // Varies the factor by -0.25 to +0.24, so a squadron's 2 becomes 1.75 to 2.24.
  g = std::max(g + static_cast<float>(platform::Rand() % 50 - 25) / 100.0f, 0.0f);
  const int supplyNeed = unit->GetSupplyNeed(), fuelNeed = unit->GetFuelNeed();
  // A need of 200 with a factor of 2 and a ratio of 0.25 sends 100.
  const int supplyGiven = Round(supplyNeed * g * r.supply);
  const int fuelGiven = Round(fuelNeed * g * r.fuel);
  GiveReplacements(unit, r.byType ? 1.0f : g, r, stocks);
  if (supplyGiven != 0 || fuelGiven != 0) {
    GridIndex x = 0, y = 0;
    unit->GetLocation(&x, &y);
    auto* destination = dynamic_cast<ObjectiveClass*>(FindNearestFriendlyObjective(team, &x, &y, 0));
    ObjectiveClass* source = destination != nullptr ? FindSupplySource(destination) : nullptr;
    if (destination != nullptr && source != nullptr) {
      // The reserves pay for what is sent, before the journey, so what is lost on the way is the
      // team's loss.
      SetStock(stocks.supplyReserve, static_cast<int64_t>(stocks.supplyReserve) - supplyGiven);
      SetStock(stocks.fuelReserve, static_cast<int64_t>(stocks.fuelReserve) - fuelGiven);
      // Copies, because DeliverAlongPath reduces them to what arrives, while the amounts sent are
      // still needed as the basis in DistributeToUnit.
      int supply = supplyGiven, fuel = fuelGiven;
      if (DeliverAlongPath(source, destination, &supply, &fuel) != 0) {
        DistributeToUnit(unit, supplyGiven, supply, fuelGiven, fuel);
      }
    }
  }
  // Set even when nothing arrived, so the unit waits a full interval before its next turn.
  unit->SetLastSupplyTime(now);
}

void ReportTransit(ObjectiveClass* objective, int team, CampaignTime now) {
  // Supply is in the low byte and fuel in the high one: 0x0C1E means 30 and 12. Both count tenths
  // of the loads that passed.
  const int supply = objective->GetSupplyTransit() & 0xFF, fuel = objective->GetSupplyTransit() >> 8;
  if (supply <= kBusyTransit && fuel <= kBusyTransit) return;
  if (VuTargetEntity* game = LocalGameTarget(); game != nullptr) {
    auto* message = new ObjectiveMsg(objective->Id(), game, true);
    message->from = objective->Id();
    message->code = kObjectiveTransitReport;
    message->data[0] = static_cast<int16_t>(supply);
    message->data[1] = static_cast<int16_t>(fuel);
    VortanSendMessage(message, false);
  }
  const int type = TypeOf(objective);
  int mission = 0, context = 0;
  VU_ID target = objective->Id();
  if (type == kSupplyPoint || type == kPort) {
    mission = kSupplyInterdiction;
    context = kSupplyContext;
    // Supply points and ports are requested without a target id; the request still carries their
    // position, which SupplyRequest takes from the requester.
    target = vuNullId;
  } else if (type == kBridge || type == kJunction || type == kRoadJunction) {
    mission = kInterdiction;
    context = type == kBridge ? kBridgeContext : type == kJunction ? kJunctionContext : kRoadJunctionContext;
  } else {
    return;
  }
  // Between 30 and 509 minutes from now.
  const CampaignTime tot = now + static_cast<CampaignTime>(30 + platform::Rand() % 480) * kMinute;
  // The enemy of the supplied team is entered as the team that flies, and the supplied team as its
  // opponent.
  MissionRequestClass request = SupplyRequest(objective, target, GetEnemyTeam(team), team, tot, mission, context);
  request.RequestMission();
}

}  // namespace

// Adds up the output per team first and books it into the reserves in a second pass, so that the
// halving of the old stock happens once per team and not once per producer.
void ProduceResources(CampaignTime interval) {
  const CampaignTime now = CurrentCampaign().CurrentTime.load();
  std::array<int64_t, kTeams> supply{}, fuel{}, replacements{};
  std::vector<VuScopedReference> producers;
  ForEachObjective([&](CampBaseClass* entity) {
    auto* objective = dynamic_cast<ObjectiveClass*>(entity);
    // A factory or refinery held by anyone but its home owner produces nothing.
    if (objective == nullptr || objective->GetOwner() != objective->GetHomeOwner()) return;
    const int type = TypeOf(objective);
    if (type == kFactory || type == kRefinery) producers.emplace_back(objective);
  });
  for (const VuScopedReference& held : producers) {
    auto* objective = static_cast<ObjectiveClass*>(held.Get());
    CampBaseClass* power = nullptr;
    const int f = Production(objective, &power);
    // A producer without output also draws no mission requests, neither for itself nor for its
    // power point.
    if (f == 0) continue;
    const int team = objective->GetTeam();
    if (team < 0 || team >= kTeams) continue;
    // At least 30 minutes ahead, plus a random part of the interval. The test for 0 prevents a
    // division by zero in the remainder.
    const CampaignTime tot = now + kProductionLead + (interval != 0 ? platform::Rand() % interval : 0);
    if (TypeOf(objective) == kFactory) {
      supply[team] += Round(f * gCampAIInputs.DataRateModSup);
      replacements[team] += Round(f * gCampAIInputs.DataRateModRepl);
      MissionRequestClass request = SupplyRequest(objective, objective->Id(), GetEnemyTeam(team), team, tot,
                                                  kInterdiction, kFactoryContext);
      request.RequestEnemyMission();
    } else {
      fuel[team] += f;
      MissionRequestClass request = SupplyRequest(objective, objective->Id(), GetEnemyTeam(team), team, tot,
                                                  kInterdiction, kRefineryContext);
      request.RequestMission();
    }
    if (g_bPowerGrid && power != nullptr) {
      MissionRequestClass request =
          SupplyRequest(power, power->Id(), GetEnemyTeam(team), team, tot, kInterdiction, kRefineryContext);
      request.RequestMission();
    }
  }
  // The interval as a part of a day: one hour gives 1/24.
  const double k = static_cast<double>(interval) / 86400000.0;
  for (int t = 0; t < kTeams; ++t) {
    TeamClass* object = GetTeamObject(t);
    if (object == nullptr) continue;
    TeamData& data = object->Data();
    // Unless the switch is set, the number of the ground action's type multiplies the output, so
    // type 0 leaves nothing of it.
    const int m = gCampAIInputs.NoActionBonusProd != 0 ? 1 : data.groundAction.type;
    // Half of the old reserve is dropped at each call. With 600 produced, m = 2, k = 0.5 and 1000
    // in stock the result is 120 + 5 + 500 = 625. The sum is divided by 5 in whole numbers before
    // it is scaled.
    const int64_t newSupply = Round(static_cast<double>(supply[t] / 5) * m * k) + 5 + data.supplyReserve / 2;
    const int64_t newFuel = Round(static_cast<double>(fuel[t]) * m * k) + 5 + data.fuelReserve / 2;
    // Unlike supply and fuel, the old replacements are kept in full and grow by at least 1 per
    // call. Their limit is the 65535 of SetStock, not kStockLimit.
    const int64_t newReplacements = Round(m * static_cast<double>(replacements[t] / 40) * k) + data.replacementReserve + 1;
    SetStock(data.supplyReserve, std::min<int64_t>(newSupply, kStockLimit));
    SetStock(data.fuelReserve, std::min<int64_t>(newFuel, kStockLimit));
    SetStock(data.replacementReserve, newReplacements);
  }
}

int DistributeSupply(int team) {
  TeamClass* object = GetTeamObject(team);
  if (object == nullptr || (object->GetFlags() & TeamFlag::active) == 0) return 0;
  const CampaignTime now = CurrentCampaign().CurrentTime.load();
  // Deliveries add to these counters, so without the reset the report at the end would include
  // earlier distributions.
  ForEachTeamObjective(team, [](ObjectiveClass* objective) { objective->SetSupplyTransit(0); });
  TeamData& stocks = object->Data();
  const Ratios ratios = TeamRatios(team, stocks);
  ForEachTeamUnit(team, [&](UnitClass* unit) {
    const int64_t interval = unit->GetSupplyInterval();
    // A negative interval marks a unit that is not supplied here. Otherwise more than the whole
    // interval must have passed; exactly the interval is not enough.
    if (interval < 0 || static_cast<int64_t>(now) - static_cast<int64_t>(unit->GetLastSupplyTime()) <= interval) return;
    SupplyUnit(unit, team, ratios, stocks, now);
  });
  std::vector<VuScopedReference> objectives;
  ForEachTeamObjective(team, [&](ObjectiveClass* objective) { objectives.emplace_back(objective); });
  for (const VuScopedReference& held : objectives) ReportTransit(static_cast<ObjectiveClass*>(held.Get()), team, now);
  return 1;
}

// Searches breadth first from the objective outwards, so it returns a source with the fewest links
// in between, not the one with the cheapest road. The starting objective itself is not considered,
// even if it can supply. Null means that no source can be reached.
ObjectiveClass* FindSupplySource(ObjectiveClass* objective) {
  if (objective == nullptr) return nullptr;
  // The visited marks are this search's own, by campaign id.
  std::vector<bool> visited(CampBaseClass::kLastCampId + 1, false);
  auto seen = [&](const CampBaseClass* o) { return o->GetCampID() < visited.size() && visited[o->GetCampID()]; };
  const int team = objective->GetTeam();
  std::deque<ObjectiveClass*> look{objective};
  while (!look.empty()) {
    ObjectiveClass* q = look.front();
    if (q->GetCampID() < visited.size()) visited[q->GetCampID()] = true;
    for (int link = 0; link < q->NumLinks(); ++link) {
      auto* linked = dynamic_cast<ObjectiveClass*>(q->GetLinkedObjective(link));
      if (linked == nullptr || seen(linked)) continue;
      // The cost is taken from q outwards, against the direction of the later delivery, and for
      // wheeled movement. Links at or above the limit count as closed.
      if (GetObjectiveLinkCost(q, nullptr, link, MoveWheeled, team, LinkCostFlag::tryNaval) < kSupplyLinkLimit) {
        if (linked->CanSupply()) return linked;
        look.push_back(linked);
      }
    }
    look.pop_front();
  }
  return nullptr;
}

// Each counter stops at 255 on its own: 250 + 10 supply gives 255 and does not spill into the fuel
// byte.
void AddSupplyTransit(CampBaseClass* entity, int supply, int fuel) {
  auto* objective = dynamic_cast<ObjectiveClass*>(entity);
  if (objective == nullptr) return;
  const int counters = objective->GetSupplyTransit();
  const int s = std::clamp((counters & 0xFF) + supply, 0, kTransitLimit);
  const int f = std::clamp((counters >> 8) + fuel, 0, kTransitLimit);
  objective->SetSupplyTransit(static_cast<uint16_t>(s | (f << 8)));
}

// Carries a load along the path and leaves in supply and fuel what arrives. Returns 0 without a
// path, when the chain of links breaks, or when both loads are used up; the caller must then
// deliver nothing.
int DeliverAlongPath(CampBaseClass* source, CampBaseClass* destination, int* supply, int* fuel) {
  if (source == nullptr || destination == nullptr || supply == nullptr || fuel == nullptr) return 0;
  if (*supply == 0 && *fuel == 0) return 0;
  CampPath path;
  PathRequest request;
  request.team = source->GetTeam();
  request.movementType = MoveFoot;
  request.flags = LinkCostFlag::tryNaval;
  if (GetObjectivePath(&path, source, destination, request) <= 0) return 0;
  // The source is counted here because the loop starts with the objective after it. A load of 200
  // adds 20; less than 10 adds nothing.
  AddSupplyTransit(source, *supply / 10, *fuel / 10);
  CampBaseClass* at = source;
  for (int i = 0; i < path.GetLength() && at != nullptr; ++i) {
    at = at->GetLinkedObjective(path.GetStep(i));
    const auto* objective = dynamic_cast<const ObjectiveClass*>(at);
    if (objective == nullptr) return 0;
    const int type = TypeOf(objective);
    if (type == kBridge || type == kPort || type == kDepot || type == kSupplyPoint) {
      // Counted before the loss, so the counter shows what reached this stop.
      AddSupplyTransit(at, *supply / 10, *fuel / 10);
      // At least 2 percent is lost per stop, and more as the state byte rises: at 8, keep is 90
      // and a load of 200 goes on as 180. Whole-number division also ends very small loads, as 1 *
      // 98 / 100 is 0.
      const int keep = 98 - objective->GetStateByte(2);
      *supply = *supply * keep / 100;
      *fuel = *fuel * keep / 100;
      if (*supply <= 0 && *fuel <= 0) return 0;
    }
  }
  return 1;
}

// Hands a delivery to a battalion or squadron directly. A brigade passes it on by the needs of its
// elements, scaled by how much of the requested amount came through.
void DistributeToUnit(UnitClass* unit, int supplyAsked, int supplyGiven, int fuelAsked, int fuelGiven) {
  if (unit == nullptr) return;
  if (unit->IsBattalion() || unit->IsSquadron()) {
    if (supplyGiven != 0 || fuelGiven != 0) unit->Supply(supplyGiven, fuelGiven);
    return;
  }
  if (!unit->IsBrigade()) return;
  // With 100 asked and 80 given the factor is 0.8, so an element needing 50 gets 40. When nothing
  // was asked the factor is 1, which avoids a division by zero.
  const float f = supplyAsked < 1 ? 1.0f : static_cast<float>(supplyGiven) / supplyAsked;
  const float g = fuelAsked < 1 ? 1.0f : static_cast<float>(fuelGiven) / fuelAsked;
  for (int i = 0; i < unit->GetElementCount(); ++i) {
    UnitClass* element = unit->GetElement(i);
    // An element that is the brigade itself would make the call below repeat without end.
    if (element == nullptr || element == unit) continue;
    const int s = element->GetSupplyNeed(), fu = element->GetFuelNeed();
    DistributeToUnit(element, s, Round(s * f), fu, Round(fu * g));
  }
}
