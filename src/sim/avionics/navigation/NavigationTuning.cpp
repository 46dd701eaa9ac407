// The instrument mode, the two TACAN receivers and the station they are tuned to.
#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "app/Version.h"
#include "app/log/LogFile.h"
#include "campaign/entities/CampBase.h"
#include "campaign/units/base/Unit.h"
#include "sim/avionics/navigation/NavigationHooks.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/avionics/navigation/TacanList.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "vu/base/VuEntityType.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"

NavigationSystem* gNavigationSys = nullptr;

namespace {

constexpr int kStartChannel = 106;
constexpr int kTankerMission = 28;
constexpr int kRealUnitType = 1;
constexpr int kAirbaseType = 1;
constexpr int kTaskForceSubtype = 3;
// Fire control master modes.
constexpr int kIlsMasterMode = 2;
constexpr int kNavMasterMode = 3;

void Report(const char* message) { LogError(message, __LINE__, "navsystem", kBuildDate); }

// Gives null for the null id, a missing database, an id no longer found or an entity outside the
// campaign, so callers need a single null test before they read the class bytes.
CampBaseClass* CampaignEntity(VU_ID id) {
  if (id == vuNullId || vuDatabase == nullptr) return nullptr;
  auto* game = dynamic_cast<VortanEntity*>(vuDatabase->Find(id));
  return game != nullptr && game->IsCampaignEntity() ? static_cast<CampBaseClass*>(game) : nullptr;
}

bool IsRealUnit(const CampBaseClass& entity) {
  return entity.ClassByte(VU_CLASS) == CampBaseClass::kUnitClass && entity.ClassByte(VU_TYPE) == kRealUnitType;
}

// A tanker flight's run-time channel, from the sim's list of TACAN tankers.
bool FindTanker(int channel, TacanFound* out) {
  if (SimDriver.SimDtacan == nullptr) return false;
  VuListIterator walk(SimDriver.SimDtacan);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* game = dynamic_cast<VortanEntity*>(entity);
    if (game == nullptr || !game->IsUnit()) continue;
    if (static_cast<UnitClass*>(game)->GetTacanChannel(0) == channel) {
      *out = TacanFound{entity->Id(), 150, 1, 0.0f};
      return true;
    }
  }
  return false;
}

}  // namespace

// Band and domain are set before Retune because it reads both to choose where to search. Starting
// on band X sends that search to the station list, so gTacanList has to exist by now for a station
// to be found.
NavigationSystem::NavigationSystem() {
  for (int source = 0; source < kSources; ++source) {
    tuning_[source].channel = kStartChannel;
    SetDigits(tuning_[source]);
    tuning_[source].band = TacanList::X;
    domain_[source] = TacanList::AirToAir;
    Retune(source);
  }
}

// Guards the methods that change a receiver. The getters use Clamp instead, which reads source 0
// for every value but 1 and reports nothing.
bool NavigationSystem::ValidSource(int source) {
  if (source == 0 || source == 1) return true;
  Report("Bad TACAN Source");
  return false;
}

// Splits the channel for the digit display and for StepTacanDigit: 106 gives hundreds 1, tens 0,
// ones 6. It must follow each direct write of the channel, or the next digit step would rebuild
// the channel from old digits.
void NavigationSystem::SetDigits(TacanTuning& tuning) const {
  tuning.hundreds = tuning.channel / 100;
  tuning.tens = (tuning.channel % 100) / 10;
  tuning.ones = tuning.channel % 10;
}

// Looks up the station for the receiver's channel, band and domain. Band Y in the air-to-air
// domain searches the tanker flights alone; the other combinations search the station list. All
// four result fields are overwritten even when nothing is found, so no station from the previous
// tuning stays behind.
void NavigationSystem::Retune(int source) {
  TacanTuning& tuning = tuning_[source];
  TacanFound found;
  if (tuning.band == TacanList::Y && domain_[source] == TacanList::AirToAir) {
    FindTanker(tuning.channel, &found);
  } else if (gTacanList != nullptr) {
    gTacanList->FindStation(tuning.channel, tuning.band, domain_[source], &found);
  }
  tuning.stationId = found.id;
  tuning.range = found.range;
  tuning.flag = found.flag;
  tuning.value = found.value;
}

