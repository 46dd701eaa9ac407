#pragma once
// The tactical engagement screens' part of the start-up: the campaign cycle's engagement check
// (which ends the engagement through the screens), the flight view's score display they turn on,
// the editor map's icon refresh the editing windows call, and the map's answer to an ordered unit.
void RegisterTacticalEngagementHooks();
