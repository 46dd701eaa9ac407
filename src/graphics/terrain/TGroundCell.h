#pragma once
// The ground of one cell of a viewpoint's finest level as a height query reads it: the post the
// query settled on (at the finest level that may be read there, perhaps a coarser one), its
// spacing and corner heights, and which corners could be read. Every point of the finest cell
// gets the same cell, so a run of queries over nearby points (a falling store's steps) reads the
// posts once per cell and answers the rest from the copy, with the very heights the viewpoint
// gives. The copy holds values only: blocks arriving or leaving later are not seen.
#include "graphics/terrain/Tpoint.h"

class TViewPoint;

struct TGroundCell {
  // The heights of the point on the cell's triangle, and the normal (a, b, -s) as the viewpoint's
  // query gives them; a corner not read leaves the triangle flat. Nothing read: 0, normal up.
  float Height(float x, float y, Tpoint* normal = nullptr) const;
  // Whether the point lies in the finest cell this was read for, from this viewpoint.
  bool Holds(const TViewPoint* from, float x, float y) const;

  const TViewPoint* view = nullptr;  // the viewpoint it was read from; null: nothing read yet
  int finestLevel = 0, finestX = 0, finestY = 0;
  bool found = false;  // a post was read
  int postX = 0, postY = 0;
  float spacing = 0.0f;
  float z00 = 0.0f, z10 = 0.0f, z01 = 0.0f, z11 = 0.0f;
  bool has10 = false, has01 = false, has11 = false;
};
