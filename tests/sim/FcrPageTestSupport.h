#pragma once
// The fire-control radar's page tests: the player's aircraft with a fire control computer whose
// launch-zone and steering values the test sets, the radar on it, air targets with a return
// history, ground objects in the sim driver's collections; a display that records what the page
// draws (pixel primitives with their colours, and the texts); and a picture of the page drawn by
// the 2D renderer on an image buffer of the headless display.
#include <memory>
#include <string>
#include <vector>

#include "RadarTestSupport.h"
#include "graphics/render/Display2D.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/FireControlRadar.h"

class DisplayDevice;
class ImageBuffer;
class Render2D;
namespace platform {
class Window;
}

namespace simtest {

class CueFcc : public SimFireControl {
 public:
  CueFcc() : SimFireControl(nullptr, 0) {}
  RadarPageCues GetRadarPageCues() const override { return cues; }
  float LaunchCircleRadius(float) const override { return 0.3f; }
  // Air-to-ground 0, air-to-air 1, navigation 2, missile override 3, dogfight 4.
  int GetMasterModeGroup() const override {
    switch (masterMode_) {
      case kGun:
      case kMissile: return 1;
      case kAirGroundBomb:
      case kAirGroundMissile:
      case kAirGroundHARM:
      case kAirGroundLaser:
      case kAirGroundCamera: return 0;
      case kMissileOverride: return 3;
      case kDogfight: return 4;
      default: return 2;
    }
  }
  void SetModes(int master, int sub) {
    masterMode_ = master;
    subMode_ = sub;
  }
  RadarPageCues cues;
};

class PagePlatform : public SimVehicleClass {
 public:
  explicit PagePlatform(uint16_t type) : SimVehicleClass(type) {}
  SimFireControl* GetFCC() const override { return fcc.get(); }
  bool IsAirplane() const override { return true; }
  std::unique_ptr<CueFcc> fcc = std::make_unique<CueFcc>();
};

// A ground object for the lists: awake with a drawable of the radius, or a campaign-like object
// without one; its speed set by the test.
class GroundThing : public RadarTarget {
 public:
  explicit GroundThing(uint16_t type) : RadarTarget(type) {}
};

class FcrPageTest : public RadarTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The radar in the mode, emitting, realistic or simple.
  void MakeRadar(int mode, bool realistic = true);
  // An air target at range feet on bearing az (radians) from the platform, heading yaw, with its
  // history slot 0 (and older slots a little nearer) in the state given; listed on the platform.
  SimTargetEntry* AirTrack(float range, float az, int state, float yaw = 3.14159f, float speed = 500.0f);
  void Lock(SimTargetEntry* entry);
  // A ground object at (x, y) in the mover (or feature) collection, awake, drawable radius r.
  GroundThing* Ground(double x, double y, float speed, bool feature, float radius = 30.0f);

  PagePlatform* owner_ = nullptr;
  std::unique_ptr<FireControlRadarClass> radar_;
  std::vector<SimTargetEntry*> list_;
  std::vector<std::unique_ptr<SimDrawable>> drawables_;
  std::vector<GroundThing*> grounds_;
  bool realistic_ = true;
};

// What the page drew, in the page's normalised frame (the full 256 x 256 view).
class PageRecorder : public Display2D {
 public:
  struct Prim {
    char kind;  // 'L' line, 'T' triangle, 'S' text
    float x0, y0, x1, y1, x2, y2;
    uint32_t colour;
    std::string text;
  };
  PageRecorder();
  void StartFrame() override {}
  void ClearFrame(int) override {}
  void FinishFrame() override {}
  void PixelPoint(float, float, float) override {}
  void PixelLine(float px0, float py0, float px1, float py1, float, float) override;
  void PixelTriangle(float px0, float py0, float px1, float py1, float px2, float py2, float, float, float) override;
  void ScreenText(float px, float py, const char* text, int style) override;
  uint32_t GetColor() override { return colour_; }
  void SetColor(uint32_t colour) override { colour_ = colour; }
  bool HasText(const std::string& text) const;
  std::vector<Prim> prims;

 private:
  uint32_t colour_ = 0xFF00FF00u;
};

// The headless display, the sample fonts and a 256 x 256 32-bit image buffer with the 2D renderer
// on it, while this lives.
class PageImage {
 public:
  static constexpr int kSize = 256;
  PageImage();
  ~PageImage();
  Render2D& Renderer() { return *renderer_; }
  void Begin();
  void End();
  // Compares the picture with the reference of the name (ImageMagick's count of pixels differing
  // by more than the fuzz must stay within the tolerance); CALIX_FCR_GOLDEN_OUT=1 writes the
  // references instead. Returns the count.
  int Compare(const std::string& name, int tolerance);

 private:
  std::unique_ptr<platform::Window> window_;
  std::unique_ptr<DisplayDevice> device_;
  std::unique_ptr<ImageBuffer> buffer_;
  std::unique_ptr<Render2D> renderer_;
};

}  // namespace simtest
