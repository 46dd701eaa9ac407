// Instant action on the sample installation as the program's start-up wires it: the player's
// flight and the first wave (two MiG-29s, 30 km ahead on his route) deaggregated into aircraft flown by the
// sim. The player flies straight and level; the MiGs take him as their target, paint him with
// their radars (his warning receiver sees them and their lock), close and shoot their radar
// missiles from beyond visual range, and the missile leaves its rail, homes on the MiG's lock and
// hits him. Shot down, he burns, explodes and his wreckage falls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "SampleCampaign.h"
#include "TempFolder.h"
#include "app/PlayerOptions.h"
#include "app/ConfigVars.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignSimServices.h"
#include "campaign/CampaignThread.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/modes/InstantAction.h"
#include "campaign/units/air/Flight.h"
#include "graphics/drawables/DrawableBSP.h"
#include "platform/Rand.h"
#include "resmgr/ResMgr.h"
#include "shell/SubsystemHooks.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/sfx/SfxClass.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/GameManager.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/input/SimInputs.h"
#include "sim/sensors/Rwr.h"
#include "sim/weapons/EjectedPilot.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/MissileData.h"
#include "sim/weapons/SMSBase.h"
#include "sim/weapons/SimWeapon.h"
#include "sim/weapons/WeaponStation.h"
#include "vortlib/messages/base/VortanMessageFilter.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vu/VuMainThread.h"
#include "vu/base/VuTime.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr float kFeetPerNm = 6076.115f;
constexpr uint32_t kSimMessageFamily = 1;
constexpr float kScreenStartNorth = 14826.0f;
constexpr float kPi = 3.14159265f;
constexpr float kRadiansPerDegree = kPi / 180.0f;
constexpr int kRadarSeeker = 1;  // the missile data's seeker type of an active radar missile

// The angle between two headings, 0 to pi.
float AngleBetween(float a, float b) { return std::fabs(std::remainder(a - b, 2.0f * kPi)); }

std::vector<AircraftClass*> AircraftOf(UnitClass* flight) {
  std::vector<AircraftClass*> found;
  if (flight->GetComponentList() == nullptr) return found;
  VuListIterator walk(flight->GetComponentList());
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    if (auto* aircraft = dynamic_cast<AircraftClass*>(entity)) found.push_back(aircraft);
  }
  return found;
}

// The last of the other side's live flights the air list holds: the first wave's MiGs.
FlightClass* EnemyWave(const FlightClass* player) {
  FlightClass* wave = nullptr;
  VuListIterator walk(AllAirList);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* flight = dynamic_cast<FlightClass*>(entity);
    if (flight != nullptr && flight != player && !flight->IsDead() && flight->GetOwner() != player->GetOwner()) wave = flight;
  }
  return wave;
}

float Range(const VuEntity& a, const VuEntity& b) {
  return static_cast<float>(std::hypot(a.XPos() - b.XPos(), a.YPos() - b.YPos()));
}

int Missiles(const AircraftClass& aircraft) {
  const SimStores* stores = aircraft.GetSMS();
  if (stores == nullptr) return 0;
  int missiles = 0;
  for (int n = 1; n < 11; ++n) {
    const SimStores::HardpointStore store = stores->StoreOnHardpoint(n);
    if (store.missileRangeNm > 0.0f) missiles += store.count;
  }
  return missiles;
}

class InstantActionFightersStartupTest : public ::testing::Test {
 protected:
  // The player's flight and the first wave, both in the sim, the player at his aircraft's controls.
  struct Fight {
    AircraftClass* jet = nullptr;
    std::vector<AircraftClass*> migs;
  };
  void EnterTheFight(Fight* fight) {
    FlightClass* player = IAState().playerFlight;
    ASSERT_NE(player, nullptr);
    FlightClass* wave = EnemyWave(player);
    ASSERT_NE(wave, nullptr);
    SimDriver.EnterSim();
    ASSERT_EQ(player->Deaggregate(vuLocalSessionEntity), 1);
    ASSERT_EQ(wave->Deaggregate(nullptr), 1);
    fight->jet = AircraftOf(player).front();
    fight->migs = AircraftOf(wave);
    ASSERT_EQ(fight->migs.size(), 2u);
    GameManager.AttachPlayerEntity(vuLocalSessionEntity, fight->jet, 0);
    GameManager.ReleasePlayer(vuLocalSessionEntity);
  }

