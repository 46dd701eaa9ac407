#pragma once
// What the campaign tells the evaluation of the player's mission as it happens.
class CampBaseClass;

// A flight of the mission moved to another cell (its dirty data arrived from its owner).
void MissionEvaluationFlightMoved(CampBaseClass* flight);
