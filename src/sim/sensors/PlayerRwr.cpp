// PlayerRwrClass and MfdRwrClass: the frame (own and campaign searches, the cockpit's lethality
// and launch pass, the shared flight-data block), the display filter, the keys and the lights.
#include "sim/sensors/PlayerRwr.h"

#include <array>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/teams/Team.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SharedFlightData.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimLoopState.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "sim/sensors/MfdPageServices.h"
#include "sim/sensors/RadarData.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/entities/VortanLists.h"
#include "vortlib/messages/controllers/ControllerHooks.h"
#include "vu/core/VuIterator.h"

namespace {

constexpr uint32_t kRwrPowerBus = 0x20000;
constexpr uint32_t kEwsPowerBus = 0x1000;
constexpr float kScanShare = 950.0f;
constexpr uint32_t kCampaignSearchMs = 500;
constexpr int kEnemyRole = 5;
constexpr int kFlightMovement = 5;
constexpr uint32_t kDetectingSite = 0x400000, kIdentifyingSite = 0x200000;
constexpr float kGroundPriorityOff = 6000.0f, kGroundPriorityOn = 5000.0f;
// EWS modes 0 off, 1 standby and 2 manual run no automation.
constexpr int kEwsManual = 2;
constexpr int kTeams = 8;
// Emitter symbol classes the display filter knows.
constexpr int kUnknownClass = 1, kSearchClass = 17, kNavalClass = 18;

// Symbols 27 to 29 obey the unknowns switch as well, though the lamp in IsUnknownLit looks for
// kUnknownClass alone.
bool IsUnknownClass(int symbol) { return symbol == kUnknownClass || (symbol >= 27 && symbol <= 29); }

// An object without a radar record gives 0, which matches none of the filter classes.
int SymbolClass(const VuEntity* object) {
  const RadarDataRecord* radar = EmitterRadar(object);
  return radar != nullptr ? radar->RWRsymbol : 0;
}

bool InCockpitView() {
  const int mode = simhook::ViewMode();
  return mode >= 1 && mode <= 5;
}

bool IsMissileEntity(const VuEntity* object) {
  const auto* entity = AsVortanEntity(object);
  return entity != nullptr && entity->IsMissile();
}

}  // namespace

PlayerRwrClass::PlayerRwrClass(int dataIndex, SimMoverClass* carrier) : RwrClass(dataIndex, carrier) {
  autoCountermeasures = 0;
  // Writes an empty list so that contacts from an earlier receiver do not linger in the shared
  // block.
  WriteSharedRwrContacts(gSharedFlightBlock, nullptr, 0);
}

AircraftClass* PlayerRwrClass::Aircraft() const {
  // The cast is cached once it succeeds; on a platform that is no aircraft it is tried again at
  // each call.
  if (aircraft_ == nullptr) aircraft_ = dynamic_cast<AircraftClass*>(platform);
  return aircraft_;
}

int PlayerRwrClass::GetPower() const {
  const AircraftClass* aircraft = Aircraft();
  return g_bRWR && aircraft != nullptr && aircraft->HasPower(kRwrPowerBus) && isOn != 0 ? 1 : 0;
}

int PlayerRwrClass::EmitterMode(const VuEntity* object) {
  const auto* entity = AsVortanEntity(object);
  if (entity == nullptr) return 0;
  // An object that belongs to a campaign object reports that object's radar mode instead of its
  // own.
  if (const auto* sim = AsSimBase(entity); sim != nullptr && sim->GetCampaignObject() != nullptr) {
    return sim->GetCampaignObject()->GetRadarMode();
  }
  return entity->GetRadarMode();
}

int PlayerRwrClass::IsFiltered(VuEntity* object) const {
  return object != nullptr ? IsFiltered(object, GetLethality(object)) : 1;
}

int PlayerRwrClass::IsFiltered(VuEntity* object, float lethality) const {
  if (const auto* sim = AsSimBase(object); sim != nullptr && sim->GetRadarCycleTime() > 1000.0f) {
    return 1;
  }
  const RadarDataRecord* radar = EmitterRadar(object);
  // Written as a negation so that a lethality that is not a number is filtered too.
  if (!(lethality > 0.0f) || radar == nullptr) return 1;
  const int symbol = radar->RWRsymbol;
  if (showUnknowns == 0 && IsUnknownClass(symbol)) return 1;
  if (showSearch == 0 && symbol == kSearchClass) return 1;
  if (showNaval == 0 && symbol == kNavalClass) return 1;
  return 0;
}

int PlayerRwrClass::ShownLimit() const {
  return priorityMode != 0 && count > kPriorityContacts ? kPriorityContacts : count;
}

