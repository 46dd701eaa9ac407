/*
 * Finds the current campaign object for the rest of the program and keeps its clock, day and
 * flags. Cores register themselves in one atomic pointer, and CurrentCampaign falls back to a
 * static idle core when it is null.
 */
#include "campaign/core/CampaignCore.h"

#include "vortlib/entities/LocalSession.h"

namespace {

// The campaign object, registered by its constructor; constant-initialised, so a core that is
// built during start-up finds it unset rather than unconstructed.
std::atomic<CampaignCore*> gCurrent{nullptr};

CampaignCore& IdleCore() {
  static CampaignCore idle;
  return idle;
}

}  // namespace

// Registers only if no core is registered yet; a later one leaves the first in place.
CampaignCore::CampaignCore() {
  CampaignCore* none = nullptr;
  gCurrent.compare_exchange_strong(none, this);
}

// Clears the pointer only if it still names this core.
CampaignCore::~CampaignCore() {
  CampaignCore* self = this;
  gCurrent.compare_exchange_strong(self, nullptr);
}

CampaignCore& CurrentCampaign() {
  CampaignCore* current = gCurrent.load(std::memory_order_acquire);
  return current != nullptr ? *current : IdleCore();
}

CampaignTime GetCampaignTime() { return CurrentCampaign().CurrentTime.load(std::memory_order_relaxed); }

// Bands include their first hour and exclude their last: 29 hours wraps to 5 and is dawn, 21 is
// night.
int GetDayBand(CampaignTime time) {
  const CampaignTime t = time % kCampaignDay;
  if (t < 5 * kCampaignHour) return DayBand::night;
  if (t < 7 * kCampaignHour) return DayBand::dawn;
  if (t < 19 * kCampaignHour) return DayBand::day;
  if (t < 21 * kCampaignHour) return DayBand::dusk;
  return DayBand::night;
}

bool CampaignCore::ReplaceFlags(uint32_t expected, uint32_t cleared, uint32_t set) {
  uint32_t flags = Flags.load();
  do {
    // A failed exchange reloads flags, so the expected bits are tested again against the newest
    // value.
    if ((flags & expected) != expected) return false;
  } while (!Flags.compare_exchange_weak(flags, (flags & ~cleared) | set));
  return true;
}

void CampaignCore::SetFlag200(bool on) { on ? SetFlags(CampFlag::online) : ClearFlags(CampFlag::online); }

void CampaignCore::SetCurrentTime(CampaignTime time) {
  CurrentTime.store(time);
  TimeOfDay.store(time % kCampaignDay);
}

void CampaignCore::UpdateCurrentDay() { CurrentDay.store(static_cast<uint8_t>(GetCampaignTime() / kCampaignDay)); }

// Refreshes the stored day first; day 5 with start day 3 gives 2.
int CampaignCore::GetCampaignDay() {
  UpdateCurrentDay();
  return CurrentDay.load() - StartDay;
}

void CampaignCore::RebuildGridMap(int) {}

void CampaignCore::FreeMapGrids() {
  OwnershipGrid.clear();
  ThreatGrid2.clear();
  ThreatGrid3.clear();
  MapGridBytes = 0;
  GridCounters = {};
}

bool IsCampaignMaster() { return LocalGameIsLocal(); }
