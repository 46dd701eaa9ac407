#pragma once
// Small numeric helpers of the menus' drawing.

// The arc tangent of y / x over the full circle, in single precision (radians, -pi to pi).
float UI_atan2(float y, float x);
