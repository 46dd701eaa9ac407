#include "campaign/Countdown.h"

#include "app/NotBuiltYet.h"

void CountdownStep() { NotBuiltYet("CountdownStep"); }
