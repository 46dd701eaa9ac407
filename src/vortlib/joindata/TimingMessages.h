#pragma once
// The game-time synchronisation of a networked game.
//
// The game's owner sends its game time and the compression the game runs at in TimingMsg (type 31,
// campaign family): every 2 s from the sim loop, after each answered campaign-data request and when
// a session changes its requested compression. The game's compression is the smallest that any
// player asks for (GameCompression): a player asking 1 forces 1, one who is not flying (0) caps a
// larger value at 1.
//
// A joining machine decodes the message straight away (it has no processing step): the host's
// time, corrected by the host's half round-trip time, becomes the target its clock follows.
// A difference of more than 5 s replaces the target at once; smaller ones are collected, and
// after thirty-one of them the target moves by their mean. A message older than the last one
// changes no target. The target never moves backwards: a correction towards the past is held as
// a slew that the target's own advance pays back (AdvanceTargetGameTime runs the target at no
// less than half its rate until it is paid), so the game clock that follows it never has to step
// back.
//
// Body (behind the 12-byte game message head):
// Offset  Size  Field
//      0     4  the host's game time, ms
//      4     1  the compression
#include <atomic>
#include <cstdint>

#include "vortlib/messages/base/VortanMessage.h"

class TimingMsg : public VuFieldsMessage<TimingMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 31;

  TimingMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  TimingMsg(VU_ID senderId, VU_ID targetId);

  int Process(bool) override { return 0; }

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    io.U32(gameTime);
    io.U8(compression);
  }

  uint32_t gameTime = 0;
  uint8_t compression = 0;

 protected:
  void Decoded() override;
};

// Every 2 s in a game, after answered campaign-data requests and when a session's requested
// compression changes: on the game's owner, the game's time and compression from the sessions'
// requests go to the game in a timing message, reliably when asked; a joining machine that runs
// at 1 or less asks the owner for a round-trip measure instead.
void SendTimingMessage(int reliable);

// The timing override of the comms screens: the clock starts from another session's request.
extern std::atomic<bool> gTimingOverride;

// The game's compression from the requests: `first` is the start value, then each request in
// turn; `holdBack` gets the bits of the sessions that hold the game below the start value.
int GameCompression(int first, const int* requests, int count, uint32_t* holdBack);

// The receipt's arithmetic, on the program-wide timing values (GameClock.h): the host's time t
// (corrected already), its compression, the real time now.
void ReceiveTargetTime(VU_TIME t, int compression, uint32_t now);
// Advances the target by the host's compression (at most 4) times the real step while the last
// timing message counts, paying back a held slew.
void AdvanceTargetGameTime(uint32_t realDelta, uint32_t now);

// What the receipt keeps between messages.
struct TimeSyncState {
  static constexpr int kRing = 31;
  VU_TIME lastTarget = 0;      // the last received target time
  int count = 0;               // differences collected since the last adjustment
  int32_t ring[kRing] = {};    // newest first
  bool resetRing = false;
  uint32_t slew = 0;           // ms the target still gives back
  int lastSentCompression = 0;
  uint32_t lastSendTime = 0;
  uint32_t holdBack = 0;
};
TimeSyncState TimeSync();
void ResetTimeSync();
// The target as the clock should follow it: the target less the slew still to give back.
VU_TIME EffectiveTargetGameTime();
