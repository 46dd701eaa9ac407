#pragma once
// A cloud or overcast tile as the viewpoint asks it for the fog around the viewer.
#include "graphics/otw/DrawableObject.h"
#include "graphics/otw/OTWEnvironment.h"

class CloudFogDrawable : public DrawableObject {
 public:
  using DrawableObject::DrawableObject;
  // How deep in this cloud the viewer is (0 none, 1 fully fogged), and its fog colour.
  virtual float GetLocalFog(const Tpoint& viewer, OTWColor* colour) const = 0;
};
