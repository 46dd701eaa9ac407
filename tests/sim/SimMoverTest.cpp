// The sim mover: animation counts by class, its record against hand-written bytes and its
// refusals, the pushes into the drawable, updates from the owner, the slave driver, gun smoke and
// the line-of-sight cache.
#include <gtest/gtest.h>

#include <vector>

#include "SimCoreFixture.h"
#include "sim/core/base/SimMath.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimMoverDrivers.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEvents.h"

namespace simtest {
namespace {

using Bytes = std::vector<uint8_t>;

// Sizes the buffer from SaveSize, then checks that Save returns that same number, so every test
// that compares record bytes also checks that the two agree. EXPECT rather than ASSERT is used
// because the function returns a value.
Bytes RecordOf(const SimMoverClass& mover) {
  Bytes record(static_cast<size_t>(mover.SaveSize()));
  platform::ByteWriter out(record.data(), record.size());
  EXPECT_EQ(mover.Save(out), static_cast<int>(record.size()));
  return record;
}

class SimMoverTest : public SimCoreTest {};

TEST_F(SimMoverTest, AnimationCountsAndKindsFollowTheClassTableEntry) {
  struct Case {
    // DOF numbers in offsets must have kind kOffset and those in notPushed kind kNotPushed. Any
    // DOF in neither list is expected to be kAngle.
    uint16_t type;
    int dofs, switches, vertexDofs;
    std::vector<int> offsets, notPushed;
  };
  const Case cases[] = {
      {TypeOf(fighter), 57, 25, 6, {6, 7, 8}, {}},
      {kAircraftType, 29, 8, 6, {}, {2, 3, 4, 5}},
      {TypeOf(helicopter), 6, 2, 0, {}, {}},
      {TypeOf(tank), 3, 1, 0, {}, {}},
      {TypeOf(building), 0, 0, 0, {}, {}},
  };
  for (const Case& c : cases) {
    TestMover mover(c.type);
    EXPECT_EQ(mover.DOFCount(), c.dofs) << c.type;
    EXPECT_EQ(mover.SwitchCount(), c.switches) << c.type;
    EXPECT_EQ(mover.VertexDOFCount(), c.vertexDofs) << c.type;
    for (int dof = 0; dof < c.dofs; ++dof) {
      int32_t kind = SimMoverClass::kAngle;
      // Starts from kAngle and lets the lists override it: for the fighter row, DOF 7 matches the
      // entry 7 and becomes kOffset, while DOF 9 matches nothing and stays an angle.
      for (int o : c.offsets) kind = o == dof ? SimMoverClass::kOffset : kind;
      for (int n : c.notPushed) kind = n == dof ? SimMoverClass::kNotPushed : kind;
      EXPECT_EQ(mover.GetDOFKind(dof), kind) << c.type << " dof " << dof;
    }
    EXPECT_EQ(mover.PilotSlot(), 0);
    // 255 is the starting value of the copy, and it shows up as the 0xFF byte at the end of the
    // record in the next test.
    EXPECT_EQ(mover.PilotSlotCopy(), 255);
    EXPECT_EQ(mover.GetShortValue(), -1);
  }
}

TEST_F(SimMoverTest, RecordAgainstBytesInBothForms) {
  TestMover mover(TypeOf(tank));
  // DOF 1 keeps its value of 0 but gets another kind, and DOF 2 gets a value but keeps its kind,
  // so values and kinds written in the wrong order or to the wrong index would show. The four
  // different bytes of the switch reveal the byte order.
  mover.SetDOF(0, 1.0f);
  mover.SetDOF(2, -2.0f);
  mover.SetDOFKind(1, SimMoverClass::kOffset);
  mover.SetSwitch(0, 0x11223344);
  mover.SetPilotSlot(2);
  const Bytes record = RecordOf(mover);
  // The animation part is 42 bytes for a tank: three values, three kinds and one switch make 4 * 7
  // = 28, and three 4-byte counts plus two slot bytes make 14. What comes before it is the part of
  // the base classes, 173 bytes.
  const int base = static_cast<int>(record.size()) - 4 * (2 * 3 + 1 + 0) - 14;
  EXPECT_EQ(base, 92 + 81);
  const Bytes expected = {
      0x03, 0x00, 0x00, 0x00,                                                 // dofCount 3
      0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0,  // 1, 0, -2
      0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // angle, offset, angle
      0x00, 0x00, 0x00, 0x00,                                                 // vdofCount 0
      0x01, 0x00, 0x00, 0x00,                                                 // switchCount 1
      0x44, 0x33, 0x22, 0x11,                                                 // switch 0
      0x02, 0xFF,                                                             // pilotSlot, pilotSlotCopy
  };
  EXPECT_EQ(Bytes(record.begin() + base, record.end()), expected);
  EXPECT_EQ(mover.FileSaveSize(), mover.SaveSize() - 2);

  // The file form is the same without the two slot bytes.
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(mover.Save(file), mover.FileSaveSize());
  // The position in the file shows how much was really written, independently of what Save
  // returned.
  EXPECT_EQ(std::ftell(file), mover.FileSaveSize());
  std::fclose(file);

  platform::ByteReader in(record.data(), record.size());
  TestMover copy(in);
  ASSERT_FALSE(in.Failed());
  // Nothing may be left over: the constructor has to consume exactly what Save wrote, or whatever
  // follows the mover in a stream would be read from the wrong place.
  EXPECT_EQ(in.Left(), 0u);
  EXPECT_EQ(copy.GetDOFValue(2), -2.0f);
  EXPECT_EQ(copy.GetDOFKind(1), SimMoverClass::kOffset);
  EXPECT_EQ(copy.GetSwitch(0), 0x11223344u);
  EXPECT_EQ(copy.PilotSlot(), 2);
  // Saving the copy again and comparing all bytes also covers the fields that have no check of
  // their own above, such as the base part and the second slot byte.
  EXPECT_EQ(RecordOf(copy), record);
}

TEST_F(SimMoverTest, CountsBeyondTheArraysOrTheBytesAreRefused) {
  TestMover mover(TypeOf(tank));
  const Bytes record = RecordOf(mover);
  // Start of the animation part, counted back from the end: 28 bytes of values, kinds and the
  // switch, and 14 of counts and slots.
  const size_t animation = record.size() - (4 * 7 + 14);
  // Tries every shorter length, from an empty record to one missing only its last byte. A
  // constructor cannot return an error, so the refusal is read from the reader's Failed flag.
  for (size_t length = 0; length < record.size(); ++length) {
    platform::ByteReader in(record.data(), length);
    TestMover cut(in);
    EXPECT_TRUE(in.Failed()) << length;
  }
  struct Case {
    // The offsets follow the tank's layout: dofCount is at 0, vdofCount comes after it and 24
    // bytes of values and kinds (28), and switchCount 4 bytes later (32). A count of 50 is within
    // the limit of 57 but would need 400 bytes where 38 remain.
    size_t offset;  // of a count within the animation part
    uint32_t count;
  };
  // dofCount 58 > 57; vdofCount 7 > 6; switchCount 26 > 25; and a count the bytes cannot hold.
  for (const Case& c : {Case{0, 58}, Case{4 + 24, 7}, Case{8 + 24, 26}, Case{0, 50}}) {
    Bytes bad = record;
    // Overwrites the count low byte first, as the record stores it: 58 becomes 3A 00 00 00.
    for (int i = 0; i < 4; ++i) bad[animation + c.offset + static_cast<size_t>(i)] = static_cast<uint8_t>(c.count >> (8 * i));
    platform::ByteReader in(bad.data(), bad.size());
    TestMover refused(in);
    EXPECT_TRUE(in.Failed()) << c.offset << " " << c.count;
  }
}

TEST_F(SimMoverTest, TheFirstWakePushesEverySwitchThenOnlyChangedOnes) {
  TestMover* mover = NewMover(TypeOf(fighter));
  // Set before the wake, so that the first push already leaves DOF 10 out. With offsets 6, 7 and 8
  // that makes 57 - 3 - 1 = 53 angles.
  mover->SetDOFKind(10, SimMoverClass::kNotPushed);
  SimDriver.WakeObject(mover);
  RecordingDrawable* drawable = DrawableOf(mover);
  ASSERT_NE(drawable, nullptr);
  EXPECT_EQ(drawable->Count("switch "), 25);
  EXPECT_EQ(drawable->Count("offset "), 3);
  EXPECT_EQ(drawable->Count("angle "), 57 - 3 - 1);
  EXPECT_EQ(drawable->Count("vertex "), 6);
  // Emptied before each step, so that the counts below belong to that step alone.
  drawable->calls.clear();
  mover->SetSwitch(4, 1);
  mover->Exec();
  EXPECT_EQ(drawable->Count("switch "), 1);
  EXPECT_EQ(drawable->Count("switch 4=1"), 1);
  drawable->calls.clear();
  // With no switch set in between, a second step pushes none: the push has to clear the changed
  // mark.
  mover->Exec();
  EXPECT_EQ(drawable->Count("switch "), 0);

  // A mover read from a record pushes every switch at its first wake too.
  const Bytes record = RecordOf(*mover);
  platform::ByteReader in(record.data(), record.size());
  auto* copy = new TestMover(in);
  // The original is still in the database, so the copy gets an id of its own before it is
  // inserted, and a remote owner.
  copy->SetId(VU_ID{555, kRemote});
  copy->SetOwnerIdQuietly(VuSessionId(kRemote));
  ASSERT_EQ(vuDatabase->SilentInsert(copy), 1);
  SimDriver.WakeObject(copy);
  EXPECT_EQ(DrawableOf(copy)->Count("switch "), 25);
}

TEST_F(SimMoverTest, SimDataKeepsTheKindsAndAFullUpdateMarksChangedSwitches) {
  TestMover* mover = NewMover(TypeOf(tank), false);
  mover->SetDOFKind(1, SimMoverClass::kOffset);
  const float values[] = {4.0f, 5.0f, 6.0f, 7.0f};
  // Four values for a tank with three DOFs: the fourth is dropped, and reading DOF 3 gives 0. Only
  // values are set, so DOF 1 remains an offset.
  mover->SetDOFs(values, 4);
  EXPECT_EQ(mover->GetDOFValue(1), 5.0f);
  EXPECT_EQ(mover->GetDOFKind(1), SimMoverClass::kOffset);
  EXPECT_EQ(mover->GetDOFValue(3), 0.0f);


  // A full update from the owner: the copy takes its DOFs and kinds and marks the switches that
  // differ.
  VortanGameHooks hooks;
  hooks.createSimEntity = [](uint16_t, uint16_t size, const VU_BYTE* data) -> VuEntity* {
    platform::ByteReader in(data, size);
    auto* copy = new TestMover(in);
    // Accepts the entity only if reading succeeded and used up every byte; otherwise the half-read
    // copy is released and null is returned.
    if (!in.Failed() && in.Left() == 0) return copy;
    gamelayer::Release(copy);
    return nullptr;
  };
  SetVortanGameHooks(hooks);
  mover->SetSwitch(0, 0);
  // The wake pushes every switch, so the log is cleared afterwards; a later "switch 0=9" can then
  // come only from the update.
  SimDriver.WakeObject(mover);
  RecordingDrawable* drawable = DrawableOf(mover);
  drawable->calls.clear();
  auto* source = new TestMover(TypeOf(tank));
  // Same id as the mover but a remote owner: the source stands for the owner's state of the same
  // entity.
  source->SetId(mover->Id());
  source->SetOwnerIdQuietly(VuSessionId(kRemote));
  source->SetSwitch(0, 9);
  source->SetDOF(2, 3.0f);
  source->SetDOFKind(2, SimMoverClass::kOffset);
  InsertRemote(kRemote);
  gamelayer::DeliverFullUpdate(source, mover, kRemote);
  EXPECT_EQ(mover->GetSwitch(0), 9u);
  // The mark is checked before Exec, because the step that pushes the switch also clears it.
  EXPECT_TRUE(mover->SwitchChanged(0));
  EXPECT_EQ(mover->GetDOFValue(2), 3.0f);
  EXPECT_EQ(mover->GetDOFKind(2), SimMoverClass::kOffset);
  mover->Exec();
  EXPECT_EQ(drawable->Count("switch 0=9"), 1);
}

TEST_F(SimMoverTest, TheSlaveDriverTakesAnUpdateAsItIsWhileTheCopySleeps) {
  TestMover* copy = NewMover(TypeOf(tank), false);
  copy->SetupRemoteDriver();
  ASSERT_EQ(copy->EntityDriver()->Type(), VU_DELAY_SLAVE_DRIVER);
  auto* source = new TestMover(TypeOf(tank));
  const VuScopedReference holdSource(source);
  source->SetPosition(1000.0, 2000.0, -3000.0);
  // A 3-4-5 triangle: 300 and 400 ft/s give the speed of 500 expected below.
  source->SetDelta(300.0f, 400.0f, 0.0f);
  source->SetYPR(0.5f, 0.1f, 0.0f);
  VuPositionUpdateEvent update(source, nullptr);
  EXPECT_EQ(copy->EntityDriver()->HandlePositionUpdate(&update), 1);
  EXPECT_DOUBLE_EQ(copy->XPos(), 1000.0);
  EXPECT_DOUBLE_EQ(copy->YPos(), 2000.0);
  EXPECT_FLOAT_EQ(copy->Yaw(), 0.5f);
  EXPECT_FLOAT_EQ(copy->GetVt(), 500.0f);
  // Z points down, so the position of -3000 is an altitude of 3000 feet for the airspeed
  // conversion.
  EXPECT_FLOAT_EQ(copy->GetKias(), TrueToCalibratedAirspeed(500.0f * kKnotsPerFootPerSecond, 3000));

  // Awake, the slave's step dead-reckons and runs the mover's step.
  SimDriver.WakeObject(copy);
  copy->EntityDriver()->Exec(vuxGameTime + 1000);
  EXPECT_EQ(copy->steps, 1);
  EXPECT_GT(copy->GetVt(), 0.0f);
  // Ownership coming here swaps in the master driver.
  copy->ChangeOwner(vuLocalSession);
  EXPECT_EQ(copy->EntityDriver()->Type(), VU_MASTER_DRIVER);
  // The remote state belongs to the slave role and must be gone once this machine owns the mover.
  EXPECT_EQ(copy->remoteState, nullptr);
}

TEST_F(SimMoverTest, RemoteGunSmokeEveryCycleForAircraftOnceASecondForOthers) {
  TestMover* aircraft = NewMover(kAircraftType, false);
  aircraft->airplane = true;
  TestMover* tank = NewMover(TypeOf(simtest::tank), false);
  for (TestMover* mover : {aircraft, tank}) {
    mover->SetupRemoteDriver();
    mover->SetFlagNoDirty(SimFlag::firing);
  }
  gSimElapsedMs = 10000;
  for (int cycle = 0; cycle < 20; ++cycle) {
    gHookLog.calls.clear();
    aircraft->Exec();
    EXPECT_EQ(gHookLog.Count("effect 61"), 1) << cycle;
    // The first cycle starts the trail and the other nineteen each add one point to it, so a trail
    // started anew every cycle would fail here.
    EXPECT_EQ(gHookLog.Count(cycle == 0 ? "trail 11" : "point"), 1) << cycle;
    gHookLog.calls.clear();
    tank->Exec();
    // Cycles of 100 ms: the tank puffs at 0, 1000 and 2000 ms.
    EXPECT_EQ(gHookLog.Count("effect 61"), cycle % 10 == 0 ? 1 : 0) << cycle;
    gSimElapsedMs += 100;
  }
  gHookLog.calls.clear();
  // Once the firing flag is cleared, the next step lets the trail fade.
  aircraft->UnSetFlagNoDirty(SimFlag::firing);
  aircraft->Exec();
  EXPECT_TRUE(gHookLog.Saw("fade"));
}

TEST_F(SimMoverTest, LineOfSightIsCachedLongerOnTheGround) {
  TestMover* mover = NewMover(TypeOf(tank));
  TestMover* target = NewMover(TypeOf(tank));
  mover->SetPosition(0, 0, 0);
  target->SetPosition(100, 0, 0);
  auto* entry = new SimTargetEntry(target);
  // The test holds its own reference to the entry until the Release at the end.
  entry->Reference();
  struct Case {
    bool moverOnGround, targetOnGround;
    uint32_t interval;
  };
  // The mover's own state weighs most: on the ground it waits 5000 ms for a ground target and 1000
  // ms for one in the air, but in the air only 200 ms.
  for (const Case& c : {Case{true, true, 5000}, Case{true, false, 1000}, Case{false, true, 200}}) {
    c.moverOnGround ? mover->SetFlagNoDirty(SimFlag::onGround) : mover->UnSetFlagNoDirty(SimFlag::onGround);
    c.targetOnGround ? target->SetFlagNoDirty(SimFlag::onGround) : target->UnSetFlagNoDirty(SimFlag::onGround);
    // Makes the check due at once, whatever time the previous case left in the entry.
    entry->LocalData()->nextLOSCheck = 0;
    gSimElapsedMs = 100000;
    gHookLog.terrainChecks = 0;
    int checks = 0;
    for (uint32_t t = 0; t < 10000; t += 50) {
      gSimElapsedMs = 100000 + t;
      EXPECT_TRUE(mover->CheckLOS(entry));
      // Asked at the same instant as CheckLOS, this must use the cached answer too; a terrain test
      // of its own would raise the count.
      EXPECT_TRUE(mover->CheckCompositeLOS(entry));
    }
    checks = gHookLog.terrainChecks;
    // The number of intervals begun in 10 seconds, rounded up: 2 for 5000 ms, 10 for 1000 ms and
    // 50 for 200 ms.
    EXPECT_EQ(checks, static_cast<int>((10000 + c.interval - 1) / c.interval)) << c.interval;
  }
  // Both above the highest terrain: no terrain test at all.
  gHookLog.ceiling = 0.0f;
  // Z of -5000 is 5000 feet up, above the ceiling of 0 set in the hook log. The check is made due
  // again, so the missing terrain test cannot be explained by the cache.
  mover->SetPosition(0, 0, -5000);
  target->SetPosition(100, 0, -5000);
  entry->LocalData()->nextLOSCheck = 0;
  gHookLog.terrainChecks = 0;
  EXPECT_TRUE(mover->CheckLOS(entry));
  EXPECT_EQ(gHookLog.terrainChecks, 0);
  EXPECT_FALSE(mover->CheckLOS(nullptr));
  entry->Release();
}

}  // namespace
}  // namespace simtest
