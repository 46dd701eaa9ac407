// The mission presets: the flight plan's landing airbases with a station, then the package's
// tanker, stepped through on source 0.
#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Flight.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/avionics/navigation/TacanList.h"

namespace {

constexpr int kLandingAction = 7;
// Bounds the walk in BuildPresetList, so a waypoint chain that runs back into itself still ends.
constexpr int kMaxWaypoints = 4096;

}  // namespace

void NavigationSystem::BuildPresetList(FlightClass* flight) {
  // Emptied before the null test, so a null flight leaves no presets and index -1, on which the
  // step methods do nothing. Source 0 then keeps its tuning.
  presets_.clear();
  currentPreset_ = -1;
  if (flight == nullptr) return;
  int steps = 0;
  for (WayPointClass* w = flight->GetFirstUnitWP(); w != nullptr && steps < kMaxWaypoints; w = w->GetNextWP(), ++steps) {
    if (w->GetWPAction() != kLandingAction || gTacanList == nullptr) continue;
    TacanPreset preset;
    int domain = 0;
    TacanTuning& t = preset.tuning;
    // A landing target without a station gets no preset. The domain filled in here is dropped,
    // since ApplyPreset derives it from the preset's kind.
    if (!gTacanList->GetStationInfo(w->GetWPTargetID(), &t.channel, &t.band, &domain, &t.range, &t.flag, &t.value)) {
      continue;
    }
    t.stationId = w->GetWPTargetID();
    SetDigits(t);
    preset.kind = AirbasePreset;
    presets_.push_back(preset);
  }
  // Added after the loop, so the tanker is the last preset and becomes the current one only when
  // no airbase gave a station.
  if (const UnitClass* tanker = flight->FindPackageTanker(); tanker != nullptr) {
    TacanPreset preset;
    preset.kind = TankerPreset;
    preset.tuning.stationId = tanker->Id();
    preset.tuning.channel = tanker->GetTacanChannel(0);
    SetDigits(preset.tuning);
    preset.tuning.band = TacanList::Y;
    preset.tuning.range = 150;
    preset.tuning.flag = 1;
    presets_.push_back(preset);
  }
  if (presets_.empty()) return;
  currentPreset_ = 0;
  ApplyPreset();
}

// The current preset onto source 0 as it was stored (no re-tune), with the domain of its kind.
void NavigationSystem::ApplyPreset() {
  const TacanPreset& preset = presets_[static_cast<size_t>(currentPreset_)];
  // Retune would search by channel and could put another station in place of the stored one.
  tuning_[0] = preset.tuning;
  domain_[0] = preset.kind == TankerPreset ? TacanList::AirToAir : TacanList::Ground;
}

void NavigationSystem::StepPresetBack() {
  if (currentPreset_ < 0 || presets_[static_cast<size_t>(currentPreset_)].tuning.stationId == vuNullId) return;
  const int count = static_cast<int>(presets_.size());
  // Adding count first keeps the dividend from going negative: with 3 presets, index 0 gives (0 +
  // 3 - 1) % 3 = 2, the last.
  currentPreset_ = (currentPreset_ + count - 1) % count;
  ApplyPreset();
}

void NavigationSystem::StepPresetForward() {
  if (currentPreset_ < 0 || presets_[static_cast<size_t>(currentPreset_)].tuning.stationId == vuNullId) return;
  currentPreset_ = (currentPreset_ + 1) % static_cast<int>(presets_.size());
  ApplyPreset();
}

int NavigationSystem::GetPresetKind() const {
  return currentPreset_ < 0 ? NoPreset : presets_[static_cast<size_t>(currentPreset_)].kind;
}

bool NavigationSystem::GetFirstPresetVuID(VU_ID* id) const {
  *id = presets_.empty() ? vuNullId : presets_.front().tuning.stationId;
  return !presets_.empty();
}