  void SetUp() override {
    RegisterAllHooks();
    sample_ = std::make_unique<SampleCampaign>(CALIX_SAMPLE_DATA, save_.Path(), true);
    ASSERT_TRUE(sample_->Ready()) << sample_->Problem();
    session_.Make();
    ASSERT_EQ(vuDatabase->SilentInsert(vuLocalSessionEntity), 1);
    ResCreatePath(CALIX_SAMPLE_DATA, false);
    ResAddPath((std::string(CALIX_SAMPLE_DATA) + "\\sim").c_str(), true);
    // The program reads the campaign's AI inputs as it starts.
    savedInputs_ = gCampAIInputs;
    ReadCampAIInputs("Vortan4");
    // A new pilot's avionics, whatever options an earlier start-up loaded: with the realistic
    // ones his aircraft, hands off, sinks from its 10,000 ft.
    savedRealistic_ = IsRealisticAvionics();
    SetRealisticAvionics(false);
    // The program runs from its installation folder, where the sim's data files are read.
    folder_ = std::filesystem::current_path();
    std::filesystem::current_path(CALIX_SAMPLE_DATA);
    SimDriver.Init();
    IAState() = InstantActionState{};
    SetIAMode('f');
    SetIAStartTime(10 * 3600);
    // Where the screen's map starts the player until he moves its locator: on the theater's west
    // edge near its south-west corner (the locator's half width into the sample map).
    SetIAPosition(kScreenStartNorth, 0.0f);
    ASSERT_EQ(TheCampaign.LoadScenarioData(GameType::instantAction, "Instant"), 1);
    SetIALevel(0);
    CreateIAPlayerFlight();
    InitIAGameTime();
    BuildIAPlayerRoute();
    LoadIAWave();
    queue_ = std::make_unique<CampaignMessageQueue>();
  }
  void TearDown() override {
    queue_.reset();
    // Leaving the sim puts its objects to sleep, which lets go of their drawables.
    VuDatabaseIterator walk;
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
      if (auto* object = dynamic_cast<SimBaseClass*>(entity); object != nullptr && object->IsAwake()) object->Sleep();
    }
    // The display deletes the drawables it was handed at its next frame.
    OTWDriver.RunDeferredListChanges();
    gSimActive = false;
    SimDriver.Exit();
    IAState() = InstantActionState{};
    ForgetIADefaultsRead();
    sample_.reset();
    gCampAIInputs = savedInputs_;
    SetRealisticAvionics(savedRealistic_);
    std::filesystem::current_path(folder_);
  }

  std::filesystem::path folder_;
  TempFolder save_;
  CampaignMachineSession session_;
  std::unique_ptr<SampleCampaign> sample_;
  std::unique_ptr<CampaignMessageQueue> queue_;
  CampAIInputs savedInputs_;
  bool savedRealistic_ = false;
};

float SlantRange(const VuEntity& a, const VuEntity& b) {
  return static_cast<float>(std::hypot(std::hypot(a.XPos() - b.XPos(), a.YPos() - b.YPos()), a.ZPos() - b.ZPos()));
}

// The missiles the launchers released that are still in the air.
std::vector<const MissileClass*> MissilesOf(const std::vector<AircraftClass*>& launchers) {
  std::vector<const MissileClass*> found;
  VuDatabaseIterator walk;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    const auto* missile = dynamic_cast<const MissileClass*>(entity);
    if (missile == nullptr || missile->launchState == MissileClass::Carried || missile->IsDead()) continue;
    if (std::find(launchers.begin(), launchers.end(), missile->Parent()) != launchers.end()) found.push_back(missile);
  }
  return found;
}

