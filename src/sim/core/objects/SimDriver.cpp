// SimDriverClass: start and end, the lists, waking, the player's vehicle, pause and the hat.
#include "sim/core/objects/SimDriver.h"

#include "app/ConfigVars.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/CampaignSimServices.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimLoopState.h"
#include "sim/core/objects/GameManager.h"
#include "sim/core/objects/PlayerGeneration.h"
#include "sim/core/objects/SimMover.h"
#include "sim/input/ForceFeedback.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/entities/VortanFilters.h"
#include "vortlib/entities/VortanLists.h"
#include "vortlib/joindata/GameClock.h"
#include "vu/core/VuIterator.h"

// Runs the bookkeeping around the simulation: the lists of objects, which components are awake,
// the player's vehicle, pausing and the hat switch. Init creates the lists and Exit destroys them;
// in between, the add and remove calls keep an object's own list and a combined list in step. The
// player's vehicle is published through an atomic pointer together with a generation counter, so
// other code can notice a change. Objects retired while the sim is active wait in a queue until
// CleanupRetired.
SimDriverClass SimDriver;

// These defaults equal SetFrameTiming(50, 1): one minor frame of 50 ms in each major frame, at 20
// per second.
float gMajorFrameSec = 0.05f, gMajorFrameRate = 20.0f, gMinorFrameSec = 0.05f, gMinorFrameRate = 20.0f;
float gLastMajorFrameSec = 0.05f;
int gMinorFramesPerMajor = 1;
std::atomic<uint32_t> gSimElapsedMs{0};
std::atomic<uint32_t> gSimFrameCount{0};
std::atomic<bool> gSimCycleRan{false};
std::atomic<bool> gPlayerInSim{false};
std::atomic<bool> gSimActive{false};

namespace {

// Goes up whenever the player's vehicle changes, and also in Init and Exit. A cached value that
// differs from the current one means the player must be looked up again.
std::atomic<uint32_t> gPlayerGeneration{0};

constexpr uint8_t kUnitClass = 6;
constexpr uint8_t kObjectiveClass = 4;
constexpr int kCockpitView2D = 2;
constexpr int kPlayerControl = 0x10000;  // sim flag of the vehicle the player flies

// The campaign's units of type 1 and its objectives (the campaign-unit list also leaves out units
// with unit flag bit 17, which the units test as they add themselves).
class CampUnitFilter : public VortanFilter {
 public:
  bool Test(VuEntity* entity) override {
    const uint8_t* key = entity->EntityType()->classInfo;
    return entity->Type() > 100 && key[VU_CLASS] == kUnitClass && key[VU_TYPE] == 1;
  }
  VuFilter* Copy() override { return new CampUnitFilter(*this); }
};

class CampObjectiveFilter : public VortanFilter {
 public:
  bool Test(VuEntity* entity) override {
    // The type number is tested first, so the class bytes are read only for types above 100.
    return entity->Type() > 100 && entity->EntityType()->classInfo[VU_CLASS] == kObjectiveClass;
  }
  VuFilter* Copy() override { return new CampObjectiveFilter(*this); }
};

// A list of the sim driver: registered, so that entities leaving the database leave it, but
// filled only by the sim driver's add operations (the library's automatic insertion is refused).
template <class Base>
class SimDriverList : public Base {
 public:
  using Base::Base;
  int Insert(VuEntity*) override { return 0; }
};
using SimDriverHash = SimDriverList<VortanPrivateHash>;
using SimDriverLinkedList = SimDriverList<VortanPrivateList>;

template <class Filter>
VuFilteredHashTable* MakeHash(const char* name) {
  // The filter lives only until this function returns, so the list has to work from its own copy.
  Filter filter;
  auto* list = new SimDriverHash(name, &filter, SimDriverClass::kListBuckets);
  list->Register();
  return list;
}

template <class Filter>
VuFilteredList* MakeList(const char* name) {
  Filter filter;
  auto* list = new SimDriverLinkedList(name, &filter);
  list->Register();
  return list;
}

// The airbases' list is the one the database fills: each airbase objective owns its tower, so the
// list takes the airbases the airbase filter passes as they enter the database.
template <class Filter>
VuFilteredList* MakeDatabaseList(const char* name) {
  Filter filter;
  auto* list = new VortanPrivateList(name, &filter);
  list->Register();
  return list;
}

template <class List>
void Dispose(List*& list) {
  if (list == nullptr) return;
  // Unregistering comes before the delete so that the database does not keep a pointer to a dead
  // list. The pointer is taken by reference and nulled, which makes a second call do nothing.
  list->Unregister();
  delete list;
  list = nullptr;
}

template <class List>
void Insert(List* list, VuEntity* entity) {
  // LooseInsert is used because SimDriverList's own Insert refuses everything. The null test makes
  // additions do nothing when the list does not exist, as after Exit.
  if (list != nullptr && entity != nullptr) list->LooseInsert(entity);
}

template <class List>
void Remove(List* list, VuEntity* entity) {
  if (list != nullptr && entity != nullptr) list->Remove(entity);
}

// An entity's own list and the combined list it is also in (SimDcomb or SimDcombf), together.
void InsertBoth(VuFilteredHashTable* own, VuFilteredHashTable* combined, VuEntity* entity) {
  Insert(own, entity);
  Insert(combined, entity);
}

void RemoveBoth(VuFilteredHashTable* own, VuFilteredHashTable* combined, VuEntity* entity) {
  Remove(own, entity);
  Remove(combined, entity);
}

// Having no communications manager counts as offline.
bool Offline() { return gCommsMgr == nullptr || !gCommsMgr->Online(); }

// The eight 45-degree sectors of the hat, 0 north (centred on 0) clockwise; -1 for none.
int HatSector(int hat) {
  if (hat < 0 || hat >= 36000) return -1;
  // Adding half a sector centres each sector on its direction, and the remainder folds the last
  // half back to north. 2249 gives 0, 2250 gives 1, and 33750 gives 8, which becomes 0.
  return ((hat + 2250) / 4500) % 8;
}

bool Is3DViewMode(int mode) { return (mode >= 3 && mode <= 7) || mode == 14; }

}  // namespace

