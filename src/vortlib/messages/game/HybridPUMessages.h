#pragma once
// The position-update mode of each session and the host's position-update cap (sim family).
//
// A session sends its position updates to every peer (peer/peer, state 0) or only through the
// game's host (client/server, state 1); the library switches the local session by its bandwidth
// (VuMainThread's CheckPUMode) and the session tells the game (SetPositionUpdateState):
//   HostOnlyPUMsg (91)       one session's state;
//   QueryHostOnlyPUMsg (92)  asks for the states of all the others, answered one HostOnlyPUMsg
//                            per session of the game other than the answering and the asking one;
//   AdjustPUCapMsg (94)      a client whose passes run slow asks the host to halve its
//                            position-update cap (gPUCap), which bounds every client's updates:
//                            only the host takes it, and only from a session of its game that
//                            sends it for itself, so that no machine outside the game and none
//                            speaking for another can drive everyone's rate down.
// Each is ignored when it came from this machine, names an unknown session or the local one.
//
// Bodies (behind the 12-byte game message head), ids number first, then creator:
//   91  Offset 0, 8: id of the session whose state it is; 8, 1: the state
//   92  Offset 0, 8: id of the asking session
//   94  Offset 0, 8: id of the sending session
#include <cstdint>

#include "vortlib/messages/base/VortanMessage.h"

class VortanSessionEntity;
class VuGameEntity;
class VuSessionEntity;

class HostOnlyPUMsg : public VuFieldsMessage<HostOnlyPUMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 91;

  HostOnlyPUMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  HostOnlyPUMsg(VU_ID senderId, VU_ID targetId);

  int Process(bool) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, sessionId);
    io.U8(state);
  }

  VU_ID sessionId;
  uint8_t state = 0;
};

class QueryHostOnlyPUMsg : public VuFieldsMessage<QueryHostOnlyPUMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 92;

  QueryHostOnlyPUMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  QueryHostOnlyPUMsg(VU_ID senderId, VU_ID targetId);

  int Process(bool) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, sessionId);
  }

  VU_ID sessionId;
};

class AdjustPUCapMsg : public VuFieldsMessage<AdjustPUCapMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 94;

  AdjustPUCapMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  AdjustPUCapMsg(VU_ID senderId, VU_ID targetId);

  int Process(bool) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, sessionId);
  }

  VU_ID sessionId;
};

// Whether the host of the game takes the adjustment the named session sent (sender: the
// message's sender id).
bool TakesAdjustment(const VuGameEntity& game, VuSessionEntity& named, VU_ID sender);

// The local session's new state to its game, reliably ("Sending new hybrid PU state %d").
void SendHybridPUState(uint8_t state);
// The dogfight asks the others of the game for their states when it releases a round.
void SendHybridPUQuery();
// The library asks the game's owner for fewer position updates.
void SendAdjustPUCap(VuSessionEntity* owner);
