#pragma once
// The tactical engagement screens' part of the start-up: the campaign cycle's engagement check
// (which ends the engagement through the screens) and the flight view's score display they turn on.
void RegisterTacticalEngagementHooks();
