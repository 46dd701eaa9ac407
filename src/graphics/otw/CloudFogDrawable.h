#pragma once
// A cloud or overcast tile as the viewpoint asks it for the fog around the viewer, and as the
// cloud shadows ask it for the shadow it casts.
#include "graphics/otw/DrawableObject.h"
#include "graphics/otw/OTWEnvironment.h"

class CloudFogDrawable : public DrawableObject {
 public:
  using DrawableObject::DrawableObject;
  // How deep in this cloud the viewer is (0 none, 1 fully fogged), and its fog colour.
  virtual float GetLocalFog(const Tpoint& viewer, OTWColor* colour) const = 0;
  // An overcast tile's cover at a fraction (u, v) of its cell (0..1).
  virtual float ShadowCoverageAt(float /*u*/, float /*v*/) const { return 0.0f; }
  // A cloud's model extent: top and base z offsets from the cloud's z; false without a model.
  virtual bool ModelExtent(float* /*topOffset*/, float* /*baseOffset*/) const { return false; }
};
