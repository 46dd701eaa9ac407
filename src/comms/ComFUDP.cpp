#include "comms/ComFUDP.h"

#include "app/NotBuiltYet.h"
#include "platform/Socket.h"

int ComFUDPSendRelayed(ComUDP*, const uint8_t*, int, uint8_t) {
  NotBuiltYet("ComFUDPSendRelayed");
  platform::net::SetLastError(platform::net::SocketError::kNetworkUnreachable);
  return -1;
}
