#pragma once
// What the processor offers.
namespace platform {

// Processors this process may run on: the bits set in the low 32 bits of its affinity mask.
int CountProcessors();

// What cpuid reports about AMD's 3DNow! extensions (no current processor has them).
bool ProcessorHas3DNow();

}  // namespace platform
