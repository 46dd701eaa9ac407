#pragma once
// The two tests that choose between the address a machine gives for itself and the address its
// packets come from. Addresses are host order (a.b.c.d as a << 24 | b << 16 | c << 8 | d).
#include <cstdint>

// 127.0.0.0/8, 10.0.0.0/8, 172.16.0.0/12, 192.168.0.0/16 and 169.254.0.0/16: addresses that
// address translation hides.
bool IsPrivateAddress(uint32_t address);
// Whether the first three bytes are those of the local session's address; false without a
// local session.
bool IsOnLocalSubnet(uint32_t address);
