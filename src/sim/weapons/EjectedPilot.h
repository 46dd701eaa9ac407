#pragma once
// EjectedPilotClass: one crew member who left an aircraft. It rides the seat out, the rocket
// pushes it, the chute opens, it descends under the canopy and lands (or is shot and falls), and
// ten seconds after touching down it is removed. On the way it changes its model, makes the
// flight's radio calls, keeps the death message of a hit and, for the player's own pilot, takes
// over the player's entity and view.
//
// The life in eject modes (end times are the mode table's plus timeOffset: 0 for an AI parent,
// 0.5 s for a player's):
//   -1 made, not run yet          until the first frame after startTime (crew index x 2 s later)
//    0 in the seat with the aircraft      model 65
//    1 seat fired, rocket burning (1.5 s)  model 65
//    2 rocket out (left in the frame it is entered)
//    3 chute deploying (until 7.5 s)       model 64, 32 frames on switch 0
//    4 under the canopy until ground contact -> 6
//    5 hit and falling until ground contact -> 7   model 265
//    6 landed under the canopy             model 267 (14 collapse frames)
//    7 landed any other way                model 299 (13 frames)
// Exec costs a few dozen floating-point operations a frame; the model changes go to the display.
//
// The record (the mover's first, little-endian):
//
// Offset  Size  Field
//      0     .  SimMoverClass record
//      .     8  parent's id (creator, number)
//      .     4  eject data set (signed; 0, the only one)
#include <cstdint>

#include "sim/core/objects/SimMover.h"

class AircraftClass;
class DeathMsg;
class SimDrawable;
class SimVehicleClass;

namespace platform {
class ByteReader;
class ByteWriter;
}  // namespace platform

// One eject mode's record: when it ends (s of run time), its drag and its mass factor.
struct EjectModeRecord {
  float endTime;
  float dragFactor;
  float massFactor;
};

struct EjectModeData {
  static constexpr int kModes = 8;
  EjectModeRecord modes[kModes];
  float ejectionSpeed;     // ft/s along the ejection direction
  float seatThrust;        // force per unit of mass factor
  float ejectionAngle;     // rad above the body x axis
  float canopyPitch;       // rad
  float canopyPitchRate;   // rad/s
  float canopyYawRate;     // rad/s
  float seatOffset[3];     // ft, body axes (x forward, y right, z down)
  float playerDelay;       // s added to every mode end for a player's pilot
};
extern const EjectModeData kEjectModeData[1];

// A model of the pilot's life: its number, the eject mode that makes it current and the view's
// focus offset on it (ft, body axes).
struct EjectModel {
  int32_t modelNumber;
  int32_t startMode;
  float focusOffset[3];
};
constexpr int kEjectModelCount = 5;
extern const EjectModel kEjectModels[kEjectModelCount];

// What the pilot asks of the out-the-window display for its models; the cockpit's display
// registers these once at start-up. Unset, no model is made (the pilot still flies and lands).
struct EjectedPilotGraphicsHooks {
  // A model of the number at the point with the rotation (body to world rows), not listed.
  SimDrawable* (*makeModel)(int modelNumber, const float position[3], const float rotation[3][3]) = nullptr;
  // Labels the model and puts it in the display lists.
  void (*show)(SimDrawable* model, const char* name, uint32_t colour) = nullptr;
  // Takes the model out of the display lists and deletes it.
  void (*remove)(SimDrawable* model) = nullptr;
  // The label text (at most `size` - 1 characters) and colour of an aircraft's model; false when it
  // has none.
  bool (*modelLabel)(SimBaseClass* aircraft, char* text, int size, uint32_t* colour) = nullptr;
  // The view follows the pilot out of the aircraft.
  void (*startEjectionView)(SimBaseClass* pilot) = nullptr;
};
void SetEjectedPilotGraphicsHooks(const EjectedPilotGraphicsHooks& hooks);
const EjectedPilotGraphicsHooks& CurrentEjectedPilotGraphicsHooks();

class EjectedPilotClass : public SimMoverClass {
 public:
  static constexpr int kNameSize = 40;
  static constexpr int kNameUsed = 31;
  static constexpr int kRecordTail = 12;
  static constexpr uint32_t kCrewStartStepMs = 2000;
  static constexpr float kRemovalDelay = 10.0f;
  static constexpr int kChuteFrames = 32;
  static constexpr int kSeatCall = 10, kSeatCallWingman = 7, kLandingCall = 9, kHitCall = 8;
  static constexpr int kChuteSound = 106, kHitSound = 135;
  static constexpr int32_t kSimFlags = 0x100000 | 0x400000;

