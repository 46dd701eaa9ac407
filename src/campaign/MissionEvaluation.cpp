/*
 * Reports the move through NotBuiltYet and does not read the flight.
 */
#include "campaign/MissionEvaluation.h"

#include "app/NotBuiltYet.h"

void MissionEvaluationFlightMoved(CampBaseClass*) { NotBuiltYet("MissionEvaluationClass: flight moved"); }