uint32_t PlayerGeneration() { return gPlayerGeneration.load(std::memory_order_acquire); }

// Splits a major frame into the fewest equal minor frames that stay within the length limit. If
// the limit were 0.05 s, a frame of 0.12 s would need three of 0.04 s. Very short frames are first
// raised to the minimum.
SimFrameTiming FrameTimingFor(uint32_t deltaMs) {
  const float major = std::max(static_cast<float>(deltaMs) / 1000.0f, SimDriverClass::kMinMajorFrameSec);
  // Stays at the maximum when no count meets the limit; the minor frames then run longer than the
  // limit instead of growing in number.
  int count = SimDriverClass::kMaxMinorFrames;
  for (int n = 1; n <= SimDriverClass::kMaxMinorFrames; ++n) {
    if (major / static_cast<float>(n) <= SimDriverClass::kMaxMinorFrameSec) {
      count = n;
      break;
    }
  }
  return {major, count, major / static_cast<float>(count)};
}

SimFrameTiming CurrentFrameTiming() { return {gMajorFrameSec, gMinorFramesPerMajor, gMinorFrameSec}; }

// Both arguments must be above zero, since the rates and the minor frame come from divisions. 25
// ms with a count of 2 gives a major frame of 0.05 s at 20 per second and minor frames at 40 per
// second.
void SimDriverClass::SetFrameTiming(int minorMs, int count) {
  gMinorFramesPerMajor = count;
  gMajorFrameSec = static_cast<float>(minorMs) * static_cast<float>(count) * 0.001f;
  gMajorFrameRate = 1.0f / gMajorFrameSec;
  gMinorFrameSec = gMajorFrameSec / static_cast<float>(count);
  gMinorFrameRate = 1.0f / gMinorFrameSec;
}

void SimDriverClass::Init() {
  SetFrameTiming(50, 1);
  motionOn = 1;
  playerEntity_ = nullptr;
  // Anyone holding a player from an earlier run sees a new generation.
  gPlayerGeneration.fetch_add(1, std::memory_order_acq_rel);
  simhook::LoadStaticData();
  SimDobj = MakeHash<ObjectFilter>("SimDobj");
  SimDcunit = MakeHash<CampUnitFilter>("SimDcunit");
  SimDcampObj = MakeHash<CampObjectiveFilter>("SimDcampObj");
  SimDfeature = MakeHash<FeatureFilter>("SimDfeature");
  SimDfaclist = MakeList<TargetFilter>("SimDfaclist");
  SimDatc = MakeDatabaseList<AirbaseFilter>("SimDatc");
  SimDtacan = MakeList<TankerFilter>("SimDtacan");
  SimDcomb = MakeHash<CombatantFilter>("SimDcomb");
  SimDcombf = MakeHash<CombatantFilter>("SimDcombf");
  SimDobjwncp = MakeHash<TargetFilter>("SimDobjwncp");
  lastDelta = 0;
  previousFlyState = -1;
  // Starts from the present game time, so the time before Init is not counted as part of a cycle.
  lastCycleTime = vuxGameTime;
  flyState = 0;
}

// With the sim inactive the object is cleaned up at once. Otherwise it is queued with a counted
// reference, which keeps it alive until CleanupRetired gets to it.
void SimDriverClass::Retire(SimBaseClass* object) {
  if (!gSimActive.load()) {
    object->Cleanup();
    return;
  }
  const std::lock_guard hold(retiredLock_);
  retired_.emplace_back(object);
}

