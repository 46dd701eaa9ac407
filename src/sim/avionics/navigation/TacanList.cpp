/*
 * Keeps three kinds of TACAN data behind one lock: a station table sorted by campaign id, the
 * airbases that have registered, and the channels lent to tankers and task forces. The
 * constructors fill the table and nothing changes it afterwards, so pointers into it stay valid
 * for the list's lifetime. Registration matches an airbase to its table record, or takes a channel
 * from the free list or the downward counter; removal passes a lent channel back to the free list.
 * Look-ups on band X search the registered airbases, and those on band Y search the lent channels.
 * The public operations take the lock and the private helpers expect it to be held.
 */
#include "sim/avionics/navigation/TacanList.h"

#include <algorithm>
#include <cmath>

#include "app/log/LogFile.h"
#include "campaign/TheaterCatalog.h"
#include "campaign/entities/CampBase.h"
#include "campaign/units/base/Unit.h"
#include "resmgr/CampFile.h"
#include "sim/avionics/navigation/TacanStationsFile.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "vu/base/VuEntityType.h"
#include "vu/core/VuDatabase.h"

TacanList* gTacanList = nullptr;

namespace {

// This value and the next are both 1 but belong to different classes: the first is compared for
// objectives, the second for units.
constexpr int kAirbaseType = 1;
constexpr int kRealUnitType = 1;
constexpr int kTankerMission = 28;
constexpr int kTaskForceSubtype = 3;
constexpr float kFeetToNm = 0.0001646f;
// Stored in a unit when no channel is left; it lies outside the channel range 1 to 126.
constexpr uint8_t kNoChannel = 255;
// Units are given the band as a letter, while the list's own nodes hold the enum value Y, which is
// 1.
constexpr uint8_t kBandY = 'Y';

bool ByCampaignId(const TacanStation& a, const TacanStation& b) { return a.campaignId < b.campaignId; }

// The horizontal distance from the player's vehicle (nm).
float DistanceFromPlayer(const VuEntity& entity, const VuEntity& player) {
  const double dx = entity.XPos() - player.XPos();
  const double dy = entity.YPos() - player.YPos();
  // For example, 60760 feet apart gives about 10 nm. Height plays no part.
  return static_cast<float>(std::sqrt(dx * dx + dy * dy)) * kFeetToNm;
}

}  // namespace

TacanList::TacanList() : minTacan_(gTheaterCatalog.MinTacan()) {
  const CampFileBytes file = ReadCampFile("stations", "dat");
  // A file that can't be read is loaded as empty text, which leaves the table empty and every
  // record look-up without a result. The size is passed along so that the text needn't end in a
  // zero byte.
  Load(file ? std::string(file.data.get(), file.size) : std::string());
  // A stations file that is there but gives no station is damaged: the player hears which file.
  if (file && stations_.empty()) {
    LogDataFileProblem(LogCat::campaign, true,
                       "stations.dat: no TACAN station can be read from its %zu bytes: the file is empty or cut short "
                       "(no airbase has a TACAN channel)",
                       static_cast<size_t>(file.size));
  }
}

TacanList::TacanList(const std::string& text, int minTacan) : minTacan_(minTacan) { Load(text); }

void TacanList::Load(const std::string& text) {
  stations_ = tacanfile::ReadStations(text);
  // Record searches by halving, so the table must be sorted. The stable sort keeps lines with the
  // same campaign id in file order, and the first of them is the one found.
  std::stable_sort(stations_.begin(), stations_.end(), ByCampaignId);
  nextChannel_ = kFirstRuntimeChannel;
}

// Returns a pointer into the table, or null for an unknown id. It takes no lock, because its
// callers already hold the mutex, which can't be locked twice by one thread.
const TacanStation* TacanList::Record(uint16_t campaignId) const {
  const TacanStation key{.campaignId = campaignId};
  const auto found = std::lower_bound(stations_.begin(), stations_.end(), key, ByCampaignId);
  return found != stations_.end() && found->campaignId == campaignId ? &*found : nullptr;
}

// Sorts the entity by its class bytes: an airbase objective goes to the ground list, a tanker or a
// task force of the right subtype gets a run-time channel, and anything else is ignored.
void TacanList::AddTacan(CampBaseClass* entity) {
  if (entity == nullptr) return;
  const std::lock_guard guard(lock_);
  const int kind = entity->ClassByte(VU_CLASS);
  const int type = entity->ClassByte(VU_TYPE);
  if (kind == CampBaseClass::kObjectiveClass && type == kAirbaseType) {
    AddAirbase(entity);
    return;
  }
  // The cast below relies on this check having turned away everything that is not a unit.
  if (kind != CampBaseClass::kUnitClass || type != kRealUnitType || !entity->IsUnit()) return;
  auto* unit = static_cast<UnitClass*>(entity);
  // The mission is tested first, so a unit on this mission takes an air-to-air channel in slot 0
  // and never reaches the task force case, which uses slot 1.
  if (unit->GetUnitMission() == kTankerMission) {
    const int channel = AssignChannel(unit->Id(), unit->GetCampID(), AirToAir);
    // A failed assignment is stored too, so the slot is overwritten either way.
    unit->SetTacanChannel(0, channel < 0 ? kNoChannel : static_cast<uint8_t>(channel), kBandY);
  } else if (entity->IsTaskForce() && entity->ClassByte(VU_STYPE) == kTaskForceSubtype) {
    const int channel = AssignChannel(unit->Id(), unit->GetCampID(), Ground);
    unit->SetTacanChannel(1, channel < 0 ? kNoChannel : static_cast<uint8_t>(channel), kBandY);
  }
}

