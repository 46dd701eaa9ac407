/*
 * Until the command line is parsed, no address is forced.
 */
#include "app/NetworkSwitches.h"

int32_t gHostIndex = 0;
uint32_t gForcedLocalAddress = 0;
