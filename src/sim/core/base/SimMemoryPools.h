#pragma once
// The sim's memory pools. Sim objects use the ordinary allocator; start-up and shut-down only
// announce the pools in the debug output.

void InitSimMemoryPools();
void ReleaseSimMemoryPools();
