#include "campaign/GroundTasking.h"

#include "app/NotBuiltYet.h"

void RebuildPrimaryObjectiveData() { NotBuiltYet("RebuildPrimaryObjectiveData"); }
void SendEngineerToObjective(int, CampBaseClass*, CampBaseClass*) {
  NotBuiltYet("GroundTaskingManagerClass::SendGTMMessage");
}
