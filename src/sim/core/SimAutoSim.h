#pragma once
// AutoSIM, the campaign played without a user (g_nAutoSIM non-zero): each SimLoop pass it checks
// whether the flight chosen for the player is due (its first waypoint's departure less
// g_nAutoSIMCamp x 10 s before the game time) and then enters the sim through the menus; in the
// clock step it runs the time compression: g_nAutoSIMCamp in the menus, 1 while leaving, in
// flight 1 near the action (a ground target, or a mode more urgent than RTB but landing and
// take-off) and g_nAutoSIM otherwise.
void AutoSimEntryCheck();
void AutoSimCompressionControl();
// After a choice of the exit menu: no flight chosen, the pending, countdown, entering and pause
// flags clear and the autopilot set again, as at the start.
void ResetAutoSimState();
