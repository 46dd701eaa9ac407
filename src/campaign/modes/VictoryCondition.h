#pragma once
// One victory condition of a tactical engagement: what a team must do to a target to score its
// points. The conditions form a doubly linked list owned by their mission (TacticalMission.h);
// every walk and change of the list holds "vc_critical" (VictoryLock below).
//
// Types: 1 capture the objective; 2 destroy, on the objective, a feature of the kind its feature
// number `feature` is; 3 degrade the unit to at most `argument` tenths of its vehicles lost
// (10 - argument >= vehicles x 10 / full count); 4 destroy `argument` vehicles of the unit; 5
// damage the objective to a status of at most 100 - 10 x argument.
#include <cstdint>

#include "vu/base/VU_ID.h"

class TacticalMissionClass;
class VuWindowControl;

// The lock of the condition lists, made on first use. The guard enters and leaves it.
void EnterVictoryLock();
void LeaveVictoryLock();
struct VictoryLock {
  VictoryLock() { EnterVictoryLock(); }
  ~VictoryLock() { LeaveVictoryLock(); }
  VictoryLock(const VictoryLock&) = delete;
  VictoryLock& operator=(const VictoryLock&) = delete;
};

namespace VictoryType {
enum : int { capture = 1, destroyFeature = 2, degradeUnit = 3, destroyVehicles = 4, damageObjective = 5 };
}

class VictoryConditionClass {
 public:
  static constexpr int kKillRegistered = 0x1;
  static constexpr int kEditorBit = 0x4;

  // Appended at the end of the mission's list, numbered one above the highest number in it.
  explicit VictoryConditionClass(TacticalMissionClass* mission);
  // Unlinks itself.
  ~VictoryConditionClass();
  VictoryConditionClass(const VictoryConditionClass&) = delete;
  VictoryConditionClass& operator=(const VictoryConditionClass&) = delete;

  // Takes the condition off its mission's list (the list starts at its successor when it was first).
  void Unlink();

  int GetTeam() const { return team_; }
  void SetTeam(int team) { team_ = team; }
  int GetType() const { return type_; }
  void SetType(int type) { type_ = type; }
  VU_ID GetTargetID() const { return target_; }
  void SetTargetID(VU_ID id) { target_ = id; }
  uint16_t GetSubTarget() const { return targetCampId_; }
  void SetSubTarget(uint16_t campId) { targetCampId_ = campId; }
  int GetFeature() const { return feature_; }
  void SetFeature(int feature) { feature_ = feature; }
  int GetArgument() const { return argument_; }
  void SetArgument(int argument) { argument_ = argument; }
  int GetPoints() const { return points_; }
  void SetPoints(int points) { points_ = points; }
  int GetNumber() const { return number_; }
  int GetFlags() const { return flags_; }
  void SetFlags(int flags) { flags_ = flags; }
  void SetFlagBits(int bits) { flags_ |= bits; }
  void ClearFlagBits(int bits) { flags_ &= ~bits; }
  int IsAchieved() const { return achieved_; }
  void SetAchieved(int achieved) { achieved_ = achieved; }
  int GetStartVehicles() const { return startVehicles_; }
  void SetStartVehicles(int vehicles) { startVehicles_ = vehicles; }
  VuWindowControl* GetListItem() const { return listItem_; }
  void SetListItem(VuWindowControl* item) { listItem_ = item; }

  VictoryConditionClass* Previous() const { return previous_; }
  VictoryConditionClass* Next() const { return next_; }
  TacticalMissionClass* Mission() const { return mission_; }

 private:
  TacticalMissionClass* mission_ = nullptr;
  int achieved_ = 0;
  VictoryConditionClass* previous_ = nullptr;
  VictoryConditionClass* next_ = nullptr;
  int team_ = 0;
  int type_ = 0;
  VU_ID target_;
  int feature_ = -1;
  int argument_ = 0;
  int points_ = 0;
  int number_ = 1;
  int startVehicles_ = 0;
  int flags_ = 0;
  uint16_t targetCampId_ = 0;
  VuWindowControl* listItem_ = nullptr;
};
