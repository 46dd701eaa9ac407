#pragma once
// NavPodClass: the player's navigation pod, one object the out-the-window driver makes beside the
// HUD when the sim view starts (gNavPod, null without one). It holds two sensors:
//
// - The terrain-following radar. Exec, once a sim frame outside STBY, measures the terrain ahead
//   (rays marched over the terrain level, NavPodTerrain.cpp), searches the objectives' features
//   within 5 nm for obstacles (NavPodObstacles.cpp) and leaves the height to hold, a climb
//   correction and the warning state (`evasion`) for the TFR autopilot, the HUD and the TFR page
//   (NavPodTfr.cpp). Up to about 2,500 terrain samples and the nearby features' box tests
//   a frame.
// - The FLIR: a sensor-view renderer of the scene from the pod's camera, drawn in the HUD area
//   while bit 0 of `flags` is set (NavPodFlir.cpp).
//
// Distances are feet; lookAngle, obstacleAngle and gammaCorr are degrees, the aircraft's pitch,
// gamma and roll and the FLIR's pitchOffset radians.
#include <cstdint>
#include <functional>

#include "sim/sensors/Drawable.h"

class AircraftClass;
class RenderOTW;
class SimDrawable;

class NavPodClass : public DrawableClass {
 public:
  enum Mode : int32_t { ECCM = 0, LP1 = 1, WX = 2, STBY = 3, NORM = 4 };
  enum Ride : int32_t { SOFT = 0, MED = 1, HARD = 2 };
  enum Evasion : int32_t { kNoneFound = -1, kClear = 0, kFlyUp = 1, kObstacle = 2, kTooClose = 3 };
  static constexpr int32_t kFlirPowered = 0x1, kTfrPresent = 0x2;
  static constexpr uint32_t kFlirColour = 0xff00ff00u;
  static constexpr float kFlirFov = 0.1745329f;  // 10 degrees
  static constexpr float kNm = 6076.2109375f;
  // The obstacle search's radius factor (nm) and box scale.
  static constexpr float kSearchRadius = 5.0f, kSearchScale = 1.5f;
  // A G limit of 1 or less would make a pull-up radius infinite or negative.
  static constexpr float kLowestGLimit = 1.1f;

  // One drawable part near the aircraft the obstacle search may test.
  struct Obstacle {
    const SimDrawable* drawable;
    float z;  // the part's centre (feet, z down)
  };
  using ObstacleVisitor = std::function<void(const Obstacle&)>;
  // The parts within `radius` feet of (x, y).
  using ObstacleSource = std::function<void(float x, float y, float radius, const ObstacleVisitor& visit)>;

  // What one obstacle probe found: the distance from its start (-1 for nothing) and the height.
  struct ProbeResult {
    float distance = -1.0f;
    float height = 0.0f;
  };

  NavPodClass();
  ~NavPodClass() override;

  // One terrain-following evaluation for the aircraft (the player's).
  void Exec(AircraftClass* aircraft);

  void ToggleFLIR();
  void StepMode();
  void StepRide();
  void SetFOV(float angle);
  float GetFOV() const;
  float GetRideGLimit(const AircraftClass* aircraft) const;
  float GetRideFactor(const AircraftClass* aircraft, int kind) const;

  void Display(Display2D* renderer) override;
  void DisplayInit(ImageBuffer* image) override;
  void PushButton(int, int) override {}
  // The FLIR's sensor-view renderer (the page's own display), null before DisplayInit.
  RenderOTW* FlirRenderer() const;

  // The distance from the aircraft to where a ray from its position lowered by `offset` along
  // (yaw, pitch) meets the terrain, or -1 without a hit within the range searched.
  static float TerrainRange(const AircraftClass& aircraft, float offset, float yaw, float pitch);
  // The obstacle search along the look (velocity, levelled with `level`) from the aircraft's
  // position lowered by `offset`.
  ProbeResult FindObstacle(const AircraftClass& aircraft, float offset, bool level, bool byAngle, float lookahead,
                           float radiusNm, float scale) const;
  // Several probes' searches (up to kMaxProbes) in one walk over the parts near the aircraft, each
  // with the result FindObstacle gives it alone.
  struct Probe {
    float offset;
    bool level;
    bool byAngle;
  };
  static constexpr int kMaxProbes = 3;
  void FindObstacles(const AircraftClass& aircraft, const Probe* probes, int count, float lookahead, float radiusNm,
                     float scale, ProbeResult* out) const;
  // The FLIR camera's position relative to the aircraft (feet, world axes) for an attitude.
  static void CameraOffset(const AircraftClass* aircraft, float yaw, float pitch, float roll, double out[3]);
  // The rotation whose columns are the forward, right and down axes of an attitude.
  static void AttitudeRotation(float yaw, float pitch, float roll, float out[3][3]);

  Display2D* rendererInUse = nullptr;
  float groundDist = 0.0f;
  int32_t evasion = 0;
  float holdAlt = 0.0f;
  float turnRadius = 0.0f;
  float pitch = 0.0f;
  float pidMax = 0.0f, pidAux = 0.0f, pidError = 0.0f, pidOut = 0.0f;
  float maxG = 0.0f, minG = 0.0f;
  float groundAlt = 0.0f;
  float lookAngle = 0.0f, lookDist = 0.0f;
  float gammaCorr = 0.0f;
  float gamma = 0.0f;
  float minRadius = 0.0f;
  float safeDist = 0.0f;
  uint8_t slow = 0;
  float roll = 0.0f;
  float obstacleDist[3] = {}, obstacleHeight[3] = {}, obstacleAngle[3] = {};
  float fovFactor = 1.1f;
  float pitchOffset = -0.0872665f;
  int32_t flags = kTfrPresent;
  int32_t clearance = 1000;
  int32_t ride = SOFT;
  int32_t mode = STBY;
  float scan = 0.0f;
  float scanDir = 1.0f;
  float scanRate = 1.0471975f;

  // Where the obstacle search finds its parts: the objectives' features (tests give their own).
  ObstacleSource obstacles;

 private:
  void ScanStep();
  void ExecCurrent(AircraftClass& aircraft);
  void ExecOlder(AircraftClass& aircraft);
  void ObstacleProbes(const AircraftClass& aircraft, float lookahead);
  void CurrentEvasion(const AircraftClass& aircraft);
};

extern NavPodClass* gNavPod;
