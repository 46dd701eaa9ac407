#pragma once
// VortanMessage: the base of every game message (types 22 to 95, GameMessageCatalogue.h). On top
// of the entity library's message it carries a family mask that says which threads want it (1 sim,
// 2 campaign, 4 menus, 8 voice); a thread's VortanMessageFilter selects by it.
//
// Body on the wire, behind the library's message header:
// Offset  Size  Field
//      0     8  entity id (creator, then number)
//      8     4  family mask
//     12     .  the class's own fields
// Types 24 and 42 write their class fields first and these 12 bytes after them.
//
// A game message type describes its class fields once, after the head, in a field list and gets
// its size, encoding and decoding from it (VuFieldsMessage, vu/core/VuMessage.h):
//   class FooMsg : public VuFieldsMessage<FooMsg, VortanMessage> {
//     template <class Io>
//     void Fields(Io& io) {
//       VortanMessage::Fields(io);
//       io.U32(count_);
//     }
//     ...
//   };
//
// Nearly every game message leaves through VortanSendMessage (VortanSendMessage.h). Received ones
// are built by the game's message factory (CreateGameMessage, GameMessageFactory.h) and decoded
// from exactly their length.
//
// While the flight recorder records and the message log is open, every sim-family message but the
// control-surface one is written to the log when it is activated (MessageLog.h).
#include <cstdint>

#include "vu/core/VuMessage.h"

class VortanMessage : public VuFieldsMessage<VortanMessage, VuMessage> {
 public:
  static constexpr int kHeadSize = 12;

  uint32_t Family() const { return family_; }

  // The library's activation, then the message log.
  int Activate(VuEntity* entity) override;
  // The width of the family field on the wire.
  int FamilyFieldSize() const { return 4; }

  // The library's head, then the family.
  template <class Io>
  void Fields(Io& io) {
    VuMessage::Fields(io);
    io.U32(family_);
  }

  // Writes the message into the message log when it is open and the recorder records.
  void RecordMessage();

 protected:
  // Sending: a message about the entity to the target. Asked for loopback, the message is also
  // delivered locally unless the target is a session other than the local one or a group the
  // local session is not in.
  VortanMessage(uint8_t type, uint32_t family, VU_ID entityId, VuTargetEntity* target, bool loopback);
  // Receiving: the rest comes from Decode.
  VortanMessage(uint8_t type, uint32_t family, VU_ID senderId, VU_ID targetId);

  uint32_t family_;
};
