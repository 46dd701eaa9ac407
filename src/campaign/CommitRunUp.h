#pragma once
// The run-up to a flight the player has committed to: set when the player commits to fly a
// mission, cleared when the switch to the simulation ends or is abandoned. Any thread reads it
// (the menus' timer thread slows down while it is set).
#include <atomic>

extern std::atomic<bool> gCommittedToFly;

class FlightClass;
// The player commits to fly the flight: the countdown is armed and runs the campaign on to its
// take-off, then the sim starts. -1 when the flight still has to take off, 1 when the sim starts
// now (Countdown.h, SetPlayerFlightStart).
int CommitPlayerFlight(FlightClass* flight);
