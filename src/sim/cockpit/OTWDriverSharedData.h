#pragma once
// The display frame's share of the flight data: it completes the program-wide SharedFlightBlock
// from the player's aircraft and the 2D cockpit and copies it into "VortanSharedMemoryArea", and
// fills TactileStateBlock's frame fields and copies it into "VortanIntellivibeSharedMemoryArea".
#include "sim/core/base/SharedFlightData.h"

class OTWDriverClass;

// Only while the view object is the player's aircraft; otherwise nothing is written or copied.
void ShareFlightData(OTWDriverClass& driver);
// While there is a view object and the tactile area is mapped; camera is the frame's position.
void ShareTactileData(OTWDriverClass& driver, const double camera[3]);

// The six head values an outside program may write back, taken from the area into the block: a
// value that is not finite or lies outside -pi..pi (angles) or -1..1 (positions) keeps the
// block's previous value.
void TakeHeadValues(SharedFlightBlock& block, const SharedFlightBlock& area);
