#pragma once
// The player's two simpler radars' tests: the radar fixture with the 360-degree radar's (type 3)
// and the B-scope radar's (type 2) class data, countries that are their own teams (1 ours, 2 at
// war with us), air targets whose entries carry the geometry the sim computes, ground objects in
// the sim driver's collections, and a colour raster display that writes PPM pictures.
#include <cstdint>
#include <string>
#include <vector>

#include "RadarTestSupport.h"
#include "graphics/render/Display2D.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/messages/base/VortanSendMessage.h"

namespace simtest {

class PlanTarget : public RadarTarget {
 public:
  explicit PlanTarget(uint16_t type) : RadarTarget(type) {}
  bool IsMissile() const override { return missile; }
  bool IsBomb() const override { return bomb; }
  bool IsEject() const override { return eject; }
  bool missile = false, bomb = false, eject = false;
};

class PlanRadarTest : public RadarTest {
 protected:
  static constexpr int kOurs = 1;
  static constexpr int kEnemy = 2;
  void SetUp() override;
  void TearDown() override;
  // An air target at (x, y, z) of the country, its entry on the platform's target list (which is
  // rebuilt, nearest id order not needed) with its geometry computed.
  PlanTarget* Air(double x, double y, double z, int country = kEnemy);
  SimTargetEntry* EntryOf(const VuEntity* object) const;
  // Recomputes every entry's geometry (after the platform or a target moved).
  void Geometry();
  // A ground mover (object collection) or feature (feature collection), awake, on the ground.
  PlanTarget* GroundMover(double x, double y, int country = kEnemy);
  PlanTarget* GroundFeature(double x, double y, int country = kEnemy);

  std::vector<PlanTarget*> air_;
  std::vector<SimTargetEntry*> list_;
  VortanGameHooks savedGame_;
  TeamRelationsHook savedRelations_ = nullptr;
};

// A display that rasterises lines, filled triangles and the bitmap text onto a small colour
// picture (what the MFD's renderer would show, without a window).
class ColourRaster : public Display2D {
 public:
  static constexpr int kSize = 256;
  ColourRaster();
  void StartFrame() override {}
  void ClearFrame(int) override {}
  void FinishFrame() override {}
  void PixelPoint(float px, float py, float) override;
  void PixelLine(float px0, float py0, float px1, float py1, float, float) override;
  void PixelTriangle(float px0, float py0, float px1, float py1, float px2, float py2, float, float, float) override;
  uint32_t GetColor() override { return colour_; }
  void SetColor(uint32_t colour) override { colour_ = colour; }
  void WritePpm(const std::string& path) const;
  // Pixels not black, and the colour (0xBBGGRR) at a point of the page's frame.
  int Lit() const;
  uint32_t At(float x, float y) const;
  const std::vector<uint32_t>& Pixels() const { return pixels_; }

 private:
  void Plot(int x, int y);
  std::vector<uint32_t> pixels_;
  uint32_t colour_ = 0xFF00FF00u;
};

// Compares the picture with the reference image of the name in the golden folder (ImageMagick's
// count of differing pixels must be 0); CALIX_RADAR_GOLDEN_OUT=1 writes the references instead.
void ExpectMatchesReference(const ColourRaster& raster, const std::string& name);

}  // namespace simtest
