/*
 * Keeps the state of the running campaign in one global object: the bullseye, the aircraft that
 * may be flown, the day, and the event lists and squadron records. CheckNewDay compares the
 * campaign time with the current day and, if so configured, has ChooseBullseye pick a new point
 * before the day is updated. That point goes through SetBullseye, and the bearing and range
 * methods measure to it. Map grids, path search, weather and archives are handled by functions
 * called from here.
 */
#include "campaign/Campaign.h"

#include <cmath>

#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/log/MonoPrint.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/files/CampArchive.h"
#include "campaign/map/MapGrids.h"
#include "platform/desktop/GameWindow.h"
#include "resmgr/CampFile.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/entities/GridCell.h"
#include "vortlib/messages/game/CampaignMessages.h"
#include "vu/VuMainThread.h"
#include "vu/core/VuEntity.h"

CampaignClass TheCampaign;
CampaignSaveStamp gCampaignSaveStamp;

namespace {

constexpr uint32_t kBullseyeAtCentre = 0x1;  // ChooseBullseyeFix: the theater's centre point
constexpr uint32_t kBullseyeEachDay = 0x2;   // ChooseBullseyeFix: a new bullseye every day
constexpr int16_t kFallbackBullseyeX = 390, kFallbackBullseyeY = 464;
constexpr float kRadiansToDegrees = 57.29578f;

bool Online() { return gCommsMgr != nullptr && gCommsMgr->Online(); }

}  // namespace

CampaignClass::CampaignClass() = default;
CampaignClass::~CampaignClass() = default;

void CampaignClass::GetBullseye(int16_t* x, int16_t* y) const {
  *x = BullseyeX;
  *y = BullseyeY;
}

void CampaignClass::GetBullseyeFeet(float* north, float* east) const {
  *north = GridToFeet(BullseyeY);
  *east = GridToFeet(BullseyeX);
}

void CampaignClass::SetBullseye(uint8_t nameIndex, int16_t x, int16_t y) {
  BullseyeName = nameIndex;
  BullseyeX = x;
  BullseyeY = y;
}

// The east difference is the first argument of atan2, so the angle runs clockwise from north, from
// -180 to 180: a bullseye due east gives 90, due west -90. The fraction is cut off toward zero.
int CampaignClass::BearingToBullseye(float north, float east) const {
  return static_cast<int>(std::atan2(GridToFeet(BullseyeX) - east, GridToFeet(BullseyeY) - north) * kRadiansToDegrees);
}

int CampaignClass::RangeToBullseye(float north, float east) const {
  return static_cast<int>(std::hypot(GridToFeet(BullseyeX) - east, GridToFeet(BullseyeY) - north));
}

void CampaignClass::ChooseBullseye() {
  // In a network game only the machine whose session made the game chooses.
  if (!g_bFloatingBullseye || (Online() && !LocalSessionMadeGame())) return;
  // The configured centre needs the flag and both coordinates at 0 or more; if either coordinate
  // is negative, both are ignored and the middle of the theater is used.
  const bool configured = (g_nChooseBullseyeFix & kBullseyeAtCentre) != 0 && BullseyeCentreX >= 0 && BullseyeCentreY >= 0;
  const float centreX = configured ? BullseyeCentreX : TheaterSizeX / 2;
  const float centreY = configured ? BullseyeCentreY : TheaterSizeY / 2;
  // The starting distance is also a limit, in grid cells: a front cell 999.9 or farther from the
  // centre is never taken. Without a nearer one the fallback cell 390, 464 stands. Of cells
  // equally near, the first visited wins.
  float best = 999.9f;
  int16_t x = kFallbackBullseyeX, y = kFallbackBullseyeY;
  ForEachFrontObjectiveCell([&](int16_t cellX, int16_t cellY) {
    const float distance = std::hypot(cellX - centreX, cellY - centreY);
    if (distance < best) {
      best = distance;
      x = cellX;
      y = cellY;
    }
  });
  SetBullseye(1, x, y);
  if (Online()) SendCampBullseye(x, y);
}

bool CampaignClass::IsValidAircraftClass(int16_t classIndex) const {
  if (ValidAircraftCount == kAllAircraftValid) return true;
  // The count and the list are separate fields, so the loop stops at the shorter of the two and
  // cannot read past the list.
  for (size_t i = 0; i < ValidAircraftCount && i < ValidAircraftClasses.size(); ++i) {
    if (ValidAircraftClasses[i] == classIndex) return true;
  }
  return false;
}

bool CampaignClass::IsFlyableSquadronRecord(size_t index) const {
  if (index >= SquadronRecords.size()) return false;
  if (ValidAircraftCount == kAllAircraftValid) return true;
  const SquadronRecord& record = SquadronRecords[index];
  // A record with country 255 passes only through the test above, when all aircraft are valid.
  if (record.country == 255 || ValidAircraftClasses.empty()) return false;
  return IsValidAircraftClass(record.classIndex);
}

