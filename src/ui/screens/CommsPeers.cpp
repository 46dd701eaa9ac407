/*
 * Each function here ignores its arguments and passes a name to NotBuiltYet, so a call changes no
 * control, session or flight.
 */
#include "ui/screens/CommsPeers.h"

#include "app/NotBuiltYet.h"

void UpdateOnlineControls() { NotBuiltYet("UpdateOnlineControls"); }
void OpenPasswordWindow(int32_t, int32_t, C_CallbackFunction, C_CallbackFunction, int) {
  NotBuiltYet("OpenPasswordWindow");
}
void UpdateCommitButtons() { NotBuiltYet("UpdateCommitButtons"); }
void RequestPlayerLogbook(VU_ID) { NotBuiltYet("RequestPlayerLogbook"); }
void JoinFlight(FlightClass*, VU_ID) { NotBuiltYet("JoinFlight"); }
void SetPlayerFlightById(VU_ID) { NotBuiltYet("SetPlayerFlightById"); }
// Returns a string literal, so callers get a non-null pointer that they must not free.
const char* DogfightTeamName(int) {
  NotBuiltYet("DogfightTeamName");
  return "";
}
void SendChatMessage(VuSessionEntity*, const char*) { NotBuiltYet("UI_SendChatMsg"); }