void SimDriverClass::CleanupRetired() {
  std::vector<VuScopedReference> retired;
  {
    const std::lock_guard hold(retiredLock_);
    // Taking the whole queue in one swap lets Cleanup run without the lock. An object retired
    // during that pass goes into the emptied queue and waits for the next call.
    retired.swap(retired_);
  }
  // The cast relies on Retire, which accepts only SimBaseClass objects. The references are dropped
  // when the local vector goes out of scope.
  for (const VuScopedReference& held : retired) static_cast<SimBaseClass*>(held.Get())->Cleanup();
}

void SimDriverClass::Exit() {
  // Comes first so that the waiting objects are cleaned up while the lists and static data still
  // exist.
  CleanupRetired();
  simhook::FreeStaticData();
  Dispose(SimDobj);
  Dispose(SimDfeature);
  Dispose(SimDcunit);
  Dispose(SimDcampObj);
  Dispose(SimDatc);
  Dispose(SimDfaclist);
  Dispose(SimDtacan);
  Dispose(SimDcomb);
  Dispose(SimDcombf);
  Dispose(SimDobjwncp);
  playerEntity_ = nullptr;
  gPlayerGeneration.fetch_add(1, std::memory_order_acq_rel);
}

// Movers and campaign units share SimDcomb, while features and objectives share SimDcombf. Each
// removal must name the same pair as its addition, or the object stays behind in one list.
void SimDriverClass::AddMover(SimBaseClass* mover) { InsertBoth(SimDobj, SimDcomb, mover); }
void SimDriverClass::RemoveMover(SimBaseClass* mover) { RemoveBoth(SimDobj, SimDcomb, mover); }
void SimDriverClass::AddFeature(SimBaseClass* feature) { InsertBoth(SimDfeature, SimDcombf, feature); }
void SimDriverClass::RemoveFeature(SimBaseClass* feature) { RemoveBoth(SimDfeature, SimDcombf, feature); }
void SimDriverClass::AddCampUnit(VortanEntity* unit) { InsertBoth(SimDcunit, SimDcomb, unit); }
void SimDriverClass::RemoveCampUnit(VortanEntity* unit) { RemoveBoth(SimDcunit, SimDcomb, unit); }
void SimDriverClass::AddCampObjective(VortanEntity* objective) { InsertBoth(SimDcampObj, SimDcombf, objective); }
void SimDriverClass::RemoveCampObjective(VortanEntity* objective) { RemoveBoth(SimDcampObj, SimDcombf, objective); }
void SimDriverClass::AddWithoutCampaign(SimBaseClass* object) { Insert(SimDobjwncp, object); }
void SimDriverClass::RemoveWithoutCampaign(SimBaseClass* object) { Remove(SimDobjwncp, object); }

void SimDriverClass::WakeObject(SimBaseClass* object) {
  if (object == nullptr || object->IsAwake()) return;
  // A vehicle in a player's slot wakes only while a session of the game flies it.
  if (object->IsEntityFlagSet(LocalFlag::playerSlots)) {
    // Must run before the flownByPlayer test below, which depends on the outcome of this check.
    GameManagerCheckPlayerEntity(object);
    if (!object->IsEntityFlagSet(LocalFlag::flownByPlayer)) return;
  }
  object->Wake();
}

// Wakes part of a unit's vehicles or an objective's buildings, according to the density settings,
// and links each component to its owner. Does nothing while the sim is inactive.
void SimDriverClass::WakeComponents(bool isUnit, VortanEntity* owner, VuLinkedList* components) {
  if (!gSimActive.load() || owner == nullptr || components == nullptr) return;
  int share = 0;
  int designated = -1;
  if (isUnit) {
    share = UnitCountVehicles(owner);
    if (share > 4) {
      const int density = simhook::VehicleDensity();
      // Units of up to four vehicles wake whole; larger ones are scaled by the square of the
      // density. Density 50 with 12 vehicles gives 30000 / 10000 + 2 = 5, and at 100 the share
      // exceeds the unit, so all are woken.
      share = density * density * share / 10000 + 2;
    }
    designated = UnitDesignatedSlot(owner);
  }
  const int buildings = isUnit ? 0 : simhook::BuildingDensity();
  int woken = 0;
  VuListIterator walk(components);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* component = dynamic_cast<VortanEntity*>(entity);
    if (component == nullptr || !component->IsSimEntity()) continue;
    auto* object = static_cast<SimBaseClass*>(component);
    if (isUnit) {
      // The designated vehicle is woken even after the share is used up, wherever it stands in the
      // list. The count covers each vehicle handed to WakeObject, including one that it leaves
      // asleep.
      if (woken < share || object->UnitSlot() == designated) {
        WakeObject(object);
        ++woken;
      }
    } else if (object->DisplayPriority() <= buildings) {
      // Buildings are chosen by their own priority and not by a count: the lower the number, the
      // sooner one appears as density rises.
      WakeObject(object);
    }
    // Done for sleeping components as well, so they also know their campaign owner.
    object->SetCampaignObject(owner);
  }
}

