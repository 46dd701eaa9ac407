/*
 * Neither sender reads its arguments; each only reports a message name to NotBuiltYet.
 */
#include "vortlib/CampaignMessages.h"

#include "app/NotBuiltYet.h"

void SendCampBullseye(int16_t, int16_t) { NotBuiltYet("CampMsg"); }
void SendSessionLatencyRequest(VuSessionEntity*) { NotBuiltYet("SessionLatencyMsg"); }
