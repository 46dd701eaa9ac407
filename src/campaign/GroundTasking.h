#pragma once
// The ground tasking manager's records of the primary objectives, which it keeps with the campaign
// and rebuilds when the primary objectives change.

// Drops the records of objectives that vanished or are no longer primary and adds records for new
// primary objectives.
void RebuildPrimaryObjectiveData();

class CampBaseClass;
// Asks the team's ground tasking manager to send the engineer to repair the objective.
void SendEngineerToObjective(int team, CampBaseClass* engineer, CampBaseClass* objective);
