#pragma once
// SimCampMsg (type 26, sim family, always reliable): how the machines of a game pass campaign
// units and objectives into and out of the sim. A machine asks the owner of a campaign entity to
// deaggregate it (turn it into sim objects) or reaggregate it, the owner answers with the entity's
// deaggregation data, the entering player's machine asks every machine for its deaggregated
// units, and a machine asks for and receives the current position of any entity. The message's
// entity is the entity concerned.
//
// Class fields behind the 12-byte head (the id number first):
// Offset  Size  Field
//      0     8  the requesting session (the session to answer and to act for)
//      8     4  code (SimCampCode below)
//     12     2  n, the data length
//     14     n  data: the deaggregation data of codes 3 and 4 (the campaign's own), the position
//               record of code 9 (SimCampPosition)
//
// On the receiving machine, under "campCritical", for an entity and a requester it knows while it
// is in a game (else nothing, not counted): 0 reaggregate and 1 deaggregate the entity for the
// requester, 2 record its state for the requester and make the requester its deaggregation owner,
// 3 and 4 reaggregate or deaggregate it from the data, 6 the entity sends its deaggregation data to
// the game, 7 the player entering the sim (compression 1, every local deaggregated entity sends
// its data), 8 a position request answered with a code 9 to the requester, 9 a position answer
// applied (an airplane's airframe too); 5 does nothing. Codes 0, 1, 3 and 4 log a line in category
// campaign at level deag; 8 and 9 in mp at debug.
//
// Refused, with a log line naming the type and the sender: a requester other than the sender, codes
// 3 and 4 from another machine than the entity's owner, a position answer whose data is not one
// position record.
#include <cstdint>
#include <string>
#include <vector>

#include "vortlib/messages/base/VortanMessage.h"

class VortanEntity;
class VuSessionEntity;

namespace SimCampCode {
enum : uint32_t {
  reaggregate = 0, deaggregate = 1, recordState = 2, reaggregateFromData = 3, deaggregateFromData = 4, none = 5,
  sendDeaggregationData = 6, playerEntering = 7, positionRequest = 8, positionAnswer = 9,
};
}  // namespace SimCampCode

// The position of codes 8 and 9, 29 bytes:
// Offset  Size  Field
//      0    12  x, y, z (floats, feet)
//     12     4  speed (float, feet per second)
//     16    12  yaw, pitch, roll (floats, radians)
//     28     1  not used (written as zero)
struct SimCampPosition {
  static constexpr int kSize = 29;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float speed = 0.0f;
  float yaw = 0.0f, pitch = 0.0f, roll = 0.0f;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.F32(x);
    io.F32(y);
    io.F32(z);
    io.F32(speed);
    io.F32(yaw);
    io.F32(pitch);
    io.F32(roll);
    io.Reserved(1);
  }
};

class SimCampMsg : public VuFieldsMessage<SimCampMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 26;

  // Code 0, no data; marked reliable.
  SimCampMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  SimCampMsg(VU_ID senderId, VU_ID targetId);

  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, requesterId);
    io.U32(code);
    uint16_t length = static_cast<uint16_t>(data.size());
    io.U16(length);
    io.SizedBytes(data, length);
  }

  VU_ID requesterId;
  uint32_t code = SimCampCode::reaggregate;
  std::vector<uint8_t> data;

 private:
  void Act(VortanEntity* entity, VuSessionEntity* requester);
  void AnswerPosition(VortanEntity* entity, VuSessionEntity* requester);
  void TakePosition(VortanEntity* entity);
};

// The type text of the deaggregation log lines: "Flight", "Package", ..., "Something else", with
// " - player containing entity" for an entity a player flies.
std::string SimCampTypeText(const VortanEntity* entity);
