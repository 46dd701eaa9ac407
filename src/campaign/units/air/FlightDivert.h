#pragma once
// Diverts: a flight offered a new mission by its team's air tasking manager. An AI flight takes it
// at once; the player's flight, when the player leads it, holds it as the pending divert until he
// answers through the AWACS (accept or decline); unanswered, the offer is spoken again every 25 s
// of game time. One pending divert at a time, program-wide.
#include <cstdint>

#include "vortlib/messages/controllers/WingmanMessages.h"

class FlightClass;
class CampBaseClass;

// The offer's processing on each machine (the divert message's campaign answer): 1 taken or held,
// 0 nothing done.
int ProcessDivert(DivertMsg& message);
// The pending divert's answer (3 accepted, 2 declined) or the campaign loop's look at its deadline
// (0): -1 none pending, 0 still pending, repeated or ended, 1 applied to an AI flight.
int CheckPendingDivert(int answer);
// Gives the flight the divert's mission.
void ApplyDivert(FlightClass* flight, const DivertBody& body);
// Speaks the divert (mission m, or a refusal code below 0) from the flight's controller, to the
// local session or to its game.
void SendDivertCall(CampBaseClass* target, int mission, FlightClass* flight, bool toGame);

// The pending divert as the tests and the AWACS see it: its state (0 none, 1 pending, 2 declined,
// 3 accepted or applied), its flight and deadline (game time, ms; 0 none).
struct PendingDivertState {
  int state = 0;
  VU_ID flight;
  VU_TIME deadline = 0;
};
PendingDivertState PendingDivert();
void ClearPendingDivert();
