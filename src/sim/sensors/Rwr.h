#pragma once
// RwrClass: the radar warning receiver of vehicles and AI aircraft. It keeps up to 16 contacts,
// the emitters that paint, lock or launch at its platform, in order of decreasing lethality,
// from the track events other radars send (ObjectDetected); its frame ages them out. The AI asks
// it which hostile radar locks its aircraft (GetThreat, FindRwrThreat); the player's receivers
// add the scope, cues and countermeasures on the same list.
//
// Each contact holds an entity reference on its emitter. SimLoop thread only.
#include <cstdint>

#include "sim/sensors/RwrBase.h"

class CPButtonObject;

class RwrClass : public RwrBaseClass {
 public:
  static constexpr int kMaxContacts = 16;
  // Contact flags.
  enum : uint32_t {
    kLocked = 0x1, kLaunch = 0x2, kMissileGuiding = 0x4, kNew = 0x8, kNewest = 0x10, kSelected = 0x20,
    kLockReported = 0x40, kOutOfView = 0x80, kCueNow = 0x100,
  };
  enum Event : int { kPainted = 1, kDropped = 2, kLock = 3, kUnlock = 4, kLaunchEvent = 5 };
  // The power switch bit of the receiver in the aircraft's system-power switches.
  static constexpr uint32_t kRwrPowerSwitch = 0x20000;
  static constexpr int kLaunchSound = 60;
  static constexpr int kMissileGuideSound = 59;
  static constexpr int kLockCall = 32;

  struct Contact {
    VuEntity* object = nullptr;
    const RadarDataRecord* radar = nullptr;
    float bearing = 0.0f;
    uint32_t lastSeen = 0;
    uint32_t lastSound = 0;
    uint32_t guideTime = 0;
    uint32_t flags = 0;
    float lethality = 0.0f;
    int32_t lockValue = 0;
  };

  RwrClass(int dataIndex, SimMoverClass* platform);
  ~RwrClass() override;

  SimTargetEntry* Exec(SimTargetEntry* targetList) override;
  int ObjectDetected(VuEntity* object, int event, int value) override;
  void SetPower(int on) override;
  void Display(Display2D*) override {}

  virtual float GetLethality(VuEntity* object) const;
  virtual void ResetPrograms() {}
  virtual int IsPlayerRwr() const { return 0; }
  virtual int GetChaffWait() const { return 0; }
  virtual int GetFlareWait() const { return 0; }
  virtual void SetChaffWait(int) {}
  virtual void SetFlareWait(int) {}
  virtual void SetManualProgram(int) {}
  // The pilot's settings of the threat display (the priority, target separation, unknowns, naval,
  // ground priority and search switches), the hand-off of the top threat, and the drop pattern of
  // a receiver that keeps one (the others ignore it); the player's receivers answer them.
  virtual void SetPriority(int key, int state);
  virtual void SetTargetSep(int key, int state);
  virtual void SetUnknowns(int key, int state);
  virtual void SetNaval(int key, int state);
  virtual void SetGroundPriority(int key, int state);
  virtual void SetSearch(int key, int state);
  virtual void Handoff(int key, int state);
  virtual void ToggleDropPattern(int key, int state, CPButtonObject* button);

  Contact* FindContact(const VuEntity* object);
  Contact* AddContact(VuEntity* object, float lethality);
  void DropContact(int index);
  void DropAllContacts();
  void SortContacts();
  // The first locked hostile radar (not a missile) on the platform, the object's when given; with
  // a mask, only lock values the mask's low bits allow, preferring those of bits 0x100-0x800.
  Contact* GetThreat(const VuEntity* object, int32_t* valueMask);
  void SendLockCall(VuEntity* object);

  // What the vehicles and the AI ask of a receiver.
  bool HasContact(VuEntity* object) const override;
  VuEntity* LockingEmitter() const override;

  const Contact& ContactAt(int i) const { return contacts[i]; }
  int Count() const { return count; }

  Contact contacts[kMaxContacts];
  int32_t count = 0;
  int32_t groundPriority = 0;
  uint8_t autoCountermeasures = 1;
  int32_t volume = 0;

 protected:
  // The aging step of a frame (the player's receivers run it first).
  void AgeContacts();
  bool PlatformIsPlayer() const;
  // The lethality by range alone: the class data's (ground priority's) value, scaled down with the
  // distance to the emitter.
  float RangeLethality(const VuEntity* object) const;
  int Relation(const VuEntity* object) const;
  // ObjectDetected past its power and null checks, with the object's GetLethality and its
  // contact (null for none) at hand.
  int Detected(VuEntity* object, int event, int value, float lethality, Contact* contact);

 private:
  void SetEntryLockState(const VuEntity* object, int state);
  void HandleLaunch(Contact& contact, VuEntity* object, int value);
  bool Expired(const Contact& contact, uint32_t now) const;
};

// A missile whose seeker is the semi-active kind 1: its launch is not announced as guiding.
bool SemiActiveKindOne(const VuEntity* object);

// The vehicle's receiver's threat (GetThreat); null for a vehicle without a receiver.
RwrClass::Contact* FindRwrThreat(SimMoverClass* vehicle, const VuEntity* object, int32_t* valueMask);
