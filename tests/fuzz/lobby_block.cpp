// Reads: DecodeConnectionDetails, ReadConnectionDetails, DecodeServerAnnouncement
// The lobby handshake's data blocks as they arrive from other machines. The first byte picks
// what the rest is: 0 connection details, 1 a server announcement. Whatever the bytes, nothing is
// read past them, and a block that reads writes back exactly the bytes it was read from.
#include <cstdint>
#include <vector>

#include "app/log/LogFile.h"
#include "vortlib/connection/LobbyHandshake.h"
#include "vu/core/VuEvents.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (TheLogFile.SetEnabled(false), true);
  (void)ready;
  if (size < 1 || data[0] > 1) return 0;
  const std::vector<uint8_t> rest(data + 1, data + size);  // exactly the bytes, so reads past them are caught
  if (data[0] == 0) {
    const auto details = DecodeConnectionDetails(rest);
    if (details && EncodeConnectionDetails(*details) != rest) __builtin_trap();
    VuBroadcastGlobalEvent event(VuSessionId(0x0A000002), VuSessionId(0x0A000001));
    event.SetSubType(VU_CONNECTION_DETAILS);
    if (event.SetData(rest.data(), rest.size()) && ReadConnectionDetails(event) == 1 && !details) __builtin_trap();
  } else if (const auto announcement = DecodeServerAnnouncement(rest)) {
    if (EncodeServerAnnouncement(*announcement) != rest) __builtin_trap();
  }
  return 0;
}
