/*
 * Arms the countdown before start times are set, since an unarmed CountdownStep clears them.
 */
#include "campaign/CommitRunUp.h"

#include "campaign/Countdown.h"

std::atomic<bool> gCommittedToFly{false};

int CommitPlayerFlight(FlightClass* flight) {
  gCommittedToFly = true;
  ArmCountdown(true);
  return SetPlayerFlightStart(flight);
}
