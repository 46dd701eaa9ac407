#pragma once
// What the sim asks of the drawable that shows one of its objects. The renderers' drawables
// (subsystem 11) implement it; the display driver makes them when an object wakes and removes
// them when it sleeps (SimHooks.h). An object without a drawable (asleep, never drawn, or on a
// machine that draws nothing) skips every call.
#include <cstdint>

class SimDrawable {
 public:
  virtual ~SimDrawable() = default;

  // The 3D model's animation: a switch's value, a degree of freedom as an angle (radians) or an
  // offset (feet), a vertex degree of freedom.
  virtual void SetSwitchMask(int switchNumber, uint32_t value) = 0;
  virtual void SetDOFangle(int dof, float radians) = 0;
  virtual void SetDOFoffset(int dof, float feet) = 0;
  virtual void SetVertexDOF(int dof, float value) = 0;
  // The model's texture sets: how many it has (0 for none) and the one shown.
  virtual int TextureSetCount() const { return 0; }
  virtual void SetTextureSet(int) {}

  // Size and place: the bounding radius (feet), the centre, the height of the bounding box.
  virtual float Radius() const = 0;
  virtual double X() const = 0;
  virtual double Y() const = 0;
  virtual float BoxHeight() const = 0;
  // Whether the segment from (x, y, z) along (dx, dy, dz) touches the model.
  virtual bool SegmentHits(float x, float y, float z, float dx, float dy, float dz) const = 0;
  // The larger horizontal extent of the bounding box (feet; 0 for a model without one) and where
  // the segment from `from` along `vector` first meets the box grown by `boxScale` (false when it
  // misses; drawables without a box never hit).
  virtual float BoxExtent() const { return 0.0f; }
  virtual bool RayHit(const float* /*from*/, const float* /*vector*/, float /*boxScale*/, float* /*hit*/) const {
    return false;
  }

  // A feature's ground height and when to look it up again (ms of gRealTimeMs).
  virtual float GroundHeight() const = 0;
  virtual void SetGroundHeight(float height, uint32_t refreshAt) = 0;
  virtual uint32_t GroundHeightRefreshTime() const = 0;

  // The debug label shown over the object ("" when none) and the mark of a targeted object.
  virtual const char* Label() const = 0;
  virtual void SetLabel(const char* text) = 0;
  virtual void SetTargeted(bool targeted) = 0;
};

// A drawable with nothing to show: no animation, size, place, ground height or label. Holders of
// something else (a container drawn elsewhere, a stand-in in a benchmark) override what they have.
class InertSimDrawable : public SimDrawable {
 public:
  void SetSwitchMask(int, uint32_t) override {}
  void SetDOFangle(int, float) override {}
  void SetDOFoffset(int, float) override {}
  void SetVertexDOF(int, float) override {}
  float Radius() const override { return 0.0f; }
  double X() const override { return 0.0; }
  double Y() const override { return 0.0; }
  float BoxHeight() const override { return 0.0f; }
  bool SegmentHits(float, float, float, float, float, float) const override { return false; }
  float GroundHeight() const override { return 0.0f; }
  void SetGroundHeight(float, uint32_t) override {}
  uint32_t GroundHeightRefreshTime() const override { return 0; }
  const char* Label() const override { return ""; }
  void SetLabel(const char*) override {}
  void SetTargeted(bool) override {}
};
