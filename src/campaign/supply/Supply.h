#pragma once
// Supply, fuel and replacements. Producing objectives (factories, type 11; refineries, type 25)
// fill their team's three stocks, scaled by the status of the nearest friendly power point (type
// 17 or 20) while the power grid is on; each production and the power point it needs become
// interdiction requests of the enemy. A team's distribution hands out supply and fuel by ratios of
// its stocks to its units' needs (at most half of each need); they travel over the objective
// network from the nearest supplying objective to the objective nearest the unit, losing a little
// at every bridge, port and depot on the way and counting the traffic there (the busiest become
// interdiction requests too). Replacements go to the units directly.
//
// All of it runs on the campaign thread under "campCritical". Cost: production walks the
// objectives once; a distribution walks the team's units and, per unit due for supply, one search
// of the objective network and one objective path.
#include <cstdint>

#include "campaign/core/CampaignTime.h"

class CampBaseClass;
class ObjectiveClass;
class UnitClass;

// Production for every team over the interval (ms).
void ProduceResources(CampaignTime interval);
// The team's distribution: 1 when it took part, 0 when it has no team object or is not active.
int DistributeSupply(int team);
// The nearest objective (by the network) the objective can be supplied from: the first linked
// objective that can supply, reached over links a wheeled unit of the team could use (cost below
// 250); null for none. The objective itself is never the answer.
ObjectiveClass* FindSupplySource(ObjectiveClass* objective);
// Moves supply and fuel along the objective path (on foot) from the source to the destination,
// each transit objective (bridge, port, depot, supply point) counting a tenth of it and keeping
// (98 - its third state byte) percent; 1 when something arrives (the amounts then hold what did),
// 0 when there was nothing to send, no path, or nothing is left.
int DeliverAlongPath(CampBaseClass* source, CampBaseClass* destination, int* supply, int* fuel);
// Adds to the objective's transit counters, each held at 255.
void AddSupplyTransit(CampBaseClass* objective, int supply, int fuel);
// What arrived goes to the unit (its Supply); a brigade shares it among its elements by the
// part of what was asked that arrived.
void DistributeToUnit(UnitClass* unit, int supplyAsked, int supplyGiven, int fuelAsked, int fuelGiven);
