/*
 * Keeps one table of view entries in step with the campaign's units, objectives and divisions.
 * Refresh is the pass: under both locks it walks the divisions and the live entities, updates or
 * adds their entries, drops those not met, and redraws the trees whose flags were set. The map is
 * refreshed only after the locks are released. Entries call back into the manager for trees, menus
 * and sight, so the table has to be emptied before the tree pointers are cleared. A pass can also
 * take a requested number of battalions or squadrons out of play.
 */
#include "ui/screens/map/C_UnitViewManager.h"

#include <cctype>
#include <cstring>

#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/UnitFlags.h"
#include "campaign/units/base/Division.h"
#include "campaign/units/base/Unit.h"
#include "ui/resources/C_Hash.h"
#include "ui/screens/map/C_UnitViewEntry.h"
#include "ui/toolkit/C_Handler.h"
#include "vortlib/entities/GameThreads.h"
#include "vu/base/VuEntityType.h"
#include "vu/core/VuHashTable.h"

C_UnitViewManager* gUnitViewManager = nullptr;
// Atomic because SetDeactivationCount stores them without taking the pass's locks.
std::atomic<int> C_UnitViewManager::pendingBattalions{0};
std::atomic<int> C_UnitViewManager::pendingSquadrons{0};

namespace {

constexpr int kTeams = 8;
// The unit message that takes a unit out of play (kind 7 with value 1: carried as cargo).
constexpr int kCargoUnitMessage = 7;

UnitViewHooks gHooks;

bool IsInactive(const CampBaseClass& entity) { return (entity.GetUnitFlags() & UnitFlag::inactive) != 0; }

// The table holds void pointers; the cast makes the entry's destructor run, which removes its
// views.
void FreeEntry(void* data) { delete static_cast<C_UnitViewEntry*>(data); }

// The handler's lock and then "campCritical" for the pass, released in the other order.
class PassLocks {
 public:
  // Both locks are always taken in this order here; a thread taking them the other way round could
  // deadlock with a pass.
  PassLocks() {
    if (gMainHandler != nullptr && gMainHandler->IsSetUp()) {
      // Remembered so that the destructor leaves the same handler it entered, even if gMainHandler
      // has changed meanwhile.
      handler_ = gMainHandler;
      handler_->EnterCritical();
    }
    EnterNamedCriticalSection(campCritical);
  }
  ~PassLocks() {
    LeaveNamedCriticalSection(campCritical);
    if (handler_ != nullptr) handler_->LeaveCritical();
  }
  // A copy would release both locks a second time.
  PassLocks(const PassLocks&) = delete;
  PassLocks& operator=(const PassLocks&) = delete;

 private:
  C_Handler* handler_ = nullptr;
};

// Takes one from a pending count; false when it was 0.
bool TakeOne(std::atomic<int>& count) {
  int value = count.load();
  while (value > 0) {
    // A failed exchange loads the current count into value, so the loop tests it afresh. Two
    // callers that both read 1 cannot take it to -1: one gets it, the other sees 0 and returns
    // false.
    if (count.compare_exchange_weak(value, value - 1)) return true;
  }
  return false;
}

}  // namespace

// Copies the whole set. The hooks are tested for null where they are called, so some may be left
// out.
void SetUnitViewHooks(const UnitViewHooks& hooks) { gHooks = hooks; }
const UnitViewHooks& GetUnitViewHooks() { return gHooks; }

C_UnitViewManager::C_UnitViewManager() : entries_(std::make_unique<C_Hash>()) {
  entries_->Setup(kBuckets);
  entries_->SetFlags(0x4000000);  // owns its entries
  // From a successful Add on, the table deletes the entry; nobody else may.
  entries_->SetFreeFunction(&FreeEntry);
}

C_UnitViewManager::~C_UnitViewManager() {
  Cleanup();
  if (gUnitViewManager == this) gUnitViewManager = nullptr;
}

// Replaces the count and does not add to it; a negative one becomes 0. With a nonzero first
// argument and count 3, the next three active squadrons the passes meet are taken out.
void C_UnitViewManager::SetDeactivationCount(int squadrons, int count) {
  (squadrons != 0 ? pendingSquadrons : pendingBattalions).store(count > 0 ? count : 0);
}

C_UnitViewEntry* C_UnitViewManager::Find(int32_t key) {
  return entries_ != nullptr ? static_cast<C_UnitViewEntry*>(entries_->Find(key)) : nullptr;
}

