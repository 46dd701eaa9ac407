#pragma once
// Clipping of object primitives. An object whose bounding sphere crosses the view volume is
// transformed with clip records and drawn through the clip-test table: a primitive is thrown
// away when all its vertices lie outside one plane, drawn by the plain drawer when none lies
// outside any, and otherwise clipped against the near plane (depth 1) and the four sides of the
// view volume in camera space before the plain drawer draws the clipped copy.
//
// New vertices, colours and intensities made by clipping go to scratch space after the current
// pool contents (new colours into the 44 spare entries of the current colour table) and are
// forgotten after the primitive; the pools' write positions do not move. A primitive whose clip
// would need more scratch than there is, or more than the 38 entries of a clip buffer, is
// dropped and counted.
//
// Cost: a primitive wholly inside or outside costs an AND and an OR of its vertices' flags.
#include <cstdint>

#include "graphics/objects/PolyLib.h"

// The clip-test table: ClipTestPrim for every type.
extern const PolyDrawFunc kClipTestTable[kPrimTypeCount];
// The clipped tables, by polytables::Table: each type's drawer behind its clip wrapper.
namespace polytables {
extern const ClipDrawFunc kClipped[kTables][kPrimTypeCount];
}

void ClipTestPrim(const Prim* prim);

// The clip wrappers of points and lines around a points or line drawer.
void ClipPoints(const Prim* prim, PolyDrawFunc drawer);
void ClipLine(const Prim* prim, PolyDrawFunc drawer);

inline constexpr int kClipBufferSize = 38;

// Clips a polygon of `count` vertices whose vertices' clip flags OR to `flags`. The lists given
// (vertex numbers always; colour numbers, intensity numbers and texture coordinates, each or
// none) have room for kClipBufferSize entries (pairs for the coordinates) and are replaced by the
// clipped polygon, written from the last clip vertex to the first. False when it is clipped away.
bool ClipPolygon(int flags, int& count, int32_t* xyz, int32_t* rgba, int32_t* intensities, float* uvs);
