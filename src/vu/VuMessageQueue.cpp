/*
 * Passes the one queue call to NotBuiltYet by name.
 */
#include "vu/VuMessageQueue.h"

#include "app/NotBuiltYet.h"

void DispatchAllQueues() { NotBuiltYet("DispatchAllQueues"); }
