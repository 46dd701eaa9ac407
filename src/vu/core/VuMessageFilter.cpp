/*
 * Decides by type, origin, attached entity or reliability whether a message is accepted; null is
 * refused.
 */
#include "vu/core/VuMessageFilter.h"

#include "vu/core/VuMessage.h"

bool VuMessageTypeFilter::Test(VuMessage* message) {
  if (message == nullptr) return false;
  const uint8_t type = message->Type();
  // Types 32 apart share a bit: 37 & 31 = 5, so type 37 is tested by bit 5.
  if ((mask_ & (1u << (type & 31))) == 0) return false;
  switch (type) {
    case VU_RELEASE_EVENT:
    case VU_DELETE_EVENT:
    case VU_MANAGE_EVENT:
    case VU_CREATE_EVENT:
    case VU_SHUTDOWN_EVENT:
      return true;
    default:
      break;
  }
  if (message->IsLocal()) return false;
  return message->Entity() != nullptr;
}

bool VuReliableMessageFilter::Test(VuMessage* message) { return message != nullptr && message->IsReliable(); }
