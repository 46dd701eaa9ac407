#pragma once
// The sim's side of the campaign's player bubble (campaign/PlayerBubble.h): the sim driver's
// object list, its two display lists of campaign entities, waking and sleeping its objects, and
// the leaving flag of the sim's start loop.
void RegisterSimBubbleHooks();
