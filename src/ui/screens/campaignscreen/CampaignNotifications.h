#pragma once
// What the campaign tells the campaign screen: a destroyed runway, the player's flight gone or
// not ready at its take-off, the player's seat lost. Each notice sets the time compression to 1,
// hides the start window, shows its message (or, in the automatic campaign, picks another
// flight) and clears the session's countdown flag.
//
// The take-off countdown runs on the campaign thread inside its step, holding "campCritical",
// while the menu thread's refresh pass holds the toolkit's lock and then waits for
// "campCritical": a notice or a clean-up run from the campaign thread would take the toolkit's
// lock in the other order. The countdown's hooks therefore only post game window messages
// (1050, 1051, and 1050 with wParam 1 for a flight not ready; kCleanupCampaignScreens before the
// sim entry), and the notices run on the main thread.
#include <cstdint>

// wParam of message 1050 for a flight that is not ready at its take-off.
inline constexpr uintptr_t kFlightNotReady = 1;

void NotifyRunwayDestroyed();
void NotifyPlayerFlightGone();
void NotifyFlightNotReady();
void NotifyPlayerSlotGone();
// The countdown's hooks (any thread): each posts its notice to the game window.
void PostPlayerFlightGone();
void PostFlightNotReady();
void PostPlayerSlotGone();
void PostCampaignScreenCleanup();
void PostTacticalScreenCleanup();
// Message kCleanupCampaignScreens: the screen of the game type left for the sim.
void CleanupCampaignScreens(uintptr_t tactical);
