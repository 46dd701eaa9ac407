/*
 * Builds the world the sim core's tests run in: four sim classes and the sim base's dirty scores
 * go into the class table, recording hooks replace the display, and the sim driver is started. The
 * hooks capture nothing and reach the running test through two globals, the log and a pointer to
 * the fixture's list of drawables, so only one fixture can be active at a time. Waking an object
 * gives it a drawable from that list; sleeping takes the pointer away again.
 */
#include "SimCoreFixture.h"

#include <algorithm>

#include "vortlib/entities/DirtyBuckets.h"
#include "vu/core/VuDatabase.h"

namespace simtest {

HookLog gHookLog;

bool HookLog::Saw(const std::string& call) const { return Count(call) > 0; }

// Compares whole entries, so a call logged with a number needs it too, as in "trail 3".
int HookLog::Count(const std::string& call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// Matches by prefix: "switch 1" also counts "switch 12=1", while "switch 1=" counts switch 1
// alone.
int RecordingDrawable::Count(const std::string& prefix) const {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

namespace {

// Waking objects get a recording drawable the test owns.
std::vector<std::unique_ptr<RecordingDrawable>>* gDrawables = nullptr;

SimHooks RecordingHooks() {
  SimHooks hooks;
  // The list owns the drawable and the object gets a bare pointer. Removal clears only that
  // pointer, so what was recorded can still be read after the object sleeps.
  hooks.insertObject = [](SimBaseClass* object) {
    gDrawables->push_back(std::make_unique<RecordingDrawable>());
    object->SetDrawable(gDrawables->back().get());
    gHookLog.calls.push_back("insert");
  };
  hooks.removeObject = [](SimBaseClass* object) {
    object->SetDrawable(nullptr);
    gHookLog.calls.push_back("remove");
  };
  hooks.groundLevel = [](float, float) { return gHookLog.ground; };
  hooks.areaCeiling = [] { return gHookLog.ceiling; };
  hooks.terrainLineOfSight = [](VuEntity*, VuEntity*) {
    ++gHookLog.terrainChecks;
    return true;
  };
  hooks.cloudLineOfSight = [](VuEntity*, VuEntity*) { return true; };
  hooks.viewMode = [] { return gHookLog.viewMode; };
  hooks.viewCommand = [](SimViewCommand command) {
    // Indexed by the command's value, so the names must stay in the order of SimViewCommand.
    static const char* const kNames[] = {"stopTilt", "stopPan", "up", "down", "left", "right"};
    gHookLog.calls.push_back(kNames[static_cast<int>(command)]);
  };
  hooks.stepCockpitPanel = [](int direction) { gHookLog.calls.push_back("panel " + std::to_string(direction)); };
  hooks.startTrail = [](int kind, float, float, float) {
    gHookLog.calls.push_back("trail " + std::to_string(kind));
    // The address serves only as a handle that is not null. All trails share it, and the hooks
    // here never read through it.
    static int trail;
    return reinterpret_cast<DrawableTrail*>(&trail);
  };
  hooks.addTrailPoint = [](DrawableTrail*, float, float, float) { gHookLog.calls.push_back("point"); };
  hooks.addEffect = [](int kind, float, float, float, float, float, float) {
    gHookLog.calls.push_back("effect " + std::to_string(kind));
  };
  hooks.fadeTrail = [](DrawableTrail*) { gHookLog.calls.push_back("fade"); };
  hooks.displayExit = [] { gHookLog.calls.push_back("display exit"); };
  hooks.displayCycle = [] {};
  hooks.runSfx = [] {};
  hooks.flushSfx = [] {};
  hooks.updateLoopingSounds = [](uint32_t, uint32_t) {};
  hooks.playSfx = [](int) {};
  hooks.stopAllSfx = [] { gHookLog.calls.push_back("stop sounds"); };
  hooks.resetSoundSimState = [] {};
  hooks.recording = [] { return false; };
  hooks.navigationStep = [] { return false; };
  hooks.loadStaticData = [] {};
  hooks.freeStaticData = [] {};
  return hooks;
}

}  // namespace

void SimCoreTest::SetUp() {
  GameLayerTest::SetUp();
  // The order must follow SimClass, because TypeOf() derives a type from the entry's position in
  // this table.
  gClassTables.entries.push_back(gamelayer::MakeEntry(fighter, {2, 7, 1, 7, 3}));
  gClassTables.entries.push_back(gamelayer::MakeEntry(helicopter, {2, 7, 5}));
  gClassTables.entries.push_back(gamelayer::MakeEntry(tank, {3, 7, 1}));
  gClassTables.entries.push_back(gamelayer::MakeEntry(building, {3, 2, 1}));
  gClassTables.dirtyPriorities.assign(SimBaseClass::kPriorityFirst + SimBaseClass::kPriorityCount, DirtyPriority{1});
  for (int p = 0; p < SimBaseClass::kPriorityCount; ++p) {
    gClassTables.dirtyPriorities[static_cast<size_t>(SimBaseClass::kPriorityFirst + p)].score =
        TestScore(static_cast<SimBaseClass::Priority>(p));
  }
  InitDirtyBuckets();
  gHookLog = HookLog{};
  // Set before the hooks are installed, since the insert hook uses the pointer without a check.
  gDrawables = &drawables_;
  SetSimHooks(RecordingHooks());
  SimDriver.Init();
}

void SimCoreTest::TearDown() {
  // The driver exits while the recording hooks are still installed. They are replaced before the
  // drawables pointer is cleared, so no insert hook can meet a null list.
  SimDriver.Exit();
  DisposeDirtyBuckets();
  SetSimHooks(SimHooks{});
  GameLayerTest::TearDown();
  gDrawables = nullptr;
}

TestMover* SimCoreTest::NewMover(uint16_t type, bool local) {
  auto* mover = new TestMover(type);
  // The owner is set before insertion, so the database sees the mover as remote from the start.
  if (!local) mover->SetOwnerIdQuietly(VuSessionId(kRemote));
  EXPECT_EQ(vuDatabase->SilentInsert(mover), 1);
  return mover;
}

// The cast holds because the insert hook hands out only this type; for a sleeping object the
// result is null.
RecordingDrawable* SimCoreTest::DrawableOf(SimBaseClass* object) { return static_cast<RecordingDrawable*>(object->Drawable()); }

}  // namespace simtest
