/*
 * Reports each call as not built; GetCallsign also returns false and leaves both outputs
 * untouched.
 */
#include "campaign/units/Callsigns.h"

#include "app/NotBuiltYet.h"

bool GetCallsign(uint8_t*, uint8_t*, int) {
  NotBuiltYet("GetCallsign");
  return false;
}

void MarkCallsignUsed(uint8_t, uint8_t) { NotBuiltYet("MarkCallsignUsed"); }
void ReleaseCallsign(uint8_t, uint8_t) { NotBuiltYet("ReleaseCallsign"); }
