/*
 * Forwards to the float overload of std::atan2, y before x.
 */
#include "ui/resources/UIMath.h"

#include <cmath>

float UI_atan2(float y, float x) { return std::atan2(y, x); }
