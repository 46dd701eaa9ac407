#pragma once
// FACBrain: the computer pilot of a forward air controller. It flies like any AI pilot and in
// addition keeps the fighters that check in with it ("facfighter", in check-in order; "facwait"
// for those waiting for a player-flown FAC to accept them), picks ground targets for them from
// its flight's target unit or the nearest enemy, answers their target and damage requests and
// releases them, all by FAC messages (FACMsg) that the receiving side turns into radio calls.
//
// Files: FACBrain.cpp (construction, the fighters, the frame, the messages), FACBrainTargets.cpp
// (the target choice, the target and damage answers).
//
// The lists hold a reference on each fighter and are registered (a fighter leaving the database
// leaves them); the current fighter and the target unit are referenced while held. Cost: each
// operation is a few list steps; the nearest-enemy search walks the campaign's unit grid once.
// Threads: the sim loop thread only.
#include <cstdint>
#include <memory>

#include "sim/ai/brain/DigitalBrain.h"

class CampBaseClass;
class ReferencedTailInsertList;
class VuEntity;

class FACBrain : public DigitalBrain {
 public:
  // Radio-call delays (ms) of the answers.
  static constexpr float kAnswerDelay = 2000.0f, kAssignDelay = 4000.0f, kCheckInDelay = 5000.0f,
                         kNoTargetAfterCheckIn = 7000.0f;
  static constexpr float kFriendlyRadius = 30381.055f;  // 5 nm
  static constexpr int kSearchRadius = 40;               // cells

  FACBrain(AircraftClass* aircraft, AirframeClass* airframe);
  ~FACBrain() override;

  VuEntity* NextTarget();
  void ReportTarget(VuEntity* fighter);
  void ReportBDA(VuEntity* fighter);
  void AddFighter(VuEntity* fighter, int waitList);
  void AcceptWaitingFighter(VuEntity* fighter);
  void RemoveFighter(VuEntity* fighter, int waitList);
  void ReleaseAllFighters();
  bool HasFighter() const { return currentFighter_ != nullptr; }
  bool FacHasFighter() override { return HasFighter(); }
  void FrameExec(SimTargetEntry* targetList, SimTargetEntry* target) override;

  VuEntity* CurrentFighter() const { return currentFighter_; }
  CampBaseClass* TargetUnit() const { return targetUnit_; }
  // Entry i of list 0 (the fighters) or 1 (the waiting ones), null beyond its end; their counts.
  VuEntity* ListEntry(int list, int index);
  int ListCount(int list);
  bool InList(int list, VuEntity* fighter);

  int targetComponentIndex = 0;
  int targetStrength = 0;
  uint32_t assignmentMade = 0;

  // A unit's vehicle count: an aggregated unit's slot counts, else its components.
  static int VehicleCount(CampBaseClass* unit);

 protected:
  // What the brain sends and asks of the world; a test stands in: a FAC message about an aircraft
  // from a sender, the nearest enemy unit within the radius (cells) of a cell for the team,
  // whether a battalion not hostile to the team stands within 5 nm of the object, and the random
  // score of a BDA without kills (0..4).
  virtual void SendFac(VuEntity* about, VuEntity* sender, uint32_t code, VU_ID target, float delayMs,
                       const float (&data)[4]);
  virtual CampBaseClass* NearestEnemyUnit(int x, int y, int radius, int team);
  virtual bool FriendlyBattalionNear(VuEntity* object, int team);
  virtual int BdaDraw();
  // The unit designated (referenced while held).
  void SetTargetUnit(CampBaseClass* unit);

 private:
  void SetCurrentFighter(VuEntity* fighter);
  VuEntity* Head(int list);
  void SendTargetMessage(VuEntity* fighter, VuEntity* target, float delayMs);
  ReferencedTailInsertList* List(int list) const;

  std::unique_ptr<ReferencedTailInsertList> fighterList_;
  std::unique_ptr<ReferencedTailInsertList> waitList_;
  VuEntity* currentFighter_ = nullptr;
  CampBaseClass* targetUnit_ = nullptr;
};

// Whether a battalion not hostile to the team (relation neither 4 nor 5) stands within 5 nm of
// the object, by the campaign's grid of real units.
bool FriendlyBattalionNear(VuEntity* object, int team);

// The FAC brain of an aircraft, null for any other.
FACBrain* FACBrainOf(VuEntity* entity);
