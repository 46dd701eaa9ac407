#pragma once
// NavigationSystem: the player aircraft's radio-navigation set. It holds the horizontal situation
// instrument's mode (NAV, ILS/NAV, ILS/TCN, TCN), two TACAN receivers (control sources 0 and 1,
// each tuned to a channel, band and domain through the TACAN station list), the mission presets
// built from the player's flight plan, and the ILS, which turns the tuned airbase's runway into
// localizer and glide-slope deviations. One program-wide instance (gNavigationSys) while a
// campaign is loaded, built right after gTacanList and deleted right before it.
//
// It also keeps the tables of extra navigation points (NavPoints.h): ten MARK points, five DLINK
// points from the data link, the offset aimpoints OA1 and OA2, and the VIP and VRP points.
//
// The files: NavigationTuning.cpp (modes, receivers, the tuned station), NavigationPresets.cpp,
// NavigationIls.cpp, NavPoints.cpp. The runway choice asks the airbase's air traffic controller through
// NavigationHooks.h.
//
// Cost: a re-tune walks the station list; ExecILS is a few trigonometric calls. Threads: the sim
// loop's thread and the key commands' (which run on it).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "campaign/core/CampaignTime.h"
#include "sim/avionics/navigation/NavPoints.h"
#include "vu/base/VU_ID.h"

class FlightClass;

struct TacanTuning {
  int channel = 0;
  int ones = 0, tens = 0, hundreds = 0;
  int band = 0;  // 0 X, 1 Y
  VU_ID stationId;
  int range = 0;
  int flag = 0;
  float value = 0.0f;
};

// The current DLINK point as the data entry display shows it; every text is empty when the point's
// kind is 0.
struct DLinkPointText {
  int kind = 0;
  int index = 0;
  char name[35] = {};
  char priority[17] = {};
  char threat[15] = {};
  char bearing[4] = {};
  char distance[5] = {};
};

// The points of one data-link message: the point count, the priority and threat class-table
// indexes, and for each point its kind, its grid cell, its altitude in tens of feet (up positive)
// and its time.
struct DLinkPoints {
  static constexpr int kPoints = 5;
  int count = 0;
  int priorityClass = 0, threatClass = 0;
  uint32_t kinds[kPoints] = {};
  uint16_t xCells[kPoints] = {}, yCells[kPoints] = {};
  uint16_t altitudes[kPoints] = {};
  uint32_t times[kPoints] = {};
};

struct TacanPreset {
  TacanTuning tuning;
  int kind = 0;  // 0 an airbase of the flight plan, 2 the package's tanker
};

class NavigationSystem {
 public:
  // Instrument modes.
  enum Mode : int { NAV = 0, ILS_NAV = 1, ILS_TACAN = 2, TACAN = 3 };
  enum Digit : int { Ones = 0, Tens = 1, Hundreds = 2 };
  enum PresetKind : int { AirbasePreset = 0, TankerPreset = 2, NoPreset = 3 };
  // Items of GetTacanValue and GetILSValue.
  enum Item : int { ItemX = 0, ItemY = 1, ItemZ = 2, ItemRunway = 3, Localizer = 4, GlideSlope = 5, ItemRange = 7,
                    ItemValue = 8 };
  static constexpr int kSources = 2;

  static constexpr int kMarkPoints = 10;
  static constexpr int kDLinkPoints = DLinkPoints::kPoints;
  static constexpr int kOAPoints = 3;
  static constexpr int kVisualPoints = 2;

  // Both sources on 106X in the air-to-air domain, NAV, source 0, no ILS, no presets; every point
  // table empty.
  NavigationSystem();

  // The point tables (NavPoints.cpp). Setting a point replaces the entry's waypoint with a new one
  // at x north, y east, z (feet, negative up), writes its latitude and longitude and asks the
  // player's fire control computer to refresh its steerpoint.
  // A MARK point at the MARK index; its waypoint's time = time. With realistic avionics the
  // player's radar also drops its ground-map designation.
  void SetMarkPoint(int kind, float x, float y, float z, CampaignTime time);
  // OA entry 1 or 2 (OA1, OA2); another entry is refused.
  void SetOAPoint(int kind, float x, float y, float z, int entry);
  void SetVIPPoint(int kind, float x, float y, float z);
  void SetVRPPoint(int kind, float x, float y, float z);
  // The entry at the MARK index (empty texts when it has no point).
  void GetMarkPoint(int* kind, char (&latitude)[40], char (&longitude)[40]) const;
  // The waypoints of the entries (null for an empty entry or an index outside the table).
  WayPointClass* GetMarkWaypoint(int entry) const;
  WayPointClass* GetCurrentMarkWaypoint() const { return GetMarkWaypoint(markIndex_); }
  WayPointClass* GetDLinkWaypoint(int entry) const;
  WayPointClass* GetCurrentDLinkWaypoint() const { return GetDLinkWaypoint(dlinkIndex_); }
  WayPointClass* GetOAWaypoint(int entry) const;
  WayPointClass* GetVIPWaypoint(int entry) const;
  WayPointClass* GetVRPWaypoint(int entry) const;
  const NavPointEntry& MarkEntry(int entry) const;
  const DLinkPointEntry& DLinkEntry(int entry) const;
  // Up (step > 0) or down; each wraps round its table.
  void StepMarkIndex(int step);
  void StepDLinkIndex(int step);
  int GetMarkIndex() const { return markIndex_; }
  int GetDLinkIndex() const { return dlinkIndex_; }
  void GetDLinkPoint(DLinkPointText* out) const;
  // A data-link message's points. The count is taken into 0..5; a class index outside the class
  // table gives an empty name and a kind outside 0..4 is taken as 0: false when the message held
  // either, for the caller to report its sender.
  bool SetDLinkPoints(const DLinkPoints& points);

