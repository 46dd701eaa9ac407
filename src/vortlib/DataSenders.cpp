/*
 * A pass handles no request here; it only reports its name.
 */
#include "vortlib/DataSenders.h"

#include "app/NotBuiltYet.h"

void SendRequestedData() { NotBuiltYet("SendRequestedData"); }
