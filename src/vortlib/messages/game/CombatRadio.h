#pragma once
// The radio calls the combat messages make: a shooter's launch and weapon calls, a friend's call
// when fired at, the killer's and the campaign shooter's calls. Each is one radio chatter message
// (RadioMessages.h) from the speaker to everybody in the local session's game, sent unreliably
// through the one send path (which drops calls nobody could hear).
#include <cstdint>

#include "vortlib/messages/base/RadioMessages.h"
#include "vu/base/VU_ID.h"

struct CombatCall {
  VU_ID speaker;
  VU_ID addressee;  // the null id: everybody
  uint8_t voice = 0;
  uint16_t number = 0;
  int16_t words[RadioChatterMsg::kWords] = {};
};

void SendCombatCall(const CombatCall& call);
