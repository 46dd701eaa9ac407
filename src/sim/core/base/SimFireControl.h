#pragma once
// What a vehicle asks of its fire control computer (the avionics implement it): its master and
// sub modes, the release flags, the sensor-of-interest state of its own display, and its frame.
// Its operations report their owner's function as not built yet until an implementation overrides
// them; this base keeps the modes and flags a vehicle sets.
#include <cstdint>
#include <list>

#include "vu/core/VuEntity.h"

class SimStores;
class SimTargetEntry;
class SimInputsClass;
class SimVehicleClass;

// One emitter of the HARM targeting sensor's list, which the fire control computer keeps: what
// the sensor heard of it (0x4 detected, 0x8 locked, 0x10 launch, 0x20 stale: not refreshed this
// frame), its warning-receiver symbol and the sim time of its last event. It holds an entity
// reference on the emitter.
struct HtsEmitter {
  static constexpr uint32_t kDetected = 0x4, kLocked = 0x8, kLaunch = 0x10, kStale = 0x20;
  VuScopedReference object;
  uint32_t flags = 0;
  int32_t symbol = 0;
  float kept = 0.0f;
  uint32_t lastEvent = 0;
};

class SimFireControl {
 public:
  enum MasterMode : int {
    kGun = 0, kMissile = 1, kILS = 2, kNav = 3, kAirGroundBomb = 4, kAirGroundMissile = 5, kAirGroundHARM = 6,
    kAirGroundLaser = 7, kDogfight = 8, kMissileOverride = 9, kAirGroundCamera = 10,
  };
  enum SubMode : int { kSRM = 4, kMRM = 5, kCCIP = 6, kCCRP = 7, kLADD = 8, kDTOSS = 9, kRCKT = 10, kSTRAF = 11, kETE = 18 };

  SimFireControl(SimVehicleClass* owner, int hardpoints) : owner_(owner), hardpoints_(hardpoints) {}
  virtual ~SimFireControl() = default;
  SimFireControl(const SimFireControl&) = delete;
  SimFireControl& operator=(const SimFireControl&) = delete;

  virtual void SetSms(SimStores* stores) { stores_ = stores; }
  // The player takes the aircraft: the computer serves him, with the option of his settings.
  virtual void SetPlayerOption(bool) {}
  // The aircraft sleeps.
  virtual void Sleep() {}
  // Told of a launch in the MRM sub mode.
  virtual void NoteMrmLaunch() {}
  virtual int GetMasterMode() const { return masterMode_; }
  virtual int GetSubMode() const { return subMode_; }
  virtual void SetMasterMode(int mode);
  virtual void SetSubMode(int mode);
  // 0 air-to-ground, 1 air-to-air.
  virtual int GetMasterModeGroup() const;
  // The frame against the target, the target list and the inputs; the target it keeps.
  // The current missile's greatest range (feet; 0 without one).
  virtual float MissileRMax() const { return 0.0f; }
  // The current missile's least launch range (feet), whether it holds a solution on a target (the
  // missile-target word, 0 none), and the target given to it for the shot.
  virtual float MissileRMin() const { return 0.0f; }
  virtual int MissileTargetWord() const { return 0; }
  virtual void SetShotTarget(SimTargetEntry*) {}
  // The launched radar missile's time-to-impact countdown and the time from launch it goes active
  // at (seconds; not above 0 without them).
  virtual float MissileTimeToImpact() const { return -1.0f; }
  virtual float MissileActiveTime() const { return -1.0f; }
  virtual SimTargetEntry* Exec(SimTargetEntry* target, SimTargetEntry* targetList, SimInputsClass* inputs);

