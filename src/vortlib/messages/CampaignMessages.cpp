/*
 * Placeholder senders for campaign and unit messages: each one only reports its name through
 * NotBuiltYet and ignores its arguments, and SendUnitMsg returns 0 for nothing sent.
 */
#include "vortlib/messages/CampaignMessages.h"

#include "app/NotBuiltYet.h"

void SendCampBullseye(int16_t, int16_t) { NotBuiltYet("CampMsg"); }

void SendCampEvent(const CampEventData&) { NotBuiltYet("CampEventMsg"); }

int SendUnitMsg(VU_ID, VU_ID, int, const int (&)[5]) {
  NotBuiltYet("UnitMsg");
  return 0;
}
void SendFlightLoadout(VU_ID, VU_ID, const LoadoutStruct*, int) { NotBuiltYet("FlightPlanMsg"); }
void SendFlightTargetCall(VU_ID, int) { NotBuiltYet("FlightClass target radio call"); }
void SendSessionLatencyRequest(VuSessionEntity*) { NotBuiltYet("SessionLatencyMsg"); }
