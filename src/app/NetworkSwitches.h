#pragma once
// What the command line tells the communications layer about this machine's own address. The
// parser sets these; the layer reads them the first time it needs the local address, so they
// must be set before the first channel opens.
#include <cstdint>

// "-hostidx"/"-hostid": which of the machine's addresses is the local one, by position in the
// list of its interfaces (the parser starts it from the HostIDX setting). Out of range: the first.
extern int32_t gHostIndex;

// "-ip": the forced local address in host order ((a * 256 + b) * 256 + c) * 256 + d; 0 when not
// forced.
extern uint32_t gForcedLocalAddress;
