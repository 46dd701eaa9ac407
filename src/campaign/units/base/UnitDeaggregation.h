#pragma once
// What the rest of the program asks of units' deaggregation beyond UnitClass's own operations
// (Unit.h): the dogfight's choice of vehicle, the counters, the game's Sim Camp requests and the
// deaggregation data of every local deaggregated unit.
#include <cstdint>
#include <vector>

class VuEntity;
class VuSessionEntity;
class VuTargetEntity;

// In a dogfight game every vehicle is made of the type the dogfight picks for its team (the game
// modes register it).
void SetDogfightVehicleChooser(int (*chooser)(int vehicleClass, int team));
// Units deaggregated and vehicles made by deaggregation, on this machine.
int DeaggregatedUnitCount();
int DeaggregatedVehicleCount();
// A Sim Camp request for a campaign entity from a session of the game (SimCampMsg.h's codes): 0
// reaggregate (with a 12-byte body: an ownership notice from the owner), 1 deaggregate, 2 record
// the state for the session and make it the deaggregation owner, 3 and 4 from data, 6 send the
// data to the game.
void HandleSimCampRequest(VuEntity* entity, VuSessionEntity* requester, int code, const std::vector<uint8_t>& data);
// Every deaggregated unit this machine owns sends its data to the target.
void SendDeaggregatedUnitsTo(VuTargetEntity* target);