// Sets the instrument mode alone; unlike StepNavMode it touches neither the ILS flags nor the fire
// control's master mode.
void NavigationSystem::SetNavMode(int mode) {
  if (mode < NAV || mode > TACAN) {
    Report("Bad NAV Mode");
    return;
  }
  mode_ = mode;
}

void NavigationSystem::ValidateIlsFlags() {
  // With the last argument true both flags are set and the item, 0 here, is not used.
  if (IsRealisticAvionics() && g_bINS && SimDriver.PlayerEntity() != nullptr) SetILSFlag(0, 1, true);
}

void NavigationSystem::StepNavMode() {
  ValidateIlsFlags();
  // The wrap from TCN to NAV returns early and leaves the master mode as it is.
  if (mode_ == TACAN) {
    mode_ = NAV;
    return;
  }
  ++mode_;
  if (!IsRealisticAvionics()) return;
  SimMoverClass* player = SimDriver.PlayerEntity();
  if (player == nullptr || !player->IsAirplane()) return;
  SimFireControl* fcc = static_cast<SimVehicleClass*>(player)->GetFCC();
  if (fcc == nullptr) return;
  const int master = fcc->GetMasterMode();
  // Other master modes are kept, so stepping the instrument does not pull the aircraft out of
  // them. From master mode 3, a step from NAV to ILS/NAV gives 2, and the later step from ILS/TCN
  // to TCN gives 3 again.
  if (master != kNavMasterMode && master != kIlsMasterMode) return;
  fcc->SetMasterMode(mode_ == ILS_NAV || mode_ == ILS_TACAN ? kIlsMasterMode : kNavMasterMode);
}

void NavigationSystem::ToggleControlSrc() {
  if (IsRealisticAvionics()) navigationhook::ClearCniRows();
  source_ = 1 - source_;
}

void NavigationSystem::SetTacan(int source, int channel, int band) {
  if (!ValidSource(source)) return;
  // Channel and band are both checked before the first write, so a refused call leaves the
  // receiver as it was.
  if (channel < 1 || channel > 126) {
    Report("Bad TACAN Number");
    return;
  }
  if (band != TacanList::X && band != TacanList::Y) {
    Report("Bad TACAN Band");
    return;
  }
  TacanTuning& tuning = tuning_[source];
  tuning.channel = channel;
  SetDigits(tuning);
  tuning.band = band;
  Retune(source);
}

void NavigationSystem::StepTacanDigit(int source, int digit, int delta) {
  if (!ValidSource(source)) return;
  if (digit < Ones || digit > Hundreds) {
    Report("Bad TACAN Step");
    return;
  }
  TacanTuning& tuning = tuning_[source];
  // The order must match the Digit enum, whose value is the index.
  int* const digits[] = {&tuning.ones, &tuning.tens, &tuning.hundreds};
  int& value = *digits[digit];
  const int top = digit == Hundreds ? 1 : 9;
  // Each digit wraps on its own without a carry: ones stepped up from channel 109 gives 100, not
  // 110. A larger step past an end also lands on the opposite end, so 8 + 5 gives 0.
  value += delta;
  if (value < 0) value = top;
  if (value > top) value = 0;
  tuning.channel = tuning.ones + 10 * tuning.tens + 100 * tuning.hundreds;
  Retune(source);
}

void NavigationSystem::ToggleTacanBand(int source) {
  if (!ValidSource(source)) return;
  // Works because the bands are 0 and 1. The channel stays, but the station is searched anew,
  // since X and Y of one channel are different stations.
  tuning_[source].band = 1 - tuning_[source].band;
  Retune(source);
}

void NavigationSystem::SetDomain(int source, int domain) {
  if (!ValidSource(source)) return;
  if (domain != TacanList::AirToAir && domain != TacanList::Ground) {
    Report("Bad Nav Domain");
    return;
  }
  domain_[source] = domain;
  Retune(source);
}

// Returns the new domain, or 0 for a refused source.
int NavigationSystem::ToggleDomain(int source) {
  if (!ValidSource(source)) return 0;
  domain_[source] = 1 - domain_[source];
  Retune(source);
  return domain_[source];
}

