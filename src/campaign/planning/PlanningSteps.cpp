#include "campaign/planning/PlanningSteps.h"

#include "app/log/NotBuiltYet.h"