  // The release flag (the weapons step reads it) and the sensor-of-interest state of the
  // computer's own display: the SOI flag, whether the display is shown, a third value, the two
  // cursor values.
  bool releaseConsent = false;
  // The latch a release sets so that one press releases once (the computer clears it when the
  // button is let go), and the bomb-release request of the bomb modes.
  bool postDrop = false;
  bool bombRelease = false;
  bool isSOI = false;
  bool displayShown = false;
  int soiValue = 0;
  float cursorX = 0.0f, cursorY = 0.0f;
  // The stores' questions: the target a release aims at, whether a computed release is pending,
  // the release request byte cleared on a refused release, the record of a launch, the laser spot
  // (false when the laser does not fire) and the guided bomb's time to impact.
  virtual SimTargetEntry* ReleaseTarget() const { return nullptr; }
  virtual bool IsReleasePending() const { return false; }
  virtual void ClearReleaseRequest() {}
  virtual void NoteLaunch() {}
  virtual bool LaserSpot(float spot[3]) const {
    spot[0] = spot[1] = spot[2] = 0.0f;
    return false;
  }
  virtual void SetBombTimeToImpact(float) {}
  // What a computer pilot's ground attack reads of the air-to-ground solution: the range left to
  // the release (feet, negative for none), the predicted impact, the target's place and the lead
  // offset on a moving target. The base has no solution.
  struct GroundSolution {
    float releaseRange = -1.0f;
    float impactX = 0.0f, impactY = 0.0f;
    bool hasTarget = false;
    float targetX = 0.0f, targetY = 0.0f, targetZ = 0.0f;
    bool hasLead = false;
    float lead[3] = {};
  };
  virtual GroundSolution GetGroundSolution() const { return {}; }
  // What the fire-control radar's page shows of the computer's solution: the launch zone of the
  // current missile (ranges in feet; the times t1 of the missile in flight, t2 of a launch now and
  // ta its active time, seconds, 0 or less for none; the shot's end, sim ms), the air-to-ground
  // designation and steering azimuths (radians), the AGR ground point (display units) and the
  // pod-designation flag. The base has no solution.
  struct RadarPageCues {
    bool launchZone = false;
    float rMax = 0.0f, rMin = 0.0f, rNeMax = 0.0f, rNeMin = 0.0f, rPi = 0.0f;
    float t1 = 0.0f, t2 = 0.0f, ta = 0.0f;
    uint32_t shotEnd = 0;
    bool hasDesignation = false;
    float designationAz = 0.0f, steeringAz = 0.0f;
    float groundP = 0.0f, groundQ = 0.0f;
    bool podDesignated = false;
  };
  virtual RadarPageCues GetRadarPageCues() const { return {}; }
  // Whether a target at the range (feet) lies outside the current missile's launch ranges, and the
  // radius of the launch-zone circle for it (display units).
  virtual bool OutOfRange(float range) const {
    const RadarPageCues cues = GetRadarPageCues();
    return range > cues.rMax || range < cues.rMin;
  }
  virtual float LaunchCircleRadius(float) const { return 0.0f; }
  // The steerpoint list of the next pass: 0 the flight plan, 1 the DLINK points, 2 the MARK points.
  virtual void SetSteerpointSource(int) {}
  // What the targeting pod's page and the sensors' frame ask: whether the pilot holds designate
  // (TMS up) or drop track, and whether the bomb sub-mode delivers visually (false in CCRP and LADD).
  virtual bool DesignateHeld() const { return false; }
  virtual bool DropTrackHeld() const { return false; }
  virtual bool VisualDelivery() const { return subMode_ != kCCRP && subMode_ != kLADD; }
  // The steerpoint request of the next pass: 1 next, 255 previous, 127 refresh, 0 none.
  static constexpr uint8_t kSteerpointNext = 1, kSteerpointPrevious = 255, kSteerpointRefresh = 127;
  uint8_t steerpointRequest = 0;

  // The HARM targeting sensor's emitters, newest first: a new record for the object at the head;
  // the campaign's emitters seeded into the list, and each record's object re-resolved to the
  // emitter's present form (the base reports both as not built yet).
  std::list<HtsEmitter>& HtsEmitters() { return htsEmitters_; }
  virtual HtsEmitter& AddHtsEmitter(VuEntity* object, int symbol);
  virtual void RefreshHtsEmitters();
  // Set by the HARM targeting sensor's route map when the designated emitter lies behind the
  // aircraft.
  bool htsTargetBehind = false;
  virtual void RefreshHtsEmitter(HtsEmitter& emitter);

 protected:
  SimVehicleClass* owner_;
  int hardpoints_;
  SimStores* stores_ = nullptr;
  int masterMode_ = kNav;
  int subMode_ = kETE;
  std::list<HtsEmitter> htsEmitters_;
};

// The modes every aircraft's combat-autopilot engagement saves and its disengagement restores,
// program-wide (the last engagement wins), and the fire-control modes the next player's aircraft
// starts in.
struct SavedAutopilotModes {
  int weaponType = 0;
  int weaponClass = 0;
  int masterMode = 3;
  int subMode = 18;
};
extern SavedAutopilotModes gSavedAutopilotModes;

// The missile tone's volume setting of the player: 0 loudest .. 8 silent (the missile-volume keys
// step it).
extern int gMissileVolume;