void TacanList::AddAirbase(CampBaseClass* objective) {
  const TacanStation* station = Record(objective->GetCampID());
  // An airbase without a line in the stations file has no beacon and stays out of the ground list.
  if (station == nullptr) return;
  const VU_ID id = objective->Id();
  // Finds the insertion point that keeps the list ascending by entity id; the same position shows
  // whether the id is already there.
  const auto at = std::lower_bound(groundList_.begin(), groundList_.end(), id,
                                   [](const TacanListNode& node, VU_ID key) { return node.entityId < key; });
  if (at != groundList_.end() && at->entityId == id) return;
  groundList_.insert(at, TacanListNode{station->channel, station->band, Ground, id, station->campaignId});
}

// Takes the most recently released channel, or else the next one down from 126. With a lowest
// channel of 120 the counter yields 126 to 120, seven channels, and then -1 until one is released.
int TacanList::AssignChannel(VU_ID id, uint16_t campaignId, int domain) {
  TacanListNode node;
  if (!freeList_.empty()) {
    node = freeList_.front();
    freeList_.erase(freeList_.begin());
  } else {
    if (nextChannel_ < minTacan_) return -1;
    node.channel = nextChannel_--;
  }
  // A reused node still describes its former owner, so everything except the channel is
  // overwritten.
  node.band = Y;
  node.domain = domain;
  node.entityId = id;
  node.campaignId = campaignId;
  assignedList_.insert(assignedList_.begin(), node);
  return node.channel;
}

// An id that is not in the chosen list, or a kind other than 0, 1 and 2, changes nothing.
void TacanList::RemoveTacan(VU_ID id, int kind) {
  const std::lock_guard guard(lock_);
  auto same = [id](const TacanListNode& node) { return node.entityId == id; };
  if (kind == 0) {
    if (const auto at = std::find_if(groundList_.begin(), groundList_.end(), same); at != groundList_.end()) {
      groundList_.erase(at);
    }
    return;
  }
  if (kind != 1 && kind != 2) return;
  if (const auto at = std::find_if(assignedList_.begin(), assignedList_.end(), same); at != assignedList_.end()) {
    // The node is copied to the free list before the erase, which would invalidate the iterator.
    freeList_.insert(freeList_.begin(), *at);
    assignedList_.erase(at);
  }
}

// The answer is reset first, so a failed look-up leaves the defaults in it. Band X answers only
// for the ground domain.
bool TacanList::FindStation(int channel, int band, int domain, TacanFound* out) const {
  *out = TacanFound{};
  const std::lock_guard guard(lock_);
  if (band == X) return domain == Ground && FindNearestAirbase(channel, out);
  if (band != Y || (domain != AirToAir && domain != Ground)) return false;
  for (const TacanListNode& node : assignedList_) {
    if (node.channel != channel || node.band != Y || node.domain != domain) continue;
    *out = TacanFound{node.entityId, domain == AirToAir ? 150 : 50, 1, 0.0f};
    return true;
  }
  return false;
}

// The nearest airbase of the channel to the player; the first in list order of equal distances.
bool TacanList::FindNearestAirbase(int channel, TacanFound* out) const {
  const VuEntity* player = SimDriver.PlayerEntity();
  if (player == nullptr || vuDatabase == nullptr) return false;
  // The comparison is strict, so an airbase 99999 nm away or farther is never chosen.
  float best = 99999.0f;
  const TacanListNode* nearest = nullptr;
  for (const TacanListNode& node : groundList_) {
    // Requiring a record here is what allows the record to be used without a null check after the
    // loop.
    if (node.channel != channel || node.band != X || node.domain != Ground || Record(node.campaignId) == nullptr) {
      continue;
    }
    const VuEntity* entity = vuDatabase->Find(node.entityId);
    // A registered airbase that the database no longer finds is passed over, and the search goes
    // on.
    if (entity == nullptr) continue;
    if (const float distance = DistanceFromPlayer(*entity, *player); distance < best) {
      best = distance;
      nearest = &node;
    }
  }
  if (nearest == nullptr) return false;
  const TacanStation* station = Record(nearest->campaignId);
  *out = TacanFound{nearest->entityId, station->range, station->flag, station->value};
  return true;
}

// Searches the ground list only, so the id of a tanker or task force gives false. The outputs are
// written only on success.
bool TacanList::GetStationInfo(VU_ID id, int* channel, int* band, int* domain, int* range, int* flag,
                               float* value) const {
  const std::lock_guard guard(lock_);
  const auto at = std::find_if(groundList_.begin(), groundList_.end(),
                               [id](const TacanListNode& node) { return node.entityId == id; });
  if (at == groundList_.end()) return false;
  *channel = at->channel;
  *band = at->band;
  *domain = at->domain;
  const TacanStation* station = Record(at->campaignId);
  *range = station != nullptr ? station->range : 150;
  *flag = station != nullptr ? station->flag : 1;
  *value = station != nullptr ? station->value : 0.0f;
  return true;
}

// Reads the station table, so it answers for an airbase whether or not it has registered.
bool TacanList::GetChannelFromCampID(uint16_t campaignId, int* channel, int* band) const {
  const std::lock_guard guard(lock_);
  const TacanStation* station = Record(campaignId);
  if (station == nullptr) return false;
  *channel = station->channel;
  *band = station->band;
  return true;
}

bool TacanList::GetAtcValue(uint16_t campaignId, int* value) const {
  const std::lock_guard guard(lock_);
  const TacanStation* station = Record(campaignId);
  if (station == nullptr) return false;
  *value = station->atcValue;
  return true;
}

// Hands out a copy, so the caller needs no lock to read it afterwards.
bool TacanList::FindRecord(uint16_t campaignId, TacanStation* out) const {
  const std::lock_guard guard(lock_);
  const TacanStation* station = Record(campaignId);
  if (station == nullptr) return false;
  *out = *station;
  return true;
}
