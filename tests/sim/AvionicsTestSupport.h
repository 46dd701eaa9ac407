#pragma once
// The avionics tests' world: the aircraft tests' fighter made the player's, with the fire control
// computer of the avionics, stores with stations of chosen weapons, a radar whose transmitter can
// be put in standby, and the HUD drawing onto a renderer that records every call.
#include <cstdint>
#include <string>
#include <vector>

#include "AircraftTestSupport.h"
#include "graphics/render/Display2D.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/Hud.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimStores.h"

namespace avionicstest {

// One drawing call as the HUD made it: the kind ("line", "point", "circle", "text-top-left" ...),
// its numbers in the coordinates it was given, the text and its style, and the origin and rotation
// of the renderer at the time.
struct DrawCall {
  std::string kind;
  std::vector<float> v;
  std::string text;
  int style = 0;
  Display2D::Transform transform{};
  // The renderer's viewport (left, top, right, bottom) and colour at the time.
  float viewport[4] = {};
  uint32_t colour = 0;
  // The call's points (the pairs of `v` for lines and points, the first pair otherwise) in pixels,
  // as the renderer's viewport and transform put them.
  std::vector<float> pixels;
  // A point of the call in viewport coordinates (through the origin and rotation).
  void Viewport(float x, float y, float* outX, float* outY) const;
  // The printable line of the call (numbers to four places).
  std::string Format() const;
};

// A renderer that draws nothing and logs every line, point, circle and text with the transform in
// force. Text metrics are fixed (0.02 per character, 0.05 high) so the layout does not depend on a
// font.
class RecordingDisplay : public Display2D {
 public:
  explicit RecordingDisplay(int width = 1024, int height = 768);
  void StartFrame() override {}
  void ClearFrame(int) override {}
  void FinishFrame() override {}
  void PixelPoint(float, float, float) override {}
  void PixelLine(float, float, float, float, float, float) override {}
  void Point(float x, float y) override;
  void Line(float x0, float y0, float x1, float y1) override;
  void Circle(float x, float y, float r) override;
  void Arc(float x, float y, float r, float start, float end) override;
  void TextTopLeft(float x, float y, const char* text, int style = 0) override;
  void TextTopRight(float x, float y, const char* text, int style = 0) override;
  void TextMiddleLeft(float x, float y, const char* text, int style = 0) override;
  void TextMiddleRight(float x, float y, const char* text, int style = 0) override;
  void TextTopCentre(float x, float y, const char* text, int style = 0) override;
  void TextMiddleCentre(float x, float y, const char* text, int style = 0) override;
  void TextBottomLeft(float x, float y, const char* text, int style = 0) override;
  void TextBottomRight(float x, float y, const char* text, int style = 0) override;
  void TextBottomCentre(float x, float y, const char* text, int style = 0) override;
  void Triangle(float x0, float y0, float x1, float y1, float x2, float y2) override;
  float TextWidth(const char* text) override;
  float CharWidth(const char* text) override;
  float TextHeight(const char* text = nullptr) override;
  void SetColor(uint32_t colour) override { colour_ = colour; }
  uint32_t GetColor() override { return colour_; }

  // The whole log, one call a line.
  std::string Log() const;
  // The calls whose text is exactly this one.
  std::vector<const DrawCall*> Texts(const std::string& text) const;
  bool HasText(const std::string& text) const { return !Texts(text).empty(); }
  // Lines whose two viewport end points are both within `tolerance` of the given ones (either way).
  int CountLines(float x0, float y0, float x1, float y1, float tolerance = 0.0005f) const;
  void Clear() { calls.clear(); }

  std::vector<DrawCall> calls;

 private:
  uint32_t colour_ = 0;
  void Add(const char* kind, std::vector<float> v, const char* text = nullptr, int style = 0);
};

// Stores with stations: each a weapon type and class and a count of stores left.
class FakeStores : public SimStores {
 public:
  struct Station {
    int type, weaponClass, count;
  };
  explicit FakeStores(SimVehicleClass* owner, std::vector<Station> stations = {});