  // The entity type of the pilot's class (2, 7, 9, 1), looked up once; 0 when the class table has
  // none.
  static uint16_t EntityType();

  // For the crew member of the parent (null allowed) in seat crewIndex, with eject data set 0.
  EjectedPilotClass(AircraftClass* parent, int dataSet, int crewIndex);
  // A copy from another machine's record; a failed read leaves stream.Failed() set.
  explicit EjectedPilotClass(platform::ByteReader& stream);
  ~EjectedPilotClass() override;

  int SaveSize() const override;
  int Save(platform::ByteWriter& out) const override;
  using SimMoverClass::Save;
  void Wake() override;
  void Sleep() override;
  bool IsEject() const override { return true; }
  bool Exec() override;
  void ApplyDamage(const DamageMsg& message) override;
  void SetDead(bool dead) override;
  float GetMass() const override { return 20.0f; }
  // The 3 x 3 rotation (body to world rows).
  void GetTransformMatrix(float out[3][3]) const;
  AircraftClass* GetParentAircraft() const;
  // The world point the view looks at on the pilot (ft).
  void GetFocusPoint(float* x, float* y, float* z);

  // State the tests and the view read.
  int EjectMode() const { return ejectMode; }
  int ModelIndex() const { return modelIndex; }
  int ModelNumber() const { return modelIndex >= 0 ? models[modelIndex].modelNumber : -1; }
  SimDrawable* Model() const { return model_; }
  const char* Name() const { return name; }
  uint32_t LabelColour() const { return labelColour; }
  float RunTime() const { return runTime; }
  uint32_t StartTime() const { return startTime; }
  bool IsPlayerPilot() const { return playerPilot; }
  bool ParentIsAI() const { return parentIsAI; }
  bool HasDeathMessage() const { return deathMsg != nullptr; }
  bool IsLanded() const { return onGround; }
  float ModeEnd(int mode) const;
  void Velocity(float v[3]) const {
    v[0] = vx, v[1] = vy, v[2] = vz;
  }
  void SetVelocity(float ax, float ay, float az) { vx = ax, vy = ay, vz = az; }

 private:
  void Initialise(AircraftClass* parentAircraft, int dataSet, int crewIndex);
  void TakeStartState(const AircraftClass* parentAircraft);
  void MakeName(AircraftClass* parentAircraft, int crewIndex);
  void PushState();
  void Record();

  // The modes (EjectedPilotModes.cpp).
  void AdvanceMode();
  void EnterMode(int mode);
  void RunMode();
  void ChuteAnimation();
  void LandingAnimation(float rate, int lastFrame);
  void RemovalCheck();
  bool GroundContact() const;
  void SetModel(int entry);
  void DropModel();
  void SeatCall();
  void LandingCall();
  void HitCall();
  float EntryStart(int entry) const;

  // The motion (EjectedPilotMotion.cpp).
  void FollowParent();
  void Upright();
  void BodyToWorld(const float body[3], float world[3]) const;
  void MotionStep(bool seat);
  void SeatStep();
  void FreeStep();
  void CanopyStep();
  void WrapAngles();

  VU_ID parent;
  VU_ID flight;
  const EjectModeData* modeData = nullptr;
  int32_t ejectMode = -1;
  const EjectModel* models = kEjectModels;
  int32_t modelIndex = -1;
  float runTime = 0.0f;
  float frameTime = 0.0f;
  float timeOffset = 0.0f;
  float animTime = 0.0f;
  uint32_t startTime = 0;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float roll = 0.0f, pitch = 0.0f, yaw = 0.0f;
  float vx = 0.0f, vy = 0.0f, vz = 0.0f;
  float rollRate = 0.0f, pitchRate = 0.0f, yawRate = 0.0f;
  bool parentIsAI = true;
  bool playerPilot = false;
  bool onGround = false;
  float landTime = 0.0f;
  bool hit = false;
  float deathTime = 1000000.0f;
  float focusOffset[3] = {};
  DeathMsg* deathMsg = nullptr;
  char name[kNameSize] = {};
  uint32_t labelColour = 0;
  SimDrawable* model_ = nullptr;
  bool modelShown_ = false;
};

// Another machine's pilot from its record (the game manager's factory; null when unreadable).
VuEntity* CreateEjectedPilotFromStream(uint16_t type, uint16_t size, const uint8_t* data);
// The aircraft's ejection: the pilot of the seat, in the database and awake (null when the class
// table has no pilot class).
SimBaseClass* MakeEjectedPilot(SimVehicleClass* aircraft, int dataSet, int crewIndex);
// The aircraft a pilot left (the view's question), or null.
VuEntity* EjectedPilotParent(SimBaseClass* pilot);
