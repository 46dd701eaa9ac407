#pragma once
// What the teams need of their tasking managers (air, ground and naval: class-table domains 2, 3
// and 4 with class 3, type 1), whose own work comes with the planning. Until then the calls do
// the least the teams need and report themselves as not built: no manager is made, and the teams
// file holds no manager blocks.
#include <cstdint>
#include <vector>

#include "platform/ByteCursor.h"

class TeamClass;

// Creates the team's three managers and enters them into the entity database.
void NewTeamManagers(TeamClass* team);
// Takes the team's managers out of the database.
void RemoveTeamManagers(TeamClass* team);
// Appends the file blocks of the team's air, ground and naval managers.
void WriteTeamManagerBlocks(const TeamClass* team, std::vector<uint8_t>& out);
// Reads them back (campaign data of the version); false for a damaged block.
bool ReadTeamManagerBlocks(TeamClass* team, platform::ByteReader& in, int version);