// A missile a MiG launched that guides at the aircraft.
bool MissileFliesAt(const std::vector<AircraftClass*>& launchers, const VuEntity* target) {
  VuDatabaseIterator walk;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    const auto* missile = dynamic_cast<const MissileClass*>(entity);
    if (missile == nullptr || missile->launchState == MissileClass::Carried) continue;
    if (std::find(launchers.begin(), launchers.end(), missile->Parent()) == launchers.end()) continue;
    if (missile->Target() != nullptr && missile->Target()->BaseData() == target) return true;
  }
  return false;
}

// The player's end as a flight shows it: the time (s) of the lethal hit and of the explosion, the
// pieces of wreckage the explosion handed to the display (the sim driver's cycle runs the effects)
// with their models and vertical speeds (ft/s, down), and those speeds a second and a half later
// (before the shortest-lived burns out).
struct ShotDown {
  static constexpr float kFallSeconds = 1.5f;
  float lethalAt = -1.0f, explodedAt = -1.0f;
  std::vector<SimBaseClass*> pieces;
  std::vector<int> visuals;
  std::vector<float> startDz, endDz;

  bool Done(float seconds) const { return explodedAt >= 0.0f && seconds > explodedAt + kFallSeconds; }
  void Watch(const AircraftClass& jet, float seconds) {
    if (lethalAt < 0.0f && jet.StrengthRatio() <= 0.0f) lethalAt = seconds;
    if (explodedAt >= 0.0f && endDz.empty() && seconds >= explodedAt + kFallSeconds) {
      for (SimBaseClass* piece : pieces) endDz.push_back(piece->ZDelta());
    }
    if (explodedAt >= 0.0f || !jet.IsExploding()) return;
    explodedAt = seconds;
    const std::vector<QueuedEffect*>& running = OTWDriver.ActiveSfx();  // newest first
    for (auto it = running.rbegin(); it != running.rend(); ++it) {
      const auto* effect = dynamic_cast<const SfxClass*>(*it);
      if (effect == nullptr || effect->entity == nullptr || effect->entity->Type() != jet.Type()) continue;
      pieces.push_back(effect->entity);
      const auto* model = dynamic_cast<const DrawableBSP*>(effect->entity->Drawable());
      visuals.push_back(model != nullptr ? model->GetID() : -1);
      startDz.push_back(effect->entity->ZDelta());
    }
  }
};

// The pilots' draws (radar, shot chances) come from the seed of the row.
class InstantActionFightersBySeedTest : public InstantActionFightersStartupTest,
                                        public ::testing::WithParamInterface<unsigned> {};

