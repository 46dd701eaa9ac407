#pragma once
// The campaign's flights and the dogfight answer the aircraft slot requests and the dogfight
// settings messages (SlotMessageHooks, vortlib/messages/SlotMessages.h); registered once at
// start-up.
void RegisterFlightSlotHooks();
