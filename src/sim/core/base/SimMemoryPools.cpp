/*
 * Both functions only write a debug line; no pool is created or freed.
 */
#include "sim/core/base/SimMemoryPools.h"

#include "platform/DebugOutput.h"

void InitSimMemoryPools() { platform::DebugOutput("Initializing Sim Memory Pools....\n"); }
void ReleaseSimMemoryPools() { platform::DebugOutput("Releasing Sim Memory Pools....\n"); }
