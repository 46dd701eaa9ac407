#pragma once
// The unit view manager's air tasking order and order-of-battle views answered by the two trees
// (AirTaskingOrderTree.h, OrderOfBattleTree.h): adds go through the trees' own rules, removals
// look the row up by its identifier, so a row that went with its parent is simply not found.
struct UnitViewHooks;

void AddCampaignTreeViewHooks(UnitViewHooks& hooks);
