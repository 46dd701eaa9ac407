/*
 * Defines the two shared records and spreads the warning receiver's contacts over the block's
 * parallel arrays.
 */
#include "sim/core/base/SharedFlightData.h"

#include <algorithm>

SharedFlightBlock gSharedFlightBlock{};
TactileStateBlock gTactileStateBlock{};

void WriteSharedRwrContacts(SharedFlightBlock& block, const SharedRwrContact* contacts, int count) {
  // Null contacts or a negative count give 0; a count of 55 gives 40.
  const int n = contacts == nullptr ? 0 : std::clamp(count, 0, SharedFlightBlock::kRwrContacts);
  block.rwrCount = n;
  for (int i = 0; i < SharedFlightBlock::kRwrContacts; ++i) {
    // Slots from n up get the default contact, so none keeps an earlier call's values.
    const SharedRwrContact c = i < n ? contacts[i] : SharedRwrContact{};
    block.rwrSymbol[i] = c.symbol;
    block.rwrBearing[i] = c.bearing;
    // Flags of 0x12 set rwrFlag1 and rwrFlag4 only.
    block.rwrFlag1[i] = (c.flags & 0x2) != 0 ? 1 : 0;
    block.rwrFlag2[i] = (c.flags & 0x4) != 0 ? 1 : 0;
    block.rwrFlag5[i] = (c.flags & 0x20) != 0 ? 1 : 0;
    block.rwrLethality[i] = c.lethality;
    block.rwrFlag4[i] = (c.flags & 0x10) != 0 ? 1 : 0;
  }
}
