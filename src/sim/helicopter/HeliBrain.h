#pragma once
// HeliBrain: the brain of a computer helicopter. The helicopter reads and writes its rotor, flag
// and control fields every frame (HelicopterClass), which is why it lives beside the helicopter
// rather than among the aircraft brains. Its decisions (frame, planning, lead checks and orders)
// are entries that keep the outputs neutral until the brain itself is built.
#include <cstdint>

class HelicopterClass;
class VuMessage;

class HeliBrain {
 public:
  // flags
  static constexpr uint32_t kGunFire = 0x1, kWeaponRelease = 0x2, kOnGround = 0x4, kRotorTurning = 0x8,
                            kRotorFull = 0x10, kFlag20 = 0x20, kModelHeld = 0x80;
  static constexpr float kFullRotor = 1800.0f;

  explicit HeliBrain(HelicopterClass* self) : self_(self) {}

  void FrameExec();
  void Plan();
  void CheckLead();
  void JoinFlight(int value);
  void ReceiveOrders(const VuMessage* message);
  void Sleep() {}

  bool IsSet(uint32_t bits) const { return (flags & bits) != 0; }
  void Set(uint32_t bits) { flags |= bits; }
  void Clear(uint32_t bits) { flags &= ~bits; }

  float rotorSpeed = 0.0f;  // degrees per second, 0 .. 1800
  uint32_t flags = 0;
  uint32_t spinUpOffset = 0, spinUpStart = 0, rotorStopTime = 0;  // campaign ms
  float padHeight = 0.0f;                                        // ft above the terrain
  uint32_t nextGroundCheck = 0;                                  // sim ms
  int parkingPoint = 0;
  int state = 0;
  float startValue = 0.0f;
  uint32_t timeStamp = 0;
  int noCampaignUpdate = 0;
  float pitch = 0.0f, roll = 0.0f, pedal = 0.0f, collective = 0.0f;

 private:
  HelicopterClass* self_;
};
