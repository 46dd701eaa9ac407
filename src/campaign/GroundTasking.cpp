/*
 * Answers a rebuild request with a NotBuiltYet notice; no record changes.
 */
#include "campaign/GroundTasking.h"

#include "app/NotBuiltYet.h"

void RebuildPrimaryObjectiveData() { NotBuiltYet("RebuildPrimaryObjectiveData"); }