size_t C_UnitViewManager::EntryCount() const {
  if (entries_ == nullptr) return 0;
  size_t n = 0;
  C_Hash::Cursor cursor;
  for (void* entry = entries_->GetFirst(cursor); entry != nullptr; entry = entries_->GetNext(cursor)) ++n;
  return n;
}

void C_UnitViewManager::Cleanup() {
  // Taken out first: a row's deletion may ask for a pass, which then finds no table to walk.
  std::unique_ptr<C_Hash> entries = std::move(entries_);
  // Done while the tree pointers are still set, because the entries delete their rows through
  // them. Afterwards entries_ stays null, so Refresh does nothing more.
  if (entries != nullptr) entries->Cleanup();
  map_ = nullptr;
  flightTree_ = nullptr;
  airTaskingTree_ = nullptr;
  orderOfBattleTree_ = nullptr;
  wanted_ = 0;
}

bool C_UnitViewManager::Sees(CampBaseClass& entity) const {
  if (viewingTeam_ < 0) return true;
  return entity.GetTeam() == viewingTeam_ || entity.IsSpottedBy(static_cast<uint8_t>(viewingTeam_));
}

bool C_UnitViewManager::OrderOfBattleShown() const {
  // During a pass the answer taken at its start is used, so all entries follow the same one even
  // if the window opens or closes meanwhile.
  if (inPass_) return orderOfBattleShown_;
  return gMainHandler != nullptr && (gMainHandler->GetWindowFlags(kOrderOfBattleWindow) & C_BIT_ENABLED) != 0;
}

C_UnitViewEntry* C_UnitViewManager::AddEntry(int32_t key, CampBaseClass& entity) {
  auto* entry = new (std::nothrow) C_UnitViewEntry(this);
  if (entry == nullptr) return nullptr;
  entry->Fill(entity, wanted_);
  // The entry is filled before it is added, so on failure its deletion also removes the views just
  // made.
  if (entries_->Add(key, entry) == 0) {
    delete entry;
    return nullptr;
  }
  return entry;
}

void C_UnitViewManager::Refresh() {
  // inPass_ stops a second pass started from inside this one, for instance by a hook or a row's
  // deletion.
  if (entries_ == nullptr || inPass_) return;
  if (gHooks.moviePlaying != nullptr && gHooks.moviePlaying()) return;
  bool iconsChanged = false;
  {
    const PassLocks locks;
    orderOfBattleShown_ = OrderOfBattleShown();
    inPass_ = true;
    // The mark flips between 0 and 1 on each pass, so RemoveOld can tell the entries met in this
    // pass from those left over. Dead entities are skipped below, so theirs go.
    entries_->SetCheck(entries_->GetCheck() == 0 ? 1 : 0);
    RefreshDivisions();
    ForEachCampEntityInHash(AllCampList, [this](CampBaseClass* entity) {
      if (!entity->IsDead()) RefreshEntity(*entity);
    });
    // Comes before the redraw, because the entries it deletes set refresh flags for the trees they
    // leave.
    entries_->RemoveOld();
    RedrawChangedLists();
    // Read before the flags are cleared, as the map is refreshed further down.
    iconsChanged = (refresh_ & kMapIconChanged) != 0;
    refresh_ = 0;
    inPass_ = false;
  }
  // Icons made, moved or removed are drawn by the map's next refresh, which takes the map
  // window's lock: after the pass has left the campaign's.
  if (iconsChanged && map_ != nullptr) {
    map_->SetDirty(C_Map::kDirtyRefresh);
    map_->Refresh();
  }
}

void C_UnitViewManager::PlaceThreatCircles() {
  if (entries_ == nullptr || inPass_ || gMapMgr == nullptr) return;
  const PassLocks locks;
  ForEachCampEntityInHash(AllCampList, [this](CampBaseClass* entity) {
    if (entity->IsDead()) return;
    C_UnitViewEntry* entry = Find(entity->GetCampID());
    // A campaign id can pass to an entity of another kind before the next pass replaces its entry,
    // so the kinds are compared before the circles are used.
    if (entry == nullptr || !entry->hasCircles || entry->Kind() != entity->ClassByte(VU_TYPE)) return;
    gMapMgr->UpdateThreatCircles(entity, viewingTeam_, &entry->circles);
  });
}

