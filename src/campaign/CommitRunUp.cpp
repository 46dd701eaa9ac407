#include "campaign/CommitRunUp.h"

#include "app/log/NotBuiltYet.h"

std::atomic<bool> gCommittedToFly{false};

void CommitPlayerFlight(FlightClass*) { NotBuiltYet("CommitPlayerFlight"); }
