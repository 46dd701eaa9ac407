#pragma once
// The wingman commands and the AI pilots' radio calls: the player's commands to his flight, the
// commands AI leads give, and the radio chatter messages every spoken call of an AI pilot is.
//
// A call is a RadioChatterMsg with a message number and ten data words; what the numbers and
// words mean is the voice data's (the chatter player reads them). Words 0 and 1 name whom a call
// is for (FillCallsignWords): a flight's members have the call numbers 4m - 3 (slot 0) to 4m
// (slot 3) of its callsign number m, and m + 36 stands for the whole flight.
//
// Cost: a handful of look-ups per call; nothing here walks more than a flight's four slots.
// Threads: the sim loop thread.
#include <cstdint>

#include "vu/base/VU_ID.h"

class AircraftClass;
class RadioChatterMsg;

// The player's command to the extent of his flight (the radio keys and menus call it while the
// player has an aircraft); the target is usually the null id.
void AiSendPlayerCommand(uint32_t command, int extent, VU_ID target);
// A command from the aircraft: its radio call when the player's voice option is on or the
// sender is not the player's aircraft, then the order to the members the extent reaches.
void AiSendCommand(AircraftClass* sender, int extent, uint32_t command, VU_ID target);

// A new call from the aircraft about its campaign flight, addressed to the game: voice, speaker
// and channel code filled (number 0, words 0). Null without an aircraft.
RadioChatterMsg* CreateAircraftRadioCall(AircraftClass* aircraft);
// The channel code of the player's own calls for the tuned channel (-1: left as created).
int ChannelCodeOfTunedChannel(int channel);
// Words 0 and 1 for the members of the speaker's flight the extent names (callsign -1 when the
// flag is 0); left alone for a speaker that is neither the lead nor the element lead.
void FillCallsignWords(AircraftClass* speaker, int extent, RadioChatterMsg* call, bool callsign);
// Whether the member in the slot gives the full answer to an order of the extent.
bool IsDesignatedSpeaker(int slot, int extent);
// The message number (-1 for no call) and the words of the command's call from the speaker.
void FillCommandCall(AircraftClass* speaker, int extent, RadioChatterMsg* call, uint32_t command, VU_ID target);
