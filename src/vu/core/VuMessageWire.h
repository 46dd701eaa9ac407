#pragma once
// A message on the wire: its type byte, its body length L and its body (Encode). The length is
// one byte when below 128; otherwise two bytes, high byte first: (L >> 8) OR 0x80, then L AND
// 0xFF. L is therefore at most 32767.
//
// Offset  Size    Field
//      0     1    type
//      1     1|2  body length L
//    2|3     L    body
//
// Received messages are built only here, through one table of the library's receive
// constructors (the game's types through CreateGameMessage): the type and every length are
// checked, and a body that does not decode to exactly its length yields no message.
#include <cstddef>
#include <cstdint>

#include "vu/base/VU_ID.h"
#include "vu/base/VuByteCursor.h"
#include "vu/base/VuTime.h"

class VuMessage;

struct VuMessageHeader {
  uint8_t type = 0;
  int length = 0;      // of the body
  int headerSize = 0;  // 2 or 3
};

// Writes the header; 2 or 3, or 0 when it does not fit in `size` bytes or the length is not 0 to
// 32767.
int VuWriteMessageHeader(VU_BYTE* buffer, size_t size, uint8_t type, int length);
// Reads a header from the first `size` bytes; false when they do not hold one.
bool VuReadMessageHeader(const VU_BYTE* data, size_t size, VuMessageHeader* header);

// Header and body of the message; the bytes written, 0 when it does not fit or cannot be
// encoded (a body longer than 32767 bytes, or one that does not come out at its Size).
int VuEncodeMessage(VuMessage* message, VU_BYTE* buffer, size_t size);

// The received message of the type, decoded from exactly `length` body bytes, with its
// reference count at 0; null (and a log line, category vu) for a type nobody builds or a body
// that is short, long or malformed.
VuMessage* VuBuildReceivedMessage(uint8_t type, VU_ID senderId, VU_ID targetId, const VU_BYTE* body, size_t length);

// Whether the library builds this type itself (the others go to the game's factory).
bool VuIsLibraryReceivedType(uint8_t type);

// The hand-over from the packet reader: a message of the packet for the local session (its
// InTarget) is built by type, decoded from exactly `length` body bytes, stamped with the arrival
// time and posted. 1 when a message was posted; 0 for another destination (logged), an unknown
// type or a body that does not decode.
int VuCreateReceivedMessage(VU_ID destination, uint8_t type, VU_ID sender, const VU_BYTE* body, int length,
                            VU_TIME arrival);