SimTargetEntry* PlayerRwrClass::Exec(SimTargetEntry* targetList) {
  const uint32_t now = gSimElapsedMs.load();
  if (!IsRealisticAvionics()) AutoGroundPriority();
  AgeContacts();
  OwnSearch(targetList, now);
  // A negative newThreat keeps OwnSearch from raising a new threat; it is lifted here, after that
  // search, so it lasts for one frame.
  if (newThreat < 0) newThreat = 0;
  if (now > nextSearchTime) CampaignSearch(now);
  // Must run before WriteSharedBlock, which copies the lethality and order this step settles.
  CockpitFrame(now);
  WriteSharedBlock();
  CountDownTargetSep();
  if (IsRealisticAvionics()) {
    AircraftClass* aircraft = Aircraft();
    // A manual program is stepped by the aircraft's own countermeasure frame.
    if (manualProgram == 0 && aircraft != nullptr && aircraft->HasPower(kEwsPowerBus) && aircraft->ewsMode > kEwsManual) {
      RunEws();
    }
  }
  // The receiver only warns and never offers a target to track.
  return nullptr;
}

void PlayerRwrClass::AutoGroundPriority() {
  if (platform == nullptr) return;
  // World z points down: ground at -500 and the aircraft at -7000 give a height of 6500, which
  // turns the priority off. Between 5000 and 6000 the setting stays as it was, so it does not
  // flicker near one limit.
  const float height = simhook::GroundLevel(static_cast<float>(platform->XPos()), static_cast<float>(platform->YPos())) -
                       static_cast<float>(platform->ZPos());
  if (height > kGroundPriorityOff) groundPriority = 0;
  if (height < kGroundPriorityOn) groundPriority = 1;
}

void PlayerRwrClass::OwnSearch(SimTargetEntry* targetList, uint32_t now) {
  for (SimTargetEntry* entry = targetList; entry != nullptr; entry = entry->next) {
    auto* object = AsSimBase(entry->BaseData());
    if (object == nullptr || object->GetRadarType() == 0) continue;
    SimTargetLocalData& local = *entry->LocalData();
    // A cycle time of 4 gives 3800 ms, slightly less than the nominal 4000.
    const auto period = static_cast<uint32_t>(kScanShare * object->GetRadarCycleTime());
    if (!(now > local.sensorTime[kRWR] + period)) continue;
    Contact* contact = FindContact(object);
    const bool inAngles = InFieldOfView(entry) != 0 && InEmitterBeam(entry) != 0;
    // Filtered or unheard, an emitter that is no contact changes nothing: the angles come first.
    if (contact == nullptr && !inAngles) continue;
    const bool missile = object->IsMissile();
    const float lethality = GetLethality(object);
    if (IsFiltered(object, lethality) != 0) {
      // A filtered contact stays in the list but loses its lock and launch flags; a missile keeps
      // its own.
      if (contact != nullptr && !missile) contact->flags &= ~(kLocked | kLaunch | kMissileGuiding);
      continue;
    }
    if (!inAngles || InDetectionRange(entry) == 0) {
      if (contact != nullptr) {
        // The contact is only marked here, not removed. The scan time is not stamped either, so
        // the emitter is tested again next frame.
        contact->flags |= kOutOfView;
        if (!missile) contact->flags &= ~(kLocked | kLaunch | kMissileGuiding);
      }
      continue;
    }
    if (GetPower() != 0 && Detected(object, kPainted, 0, lethality, contact) != 0 && newThreat >= 0) {
      newThreat = 1;
      newThreatEntry = entry;
      newThreatObject = object;
    }
    local.sensorTime[kRWR] = now;
    // Looked up again because Detected may have added the contact. An existing contact is
    // refreshed even with the receiver's power off.
    if ((contact = FindContact(object)) != nullptr) {
      contact->flags &= ~kOutOfView;
      contact->lastSeen = now;
      if (newThreatObject == object) newThreatContact = contact;
    }
  }
}