int NavigationSystem::GetDomain(int source) const { return domain_[Clamp(source)]; }
int NavigationSystem::GetTacanChannel(int source) const { return tuning_[Clamp(source)].channel; }
int NavigationSystem::GetTacanBand(int source) const { return tuning_[Clamp(source)].band; }

int NavigationSystem::GetTacanDigit(int source, int digit) const {
  const TacanTuning& tuning = tuning_[Clamp(source)];
  return digit == Hundreds ? tuning.hundreds : digit == Tens ? tuning.tens : tuning.ones;
}

void NavigationSystem::GetTacan(int source, int* channel, int* band) const {
  *channel = GetTacanChannel(source);
  *band = GetTacanBand(source);
}

int NavigationSystem::GetChannelFromDigits(bool sourceZero) const {
  const TacanTuning& tuning = tuning_[sourceZero ? 0 : 1];
  return tuning.ones + 10 * tuning.tens + 100 * tuning.hundreds;
}

VU_ID NavigationSystem::GetTacanVuID(int source) const { return tuning_[Clamp(source)].stationId; }

VU_ID NavigationSystem::GetCurrentTacanVuID() const {
  // Without a player the receiver still holds its station; only this answer is null.
  return SimDriver.PlayerEntity() != nullptr ? tuning_[source_].stationId : vuNullId;
}

bool NavigationSystem::IsTunedTanker() const {
  const CampBaseClass* entity = CampaignEntity(tuning_[source_].stationId);
  // IsUnit is tested before the cast, which GetUnitMission relies on.
  return entity != nullptr && IsRealUnit(*entity) && entity->IsUnit() &&
         static_cast<const UnitClass*>(entity)->GetUnitMission() == kTankerMission;
}

bool NavigationSystem::IsTunedTaskForce() const {
  const CampBaseClass* entity = CampaignEntity(tuning_[source_].stationId);
  return entity != nullptr && IsRealUnit(*entity) && entity->ClassByte(VU_STYPE) == kTaskForceSubtype;
}

bool NavigationSystem::IsTunedAirbase() const {
  const CampBaseClass* entity = CampaignEntity(tuning_[source_].stationId);
  return entity != nullptr && entity->IsObjective() && entity->GetClassType() == kAirbaseType;
}

// Position of the current source's station, looked up at each call so that a moving tanker is
// followed. The outputs are zeroed first and stay 0 when the result is false.
bool NavigationSystem::GetTacanPosition(float* x, float* y, float* z) const {
  *x = *y = *z = 0.0f;
  if (vuDatabase == nullptr) return false;
  VuEntity* entity = vuDatabase->Find(tuning_[source_].stationId);
  if (entity == nullptr) return false;
  if (auto* game = dynamic_cast<VortanEntity*>(entity); game != nullptr && game->IsCampaignEntity()) {
    auto* campaign = static_cast<CampBaseClass*>(game);
    // A unit that is not aggregated is placed at its lead component when it has one; otherwise the
    // campaign entity's own position is used.
    if (IsRealUnit(*campaign) && !campaign->IsAggregate()) {
      if (VortanEntity* lead = campaign->GetComponentLead(); lead != nullptr) entity = lead;
    }
  }
  *x = static_cast<float>(entity->XPos());
  *y = static_cast<float>(entity->YPos());
  *z = static_cast<float>(entity->ZPos());
  return true;
}

bool NavigationSystem::GetTacanValue(int item, float* out) const {
  *out = 0.0f;
  const TacanTuning& tuning = tuning_[source_];
  switch (item) {
    // Range and value come from the last Retune or preset and succeed without a station; the
    // coordinates need its entity in the database.
    case ItemRange: *out = static_cast<float>(tuning.range); return true;
    case ItemValue: *out = tuning.value; return true;
    case ItemX:
    case ItemY:
    case ItemZ: {
      // ItemX, ItemY and ItemZ are 0, 1 and 2, so the item serves as the index.
      float position[3];
      if (!GetTacanPosition(&position[0], &position[1], &position[2])) return false;
      *out = position[item];
      return true;
    }
    default: return false;
  }
}
