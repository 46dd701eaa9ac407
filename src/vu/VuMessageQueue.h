#pragma once
// The threads' message queues. So far only the call the entities need.

// Processes everything every queue holds (each with the flush flag), newest queue first.
void DispatchAllQueues();
