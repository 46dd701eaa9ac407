#pragma once
// What a sim vehicle asks of the brain that flies or drives it (the AI pilots and crews implement
// it): its frame, its autopilot laws, the bookkeeping the vehicle's controls step runs, and the
// fields the vehicle reads and writes (hold values, commands, flags).
//
// This class is also the brain a vehicle gets while no brain is registered (SimVehicleHooks.h):
// then each operation does the least the vehicle needs (commands 0, nothing flown) and reports
// the brain's function as not built yet. A brain implementation derives from it and overrides
// every operation.
#include <cstdint>

#include "vu/base/VU_ID.h"
#include "vu/base/VuTime.h"

class AtcPilot;
class SimBaseClass;
class SimTargetEntry;
class SimVehicleClass;
class VuEntity;
class WingmanMsg;

class SimBrain {
 public:
  // What a vehicle asks for (Init chooses by the flight's mission and squadron).
  enum Kind : int { kDigital = 0, kFAC = 1, kTanker = 2 };
  // The autopilot laws (each writes the commands below for one frame).
  enum Law : int { kAltitudeHeadingHold = 0, kPitchRollHold = 1, kWaypointSteering = 2, kTerrainFollowing = 3 };
  // flags
  static constexpr uint32_t kGunFire = 0x1;
  static constexpr uint32_t kRelease = 0x2;
  // moreFlags
  static constexpr uint32_t kAsleep = 1u << 23;
  static constexpr uint32_t kReadyForGas = 1u << 26;
  // atcFlags
  static constexpr uint32_t kCrashLanded = 0x1;
  static constexpr uint32_t kPlayerTaxi = 1u << 27;
  // The air traffic control status a crash-landed aircraft takes (and reports to its airbase).
  static constexpr int kCrashedStatus = 21;
  // refuelStatus
  static constexpr int kRefRefueling = 3;

  SimBrain(SimVehicleClass* self, int kind) : self_(self), kind_(kind) {}
  virtual ~SimBrain() = default;
  SimBrain(const SimBrain&) = delete;
  SimBrain& operator=(const SimBrain&) = delete;

  int GetKind() const { return kind_; }
  // The brain's side under air traffic control (an AI pilot's); null for a brain without one.
  virtual AtcPilot* AtcPilotSide() { return nullptr; }
  virtual const AtcPilot* AtcPilotSide() const { return nullptr; }
  virtual bool IsTanker() const { return kind_ == kTanker; }

  // The vehicle's life cycle.
  virtual void InsertionHook();
  virtual void SleepHook();
  // The aircraft's wake of its brain (a tanker's boom), the flight bookkeeping the aircraft hands
  // on (the lead check, joining the flight, a wingman order), whether preflight time is left
  // before take-off, and the BVR profile the player's hand-over resets. A brain without them does
  // nothing (and has no preflight).
  virtual void WakeHook() {}
  virtual void CheckLead() {}
  virtual void JoinFlight(bool /*isLead*/) {}
  virtual void ReceiveOrders(const WingmanMsg& /*order*/) {}
  virtual bool TakeoffTimeLeft() { return false; }
  virtual void SetBvrProfile(int /*profile*/) {}
  // A missile its aircraft launched, held by the brain, and the launch time (ms).
  virtual void RecordMissileLaunch(SimBaseClass* /*missile*/, VU_TIME /*time*/) {}
  // The radar target the brain chose for its aircraft's radar (null for none).
  virtual SimTargetEntry* ChosenRadarTarget() const { return nullptr; }
  // The brain flies the vehicle for one frame against its target list and current target.
  virtual void FrameExec(SimTargetEntry* targetList, SimTargetEntry* target);
  virtual void AutopilotLaw(int law, float throttle);
  // Whether this brain can fly the player's aircraft on an autopilot (the laws above and its
  // frame). The stand-in brain cannot: it commands nothing, so the player's key leaves the
  // autopilot off instead of letting go of the controls.
  virtual bool FliesThePlayersAutopilot() const { return false; }
  // The bookkeeping of the controls step and the autopilot switches.
  virtual void ResetTaxiState();
  virtual void UpdatePlayerTaxiPoint();
  virtual void RefuelAssist();
  virtual void ResetElementPosition();
  virtual void UpdateFlightPosition();
  virtual void CheckElementPosition();
  virtual void SendFlightData();
  // The view of the vehicle after an owner's update of a remote one.
  virtual void RefreshFromVehicle();
  // An air traffic control request with a status to the brain's airbase.
  virtual void SendATCMsg(int status);
  // Where the tanker's boom wants the aircraft (feet along the tanker's heading, across it and
  // down); false and zero when the tanker gives none.
  virtual bool GetBoomAimOffset(VuEntity* tanker, float offset[3]);
  // A tanker holding its refuelling track (both of its track-state flags set).
  virtual bool TankerHoldingTrack() const { return false; }

  // Commands the brain leaves for the vehicle: stick, pedal (-1..1), throttle (0..1.5).
  float pStick = 0.0f, rStick = 0.0f, yPedal = 0.0f, throtl = 0.0f;
  uint32_t flags = 0, moreFlags = 0, atcFlags = 0;
  // The air traffic control status, and the game time until which a crash-landed pilot waits.
  int atcStatus = 0;
  VU_TIME waitTimer = 0;
  int skillLevel = 0;
  // The air-to-air and air-to-ground weapons the brain counts on (the launches count them down).
  int airToAirWeapons = 0, airToGroundWeapons = 0;
  int flightPosition = 0;
  int refuelStatus = 0;
  VU_ID tankerId;
  SimTargetEntry* targetEntry = nullptr;
  SimTargetEntry* groundTarget = nullptr;
  // Autopilot holds: altitude (-z) and heading (yaw) of the altitude-and-heading hold; the switch
  // logic's roll and pitch (degrees) and altitude; terrain following's height and heading.
  float holdAltitude = 0.0f, holdHeading = 0.0f;
  float rollHold = 0.0f, pitchHold = 0.0f, altitudeHold = 0.0f;
  float terrainHoldHeight = 0.0f, terrainHoldHeading = 0.0f;
  VU_TIME disengageTime = 0;
  float autopilotValue = 0.0f;
  int taxiPoint = 0;
  bool hotStartDone = false;
  bool hudBrightened = false;
  // The markers of the player's targets (entity, target and expiry time, game ms; the brain
  // holds a reference to both).
  static constexpr int kTargetSpots = 3;
  struct TargetSpot {
    VuEntity* spot = nullptr;
    VuEntity* target = nullptr;
    VU_TIME expires = 0;
  };
  TargetSpot targetSpot[kTargetSpots];
  // Takes the marker out of the local session's cameras and the database, drops the brain's
  // references to it and its target and clears the slot.
  void RemoveTargetSpot(int index);
  // Takes the spot out of the local session's camera list when it is listed there.
  static void ForgetSpotCamera(VuEntity* spot);

 protected:
  SimVehicleClass* self_;
  int kind_;
};
