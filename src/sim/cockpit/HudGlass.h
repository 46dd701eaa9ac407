#pragma once
// Where a 2D cockpit's HUD glass must put the HUD's symbols for them to lie over what they mark in
// the scene seen through it. The scene is drawn in a viewport across the screen from its top down
// to the panel's mask, the projection centred in that viewport; the HUD draws in the glass's
// rectangle, its unit 1 standing for its half angle and its angles counted from its boresight.
//
// The two are matched along the vertical through the boresight: a unit of the glass spans as many
// pixels as the scene gives tan(half angle), and the boresight sits where the nose projects (above
// the scene's centre by the eye's tilt below the nose).
#include "sim/cockpit/panels/CPPanel.h"

struct HudGlassView {
  CockpitViewport glass;      // in the screen's normalised frame, y up
  float sceneBottom = -1.0f;  // the scene's viewport spans the screen's width from y 1 down to this
  int widthPixels = 0, heightPixels = 0;
  float fieldOfView = 0.0f;   // the scene's full horizontal field of view, radians
  float tilt = 0.0f;          // how far the eye looks below the nose, radians
};

struct HudGlassPlacement {
  float halfAngleDegrees = 0.0f;
  float boresightY = 0.0f;  // in the glass's frame: -1 its bottom, 1 its top
};

// False, and nothing placed, for a glass or a scene of no height or a screen of no pixels.
bool PlaceHudOnGlass(const HudGlassView& view, HudGlassPlacement* out);