TEST_P(InstantActionFightersBySeedTest, TheWavesFightersTargetThePlayerPaintHimAndShoot) {
  FlightClass* player = IAState().playerFlight;
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(IAState().waveLoaded);
  FlightClass* wave = EnemyWave(player);
  ASSERT_NE(wave, nullptr) << "the first wave's MiGs";

  // In the sim: the deaggregated aircraft wake into the sim's lists.
  SimDriver.EnterSim();
  ASSERT_EQ(player->Deaggregate(vuLocalSessionEntity), 1);
  ASSERT_EQ(wave->Deaggregate(nullptr), 1);
  const std::vector<AircraftClass*> own = AircraftOf(player), migs = AircraftOf(wave);
  ASSERT_EQ(own.size(), 1u);
  ASSERT_EQ(migs.size(), 2u);
  AircraftClass* jet = own.front();
  // The player takes his aircraft from its brain and flies it by hand, his stick centred.
  GameManager.AttachPlayerEntity(vuLocalSessionEntity, jet, 0);
  GameManager.ReleasePlayer(vuLocalSessionEntity);
  ASSERT_EQ(jet->autopilotType, AircraftClass::kAPOff);
  for (AircraftClass* mig : migs) ASSERT_NE(dynamic_cast<DigitalBrain*>(mig->theBrain.get()), nullptr);
  // The display hangs the player's stores on his fighter's model (the sample's fighter shows them):
  // each carries its model, drawn as a part of the aircraft's (not on its own in the scene).
  int hung = 0;
  {
    auto* sms = dynamic_cast<SMSBaseClass*>(jet->GetSMS());
    ASSERT_NE(sms, nullptr);
    for (int n = 1; n < sms->NumHardpoints(); ++n) {
      const WeaponStation* station = sms->Hardpoint(n);
      for (SimWeapon* w = station != nullptr ? station->weapons : nullptr; w != nullptr; w = w->nextOnStation) {
        const auto* model = dynamic_cast<const DrawableBSP*>(w->Drawable());
        if (model != nullptr && !model->InDisplayList()) ++hung;
      }
    }
  }
  EXPECT_GT(hung, 0) << "the fighter's stores hang as models";
  auto* rwr = dynamic_cast<RwrClass*>(jet->FindSensor(SimSensor::kRWR));
  ASSERT_NE(rwr, nullptr) << "the player's warning receiver";
  const float startRange = Range(*jet, *migs.front());
  // They meet head-on: the MiGs stand off his nose and fly back down his course.
  const float bearing = std::atan2(migs.front()->YPos() - jet->YPos(), migs.front()->XPos() - jet->XPos());
  EXPECT_LT(AngleBetween(bearing, jet->Yaw()), 5.0f * kRadiansPerDegree) << "the wave's bearing off his nose";
  EXPECT_LT(AngleBetween(migs.front()->Yaw(), jet->Yaw() + kPi), 10.0f * kRadiansPerDegree) << "the MiGs' course";
  std::vector<int> missiles;
  for (AircraftClass* mig : migs) missiles.push_back(Missiles(*mig));

  // The sim loop's first frame lets the display take effects.
  simhook::SetSimRunning(true);
  const LogCapture log;
  ShotDown end;
  const VuScopedReference heldJet(jet);
  // The radars' track messages are sim messages, which the sim loop's library thread takes.
  VortanMessageFilter simFamily(kSimMessageFamily, 0);
  VuThread simMessages(&simFamily);
  // The pilots' draws from a known seed, whatever ran before.
  platform::Srand(GetParam());
  SimDriver.motionOn = 1;
  CampaignTime now = GetCampaignTime();
  bool targeted = false, painted = false, shot = false, guided = false;
  float closest = startRange;
  std::ostringstream modes;
  int lastMode = -1;
  bool lockShown = false;
  const auto noteLock = [&] {
    for (int c = 0; c < rwr->Count(); ++c) {
      const RwrClass::Contact& contact = rwr->ContactAt(c);
      const bool fromMig = std::find(migs.begin(), migs.end(), contact.object) != migs.end();
      lockShown = lockShown || (fromMig && (contact.flags & RwrClass::kLocked) != 0);
    }
  };
  for (int frame = 0; frame < 4 * 60 * 20 && !(targeted && painted && shot && guided); ++frame) {
    now += 50;
    TheCampaign.SetCurrentTime(now);
    // The sim loop's cycle runs every object's driver; the campaign moves its units and checks the
    // waves each second, and the bubble is rebuilt every 5 s.
    vuxGameTime += 50;
    SimDriver.Cycle();
    simMessages.Update();
    if (frame % 20 == 0) {
      UpdateRealUnits();
      CheckIAWaves();
      TheCampaign.ThreadObject->Update();
    }
    if (frame % 100 == 0) RebuildBubble(false);
    for (size_t i = 0; i < migs.size(); ++i) {
      const auto* brain = dynamic_cast<DigitalBrain*>(migs[i]->theBrain.get());
      if (brain == nullptr) continue;
      if (i == 0 && brain->curMode != lastMode) {
        lastMode = brain->curMode;
        modes << frame / 20 << "s:" << lastMode << ' ';
      }
      const SimTargetEntry* target = brain->targetEntry;
      targeted = targeted || (target != nullptr && target->BaseData() == jet);
      shot = shot || Missiles(*migs[i]) < missiles[i];
      closest = std::min(closest, Range(*jet, *migs[i]));
    }
    painted = painted || rwr->Count() > 0;
    noteLock();
    guided = guided || (shot && MissileFliesAt(migs, jet));
  }
  // The shot's flight: the missile leaves the rail on its own driver and flies down the line of
  // his approach. His receiver shows the MiG's lock on him before or after the shot.
  float launchRange = 0.0f, missileClosest = 0.0f, longestFlight = 0.0f;
  bool radarShot = false;
  float fuseRange = 0.0f;
  for (int frame = 0; guided && frame < 40 * 20; ++frame) {
    now += 50;
    TheCampaign.SetCurrentTime(now);
    vuxGameTime += 50;
    SimDriver.Cycle();
    simMessages.Update();
    if (frame % 20 == 0) {
      UpdateRealUnits();
      CheckIAWaves();
      TheCampaign.ThreadObject->Update();
    }
    if (frame % 100 == 0) RebuildBubble(false);
    end.Watch(*jet, static_cast<float>(frame) / 20.0f);
    noteLock();
    for (const MissileClass* missile : MissilesOf(migs)) {
      const float range = SlantRange(*jet, *missile);
      if (launchRange == 0.0f) launchRange = missileClosest = range;
      if (missile->inputData != nullptr && missile->inputData->seekerType == kRadarSeeker && missile->auxData != nullptr) {
        radarShot = true;
        fuseRange = static_cast<float>(missile->auxData->proximityfuserange);
      }
      if (missile->launchState == MissileClass::InFlight) longestFlight = std::max(longestFlight, missile->runTime);
      missileClosest = std::min(missileClosest, range);
    }
    for (const AircraftClass* mig : migs) closest = std::min(closest, Range(*jet, *mig));
  }
  // Shot down: burning away 5 % of his hit points a second from the lethal hit (or killed at
  // once by a second missile), his aircraft explodes; the wreckage flies on and falls for a while.
  constexpr float kShotSeconds = 40.0f, kBurnSeconds = 20.0f;
  for (int frame = 0; end.lethalAt >= 0.0f && frame < 30 * 20; ++frame) {
    const float seconds = kShotSeconds + static_cast<float>(frame) / 20.0f;
    if (end.Done(seconds)) break;
    now += 50;
    TheCampaign.SetCurrentTime(now);
    vuxGameTime += 50;
    SimDriver.Cycle();
    simMessages.Update();
    end.Watch(*jet, seconds);
  }
  ASSERT_GE(end.lethalAt, 0.0f) << "the hit takes his strength to zero";
  EXPECT_GE(end.explodedAt, end.lethalAt) << "his aircraft explodes";
  EXPECT_LE(end.explodedAt, end.lethalAt + kBurnSeconds + 0.5f) << "within the burn from the lethal hit";
  EXPECT_TRUE(jet->IsDead()) << "and is dead";
  const ClassTableEntry* entry = GetClassEntry(jet->Type());
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(end.pieces.size(), 4u) << "four pieces of wreckage at 10,000 ft (no break-up so high)";
  ASSERT_EQ(end.endDz.size(), 4u);
  for (size_t i = 0; i < end.pieces.size(); ++i) {
    EXPECT_EQ(end.visuals[i], MapVisId(entry->visType[3 + i])) << "piece " << i << " shows its debris visual";
    // Gravity takes it, up to the 500 ft/s beyond which a falling piece keeps its speed.
    const bool falling = end.endDz[i] - end.startDz[i] > 0.75f * 32.177f * ShotDown::kFallSeconds ||
                         (end.startDz[i] > 500.0f && end.endDz[i] > 500.0f);
    EXPECT_TRUE(falling) << "piece " << i << " falls: " << end.startDz[i] << " then " << end.endDz[i] << " ft/s";
  }
  EXPECT_EQ(log.Count("Bad SFX Type"), 0) << "every effect of the death is built";
  OTWDriver.ClearSfxLists();
  simhook::SetSimRunning(false);
  EXPECT_GT(longestFlight, 5.0f) << "a MiG's missile flew off its rail";
  EXPECT_LT(missileClosest, launchRange / 2.0f) << "the missile flew at him from " << launchRange << " ft";
  EXPECT_TRUE(radarShot) << "the MiGs shoot their radar missiles first";
  EXPECT_GT(launchRange, 60000.0f) << "a shot from beyond visual range";
  EXPECT_LT(missileClosest, fuseRange) << "the radar missile homes on the MiG's lock into its fuse range";
  EXPECT_LT(jet->StrengthRatio(), 1.0f) << "the missile's hit damages his aircraft";
  EXPECT_TRUE(lockShown) << "his receiver shows the MiG's lock";
  EXPECT_TRUE(targeted) << "a MiG has the player as its target; modes " << modes.str();
  EXPECT_TRUE(painted) << "the player's receiver sees a MiG's radar";
  EXPECT_TRUE(shot) << "a MiG launched a missile";
  EXPECT_TRUE(guided) << "the MiG's missile was given the player's aircraft as its target";
  EXPECT_LT(closest, startRange / 2.0f) << "the MiGs closed from " << startRange << " ft; modes " << modes.str();
}

