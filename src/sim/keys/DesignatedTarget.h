#pragma once
// What the player's aircraft designates: the padlocked object unless it is a missile, else what
// its sensors point at (in a ground mode the targeting pod, the missile's seeker and the emitter
// sensor, in any mode the radar). The AI's orders and the radio menus ask it through the
// controllers' designatedTarget hook, which the program sets to FindDesignatedTargetId.
#include "vu/base/VU_ID.h"

class VuEntity;

VU_ID FindDesignatedTargetId(VuEntity* vehicle);
// The same search with a given padlocked object (null: none).
VU_ID FindDesignatedTargetId(VuEntity* vehicle, VuEntity* padlocked);
