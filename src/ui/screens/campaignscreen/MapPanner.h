#pragma once
// The drag surface over the campaign map's windows (control 1600009): a drag scrolls the map, the
// wheel zooms it about the point under the mouse, the middle button centres it there. Menu
// thread; every move holds the window's lock.
#include <cstdint>

#include "ui/toolkit/C_Base.h"

class C_Map;
class C_Window;

inline constexpr int32_t kMapPannerID = 1600009;

// The window's panner laid over its client area (made when missing), with no draw callback,
// C_BIT_ABSOLUTE on, the callback and the pop-up menu.
void AddMapPanner(C_Window* window, int32_t menu, C_CallbackFunction callback);
// The panner's own events moving the campaign map.
void MapPannerCB(int32_t id, int16_t event, C_Base* control);
// The same on a given map (the tactical engagement screen passes its own).
void MoveMapByPanner(C_Map& map, int16_t event, C_Base* control);

// How far the map moves so that the point under the mouse stays put across a zoom from width s0
// to s1; (m, n) is the mouse's offset from the centre. Kept to a fraction of a pixel: rounded to
// whole pixels, the point would wander over a run of wheel steps.
struct MapMove {
  float dx = 0.0f, dy = 0.0f;
};
MapMove ZoomKeepingPoint(float s0, float s1, int32_t m, int32_t n);
