#pragma once
// The StartLoop thread's loop: it waits until the SimLoop hands it the entry into the sim, enters,
// waits until the SimLoop hands it the way out, leaves, and waits again; a failed entry leaves at
// once (from the recording's stop on) and the menus start again as after a flight. Entering ends
// in the first-frame state (5), leaving and a failed entry in the menus state (2). Every wait also
// ends on the quit event (StopSimLoopThreads); the done events are awaited at most
// kSimLoopEventWaitMs, after which the failure is logged and leaving goes on.
//
// Entering: the time of day reloaded, the campaign paused or its compression reset, the display
// entered at the player's flight, the flight's deaggregation awaited (10 s alone, 120 s online),
// the player attached to his aircraft and announced, the vehicle awaited (10 s; none fails the
// entry as a time-out does), the first frames drawn with the background loader paused, the
// position asked of the game's owner, the objects placed on the ground, the player released.
// Leaving: recording and sounds stopped, the player detached, every entity reaggregated (awaited
// at most kReaggregationSteps steps, then leaving goes on with a log line), the sim driver and
// the display released, the menus posted (1027, or 1037 to end a campaign the player ended).
//
// Each wait sleeps in steps of SimStartLoopStepMs (100 ms; tests shorten it).
#include <cstdint>

namespace platform {
class Event;
}

void SimStartLoop(platform::Event& quit);

// The entering and leaving work proper. Entering answers whether the player is in the sim;
// leaving from the recording's stop on after a failed entry.
bool EnterSimFromStartLoop();
void LeaveSimFromStartLoop(bool afterFailedEntry = false);

// The first frame drawn (or only the loader's work done) under campCritical with the loader
// paused, the objects' deferred textures loaded, and the objects placed on the ground.
void RunFirstDisplayFrame(bool draw);
void EndDeferredTextureLoad();
void PlaceObjectsOnGround();

// The SimLoop's first flying pass wakes the aircraft the players of the game fly.
void WakePlayerAircraft();

// The waits' step and limits, in steps.
void SetSimStartLoopStepMs(uint32_t ms);
uint32_t SimStartLoopStepMs();
inline constexpr int kDeaggregationSteps = 100;
inline constexpr int kDeaggregationStepsOnline = 1200;
inline constexpr int kVehicleSteps = 100;
inline constexpr int kPositionSteps = 50;
inline constexpr int kReaggregationSteps = 600;
