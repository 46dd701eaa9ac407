#pragma once
// A drawable standing for one cell of the weather map: its bounds in feet and the cloud base and
// top z at the cell's four corners. The overcast tile and the cumulus cloud build on it.
//
// Corners are kept by place: 0 (x min, y min), 1 (x min, y max), 2 (x max, y min), 3 (x max,
// y max), that is the map cells (a, b), (a, b + 1), (a + 1, b), (a + 1, b + 1).
#include "graphics/otw/CloudFogDrawable.h"

class DrawableCloudCell : public CloudFogDrawable {
 public:
  // The cell (a, b) of the weather map; the corners read the map's cells, held to the map.
  DrawableCloudCell(int a, int b, float scale);

  // Placed on weather-map cell (a, b): its bounds, the corner bases (wrapped around the map) and
  // their average as the base and the position's z.
  virtual void SetCell(int a, int b);
  virtual float GetFogAmount(const Tpoint& point) const = 0;
  virtual void GetFogColor(const Tpoint& point, OTWColor* colour) const = 0;
  float GetLocalFog(const Tpoint& viewer, OTWColor* colour) const override;

  float CornerTop(int corner) const { return tops_[corner & 3]; }
  float CornerBase(int corner) const { return bases_[corner & 3]; }
  float BaseZ() const { return baseZ_; }
  float TopZ() const { return topZ_; }
  float XMin() const { return xMin_; }
  float XMax() const { return xMax_; }
  float YMin() const { return yMin_; }
  float YMax() const { return yMax_; }

 protected:
  void SetBounds(float xMin, float xMax, float yMin, float yMax);
  float AverageBase() const { return 0.25f * (bases_[0] + bases_[1] + bases_[2] + bases_[3]); }

  float baseZ_ = 0.0f, topZ_ = 0.0f;
  float xMax_ = 0.0f, xMin_ = 0.0f, yMax_ = 0.0f, yMin_ = 0.0f;
  float tops_[4] = {}, bases_[4] = {};
};
