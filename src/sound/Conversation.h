#pragma once
// A radio conversation: one speaker's recorded fragments in order, who speaks, who is addressed,
// how urgent it is, from when it may be spoken and which radios may hear it.
#include <cstdint>
#include <vector>

#include "vu/base/VU_ID.h"

// Who may hear a conversation (only the low byte is used).
namespace RadioAudience {
enum : int32_t {
  playerFlight = 0x01,     // speaker or addressee in the player's flight
  toPackage = 0x02,        // addressed to a member of the player's package
  inPackage = 0x04,        // speaker or addressee in the player's package
  team = 0x08,             // a team call to the player's team
  proximity = 0x10,        // within proximity range of the player
  broadcast = 0x20,        // a broadcast
  tunedStation = 0x40,     // speaker or addressee is the station the player's navigation is tuned to
};
}  // namespace RadioAudience

namespace ConversationState {
enum : int8_t { idle = -1, nextFragment = 0, decoding = 1, ending = 2, silenceAppended = 3 };
}  // namespace ConversationState

struct Conversation {
  int16_t message = -1;        // radio message 0..367; -1 in an idle slot
  int8_t state = ConversationState::idle;
  // Counts are kept wide: a template of 255 words and its two clicks does not fit a byte.
  int32_t fragmentIndex = 0;   // next fragment to decode
  int32_t fragmentCount = 0;
  int8_t voice = 0;
  int8_t priority = 0;         // 0 the most urgent; sets the life time in the queue
  int8_t kind = 1;             // 1 normal; 2 clears the channel's queue before it is queued
  int8_t channel = 0;          // voice channel 0 or 1
  int32_t time = 0;            // game time (ms) from which it may be spoken
  VU_ID to;
  VU_ID from;
  int32_t audience = 0;        // RadioAudience bits
  std::vector<uint16_t> fragments;

  bool Busy() const { return message != -1; }
};