  void SetMasterArm(int arm) override { masterArm_ = arm; }
  int CurWeaponClass() const override;
  int FindWeaponClass(int weaponClass, int keep) override;
  int FindWeaponType(int type) override;
  void SetWeaponType(int type) override { weaponType_ = type; }
  int GetCurrentWeaponType() const override;
  int CurHardpoint() const override { return current; }
  bool HasCurrentWeapon() const override;
  int CurWeaponDomain() const override { return domain; }
  int CurWeaponCount() const override;
  void SelectSrmById(int) override;
  void SelectMrmById(int) override;
  void SelectNextWeapon(int) override { ++nextWeaponSteps; }
  int MissilePowerState() const override { return missilePowerState; }
  int MissilePowerSetting() const override { return missilePowerSetting; }
  void SetMissilePowerState(int state) override { missilePowerState = state; }
  int AgMissileSeekerMode() const override { return seekerMode; }
  int StoresPageMode() const override { return pageMode; }
  void SetProfileBombSubMode(int subMode) override { profileBombSubMode = subMode; }
  uint32_t Flags() const override { return flags; }

  std::vector<Station> stations;
  uint32_t flags = 0;
  int current = -1;
  int domain = 0;
  int missilePowerState = 0, missilePowerSetting = 0;
  int seekerMode = 0, pageMode = 0;
  int nextWeaponSteps = 0;
  int profileBombSubMode = -1;
};

// A fire-control radar that counts the mode changes it is asked for.
class FakeRadar : public SimSensor {
 public:
  int Type() const override { return kRadar; }
  void ClearSensorTarget() override {}
  bool IsEmitting() const override { return emitting; }
  void SetDogfightMode() override { ++dogfight; }
  void SetMissileOverrideMode() override { ++override; }
  void ClearOverrideMode() override { ++cleared; }
  void RestartMode() override { ++restarts; }
  uint32_t RadarStateFlags() const override { return stateFlags; }
  void DropGroundMapDesignation() override { ++groundMapDrops; }

  bool emitting = true;
  uint32_t stateFlags = 0;
  int dogfight = 0, override = 0, cleared = 0, restarts = 0, groundMapDrops = 0;
};

// The player's aircraft with the avionics' fire control computer, powered and flying level at
// 10000 ft with the HUD made and set on it.
class AvionicsTest : public simtest::AircraftTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Replaces the aircraft's stores by stations of these weapons (the computer uses them too).
  FakeStores* GiveStores(std::vector<FakeStores::Station> stations);
  // Adds a radar to the aircraft.
  FakeRadar* GiveRadar();
  // The flight state the HUD reads: flight path angle, pitch and roll (degrees), angle of attack
  // (degrees), calibrated airspeed (knots), altitude (feet above the ground), gear position.
  void Fly(float gammaDegrees, float pitchDegrees, float rollDegrees, float alphaDegrees, float kias,
           float altitude, float gear = 0.0f);
  // The time of day's ambient light the automatic brightness reads (0.3 at the start).
  static void SetAmbientLight(float level);
  // The avionics level 0..3 (3 is realistic avionics).
  static void SetLevel(int level);
  // One HUD frame onto the recorder at the sim time (ms; the blink phases follow it).
  void Frame(uint32_t timeMs = 0x300);

  AircraftClass* aircraft = nullptr;
  FireControlComputer* fcc = nullptr;
  HudClass* hud = nullptr;
  RecordingDisplay display;
};

// A golden file of the avionics tests (tests/sim/golden): the text, or empty when it is missing.
std::string ReadGolden(const std::string& name);
// Compares the log with the golden file; with CALIX_WRITE_GOLDEN set in the environment the file is
// written instead (for a state whose numbers were checked by hand).
void ExpectGolden(const std::string& name, const std::string& log);

}  // namespace avionicstest
