#pragma once
// The vehicle and aircraft tests' world: class data for the fighter and the tank, a gun and a
// missile of the weapon class data, hooks that record sounds and effects, the damage and death
// messages handed to the sim, and a campaign unit to belong to.
#include <memory>
#include <string>
#include <vector>

#include "RelGeomTestSupport.h"
#include "sim/core/base/SimHooks.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vu/VuMainThread.h"
#include "vu/core/VuMessageQueue.h"

namespace simtest {

// More class-table indices behind the sim's own.
enum VehicleTestClass : int { gun = simClassEnd, missileWeapon, vehicleTestEnd };

// What the sound and effect hooks were asked.
struct SoundLog {
  std::vector<int> sounds;
  std::vector<float> values;
  std::vector<SimSfxRequest> effects;
  std::vector<int> voices;
  int CountEffect(int kind) const;
  bool Played(int first, int last) const;
};
extern SoundLog gSoundLog;

// A campaign unit the vehicles can belong to.
class TestUnit : public VortanEntity {
 public:
  explicit TestUnit(uint16_t type) : VortanEntity(type) { SetEntityKind(EntityKind::campaign); }
  void Wake() override {}
  void Sleep() override {}
  uint16_t GetCampID() const override { return 77; }
  uint8_t GetCountry() const override { return 3; }
};

class VehicleTest : public SimCoreTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A vehicle of the fighter's class (1000 hit points), in the database.
  KindVehicle* NewVehicle(Kind kind, int country = 1, uint16_t type = TypeOf(fighter));
  TestUnit* NewUnit();
  // A damage message about the victim from the shooter (may be null).
  std::unique_ptr<DamageMsg> Damage(SimBaseClass* victim, SimBaseClass* shooter, uint32_t kind, float strength, float random,
                   uint16_t weaponType = 0);
  // Processes the messages posted here.
  void Dispatch() { gMainThread->Queue()->DispatchMessages(false); }
  uint32_t SentMessages() const { return GameSendStatisticsNow().messages; }
  // Steps the vehicle's Exec n frames of 50 ms.
  void Frames(SimBaseClass* vehicle, int n);

  float detail_ = 1.0f;
};

}  // namespace simtest