// Every seed: the wave meets the player head-on, so a lead flying the sweep profile (which keeps to
// its route until the target's nose is hot) commits as soon as his nose points at it.
INSTANTIATE_TEST_SUITE_P(Seeds, InstantActionFightersBySeedTest, ::testing::Range(1u, 7u));

// A fight does not end at the first pass: the player flies straight and level, invincible (his
// cheat), and the MiG lead, once it has separated from him after the merge and opened the range,
// turns its nose back to him and comes at him again.
TEST_F(InstantActionFightersStartupTest, AfterThePassTheLeadSeparatesTurnsBackAndClosesAgain) {
  Fight fight;
  ASSERT_NO_FATAL_FAILURE(EnterTheFight(&fight));
  AircraftClass* const jet = fight.jet;
  const std::vector<AircraftClass*>& migs = fight.migs;
  jet->SetEntityFlag(LocalFlag::invulnerable);
  VortanMessageFilter simFamily(kSimMessageFamily, 0);
  VuThread simMessages(&simFamily);
  platform::Srand(2);
  SimDriver.motionOn = 1;
  CampaignTime now = GetCampaignTime();
  AircraftClass* mig = migs.front();
  const auto* lead = dynamic_cast<DigitalBrain*>(mig->theBrain.get());
  ASSERT_NE(lead, nullptr);
  std::ostringstream modes;
  int lastMode = -1;
  float separatedAt = -1.0f, farthest = 0.0f, closestAfter = 0.0f;
  bool backToFight = false, facedHim = false;
  for (int frame = 0; frame < 5 * 60 * 20 && !(facedHim && closestAfter < farthest / 2.0f); ++frame) {
    now += 50;
    TheCampaign.SetCurrentTime(now);
    vuxGameTime += 50;
    SimDriver.Cycle();
    simMessages.Update();
    if (frame % 20 == 0) {
      UpdateRealUnits();
      CheckIAWaves();
      TheCampaign.ThreadObject->Update();
    }
    if (frame % 100 == 0) RebuildBubble(false);
    if (mig->IsDead()) break;
    const int mode = lead->curMode;
    if (mode != lastMode) {
      lastMode = mode;
      modes << frame / 20 << "s:" << mode << ' ';
    }
    const float range = Range(*jet, *mig);
    if (separatedAt < 0.0f && mode == SeparateMode) separatedAt = farthest = closestAfter = range;
    if (separatedAt < 0.0f) continue;
    if (!backToFight) farthest = std::max(farthest, range);
    backToFight = backToFight || (mode >= MissileEngageMode && mode <= BVREngageMode);
    if (!backToFight) continue;
    const float bearing = std::atan2(jet->YPos() - mig->YPos(), jet->XPos() - mig->XPos());
    facedHim = facedHim || AngleBetween(bearing, mig->Yaw()) < 30.0f * kRadiansPerDegree;
    if (facedHim) closestAfter = std::min(closestAfter, range);
  }
  ASSERT_GT(separatedAt, 0.0f) << "the lead separates after the pass; modes " << modes.str();
  EXPECT_GT(farthest, 36000.0f) << "the separation opens the range to 6 nm; modes " << modes.str();
  EXPECT_TRUE(backToFight) << "the lead engages again; modes " << modes.str();
  EXPECT_TRUE(facedHim) << "its nose comes back to him; modes " << modes.str();
  EXPECT_LT(closestAfter, farthest / 2.0f) << "it comes back at him from " << farthest << " ft; modes " << modes.str();
}

