#pragma once
// The sim loop threads (SimLoop and StartLoop) and what the game flow asks of them.
#include <cstdint>

// Waits until the sim loop is ready, prepares the sim driver and starts both threads.
void StartSimLoopThreads();
// Waits until the sim loop is idle, tells it to end and waits for its threads.
void StopSimLoopThreads();
// Waits until no sim object is awake, then switches the sim loop to its enter state.
void RequestEnterSim();
// The stop request of the sim loop (1 asks it to stop; the loop answers 2, 0 clears it).
void SetSimLoopStopRequest(int request);
int SimLoopStopRequest();
// Sets the sim's clock (SimLibElapsedTime, milliseconds) when a game starts or loads.
void SetSimLibElapsedTime(uint32_t time);
