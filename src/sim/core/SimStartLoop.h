#pragma once
// The StartLoop thread's loop: it waits until the SimLoop hands it the entry into the sim, enters,
// waits until the SimLoop hands it the way out, leaves, and waits again; a failed entry leaves at
// once. Entering ends in the first-frame state (5), leaving and a failed entry in the menus state
// (2). Leaving has the sim driver release the sim and the display in its next cycles (the exit
// requests and their done events). Every wait also ends on the quit event (StopSimLoopThreads);
// the done events are awaited at most kSimLoopEventWaitMs, after which the failure is logged and
// leaving goes on.
namespace platform {
class Event;
}

void SimStartLoop(platform::Event& quit);

// The entering and leaving work proper: display set-up, time of day, the campaign's pause, the
// deaggregation of the player's flight, attaching the player, the first frames; and on leaving the
// recording, the player's release, the reaggregation and the menus. Entering answers whether the
// player is in the sim.
bool EnterSimFromStartLoop();
void LeaveSimFromStartLoop();

// The SimLoop's first flying pass wakes the aircraft the players of the game fly.
void WakePlayerAircraft();
