#pragma once
// The theater's cell grid: one byte per grid cell giving its ground cover (0..7, 0 water), relief
// class (0..3) and the road and rail marks, read from the theater's cell file. Its size is the
// campaign's map size (GridWidth x GridHeight cells), the bounds of every search and clamp.
//
// Threads: the grid is replaced only while the campaign loads (the campaign thread paused);
// readers do not lock.
#include <cstdint>
#include <string>
#include <vector>

#include "campaign/Grid.h"

// The campaign's map size in cells (x, then y).
int GridWidth();
int GridHeight();
