#pragma once
// HeliBrain: the pilot of a computer helicopter. Each frame it picks one mode by priority (the
// lowest requested number wins: 1 collision avoidance, 8 attack, 17 orbit, 22 the route), steers
// with four normalised controls towards a steering point and a height, follows its route and its
// lead, lands to pick up or drop cargo, and attacks the flight's target. The helicopter reads and
// writes its rotor, flag and control fields every frame (HelicopterClass), which is why it lives
// beside the helicopter rather than among the aircraft brains.
#include <cstdint>

class HelicopterClass;
class SimTargetEntry;
class SimBaseClass;
class VuEntity;
class CampBaseClass;
class SMSClass;
class WayPointClass;
class ObjectiveClass;
class UnitClass;
struct SimTargetLocalData;

class HeliBrain {
 public:
  // flags
  static constexpr uint32_t kGunFire = 0x1, kWeaponRelease = 0x2, kOnGround = 0x4, kRotorTurning = 0x8,
                            kRotorFull = 0x10, kFlag20 = 0x20, kModelHeld = 0x80;
  static constexpr uint32_t kLanded = kOnGround | kModelHeld;
  static constexpr float kFullRotor = 1800.0f;
  // Modes (lowest wins; kNoMode means no request).
  static constexpr int kAvoidMode = 1, kAttackMode = 8, kOrbitMode = 17, kRouteMode = 22, kNoMode = 26;
  // Route states.
  enum RouteState : int {
    kEnRoute = 0, kAtWaypoint = 1, kHovering = 3, kApproach = 4, kFinal = 5, kLandedWait = 6, kDrop = 7,
    kPickUp = 8, kLiftOff = 9, kNoRouteWork = 10
  };
  // Master modes and the rocket sub mode of the fire control computer.
  static constexpr int kAaMissileMode = 1, kGunMode = 3, kRocketMode = 4, kAgMissileMode = 5;
  static constexpr int kRocketSubMode = 10, kAgMissileSubMode = 14;

  explicit HeliBrain(HelicopterClass* self);
  virtual ~HeliBrain();
  HeliBrain(const HeliBrain&) = delete;
  HeliBrain& operator=(const HeliBrain&) = delete;
  virtual void ClearTarget();

  // The helicopter's frame calls these through the brain it holds, whatever its kind.
  virtual void FrameExec();
  virtual void SelectTarget();
  void SetTarget(VuEntity* object);
  void SetLandingPoint(int point);
  void HandleOrder(int command);
  void SetFlightPosition(bool reset);
  void UpdateLead();
  // The helicopter's entries.
  virtual void Plan() {}
  void CheckLead() { UpdateLead(); }
  void JoinFlight(int value) { SetFlightPosition(value != 0); }
  void Sleep() { ClearTarget(); }

  bool IsSet(uint32_t bits) const { return (flags & bits) != 0; }
  void Set(uint32_t bits) { flags |= bits; }
  void Clear(uint32_t bits) { flags &= ~bits; }

  // Control primitives.
  void SetPitch(float x);
  void SetRoll(float gain, float sign);
  void SetHeight(float z);
  void GoToPoint();
  void FlyToPointSlow();
  void Orbit();

  // Frame steps.
  void CollisionCheck();
  void TargetCheck();
  void AvoidCollision();
  void RunMode();
  void HeightLimits();
  bool FollowsLead() const;
  void FollowLead();
  void ChooseWeapon();
  void Attack();
  void Fire();
  float StandOffSpeed(float range) const;
  bool RocketsSelected() const;
  // The rocket launch elevation after a prediction that missed by miss feet (short or long).
  static float NextRocketElevation(float elevation, float miss, bool fallsShort);
  void FollowRoute();
  void NextWaypoint();
  void LandingWork();
  bool FindLandingSpot(ObjectiveClass& objective, float* x, float* y) const;

  // Shared with the helicopter.
  float rotorSpeed = 0.0f;  // degrees per second, 0 .. 1800
  uint32_t flags = 0;
  uint32_t spinUpOffset = 0, spinUpStart = 0, rotorStopTime = 0;  // campaign ms
  float padHeight = 0.0f;                                        // ft above the terrain
  uint32_t nextGroundCheck = 0;                                  // sim ms
  int parkingPoint = 0;
  int routeState = kEnRoute;
  float startValue = 0.0f;
  uint32_t timeStamp = 0;
  int noCampaignUpdate = 0;
  float pitchCmd = 0.0f, rollCmd = 0.0f, yawCmd = 0.0f, collective = 0.0f;

  HelicopterClass* self;
  int country = 0;
  uint32_t landTime = 0;  // campaign ms
  float takeoffDelay = 0.0f;
  uint32_t nextCheck = 0;  // sim ms
  float landX = 0.0f, landY = 0.0f, landHeading = 0.0f;
  int finalDescent = 0;
  int landPoint = 0;
  float groundZ = 0.0f;
  int mode = kRouteMode, lastMode = kRouteMode, nextMode = kNoMode;
  float rangeRate = 0.0f, lastRange = 0.0f;
  int weapon = -1, weaponHardpoint = -1, weaponSlot = -1;
  float weaponRange = 6000.0f;
  bool hasWeapon = false;
  float attackTimer = 0.0f;
  uint32_t landingWait = 0;
  float steerX = 0.0f, steerY = 0.0f, steerZ = 0.0f, cruiseZ = 0.0f;
  int breakActive = 0, formation = 1, orderCode = 0;
  float breakHeading = 0.0f, breakZ = 0.0f;
  SimTargetEntry* target = nullptr;
  SimTargetLocalData* targetData = nullptr;
  SimTargetEntry* prevTarget = nullptr;
  int flightPosition = 0;
  VuEntity* lastPick = nullptr;
  VuEntity* prevPick = nullptr;
  float rocketElevation = 0.0f;

 private:
  UnitClass* Unit() const;
  WayPointClass* Waypoint() const;
  float Ground(float x, float y) const;
  float GroundAhead() const;
  float BearingError(float x, float y) const;
  void RequestMode(int wanted);
  void AskForLandingPoint(WayPointClass& waypoint);
  bool SpotTaken(float x, float y) const;
  void Approach();
  void Final();
  void Landed();
  void DropCargo();
  void PickUpCargo();
  void LiftOff();
  void Neutral();
  void TouchDown();
  void ReleaseLandingPoint();
  void ShiftRepeatingPair(WayPointClass& waypoint);
  void LeaveWaypointWhenDue(WayPointClass& waypoint);
  VuEntity* PickComponent(UnitClass& unit, CampBaseClass& targetUnit);
  bool SelectHardpoint(SMSClass& sms, int hardpoint);
};
