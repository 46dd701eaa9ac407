#pragma once
// LaserPodClass: the targeting pod, a pointable visual sensor whose line of sight the fire control
// computer drives. It holds a lock only through SetDesiredTarget (designation), tells every
// machine when it starts or stops designating (LaserDesignateMsg, state 1 and 0), steps its field
// of view, limits its gimbals, and draws its own TV picture with reticles on an MFD
// (LaserPodDisplay.cpp).
//
// Its three visible states: no lock (tracking 0), locked but not yet tracking (the pulsing box),
// and point track (tracking 1, which follows the lock when the fire control computer calls
// UpdateTracking).
#include <cstdint>
#include <memory>

#include "sim/sensors/VisualSensor.h"

class RenderOTW;
class SimVehicleClass;

class LaserPodClass : public VisualSensorClass {
 public:
  // Fields of view (radians, horizontal).
  static constexpr float kWideRealistic = 0.10471974f;   // 6 degrees
  static constexpr float kMedium = 0.029670594f;         // 1.7 degrees
  static constexpr float kNarrow = 0.014835297f;         // 0.85 degrees
  static constexpr float kWide = 0.1745329f;             // 10 degrees
  static constexpr float kThreeDegrees = 0.05235987f;
  static constexpr float kNarrowBound = 0.027925266f;
  // The visual sensor record every pod reads.
  static constexpr int kPodRecord = 5;

  LaserPodClass(int dataIndex, SimMoverClass* platform);
  ~LaserPodClass() override;

  void Display(Display2D* renderer) override;
  void DisplayInit(ImageBuffer* image) override;
  void SetDesiredTarget(SimTargetEntry* entry) override;
  SimTargetEntry* Exec(SimTargetEntry* targetList) override;

  void StepFOV();
  // Clamps el (radians, body axes) in place, points the seeker when nothing was limited; whether
  // the angles were limited.
  bool LimitGimbal(float& az, float& el);
  int UpdateTracking();
  // The TV picture along the line of sight (from the look-at point while the pod is the sensor of
  // interest).
  void RenderView();

  RenderOTW* Renderer() const { return renderer_.get(); }

  uint8_t mode = 1;
  // The targeting-pod page's settings the pod draws by: black hot, and its mode-select sub-page.
  uint8_t blackHot = 0;
  uint8_t modeSelect = 0;
  uint8_t declutter = 0;
  int32_t tracking = 0;
  float fov = 0.0f;
  float losRoll = 0.0f, losElevation = 0.0f, losAzimuth = 0.0f;
  float lookAtX = 0.0f, lookAtY = 0.0f, lookAtZ = 0.0f;

 private:
  void SendDesignation(VuEntity* object, uint8_t state) const;
  void DrawCross();
  void DrawTrackBox();
  void DrawAreaReticle();
  void DrawPointReticle();
  void DrawSeekerMarker();

  std::unique_ptr<RenderOTW> renderer_;
};

// The vehicle's first targeting pod (sensor array order); null for none.
LaserPodClass* FindLaserPod(SimVehicleClass* vehicle);