  // Modes (NavigationTuning.cpp).
  int GetNavMode() const { return mode_; }
  int GetInstrumentMode() const { return mode_; }
  // 0..3; outside that "Bad NAV Mode" is logged and nothing changes.
  void SetNavMode(int mode);
  void StepNavMode();
  int GetControlSrc() const { return source_; }
  void ToggleControlSrc();
  // The UHF master switch of the auxiliary communication panel (0 or 1).
  int UHFMaster() const { return uhfMaster_; }
  void ToggleUHFMaster() { uhfMaster_ = 1 - uhfMaster_; }

  // The receivers. A source outside 0..1 is refused ("Bad TACAN Source").
  void SetTacan(int source, int channel, int band);
  void StepTacanDigit(int source, int digit, int delta);
  void ToggleTacanBand(int source);
  void SetDomain(int source, int domain);
  int ToggleDomain(int source);
  int GetDomain(int source) const;
  int GetTacanChannel(int source) const;
  int GetTacanBand(int source) const;
  int GetTacanDigit(int source, int digit) const;
  void GetTacan(int source, int* channel, int* band) const;
  // sourceZero: source 0's channel from its digits, else source 1's.
  int GetChannelFromDigits(bool sourceZero) const;
  const TacanTuning& Tuning(int source) const { return tuning_[Clamp(source)]; }
  VU_ID GetTacanVuID(int source) const;
  // The current source's station; the null id without a player vehicle.
  VU_ID GetCurrentTacanVuID() const;
  bool IsTunedTanker() const;
  bool IsTunedTaskForce() const;
  bool IsTunedAirbase() const;
  bool GetTacanPosition(float* x, float* y, float* z) const;
  bool GetTacanValue(int item, float* out) const;

  // Mission presets (NavigationPresets.cpp).
  void BuildPresetList(FlightClass* flight);
  void StepPresetBack();
  void StepPresetForward();
  int GetPresetKind() const;
  bool GetFirstPresetVuID(VU_ID* id) const;
  const std::vector<TacanPreset>& Presets() const { return presets_; }

  // The ILS (NavigationIls.cpp).
  void CheckILSStation();
  void SetILSRunway(VU_ID airbase, int runway);
  void ExecILS();
  bool GetILSValue(int item, float* out);
  // Localizer deviation (radians), runway heading (degrees), glide-slope deviation (radians) and
  // distance to the threshold (feet), as the last ExecILS left them.
  void GetILSData(float* localizer, float* heading, float* glideSlope, float* distance) const;
  bool GetILSRunwayText(int item, char* text, size_t size) const;
  bool GetILSAirbaseID(VU_ID* id) const;
  // both: the aircraft's localizer-valid and glide-slope-valid flags = value; else item 4 the
  // localizer's, any other the glide slope's.
  void SetILSFlag(int item, int value, bool both);
  const char* ILSRunwayText() const { return ilsRunwayText_; }
  int ILSRunway() const { return ilsRunway_; }

  bool HasIlsReceiver() const { return ilsReceiver; }
  bool ilsReceiver = true;
  // The receiver's last values: deviations in radians (positive: the course or glide path lies
  // right of or above the aircraft's line) and the course in degrees.
  float localizerDeviation = 0.0f;
  float glideSlopeDeviation = 0.0f;
  float ilsCourse = 0.0f;

 private:
  static int Clamp(int source) { return source == 1 ? 1 : 0; }
  static bool ValidSource(int source);
  void Retune(int source);
  void SetDigits(TacanTuning& tuning) const;
  void ApplyPreset();
  // Both ILS valid flags to 1 with realistic avionics and the INS, before a mode change.
  void ValidateIlsFlags();
  bool ClearFlagsBeyondRange();
  void SetRunwayText(int heading, int side);

  // The point tables (NavPoints.cpp).
  void SetNavPoint(NavPointEntry& entry, int kind, float x, float y, float z);
  bool SetDLinkNames(const DLinkPoints& points);
  void SetDLinkSteering(int entry);

  int markIndex_ = 0;
  NavPointEntry mark_[kMarkPoints];
  int dlinkIndex_ = 0;
  DLinkPointEntry dlink_[kDLinkPoints];
  NavPointEntry oa_[kOAPoints];
  int vipIndex_ = 0;
  NavPointEntry vip_[kVisualPoints];
  int vrpIndex_ = 0;
  NavPointEntry vrp_[kVisualPoints];
  char dlinkThreat_[15] = {};
  char dlinkPriority_[17] = {};

  int mode_ = NAV;
  int source_ = 0;
  int uhfMaster_ = 0;
  TacanTuning tuning_[kSources];
  int domain_[kSources] = {};
  float thresholdX_ = -1.0f, thresholdY_ = -1.0f, farX_ = -1.0f, farY_ = -1.0f;
  float ilsElevation_ = 0.0f;
  int ilsRunway_ = 0;
  char ilsRunwayText_[4] = {};
  int ilsHeading_ = 0;
  VU_ID ilsAirbaseId_;
  std::vector<TacanPreset> presets_;
  int currentPreset_ = -1;
  // The ILS work values of the last pass.
  float thresholdDistance_ = 0.0f;
  // The channel the last station check looked up.
  int lastIlsChannel_ = -1;
};

extern NavigationSystem* gNavigationSys;