void PlayerRwrClass::CampaignSearch(uint32_t now) {
  // Set before the early returns, so a platform without a flight is also checked only every 500
  // ms.
  nextSearchTime = now + kCampaignSearchMs;
  auto* flight = platform != nullptr ? AsCampBase(platform->GetCampaignObject()) : nullptr;
  if (flight == nullptr || EmitterList == nullptr) return;
  const int team = flight->GetTeam();
  const int enemy = GetEnemyTeam(team);
  const int movement = flight->GetMovementType();
  const CampaignTime campaignNow = GetCampaignTime();
  // An unknown movement type gives lifetime 0 rather than an index outside the table.
  const CampaignTime lifetime = movement >= 0 && movement < kMovementTypes ? kSpotLifetime[static_cast<size_t>(movement)] : 0;
  const bool enemyValid = enemy >= 0 && enemy < kTeams;
  // A spotting counts as fresh for an eighth of the lifetime: with 8000, a report up to 1000 old
  // suppresses a new one. enemyValid comes first to guard the shift.
  int spotted = enemyValid && (flight->GetSpotted() & (1u << enemy)) != 0 && campaignNow - flight->GetSpotTime() <= lifetime / 8 ? 1 : 0;
  std::array<int, kTeams> roe{};
  if (spotted == 0) {
    // The rules of engagement are looked up only when a new spotting is possible.
    for (int i = 0; i < kTeams; ++i) roe[static_cast<size_t>(i)] = GetRoE(team, i, kEnemyRole);
  }
  VuHashIterator walk(EmitterList);
  for (VuEntity* e = walk.GetFirst(); e != nullptr; e = walk.GetNext()) {
    CampBaseClass* site = AsCampBase(e);
    if (site == nullptr) continue;
    // OwnSearch hears individual sim objects; this walk adds objectives with a detection range and
    // units that are still aggregated.
    const bool listening = (site->IsObjective() && site->GetDetectionRange(kFlightMovement) != 0) || site->IsAggregate();
    if (IsFiltered(site) == 0 && listening && site->CanDetect(platform) != 0 && site->GetRadarMode() != 0 &&
        CanSeeEmitter(site) != 0) {
      ObjectDetected(site, kPainted, 0);
    }
    const int siteTeam = site->GetTeam();
    // From here on the site reports the flight instead of being heard by it, and this runs even
    // for a site the display filters out.
    if (spotted != 0 || !enemyValid || siteTeam < 0 || siteTeam >= kTeams || roe[static_cast<size_t>(siteTeam)] != 1) continue;
    if (!site->IsObjective() || site->CanDetect(flight) == 0 || (site->GetObjectiveFlags() & kDetectingSite) == 0) continue;
    // Must be asked before SetSpotted records the flight, so that an intercept is requested only
    // for a flight not yet known to that team.
    if (!flight->IsSpottedBy(static_cast<uint8_t>(enemy))) controllerhooks::RequestIntercept(enemy, flight);
    flight->SetSpotted(static_cast<uint8_t>(enemy), campaignNow, (site->GetObjectiveFlags() & kIdentifyingSite) != 0);
    // Ends the reporting half for this search, while the remaining sites are still checked as
    // emitters.
    spotted = 1;
  }
}

void PlayerRwrClass::CockpitFrame(uint32_t now) {
  // Cleared before the view test, so the warning does not stay lit after leaving the cockpit.
  launchWarning = 0;
  if (!InCockpitView()) return;
  for (int i = 0; i < count; ++i) {
    Contact& c = contacts[i];
    if (c.object == nullptr) continue;
    // A missile for which SemiActiveKindOne holds does not raise the warning itself; other
    // contacts with the launch flag do.
    if ((c.flags & kLaunch) != 0 && (!IsMissileEntity(c.object) || !SemiActiveKindOne(c.object))) {
      launchWarning = 1;
      // Each contact repeats the launch tone no sooner than 15 seconds after its last one.
      if (c.guideTime + 15000u < now) {
        c.guideTime = now;
        simhook::PlaySfx(kLaunchToneSound);
      }
    }
    float lethality = GetLethality(c.object);
    // While target separation runs, every contact but the first is halved. The lock bonus comes
    // afterwards and is not halved: a locked 0.8 becomes 0.4 + 1 = 1.4.
    if (i > 0 && targetSepTime != 0) lethality *= 0.5f;
    if ((c.flags & kLocked) != 0) lethality += 1.0f;
    c.lethality = lethality;
    PlayContactSound(c);
  }
  NewThreatCue(now);
  // Sorted only after the loop, since reordering the array during it could skip or repeat
  // contacts.
  SortContacts();
}

void PlayerRwrClass::WriteSharedBlock() const {
  SharedRwrContact shown[SharedFlightBlock::kRwrContacts];
  int n = 0;
  // Contacts are taken in list order until the block is full, and filtered ones use up no slot.
  for (int i = 0; i < count && n < SharedFlightBlock::kRwrContacts; ++i) {
    const Contact& c = contacts[i];
    if (IsFiltered(c.object) != 0) continue;
    shown[n++] = SharedRwrContact{SymbolClass(c.object), c.bearing, c.flags, c.lethality};
  }
  WriteSharedRwrContacts(gSharedFlightBlock, shown, n);
}

void PlayerRwrClass::CountDownTargetSep() {
  if (targetSepTime <= 0) return;
  // Frame time is converted to whole milliseconds, so a frame of 0.05 s takes off 50.
  targetSepTime -= static_cast<int32_t>(std::lround(SimFrameTimeSeconds() * 1000.0f));
  if (targetSepTime < 0) targetSepTime = 0;
}

