#pragma once
// What the airframe asks of the aircraft that owns it. The aircraft sits above the airframe, so it
// implements this interface and hands itself to its airframe (AirframeClass::owner) when it makes
// it; an airframe without an owner (a bare flight model, as the tests and benchmarks step it) takes
// the answers of NoAirframeOwner: a computer-flown, non-F-16 aircraft without failures, on its
// autopilot, whose every touch-down is a landing.
#include <cstdint>

class SimFaults;

class AirframeOwner {
 public:
  // The aircraft flags of the owner (F-16 handling 0x1, swing wing 0x2, complex model 0x4).
  static constexpr uint32_t kF16Type = 0x1;
  static constexpr uint32_t kComplexModel = 0x4;
  // The autopilot types that matter here.
  static constexpr int kCombatAutopilot = 2;
  static constexpr int kAutopilotOff = 4;

  virtual ~AirframeOwner() = default;

  // Whether a touch-down with the nose angle and sink ratio (sines, to the ground plane) on the
  // ground type is a landing: true down, false a bounce or a crash (the aircraft sends itself the
  // damage).
  virtual bool LandingCheck(float noseAngle, float sinkRatio, int groundType) = 0;
  // Its failure system (faults, warnings and cautions, the event log); null when it has none.
  virtual SimFaults* Faults() const = 0;
  virtual uint32_t AircraftFlags() const = 0;
  // True while the brain flies it (the aircraft's isDigital).
  virtual bool FlownByBrain() const = 0;
  virtual int AutopilotType() const = 0;
  // Whether the main power switch is at MAIN.
  virtual bool MainPowerOnMain() const = 0;
  // Damage the aircraft sends itself (a damage message of the kind, with itself as shooter), and
  // its maximum strength.
  virtual void SendSelfDamage(float damage, uint32_t kind, float factor) = 0;
  virtual float MaxStrength() const = 0;
  // The velocity of the carrier the aircraft stands on (ft/s); false when it knows none.
  virtual bool CarrierVelocity(float velocity[3]) const = 0;
};

// The answers for an airframe without an owner.
class NoAirframeOwner final : public AirframeOwner {
 public:
  bool LandingCheck(float, float, int) override { return true; }
  SimFaults* Faults() const override { return nullptr; }
  uint32_t AircraftFlags() const override { return 0; }
  bool FlownByBrain() const override { return true; }
  int AutopilotType() const override { return kCombatAutopilot; }
  bool MainPowerOnMain() const override { return true; }
  void SendSelfDamage(float, uint32_t, float) override {}
  float MaxStrength() const override { return 0.0f; }
  bool CarrierVelocity(float*) const override { return false; }
};
