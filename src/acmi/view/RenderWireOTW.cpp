/*
 * Colours terrain vertices by range alone: half of FarRange() gives grey 0.3, anything beyond it
 * black.
 */
#include "acmi/view/RenderWireOTW.h"

#include <algorithm>

void RenderWireOTW::ComputeVertexColor(TransformedPost* v, const TPost*, float range, float, float, float) {
  // Keeps the division below off zero.
  const float far = FarRange() > 0.0f ? FarRange() : 1.0f;
  const float grey = kGrey * (1.0f - std::clamp(range / far, 0.0f, 1.0f));
  v->r = v->g = v->b = grey;
  v->r2 = v->g2 = v->b2 = grey;
  v->a = 0.0f;
  v->specular = 0;
  v->renderState = 0;
}