// Unlike waking, this does not ask whether the sim is active, so components can still be put to
// sleep while it is stopping.
void SimDriverClass::SleepComponents(VuLinkedList* components) {
  if (components == nullptr) return;
  VuListIterator walk(components);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* component = dynamic_cast<VortanEntity*>(entity);
    if (component != nullptr && component->IsSimEntity()) component->Sleep();
  }
}

void SimDriverClass::TogglePause() {
  const bool autoSim = g_nAutoSIM != 0;
  // Any running speed counts as unpaused, and resuming always sets 1. Pausing at 4 and toggling
  // again therefore gives normal speed, not 4.
  if (gTimeCompression.load() != 0) {
    SetTimeCompression(0);
    if (Offline()) simhook::SilenceRadioVoices();
    // Records that the user chose the pause; kept only when automatic sim is on.
    if (autoSim) gAutoSimUserPaused = true;
  } else {
    SetTimeCompression(1);
    if (Offline()) simhook::ResumeRadioVoices();
    if (autoSim) gAutoSimUserPaused = false;
  }
  motionOn = 1;
  // The elapsed time is set to the game clock on pausing and on resuming alike.
  gSimElapsedMs = vuxGameTime.load();
}

void SimDriverClass::SetPlayerEntity(SimMoverClass* vehicle) {
  // Setting the same vehicle again changes nothing, so the generation and the saved autopilot
  // modes are kept.
  if (vehicle == PlayerEntity()) return;
  // Null is let through because it clears the player. Other vehicles than aircraft and ejected
  // pilots are ignored, and the present player stays.
  if (vehicle != nullptr && !vehicle->IsAirplane() && !vehicle->IsEject()) return;
  playerEntity_.store(vehicle, std::memory_order_release);
  // Raised after the pointer is stored: a thread that reads the new generation with acquire order
  // also sees this vehicle or a later one.
  gPlayerGeneration.fetch_add(1, std::memory_order_acq_rel);
  gSavedAutopilotModes.masterMode = SimFireControl::kNav;
  gSavedAutopilotModes.subMode = SimFireControl::kETE;
  // The instrument-landing training start and its ATC call belong to the avionics.
  if (vehicle != nullptr && LocalGameType() == GameType::tacticalEngagement) NotBuiltYet("NavigationSystem ILS training");
  // With no vehicle left to feel, effects still playing on the stick would otherwise run on.
  if (vehicle == nullptr) JoystickStopAllEffects();
}

void SimDriverClass::HandlePOV(int hat) {
  const int mode = simhook::ViewMode();
  const int sector = HatSector(hat);
  if (mode == kCockpitView2D) {
    // The panel gets the centre of the sector, not the raw angle: 4400 falls in sector 1 and is
    // passed on as 4500.
    if (sector >= 0) simhook::StepCockpitPanel(sector * 4500);
    return;
  }
  if (!Is3DViewMode(mode)) return;
  // A released hat stops both movements. In the 2D cockpit it does nothing, since the branch above
  // handles only valid sectors.
  if (hat == -1) {
    simhook::ViewCommand(SimViewCommand::stopTilt);
    simhook::ViewCommand(SimViewCommand::stopPan);
    return;
  }
  using enum SimViewCommand;
  // Indexed by sector, clockwise from north. Straight directions first stop the other axis, and
  // diagonals move both: 9000 is sector 2, which stops the tilt and pans right.
  static constexpr SimViewCommand kSectors[8][2] = {
      {stopPan, up}, {right, up}, {stopTilt, right}, {right, down},
      {stopPan, down}, {down, left}, {stopTilt, left}, {left, up},
  };
  // Needed before the table lookup, because values such as 36000 are neither -1 nor a valid angle
  // and give sector -1.
  if (sector < 0) return;
  for (const SimViewCommand command : kSectors[sector]) simhook::ViewCommand(command);
}

bool SimDriverPlayerHasControl() {
  // The pointer is read once into a local, so the null test and the flag test concern the same
  // vehicle even if another thread changes the player in between.
  const SimMoverClass* player = SimDriver.PlayerEntity();
  return player != nullptr && player->IsSetFlag(kPlayerControl);
}

bool SimDriverPlayerEjecting() {
  const SimMoverClass* player = SimDriver.PlayerEntity();
  // Without a player the answer is false, so callers need no null test of their own.
  return player != nullptr && player->EjectTriggered();
}

void SimDriverHandlePOV(int hat) { SimDriver.HandlePOV(hat); }

float SimFrameTimeSeconds() { return gMajorFrameSec; }
