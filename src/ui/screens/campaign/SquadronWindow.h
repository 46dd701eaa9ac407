#pragma once
// The squadron window (13600): one squadron's names, patch, team, aircraft, pilots and
// statistics, a summary of the squadron and its list of pilots (13118), human players first, each
// with picture, missions, rating and kills.
#include <cstdint>
#include <string>

#include "ui/controls/C_TreeList.h"
#include "vu/base/VU_ID.h"

class C_Base;

// For a squadron, or a flight (its squadron is shown); nothing for anything else.
void OpenSquadronInfoWindow(VU_ID id);
// The order-of-battle window's info button on a squadron.
void ShowSquadronWindow(VU_ID squadron);
void PilotButtonCB(int32_t id, int16_t event, C_Base* control);
void SquadronSummaryCB(int32_t id, int16_t event, C_Base* control);
void SquadronPilotsCB(int32_t id, int16_t event, C_Base* control);
void SquadronOnMapCB(int32_t id, int16_t event, C_Base* control);

// The rules the window shows by.
// Position (0-6) of the first of texts 300-306 the name begins with; 0 when none does.
int PilotRankIndex(const char* name);
// The tree's order: higher rank first, equal ranks by label without regard to case.
int ComparePilotRank(C_TreeList::Item* chainItem, C_TreeList::Item* newItem);
// The rating text: 294 + round(value / 25) mod 5; 299 when `none` (no rating, or no missions).
int32_t PilotRatingText(int32_t value, bool none);
// The pilot level item of list 13508 by the available pilots.
int32_t PilotLevelItem(int available);
// The stores level item of list 13503 by the squadron's stores S against its class's standard
// stock T (both already divided by 20): stocks at or above the standard show the highest level.
int32_t StoresLevelItem(int32_t stores, int32_t standard);
// The squadron's name after its first blank, in capitals.
std::string SquadronShortName(const char* name);
