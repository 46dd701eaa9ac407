#pragma once
// The MFD-owned pages that show sensor video with symbology over it: the targeting-pod page
// (page 8) over the pod's picture, and the weapon page (page 7) over the seeker picture of the
// selected air-to-ground missile. Both work only with realistic avionics; without it, or without
// their sensor, they show their name and "Off". Their shared overlays (the weapon status, the
// radar altitude and the store line) are in VideoMfdOverlays.cpp.
//
// GetDisplay hands the MFD the sensor's own renderer so that the page draws into its picture.
#include "sim/avionics/mfd/MfdPages.h"

class AircraftClass;
class FireControlComputer;
class LaserPodClass;
class MissileClass;
class SMSClass;
class SensorClass;

class VideoMfd : public MfdPage {
 public:
  // The sensor-view renderer's field of view (6 degrees).
  static constexpr float kViewFov = 0.10471974f;
  void DisplayInit(ImageBuffer* image) override;

 protected:
  // The player's vehicle, fire control computer, SMS and radar, refreshed; false (and reported
  // from `source`) when one is missing.
  bool Refresh(const char* source);
  void OffPage(const char* name);
  // The status above OSB 12: MAL, SIM, RDY or (safe) empty; "SAF" on the pod page without
  // realistic avionics.
  void DrawWeaponStatus(bool safText);
  // The radar altitude above OSB 5 while the radar altimeter can give it.
  void DrawRadarAltitude();
  // The station characters two text heights below OSB 8.
  void DrawStoreLine();

  AircraftClass* vehicle = nullptr;
  FireControlComputer* fcc = nullptr;
  SMSClass* sms = nullptr;
  bool reported_ = false;
};

class TgpMfd : public VideoMfd {
 public:
  static constexpr float kExpFov = 0.029670594f;
  static constexpr float kNarrowFov = 0.061086517f;
  static constexpr uint32_t kPodPowerBit = 0x100;
  static constexpr float kFeetToNm = 0.0001646f;

  void Display(Display2D* renderer) override;
  Display2D* GetDisplay() override;
  void PushButton(int button, int mfd) override;
  // The field-of-view name: EXP, NARO or WIDE.
  static const char* FovName(float fov);
  // The range text of a range in feet: "L"/"T" and the nautical miles.
  static void FormatRange(char* out, int size, float feet, bool lasing);

  bool standby = false;
  bool modeSelect = false;
  bool spFlag = false;

 private:
  void DrawLabels(const LaserPodClass& pod);
  void DrawLaser();
  void DrawRange();
  LaserPodClass* pod = nullptr;
};

class WpnMfd : public VideoMfd {
 public:
  static constexpr float kWideFov = 0.061086517f;
  // The seeker's camera ahead of the station (feet).
  static constexpr float kCameraAhead = 5.0f;

  void Display(Display2D* renderer) override;
  Display2D* GetDisplay() override;
  void PushButton(int button, int mfd) override;

  // Where the seeker's camera was put last (world feet).
  float camera[3] = {};

 private:
  void DrawLabels(MissileClass* missile, SensorClass* seeker);
  void DrawRangeScale();
  MissileClass* CurrentAgm() const;
};
