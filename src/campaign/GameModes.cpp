#include "campaign/GameModes.h"

#include "app/NotBuiltYet.h"
#include "campaign/core/MissionData.h"
#include "campaign/modes/Dogfight.h"

void InstantActionSetStartTime() { NotBuiltYet("InstantActionSetup::SetStartTime"); }
void InstantActionBuildMission() { NotBuiltYet("InstantActionSetup::BuildMission"); }
void InstantActionPlacePlayer() { NotBuiltYet("InstantActionSetup::PlacePlayer"); }
void CheckIAWaves() { NotBuiltYet("CheckIAWaves"); }

bool IsTrainingMission() {
  NotBuiltYet("IsTrainingMission");
  return false;
}

void ClearDogfightRegenerationList() { TheDogfight.ClearRegenerationList(); }
void WriteMissionTable() { SaveMissionData(); }