// Unlike IsFlyableAircraft, this answers false when all aircraft are valid, so it is true only for
// a class named in the list.
bool IsPlannableAircraft(const VuEntity* entity) {
  if (entity == nullptr || TheCampaign.ValidAircraftCount == CampaignClass::kAllAircraftValid) return false;
  if (TheCampaign.ValidAircraftClasses.empty() || entity->Type() == VU_LAST_ENTITY_TYPE) return false;
  return TheCampaign.IsValidAircraftClass(static_cast<int16_t>(entity->Type() - VU_LAST_ENTITY_TYPE));
}

bool IsFlyableAircraft(const VuEntity* entity) {
  // Tested before the null check: while all aircraft are valid, even a null entity gives true.
  if (TheCampaign.ValidAircraftCount == CampaignClass::kAllAircraftValid) return true;
  if (entity == nullptr || TheCampaign.ValidAircraftClasses.empty() || entity->Type() == VU_LAST_ENTITY_TYPE) return false;
  // The class index is the distance of the type above VU_LAST_ENTITY_TYPE: a type 5 above it is
  // looked up as 5. Distance 0 was refused above.
  return TheCampaign.IsValidAircraftClass(static_cast<int16_t>(entity->Type() - VU_LAST_ENTITY_TYPE));
}

void CampaignClass::FreeEventLists() {
  StandardEvents.clear();
  PriorityEvents.clear();
}

void CampaignClass::RebuildGridMap(int kind) { RebuildCampaignGridMap(*this, kind); }

// The count is kept in SavedSettings[0] and returns to 0 after 24: a stored 23 gives 24, the next
// call 0, the one after it 1.
int CampaignClass::CountStatisticsUpdate() {
  constexpr int16_t kUpdatesPerDay = 24;
  int16_t& count = SavedSettings[0];
  count = count >= kUpdatesPerDay ? 0 : static_cast<int16_t>(count + 1);
  return count;
}

void CampaignClass::Reset() {
  SquadronRecordIndex = -1;
  SetCurrentTime(0);
  TEStartTime = TETimeLimit = 0;
  WorkingValues = {};
  SavedValues = {};
  WorkingValue = 0;
  Spare = 0;
  FreeEventLists();
  FreeMapGrids();
  GridCounters = {};
  SquadronRecords.clear();
  PlayerEntityId = vuNullId;
  BullseyeName = 0;
  BullseyeX = BullseyeY = 0;
  TheaterSizeX = TheaterSizeY = 0;
  CurrentDay.store(0);
  DaySetting = 8;
  StartDay = 0;
  // Goes with the empty class list below: the checks look at this value before the list, so after
  // a reset every aircraft is flyable.
  ValidAircraftCount = kAllAircraftValid;
  ValidAircraftClasses.clear();
  TheaterName = SaveTheater = ScenarioName = SaveName = "default";
  SpareText = "Red Herring";
  // The evaluation object is owned by the mission evaluation, which frees it with its records.
  MissionEvaluation = nullptr;
  // Copied from the global stamp as it is now; a later change of the stamp does not reach the
  // campaign until the next reset.
  CreatorId = gCampaignSaveStamp.creatorId;
  CreationStamp = gCampaignSaveStamp.creationStamp;
  SpareId = vuNullId;
  SpareByte = 100;
  LastPrimaryCapture.store(0);
}

// Empties the containers and map grids only. Times, names, the bullseye and ValidAircraftCount
// keep their values, unlike after Reset.
void CampaignClass::FreeAll() {
  FreeEventLists();
  ValidAircraftClasses.clear();
  SquadronRecords.clear();
  FreeMapGrids();
}

void CheckNewDay() {
  const uint8_t day = TheCampaign.CurrentDay.load();
  // Day 0 lasts up to and including the time kCampaignDay; the new day begins with the first time
  // beyond it. The 64-bit product cannot overflow for high day numbers.
  if ((static_cast<uint64_t>(day) + 1) * kCampaignDay >= GetCampaignTime()) return;
  MonoPrint("Entering Campaign Day: %d\n", day);
  if ((g_nChooseBullseyeFix & kBullseyeEachDay) != 0) TheCampaign.ChooseBullseye();
  TheCampaign.UpdateCurrentDay();
}

void SetTEHold() { TheCampaign.SetFlags(CampFlag::teHold); }
void ClearTEMode() { TheCampaign.ClearFlags(CampFlag::teEdit); }
void SetTEMode() { TheCampaign.SetFlags(CampFlag::teEdit); }

void ClearInstantCampaign() {
  TheCampaign.SetFlags(CampFlag::noCampaignModel);
  TheCampaign.FreeEventLists();
  TheCampaign.FreeMapGrids();
  TheCampaign.SquadronRecords.clear();
  // ValidAircraftCount is left as it was: unless it is kAllAircraftValid, the empty list now makes
  // IsFlyableAircraft refuse every entity.
  TheCampaign.ValidAircraftClasses.clear();
  TheCampaign.SetCurrentTime(0);
}

void FreePathSearchAndWeather() {
  FreePathSearch();
  FreeWeather();
}

void CloseCampaignFiles() {
  CloseKeptFiles();
  EndReadCampArchive();
  AbandonWriteCampArchive();
}

void FreeCampaignBuffer() {}
