#pragma once
// The game layer's shared tables (VortanGameHooks, SimMessageHooks, DisplayMessageHooks,
// MenuMessageHooks), each filled here whole from the parts of the layers that answer it and
// registered once.
#include <cstdint>

void RegisterGameLayerHooks();

// A campaign event message's end of the game on this machine: the campaign's end-game state takes
// the flag; a set flag sends the flying player's flight radio call 180, and ends the missions of
// every live unit (unit flag 0x80000) and of its objects in the sim (a flight's aircraft get their
// end mark, the other units' objects die).
void ApplyCampaignEnd(uint8_t flag);
