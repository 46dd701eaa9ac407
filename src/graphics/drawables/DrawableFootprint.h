#pragma once
// The ground footprint of a feature group or a bridge: the box that its members' positions plus
// and minus their radii cover (x north, y east), empty until the first member.
#include "graphics/otw/DrawableObject.h"

struct DrawableFootprint {
  float maxX = -1e24f, minX = 1e24f, maxY = -1e24f, minY = 1e24f;

  void Grow(const DrawableObject& member) {
    const float r = member.Radius();
    if (member.X() + r > maxX) maxX = member.X() + r;
    if (member.X() - r < minX) minX = member.X() - r;
    if (member.Y() + r > maxY) maxY = member.Y() + r;
    if (member.Y() - r < minY) minY = member.Y() - r;
  }
  float CentreX() const { return (maxX + minX) * 0.5f; }
  float CentreY() const { return (maxY + minY) * 0.5f; }
  // From the centre to a corner, squared.
  float AreaRadiusSquared() const {
    const float dx = maxX - CentreX(), dy = maxY - CentreY();
    return dx * dx + dy * dy;
  }
  bool Covers(float x, float y) const { return minX <= x && x <= maxX && minY <= y && y <= maxY; }
};
