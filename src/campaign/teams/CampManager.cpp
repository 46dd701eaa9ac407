#include "campaign/teams/CampManager.h"

#include "app/NotBuiltYet.h"

void NewTeamManagers(TeamClass*) { NotBuiltYet("CampManagerClass: the team's tasking managers"); }
void RemoveTeamManagers(TeamClass*) { NotBuiltYet("CampManagerClass: removing the team's tasking managers"); }
void WriteTeamManagerBlocks(const TeamClass*, std::vector<uint8_t>&) { NotBuiltYet("CampManagerClass::Save"); }
bool ReadTeamManagerBlocks(TeamClass*, platform::ByteReader&, int) {
  NotBuiltYet("CampManagerClass file constructor");
  return true;
}
