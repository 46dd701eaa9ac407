#pragma once
// HelicopterClass: the sim object of each helicopter of a deaggregated campaign flight. It is
// always flown by the computer: its HeliBrain decides and a simple HeliModel (type 4) moves it. On
// top of the vehicle it adds the rotor (spin-up before a take-off, spin-down after a landing, its
// animation and sound), ground contact and landing, a cheap formation-keeping slide for members of
// large flights far from the viewer, and the promotion of a new leader when the leader dies.
//
// The sim object factory makes it for every air vehicle of the helicopter type
// (RegisterHelicopterFactory). Exec runs once per sim frame; formation members sliding far from
// the viewer skip their brain, sensors and model.
#include <cstdint>
#include <memory>

#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/objects/SimVehicle.h"

class GunClass;
class HeliBrain;
class HeliModel;
class ObjectiveClass;

class HelicopterClass : public SimVehicleClass {
 public:
  static constexpr int kFormationSlots = 49;
  static constexpr uint32_t kThinkFirst = 5000, kSensorFirst = 1000;
  static constexpr uint32_t kGroundCheckInterval = 5000;
  static constexpr uint32_t kSpinUpLead = 120000;  // campaign ms before a take-off
  static constexpr int kRotorDofs[2] = {2, 4};
  static constexpr int kRecordEveryFrames = 16;

  explicit HelicopterClass(uint16_t type);
  ~HelicopterClass() override;

  void InitData() override;
  void Init(const SimInitData* data) override;
  bool Exec() override;
  void ApplyDamage(const DamageMsg& message) override;
  bool IsHelicopter() const override { return true; }
  void Wake() override;
  void Sleep() override;
  SimFireControl* GetFCC() const override { return FCC.get(); }
  SimStores* GetSMS() const override { return Sms.get(); }
  float GetMass() const override;

  void CheckLead();
  void JoinFlight(int value);
  void ReceiveOrders(const VuMessage* message);
  // The rates (roll, pitch, yaw) and the model's flight-path angles γ, σ, μ.
  float GetP() const { return RollDelta(); }
  float GetQ() const { return PitchDelta(); }
  float GetR() const { return YawDelta(); }
  float GetGamma() const;
  float GetSigma() const;
  float GetMu() const;
  void GetDmx(float out[3][3]) const;
  // Feet between the model's reference point and the ground, by the unit's vehicle type.
  float GetGroundHeight() const;

  // Steps of Init and Exec.
  void StartOnGround(const SimInitData& data);
  // Stands the helicopter at its take-off objective: its parking point (returned), else a pad or
  // taxi point of the class's point lists, else beside the objective; 0 without a parking point.
  int PlaceAtObjective(ObjectiveClass& objective, const SimInitData& data);
  void UpdateProximity();
  void FormationPoint(float* x, float* y, float* z) const;
  void CheckLanding();
  void BrainOutputs();
  // The gun's frame with its sound, muzzle effect and fire and track messages, then the stores'.
  void GunStep();
  void PromoteSubordinates();
  void RotorStep();
  void DamageSmoke();
  // The flight recorder's position record (every 16th frame) and switch 0's record.
  void Record();
  void RecordSwitchZero();
  // The explosion, its sound and four burning wreckage pieces (also a remote copy's, when its
  // death message arrives).
  void CrashEffects();
  void RunCrashEffects() override { CrashEffects(); }
  // Formation keeping: true when this frame only slid towards the formation point.
  bool FormationSlide();
  void EntityFromModel();

  HeliModel* Model() const { return heliModel.get(); }
  HeliBrain* Brain() const { return hBrain.get(); }

  static constexpr int kHelicopterMasterMode = 3;
  static constexpr float kMuzzleForward = 4.0f;  // ft along the body x axis

  int32_t gunTrigger = 0;
  std::unique_ptr<SimFireControl> FCC;
  std::unique_ptr<SimStores> Sms;
  GunClass* gun = nullptr;  // the first hardpoint's, owned by the stores
  std::unique_ptr<HeliModel> heliModel;
  std::unique_ptr<HeliBrain> hBrain;
  float gunAimMatrix[3][3] = {};
  float dmxCopy[3][3] = {};
  HelicopterClass* flightLead = nullptr;
  int formationIndex = 0;
  float proximityFactor = 1.0f;
  int32_t isFormationMember = 0;
  // Sliding in formation instead of flying its model (kept here: the sim base's local flag 0x08
  // withholds the drawables).
  bool simplified = false;
  WayPointClass* previousWaypoint = nullptr;
  float wreckageSpin[4][3] = {};  // the wreckage pieces' roll, pitch and yaw rates

 private:
  void ClampRoute(const SimInitData& data);
  GunClass* FirstHardpointGun() const;
  bool SpotFromPointLists(const ObjectiveClass& objective, float* x, float* y) const;
  void PickCurrentWaypoint(const SimInitData& data);
  void GroundContact();
  void GroundHold();
};

// The formation table: along-track, cross-track and vertical offsets (ft) from the leader.
struct HeliFormationSlot {
  float along, cross, up;
};
const HeliFormationSlot& HeliFormationEntry(int index);

void RegisterHelicopterFactory();

struct CampaignSimHooks;
// The objective's landing-point answers reach the helicopter's brain.
void AddHelicopterCampaignHooks(CampaignSimHooks& campaign);
