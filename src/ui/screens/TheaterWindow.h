#pragma once
// The theater selection window opened from the main screen.
#include <cstdint>

#include "ui/toolkit/C_Base.h"

// Control 300001 of the main screen: opens the theater window.
void TheaterCB(int32_t id, int16_t event, C_Base* control);
