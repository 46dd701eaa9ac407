/*
 * Picks the messages of a queue by type bit or family bit; null and messages of other classes do
 * not pass.
 */
#include "vortlib/messages/base/VortanMessageFilter.h"

#include "vortlib/messages/base/VortanMessage.h"

bool VortanMessageFilter::Test(VuMessage* message) {
  if (message == nullptr) return false;
  const uint8_t type = message->Type();
  // Type 6 shifts 0x800c0 down to 0x2003, whose lowest bit is set, so it passes.
  if (type < VU_LAST_EVENT) return (typeMask_ >> type & 1u) != 0;
  const auto* game = dynamic_cast<const VortanMessage*>(message);
  return game != nullptr && (game->Family() & familyMask_) != 0;
}
