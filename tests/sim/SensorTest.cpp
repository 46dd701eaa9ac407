// The sensor base: lock references, the hand-off of a lock to a target's present form, the
// drawable's renderer and the look-up of a vehicle's sensor by type.
#include <gtest/gtest.h>

#include <memory>

#include "LogCapture.h"
#include "SimCoreFixture.h"
#include "campaign/entities/CampBase.h"
#include "sim/core/base/SimTarget.h"
#include "sim/sensors/Sensor.h"

namespace simtest {
namespace {

class TestSensor : public SensorClass {
 public:
  // The base constructor takes the platform only, so the type is set in the body, after the base
  // part has been built.
  TestSensor(SimMoverClass* platform, int type) : SensorClass(platform) { sensorType = type; }
};

// A campaign unit whose life the test decides.
class TestCampUnit : public CampBaseClass {
 public:
  explicit TestCampUnit(uint16_t type) : CampBaseClass(type) {}
  bool IsDead() const override { return dead; }
  bool dead = false;
};

class SensorTest : public SimCoreTest {
 protected:
  // The platform is made on first use and kept, so later calls in the same test return the same
  // mover.
  TestMover* Platform() { return platform_ != nullptr ? platform_ : platform_ = NewMover(TypeOf(fighter)); }
  TestMover* platform_ = nullptr;
};

// One step of a lock's life and the counts it leaves: entry a's references and the target
// object's entity references (one per referenced entry).
struct LockStep {
  const char* what;
  // A plain function pointer, so the steps' lambdas cannot capture; they reach the sensor, entries
  // and object through their parameters only.
  void (*act)(TestSensor& sensor, SimTargetEntry* a, SimTargetEntry* b, VuEntity* object);
  bool lockedOnA;
  // The test's own hold counts 1 and a lock on the entry adds 1, so a stands at 2 while locked and
  // at 1 otherwise.
  int refsA;
  // Counted above the target's starting references: 2 for a and b, and 3 while an entity lock
  // keeps an entry of its own.
  int objectRefs;
};

TEST_F(SensorTest, LockReferencesFollowTheLock) {
  TestMover* target = NewMover(TypeOf(tank));
  const int baseRefs = target->RefCount();
  // The steps run in order on one sensor, each starting from the state the last one left.
  // Repeating a lock must not add a reference, whether by entry or by entity, and power coming
  // back must not bring back the lock that power off released.
  const LockStep steps[] = {
      {"lock a", [](TestSensor& s, SimTargetEntry* a, SimTargetEntry*, VuEntity*) { s.SetSensorTarget(a); }, true, 2, 2},
      {"same entry again", [](TestSensor& s, SimTargetEntry* a, SimTargetEntry*, VuEntity*) { s.SetSensorTarget(a); },
       true, 2, 2},
      {"replace by b", [](TestSensor& s, SimTargetEntry*, SimTargetEntry* b, VuEntity*) { s.SetSensorTarget(b); }, false, 1, 2},
      {"back to a", [](TestSensor& s, SimTargetEntry* a, SimTargetEntry*, VuEntity*) { s.SetSensorTarget(a); }, true, 2, 2},
      {"power off", [](TestSensor& s, SimTargetEntry*, SimTargetEntry*, VuEntity*) { s.SetPower(0); }, false, 1, 2},
      {"power on again", [](TestSensor& s, SimTargetEntry*, SimTargetEntry*, VuEntity*) { s.SetPower(1); }, false, 1, 2},
      {"null", [](TestSensor& s, SimTargetEntry*, SimTargetEntry*, VuEntity*) { s.SetSensorTarget(nullptr); }, false, 1, 2},
      {"entity lock", [](TestSensor& s, SimTargetEntry*, SimTargetEntry*, VuEntity* o) { s.SetSensorTargetEntity(o); },
       false, 1, 3},
      {"entity lock again", [](TestSensor& s, SimTargetEntry*, SimTargetEntry*, VuEntity* o) { s.SetSensorTargetEntity(o); },
       false, 1, 3},
      {"entity null", [](TestSensor& s, SimTargetEntry*, SimTargetEntry*, VuEntity*) { s.SetSensorTargetEntity(nullptr); },
       false, 1, 2},
  };
  // The list's entries: held once each by the test, as a target list holds them.
  auto* a = new SimTargetEntry(target);
  auto* b = new SimTargetEntry(target);
  // Without the test's own reference, the sensor's release in a step such as "replace by b" would
  // drop the last one, and the count read from a afterwards would come from a dead entry.
  a->Reference();
  b->Reference();
  {
    // The inner block ends the sensor's life while it still holds an entity lock, so the count
    // after it, down from 3 to 2 above the base, tests the destructor.
    TestSensor sensor(Platform(), SimSensor::kRadar);
    for (const LockStep& step : steps) {
      step.act(sensor, a, b, target);
      SCOPED_TRACE(step.what);
      EXPECT_EQ(sensor.CurrentTarget() == a, step.lockedOnA);
      EXPECT_EQ(a->RefCount(), step.refsA);
      EXPECT_EQ(target->RefCount(), baseRefs + step.objectRefs);
    }
    // The entity lock's own entry lives exactly as long as the sensor's reference.
    sensor.SetSensorTargetEntity(target);
    ASSERT_NE(sensor.CurrentTarget(), nullptr);
    EXPECT_EQ(sensor.CurrentTarget()->RefCount(), 1);
    EXPECT_EQ(target->RefCount(), baseRefs + 3);
  }
  // The destructor released it.
  EXPECT_EQ(target->RefCount(), baseRefs + 2);
  a->Release();
  b->Release();
  EXPECT_EQ(target->RefCount(), baseRefs);
}

// The pointer itself is compared, so rebuilding an equal entry for the same live object would fail
// too.
TEST_F(SensorTest, ALockOnALiveObjectStays) {
  TestMover* target = NewMover(TypeOf(tank));
  TestSensor sensor(Platform(), SimSensor::kRadar);
  sensor.SetSensorTargetEntity(target);
  SimTargetEntry* held = sensor.CurrentTarget();
  sensor.CheckLockedTarget();
  EXPECT_EQ(sensor.CurrentTarget(), held);
  EXPECT_EQ(held->RefCount(), 1);
}

TEST_F(SensorTest, ALockOnADeadObjectMovesToItsAggregatedUnitWithTheLocalData) {
  auto* unit = new TestCampUnit(TypeOf(tank));
  ASSERT_EQ(vuDatabase->SilentInsert(unit), 1);
  unit->SetAggregate(true);
  TestMover* target = NewMover(TypeOf(tank));
  target->SetCampaignObject(unit);
  TestSensor sensor(Platform(), SimSensor::kRWR);
  sensor.SetSensorTargetEntity(target);
  // An arbitrary range serves as a marker: finding 4321 on the new entry shows that the local data
  // moved along with the lock.
  sensor.CurrentTarget()->LocalData()->range = 4321.0f;
  target->SetFlagNoDirty(SimFlag::dead);
  sensor.CheckLockedTarget();
  ASSERT_NE(sensor.CurrentTarget(), nullptr);
  EXPECT_EQ(sensor.CurrentTarget()->BaseData(), unit);
  EXPECT_EQ(sensor.CurrentTarget()->LocalData()->range, 4321.0f);
  EXPECT_EQ(sensor.CurrentTarget()->RefCount(), 1);
  // The unit dies too: nothing is left to lock.
  unit->dead = true;
  // The target is still flagged dead, so this locks a dead object again; the check would pass the
  // lock to the unit, finds that dead as well and drops it.
  sensor.SetSensorTargetEntity(target);
  sensor.CheckLockedTarget();
  EXPECT_EQ(sensor.CurrentTarget(), nullptr);
}

TEST_F(SensorTest, HandOffModesFollowTheSensorType) {
  // Indexed by sensor type: type 1 gives mode 2, types 2 and 4 give mode 0, and the rest give mode
  // 1.
  const int modes[] = {1, 2, 0, 1, 0, 1, 1};
  for (int type = 0; type < 7; ++type) {
    TestSensor sensor(Platform(), type);
    EXPECT_EQ(sensor.HandoffMode(), modes[type]) << "type " << type;
    EXPECT_EQ(sensor.IsIrstOrRadar(), type == 0 || type == 1) << "type " << type;
  }
}

TEST_F(SensorTest, FindSensorTakesTheFirstOfTheTypeAndNeverTheTargetingPodType) {
  TestMover* vehicle = Platform();
  // Slot 0 stays empty, so the search has to pass over a slot without a sensor. Two radars show
  // that the lower slot wins, and the pod in slot 3 shows that its type is refused even when
  // fitted.
  vehicle->SetSensorSlots(4);
  vehicle->SetSensor(1, std::make_unique<TestSensor>(vehicle, SimSensor::kRadar));
  vehicle->SetSensor(2, std::make_unique<TestSensor>(vehicle, SimSensor::kRadar));
  vehicle->SetSensor(3, std::make_unique<TestSensor>(vehicle, SimSensor::kTargetingPod));
  EXPECT_EQ(FindSensor(vehicle, SimSensor::kRadar), vehicle->Sensor(1));
  EXPECT_EQ(FindSensor(vehicle, SimSensor::kIRST), nullptr);
  EXPECT_EQ(FindSensor(vehicle, SimSensor::kTargetingPod), nullptr);
  EXPECT_EQ(FindSensor(nullptr, SimSensor::kRadar), nullptr);
}

TEST_F(SensorTest, ADrawableWithoutADisplayOfItsOwnOnlySaysSoAndASensorRecordsItsDisplay) {
  const LogCapture log("general");
  DrawableClass plain;
  plain.Display(nullptr);
  EXPECT_EQ(log.Count("No Display!"), 1);
  EXPECT_EQ(plain.GetDisplay(), nullptr);
  plain.DisplayExit();
  TestSensor sensor(Platform(), SimSensor::kRadar);
  // Any address will do: the sensor only keeps it.
  auto* display = reinterpret_cast<Display2D*>(&sensor);
  sensor.Display(display);
  EXPECT_EQ(sensor.display, display);
  // The count is still the 1 from the plain drawable, so the sensor's own Display did not fall
  // back on the base message.
  EXPECT_EQ(log.Count("No Display!"), 1);
}

}  // namespace
}  // namespace simtest
