#pragma once
// The clip-space vertex the 3D renderers make and the rendering context draws: the context's
// vertex record (screen x and y, the depth-buffer z, rhw, colour, texture u and v, the depth value
// and the specular word) followed by the clip flags and the view-space position.
//
// The record's fourth float (`unused` there) is the rhw; its `w` is the depth value, 0.001 x the
// distance along the view, from which the context takes the device's rhw. The specular word's
// alpha byte carries the fog factor.
//
// View space: right (X) and down (Y) already multiplied by the projection factors, forward (Z) the
// distance along the view, so the view volume is |X| <= Z, |Y| <= Z, Z >= 1.
#include <cstdint>

#include "graphics/device/ClipFlags.h"
#include "graphics/device/ContextQLR.h"

struct ClipVertex : ContextQLR::VertexRecord {
  int clipFlag = 0;
  float csX = 0.0f, csY = 0.0f, csZ = 0.0f;  // right, down, forward

  float& Rhw() { return unused; }
  float& DepthValue() { return w; }
};