// A MiG the player's hit leaves at half its hit points below zero burns for 10 s and explodes
// into its four pieces of wreckage; in five of its eight death patterns its pilot ejects first.
TEST_F(InstantActionFightersStartupTest, AMiGShotDownBurnsItsPilotMayEjectAndItExplodes) {
  Fight fight;
  ASSERT_NO_FATAL_FAILURE(EnterTheFight(&fight));
  AircraftClass* const jet = fight.jet;
  const std::vector<AircraftClass*>& migs = fight.migs;
  VortanMessageFilter simFamily(kSimMessageFamily, 0);
  VuThread simMessages(&simFamily);
  simhook::SetSimRunning(true);
  const LogCapture log;
  platform::Srand(3);  // death patterns 6 and 4: both pilots eject
  SimDriver.motionOn = 1;
  CampaignTime now = GetCampaignTime();
  std::vector<VuScopedReference> held(migs.begin(), migs.end());
  for (AircraftClass* mig : migs) {
    // The hit as a weapon's burst sends it to the game: debris damage of 1.5 times its hit points.
    VuTargetEntity* game = vuLocalSessionEntity->Game();
    auto* hit = new DamageMsg(mig->Id(), game, true);
    hit->damageType = DamageKind::DebrisDamage;
    hit->damageStrength = 1.5f * mig->MaxStrength();
    hit->damageRandomFact = 0.0f;
    hit->parties.dEntityID = mig->Id();
    hit->parties.dIndex = mig->Type();
    hit->parties.fEntityID = jet->Id();
    hit->parties.fIndex = jet->Type();
    VortanSendMessage(hit, true);
  }
  std::vector<float> explodedAt(migs.size(), -1.0f);
  std::vector<int> variants(migs.size(), -1);
  std::vector<size_t> pieces(migs.size(), 0);
  std::vector<int> crew(migs.size(), 0);
  for (int frame = 0; frame < 15 * 20; ++frame) {
    now += 50;
    TheCampaign.SetCurrentTime(now);
    vuxGameTime += 50;
    SimDriver.Cycle();
    simMessages.Update();
    // The pilots that left, while their aircraft are still in the game.
    VuDatabaseIterator all;
    for (VuEntity* entity = all.GetFirst(); entity != nullptr; entity = all.GetNext()) {
      const auto* pilot = dynamic_cast<const EjectedPilotClass*>(entity);
      const AircraftClass* left = pilot != nullptr ? pilot->GetParentAircraft() : nullptr;
      for (size_t i = 0; i < migs.size(); ++i) {
        if (left == migs[i] && crew[i] == 0) crew[i] = 1;
      }
    }
    for (size_t i = 0; i < migs.size(); ++i) {
      if (variants[i] < 0 && migs[i]->StrengthRatio() <= 0.0f) variants[i] = migs[i]->deathVariant;
      if (explodedAt[i] >= 0.0f || !migs[i]->IsExploding()) continue;
      explodedAt[i] = static_cast<float>(frame) / 20.0f;
      for (QueuedEffect* running : OTWDriver.ActiveSfx()) {
        const auto* effect = dynamic_cast<const SfxClass*>(running);
        if (effect == nullptr || effect->entity == nullptr || effect->entity->Type() != migs[i]->Type()) continue;
        pieces[i] += SlantRange(*effect->entity, *migs[i]) < 150.0f ? 1 : 0;  // its own, not its wingman's
      }
    }
  }
  for (size_t i = 0; i < migs.size(); ++i) {
    ASSERT_GE(variants[i], 0) << "MiG " << i << ": the hit kills it";
    EXPECT_NEAR(explodedAt[i], 10.0f, 0.5f) << "MiG " << i << ": it burns from -0.5 to -1 at 5 % a second";
    EXPECT_TRUE(migs[i]->IsDead()) << "MiG " << i;
    EXPECT_EQ(pieces[i], 4u) << "MiG " << i << ": its wreckage";
    const bool ejects = variants[i] == 0 || variants[i] == 2 || variants[i] == 4 || variants[i] == 5 || variants[i] == 6;
    EXPECT_EQ(!migs[i]->HasPilot(), ejects) << "MiG " << i << ", death pattern " << variants[i];
    EXPECT_EQ(crew[i], ejects ? 1 : 0) << "MiG " << i << ": its pilot in the air";
  }
  EXPECT_EQ(log.Count("Bad SFX Type"), 0);
  OTWDriver.ClearSfxLists();
  simhook::SetSimRunning(false);
}

