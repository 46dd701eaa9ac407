#pragma once
// The campaign's flights and the dogfight answer the aircraft slot requests and the dogfight
// settings messages (SlotMessageHooks, vortlib/messages/SlotMessages.h); registered once at
// start-up, with the sim's answers (the dogfight regeneration) that addSimAnswers fills in.
struct SlotMessageHooks;
void RegisterFlightSlotHooks(void (*addSimAnswers)(SlotMessageHooks& hooks) = nullptr);
// A player's leaving aircraft gives its slot back to its flight (VortanGameHooks).
struct VortanGameHooks;
void AddFlightSlotGameHooks(VortanGameHooks& hooks);