void C_UnitViewManager::RefreshDivisions() {
  for (int team = 0; team < kTeams; ++team) {
    for (DivisionClass* division = GetTeamDivisions(team); division != nullptr;
         division = GetNextDivision(division)) {
      // An empty division is not looked up, so an entry it had before is dropped at the end of the
      // pass.
      if (division->unitCount == 0 && division->units.empty()) continue;
      // Divisions share the table with entities, and kDivisionKey marks their keys. The cast keeps
      // a negative id from filling the upper bits: -1 becomes 0xFFFF.
      const int32_t key = kDivisionKey | static_cast<uint16_t>(division->divisionId);
      if (C_UnitViewEntry* entry = Find(key); entry != nullptr) {
        entry->UpdateDivision(*division, wanted_);
        continue;
      }
      auto* entry = new (std::nothrow) C_UnitViewEntry(this);
      if (entry == nullptr) continue;
      entry->FillDivision(*division, wanted_);
      if (entries_->Add(key, entry) == 0) delete entry;
    }
  }
}

// Units already inactive are skipped so that they do not use up the count. The kind is tested
// before TakeOne for the same reason: a brigade takes nothing from either count.
void C_UnitViewManager::Deactivate(CampBaseClass& entity) {
  UnitClass* unit = entity.UnitObject();
  if (unit == nullptr || IsInactive(entity)) return;
  if (entity.IsBattalion() && TakeOne(pendingBattalions)) {
    unit->SendUnitMessageToGame(unit->Id(), kCargoUnitMessage, 1, 0, 0);
    char name[50] = {};
    unit->GetName(name, sizeof name, 0);
    LogPrint(LogCat::gui, LogLevel::trace, "Deactivating battalion %s\n", name);
  } else if (entity.IsSquadron() && TakeOne(pendingSquadrons)) {
    unit->SendUnitMessageToGame(unit->Id(), kCargoUnitMessage, 1, 0, 0);
    char name[128] = {}, base[128] = {};
    unit->GetName(name, sizeof name, 0);
    CampBaseClass* airbase = unit->GetUnitAirbase();
    if (airbase == nullptr) {
      std::strcpy(base, "Unknown");
    } else if (airbase->IsUnit()) {
      std::strcpy(base, "Unit");
    } else {
      airbase->GetName(base, sizeof base, 1);
      // toupper is undefined for negative values, which a plain char can hold, hence the cast. An
      // empty name stays empty.
      base[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(base[0])));
    }
    LogPrint(LogCat::gui, LogLevel::trace, "Deactivating %s from %s\n", name, base);
  }
}

void C_UnitViewManager::RefreshEntity(CampBaseClass& entity) {
  if (entity.IsUnit()) Deactivate(entity);
  const int32_t key = entity.GetCampID();
  C_UnitViewEntry* entry = Find(key);
  const bool inactive = entity.IsUnit() && IsInactive(entity);
  if (entry == nullptr) {
    // An inactive unit gets no new entry, but one it already has is still updated below.
    if (inactive) return;
    if (C_UnitViewEntry* added = AddEntry(key, entity); added != nullptr) added->Update(entity, wanted_);
    return;
  }
  if (entry->Kind() == entity.ClassByte(VU_TYPE)) {
    entry->Update(entity, wanted_);
    return;
  }
  // The id now belongs to an entity of another kind, whose views differ, so the entry is replaced
  // and not updated.
  entries_->Remove(key);
  if (!inactive) AddEntry(key, entity);
}

void C_UnitViewManager::RedrawChangedLists() {
  if (flightTree_ != nullptr) {
    if ((refresh_ & kFlightListResort) != 0) {
      flightTree_->ReorderBranch(flightTree_->GetRoot());
      // A new order also needs the size worked out and the tree drawn, so the resort flag sets the
      // changed flag for the next test.
      refresh_ |= kFlightListChanged;
    }
    if ((refresh_ & kFlightListChanged) != 0) {
      flightTree_->RecalcSize();
      flightTree_->Refresh();
    }
  }
  if (airTaskingTree_ != nullptr && (refresh_ & kAirTaskingChanged) != 0) {
    airTaskingTree_->RecalcSize();
    airTaskingTree_->Refresh();
  }
  // As with the other trees, the size is worked out before drawing, since entries may have come or
  // gone in the pass.
  if (orderOfBattleTree_ != nullptr && (refresh_ & kOrderOfBattleChanged) != 0) {
    orderOfBattleTree_->RecalcSize();
    orderOfBattleTree_->Refresh();
  }
}