// The player's bubble, as the sim loop rebuilds it, wakes the wave while it is still at missile
// range: air units are looked at out to 20 nautical miles, so the MiGs placed 30 km out come into
// the sim at once, not when they have flown to within a few miles of him.
TEST_F(InstantActionFightersStartupTest, TheBubbleWakesTheWaveAtMissileRange) {
  FlightClass* player = IAState().playerFlight;
  ASSERT_NE(player, nullptr);
  FlightClass* wave = EnemyWave(player);
  ASSERT_NE(wave, nullptr);
  SimDriver.EnterSim();
  ASSERT_EQ(player->Deaggregate(vuLocalSessionEntity), 1);
  AircraftClass* jet = AircraftOf(player).front();
  GameManager.AttachPlayerEntity(vuLocalSessionEntity, jet, 0);
  GameManager.ReleasePlayer(vuLocalSessionEntity);
  ASSERT_GT(vuLocalSessionEntity->CameraCount(), 0);
  // The bubble's deaggregation requests are sim messages, which the sim loop's library thread takes.
  VortanMessageFilter simFamily(kSimMessageFamily, 0);
  VuThread simMessages(&simFamily);
  SimDriver.motionOn = 1;
  CampaignTime now = GetCampaignTime();
  float wokeAt = -1.0f;
  // The sample rebuilds the bubble every 5 s; the campaign moves its units between.
  for (int frame = 0; frame < 4 * 60 * 20 && wokeAt < 0.0f; ++frame) {
    now += 50;
    TheCampaign.SetCurrentTime(now);
    gSimElapsedMs += 50;
    jet->Exec();
    if (frame % 20 == 0) {
      UpdateRealUnits();
      TheCampaign.ThreadObject->Update();
    }
    if (frame % 100 == 0) {
      const float range = Range(*jet, *wave);
      RebuildBubble(false);
      simMessages.Update();
      if (!wave->IsAggregate()) wokeAt = range;
    }
  }
  ASSERT_GT(wokeAt, 0.0f) << "the wave never came into the sim";
  EXPECT_GT(wokeAt, 15.0f * kFeetPerNm) << "the MiGs woke inside missile range";
  EXPECT_LE(wokeAt, 20.0f * kFeetPerNm);
  EXPECT_EQ(AircraftOf(wave).size(), 2u);
}

