#pragma once
// A cumulus cloud in a weather-map cell of scattered cloud: one cloud model, placed at a fixed
// fraction of its cell so that a cell always shows its cloud at the same place. Kinds 0 and 1
// take model kind 0, kind 2 model kind 2; other kinds have no model, draw nothing and still give
// the cloud's colour.
#include <memory>

#include "graphics/weather/DrawableCloudCell.h"

class DrawableBSP;

class DrawableCloud : public DrawableCloudCell {
 public:
  // The fractions' table, picked by the weather cell's seeded numbers below 11.
  static constexpr int kPlaces = 11;
  static constexpr float kPlaceFractions[kPlaces] = {0.1f, 0.7f, 0.3f, 0.2f, 0.5f, 0.9f, 0.4f, 0.7f, 0.6f, 0.2f, 0.8f};

  // The model kind of a cloud kind, or -1 for none.
  static int ModelKind(int cloudKind);

  // Cloud kind k in cell (a, b), at the places xPick and yPick (0..10) of the table, with the
  // model number the weather map picked for its model kind (0: none).
  DrawableCloud(int kind, int a, int b, int xPick, int yPick, int modelNumber);
  ~DrawableCloud() override;

  void SetCell(int a, int b) override;
  void Draw(RenderOTW* renderer, int terrainLevel) override;
  float GetFogAmount(const Tpoint&) const override { return 0.0f; }
  void GetFogColor(const Tpoint& point, OTWColor* colour) const override;
  bool ModelExtent(float* topOffset, float* baseOffset) const override;

  const DrawableBSP* Model() const { return model_.get(); }
  float RadiusSquared() const { return radiusSquared_; }

 private:
  void Place();

  std::unique_ptr<DrawableBSP> model_;
  float fx_ = 0.0f, fy_ = 0.0f;
  float radiusSquared_ = 0.0f;
};
