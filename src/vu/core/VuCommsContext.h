#pragma once
// VuCommsContext: one of a target's three ways out of the machine (best effort, position updates,
// reliable). A context holds a channel of the communications layer and batches the messages
// posted to its target into packets: a normal-priority batch, a low-priority batch and (in the
// position context) a batch of position updates. A batch is one packet in the making:
//
// Offset  Size    Field
//      0     4    destination id creator
//      4     4    destination id number
//      8     1    message type         } once per message: the header of VuMessageWire.h
//      9     1|2  body length L        }   (one byte below 128, else two, high byte first with
//   10|11    L    body (Encode)        }    the top bit set)
//
// All messages of a batch come from one sending session and go to one destination id. Each
// batch buffer holds the maximum message size + 11 bytes (the destination id and one header).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vu/base/VU_ID.h"
#include "vu/base/VuByteCursor.h"
#include "vu/core/VuPacket.h"

class VuMessage;
struct ComHandle;

enum VuCommsStatus : int { VU_CONTEXT_DETACHED = 0, VU_CONTEXT_ACTIVE = 2, VU_CONTEXT_DEAD = 3 };

// Send results the contexts give besides the channel's own (bytes above 0, 0 nothing sent).
enum VuSendResult : int {
  VU_SEND_NORMAL_BATCH_FULL = -3,  // the normal batch could not be emptied to make room
  VU_SEND_TOO_LONG = -6,           // larger than the context's maximum message size
  VU_SEND_CHANNEL_ERROR = -7,      // treated by reliable sends like -8
  VU_SEND_RETRY_LATER = -8,        // the channel cannot take the packet now; the batch stays
};

struct VuBatch {
  std::vector<VU_BYTE> buffer;  // maximum message size + 11 bytes, or empty while detached
  size_t used = 0;              // the write position: bytes from the start
  VU_ID sender;
  VU_ID destination;

  bool Empty() const { return used == 0; }
  void Clear() { used = 0; }
};

struct VuCommsContext {
  ComHandle* channel = nullptr;
  int status = VU_CONTEXT_DETACHED;
  bool reliable = false;
  bool position = false;
  int maxMessageSize = 0;
  int batchLimit = 0;
  VuBatch normal;
  VuBatch positionBatch;
  VuBatch low;
  std::vector<VU_BYTE> scratch;
  int32_t bestPing = 0;

  // Takes the channel with the maximum message size and batch limit (below 1: the channel's
  // largest message - 11; at most 32767; a limit of 0 means the maximum, except in the reliable
  // context). A null channel or a size of 0 detaches. Every batch starts empty.
  void Setup(ComHandle* newChannel, int maximum, int limit);
  // Releases the buffers and forgets the channel.
  void Detach();
  bool Active() const { return status == VU_CONTEXT_ACTIVE; }
  // The traffic class of the allocator for this context's packets: 1 reliable, 2 position, 0.
  int TrafficClass() const { return reliable ? 1 : (position ? 2 : 0); }
};

// The receive loop of one context: reads every waiting packet, splits it and hands each message
// to VuCreateReceivedMessage. The number of messages posted, plus one when the channel reported
// -1 at the end. A malformed packet is dropped whole, with a log line.
int VuReceiveMessages(VuCommsContext& context);