// With the player flying, each sim frame's control update slews the cursor by the keys' rate over
// the game time that frame took: a frame four times as long moves it four times as far, at the
// acceleration the held key has reached by then.
TEST_F(InstantActionFightersStartupTest, TheCursorKeysSlewByEachFramesElapsedTime) {
  Fight fight;
  ASSERT_NO_FATAL_FAILURE(EnterTheFight(&fight));
  auto* session = dynamic_cast<VortanSessionEntity*>(vuLocalSessionEntity);
  ASSERT_NE(session, nullptr);
  session->SetFlyState(3);
  vuxGameTime += 50;
  SimDriver.Cycle();  // the first frame after entering the sim
  ASSERT_FALSE(UserInputs.IsJoystickAxis(InputAxis::cursorX));
  gKeyboardControls.cursorXRate = 1.0f;  // a cursor-right key held
  gKeyboardControls.cursorXAccel = 0.15f;
  float accel = 0.15f;
  for (const int ms : {50, 200, 20, 100}) {
    vuxGameTime += static_cast<VU_TIME>(ms);
    SimDriver.Cycle();
    const float dt = static_cast<float>(ms) / 1000.0f;
    EXPECT_NEAR(UserInputs.cursorXMove, accel * g_fCursorSpeed * dt, 1e-6f) << ms << " ms";
    accel = std::min(accel + dt * 0.6f, 0.975f);
  }
  gKeyboardControls.cursorXRate = 0.0f;
  session->SetFlyState(0);
}

}  // namespace