// Pressing again restarts the countdown but never shortens one that is longer.
void PlayerRwrClass::TargetSeparate() { targetSepTime = targetSepTime > kTargetSepMs ? targetSepTime : kTargetSepMs; }

void PlayerRwrClass::Handoff() {
  const int limit = ShownLimit();
  bool moved = false, passedSelection = false;
  int considered = 0;
  // Moves the selection to the next shown contact. With A, B and C shown and A selected, A is
  // cleared and B selected; filtered contacts are stepped over and do not count towards the limit.
  for (int i = 0; i < count && considered < limit; ++i) {
    Contact& c = contacts[i];
    if (IsFiltered(c.object) != 0) continue;
    ++considered;
    if (passedSelection) {
      c.flags |= kSelected | kCueNow;
      moved = true;
      break;
    }
    if ((c.flags & kSelected) != 0) {
      c.flags &= ~kSelected;
      passedSelection = true;
    }
  }
  // Reached when nothing was selected or the last shown contact was, so the selection wraps to the
  // first slot.
  if (!moved) contacts[0].flags |= kSelected | kCueNow;
}

void PlayerRwrClass::ResetPrograms() {
  manualProgram = 0;
  programRunning = 0;
}

void PlayerRwrClass::SetPriority(int, int) { TogglePriority(); }
void PlayerRwrClass::SetTargetSep(int, int) { TargetSeparate(); }
void PlayerRwrClass::SetUnknowns(int, int) { ToggleUnknowns(); }
void PlayerRwrClass::SetNaval(int, int) { ToggleNaval(); }
void PlayerRwrClass::SetGroundPriority(int, int) { ToggleGroundPriority(); }
void PlayerRwrClass::SetSearch(int, int) { ToggleSearch(); }
void PlayerRwrClass::Handoff(int, int) { Handoff(); }

int PlayerRwrClass::IsHandoffLit() const { return (contacts[0].flags & kSelected) == 0 ? 1 : 0; }

int PlayerRwrClass::IsUnknownLit() const {
  // Steady while unknowns are shown. While they are hidden, the lamp blinks with flashBit if such
  // a contact exists, telling the pilot that something is being withheld.
  if (showUnknowns != 0) return 1;
  if (flashBit != 0) return 0;
  for (int i = 0; i < count; ++i) {
    if (SymbolClass(contacts[i].object) == kUnknownClass) return 1;
  }
  return 0;
}

int PlayerRwrClass::IsSearchLit() const {
  if (showSearch != 0) return 1;
  if (flashBit != 0) return 0;
  for (int i = 0; i < count; ++i) {
    if (SymbolClass(contacts[i].object) == kSearchClass) return 1;
  }
  return 0;
}

int PlayerRwrClass::LightQuery(int light) const {
  switch (light) {
    case 0: return IsHandoffLit();
    // The launch light blinks on the real-time clock, independent of simulation time.
    case 1: return launchWarning != 0 && (gRealTimeMs.load() & kFlashBit) != 0 ? 1 : 0;
    case 2: return priorityMode;
    case 3: return showNaval;
    case 4: return targetSepTime != 0 ? 1 : 0;
    case 5: return IsUnknownLit();
    case 6: return IsSearchLit();
    case 7: return contacts[0].object != nullptr ? 1 : 0;
    case 8: return GetPower();
    case 9: return groundPriority;
    default: return 0;
  }
}

// The cockpit's lamp cases (SimSensor) by the receiver's light numbers: the cockpit counts 0 power,
// 7 handoff and 8 activity where the receiver counts 8, 0 and 7.
int PlayerRwrClass::RwrLampValue(int which) const {
  static constexpr std::array<int, 10> kLight = {8, 1, 2, 3, 4, 5, 6, 0, 7, 9};
  // A lamp number outside 0 to 9 reads as unlit instead of indexing past the table.
  return which >= 0 && which < 10 ? LightQuery(kLight[static_cast<size_t>(which)]) : 0;
}

// Starts with the priority limit off, so ShownLimit allows every contact.
MfdRwrClass::MfdRwrClass(int dataIndex, SimMoverClass* carrier) : PlayerRwrClass(dataIndex, carrier) { priorityMode = 0; }

float MfdRwrClass::GetLethality(VuEntity* object) const { return RangeLethality(object); }

void MfdRwrClass::PushButton(int button, int mfd) {
  // Button 0 asks for page 1 on the same MFD and button 14 swaps the front pair; other buttons do
  // nothing.
  if (button == 0) MfdRequestPage(mfd, 1);
  if (button == 14) MfdRequestSwap();
}
