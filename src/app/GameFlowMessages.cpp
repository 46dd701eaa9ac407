#include "app/GameFlowMessages.h"

#include "app/NotBuiltYet.h"

void PostGameScreenRefresh() { NotBuiltYet("PostGameScreenRefresh"); }
