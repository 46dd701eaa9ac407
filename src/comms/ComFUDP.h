#pragma once
// The forwarding relay's sending side, used by the UDP and reliable-UDP send paths of a channel
// whose forwarding flag is set.
#include <cstdint>

struct ComUDP;

// Sends the packet wrapped for the relay at the channel's destination (flags 0x40 from a UDP
// channel, 0x80 from a reliable one): the bytes sent, or -1 with the socket error recorded.
int ComFUDPSendRelayed(ComUDP* channel, const uint8_t* packet, int length, uint8_t flags);
