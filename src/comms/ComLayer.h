#pragma once
// Inside the communications layer: its lock, the open-handle test, the time source and the
// local address. The channel kinds include this; callers outside the layer use ComAPI.h.
#include <cstdint>
#include <mutex>

struct ComHandle;

// The layer's one lock: created on first use, never destroyed.
std::recursive_mutex& ComLayerLock();

// True when the handle is open in the layer (on GlobalListHead or the group list). Compares
// addresses only, so a closed handle is recognised without being read.
bool ComHandleIsOpen(const ComHandle* handle);

// The time source's value; false (and 0) without one.
bool ComTimeSourceValue(uint32_t* value);

// The local address in host order, found once and cached: the "-ip" address when forced, else
// the machine's address at the "-hostidx" position (the first when out of range), else the
// loopback address when the machine has no other.
uint32_t ComLocalAddress();
// Forgets the cached address, so that changed switches take effect at the next look-up.
void ComForgetLocalAddress();

// The address operation of the UDP kinds: the local address as 4 bytes in network order;
// kComNoAddress for a null handle.
int GetLocalAddress(ComHandle* handle, uint8_t* address);

// Writes a 32-bit host-order address as 4 bytes in network order, and back.
void ComWriteNetworkAddress(uint32_t address, uint8_t* out);
uint32_t ComReadNetworkAddress(const uint8_t* in);
