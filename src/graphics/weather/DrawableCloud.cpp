/*
 * Places one cloud model inside a weather-map cell and draws it there. The constructor fixes the
 * place fractions and the model; SetCell later moves both to another cell, using the same
 * fractions. Without a model the object still has a position and a fog colour.
 */
#include "graphics/weather/DrawableCloud.h"

#include <algorithm>

#include "app/ConfigVars.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/otw/RenderOTW.h"

int DrawableCloud::ModelKind(int cloudKind) {
  if (cloudKind == 0 || cloudKind == 1) return 0;
  if (cloudKind == 2) return 2;
  return -1;
}

DrawableCloud::DrawableCloud(int kind, int a, int b, int xPick, int yPick, int modelNumber)
    : DrawableCloudCell(a, b, 1.0f) {
  // Replaces the corner extremes set by the base constructor; Place reads baseZ_ for the height,
  // so this must come first.
  baseZ_ = topZ_ = AverageBase();
  const float s = CurrentOTWEnvironment().WeatherMapShape().cellSize;
  SetBounds(static_cast<float>(a) * s, static_cast<float>(a + 1) * s, static_cast<float>(b) * s,
            static_cast<float>(b + 1) * s);
  type = kCloud;
  fx_ = kPlaceFractions[std::clamp(xPick, 0, kPlaces - 1)];
  fy_ = kPlaceFractions[std::clamp(yPick, 0, kPlaces - 1)];
  Place();
  if (ModelKind(kind) < 0) return;
  // The forced number also replaces a 0, but comes after the kind test, so kinds without a model
  // stay empty.
  if (g_bActivateDebugStuff && g_nForceCloudParent > 0) modelNumber = g_nForceCloudParent;
  if (modelNumber <= 0) return;
  model_ = std::make_unique<DrawableBSP>(modelNumber, position, Pmatrix::Identity(), 1.0f);
  radius = model_->Radius();
  radiusSquared_ = radius * radius;
}

DrawableCloud::~DrawableCloud() = default;

void DrawableCloud::Place() {
  SetPosition(static_cast<double>(xMin_) + fx_ * (static_cast<double>(xMax_) - xMin_),
              static_cast<double>(yMin_) + fy_ * (static_cast<double>(yMax_) - yMin_), baseZ_);
}

void DrawableCloud::SetCell(int a, int b) {
  DrawableCloudCell::SetCell(a, b);
  Place();
  if (!model_) return;
  model_->Update(positionX, positionY, positionZ, Pmatrix::Identity());
  // The drawable takes its position back from the model, so the two agree after the move.
  SetPosition(model_->positionX, model_->positionY, model_->positionZ);
}

void DrawableCloud::Draw(RenderOTW* renderer, int) {
  if (!model_) return;
  renderer->Context().RestoreState(29);
  model_->Draw(renderer, -1);
}

void DrawableCloud::GetFogColor(const Tpoint&, OTWColor* colour) const {
  const OTWEnvironment& environment = CurrentOTWEnvironment();
  const float level = environment.Ambient() + environment.Diffuse();
  *colour = {level, level, level};
}

bool DrawableCloud::ModelExtent(float* topOffset, float* baseOffset) const {
  if (!model_) return false;
  Tpoint low, high;
  // z is negative up, so the low corner is the model's top. Its offset is halved and the base's is
  // not: a low z of -2000 gives a top offset of -1000.
  model_->GetBoundingBox(&low, &high);
  *topOffset = 0.5f * low.z;
  *baseOffset = high.z;
  return true;
}
