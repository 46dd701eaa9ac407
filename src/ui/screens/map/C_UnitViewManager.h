#pragma once
// The one keeper of the campaign screens' views of the campaign: a view entry per unit, objective
// and division (C_UnitViewEntry.h), and the pass (Refresh) that brings the flight list, the map's
// icons, the air tasking order tree and the order-of-battle tree in line with the campaign: views
// for new entities, updates for known ones, removal for those gone or dead. The same pass carries
// out the pending battalion and squadron deactivations of the chat line.
//
// Entries are kept in a 512-bucket table keyed by campaign id (a division's id | 0x10000); the
// pass stamps every entry it meets and removes the others, so its cost is one walk of the
// campaign's entities with one table look-up each, plus the views that change.
//
// Threads: the menu thread. The pass holds the toolkit handler's lock, then "campCritical", for
// its whole length, the order every screen path keeps; the campaign thread never calls into the
// views while it holds "campCritical".
//
// The views of the higher screens (the flight list's rows, the air tasking order and the
// order-of-battle trees) are reached through UnitViewHooks, which the program's start-up fills.
#include <atomic>
#include <cstdint>
#include <memory>

#include "ui/controls/C_TreeList.h"

class C_Base;
class C_Hash;
class C_Map;
class C_UnitViewEntry;
class CampBaseClass;
class DivisionClass;
class FlightClass;

struct UnitViewHooks {
  // Whether a movie plays in the menus (no pass meanwhile).
  bool (*moviePlaying)() = nullptr;
  // The flight list's row of a flight (null when it gets none) and its update.
  C_TreeList::Item* (*makeFlightRow)(C_TreeList* tree, FlightClass* flight) = nullptr;
  void (*updateFlightRow)(C_UnitViewEntry& entry, FlightClass& flight) = nullptr;
  // The air tasking order tree: the package or flight item that is missing, and their removal.
  void (*addAirTaskingItems)(C_UnitViewEntry& entry, CampBaseClass& entity) = nullptr;
  void (*removeAirTaskingItems)(C_UnitViewEntry& entry) = nullptr;
  // The order-of-battle tree: an entity's or a division's entry, its update and removal.
  C_Base* (*addOrderOfBattleEntry)(C_TreeList* tree, CampBaseClass& entity, int32_t menu) = nullptr;
  C_Base* (*addDivisionEntry)(C_TreeList* tree, DivisionClass& division) = nullptr;
  void (*updateOrderOfBattleEntry)(C_UnitViewEntry& entry, CampBaseClass* entity) = nullptr;
  void (*removeOrderOfBattleEntry)(C_UnitViewEntry& entry) = nullptr;
};
void SetUnitViewHooks(const UnitViewHooks& hooks);
const UnitViewHooks& GetUnitViewHooks();

class C_UnitViewManager {
 public:
  // Refresh flags.
  static constexpr uint32_t kFlightListChanged = 0x1, kMapIconChanged = 0x2, kAirTaskingChanged = 0x4,
                            kOrderOfBattleChanged = 0x8, kFlightListResort = 0x10;
  static constexpr uint32_t kBuckets = 512;
  static constexpr int32_t kDivisionKey = 0x10000;
  // The order-of-battle window, whose entries are kept only while it is shown.
  static constexpr int32_t kOrderOfBattleWindow = 17003;

  C_UnitViewManager();
  ~C_UnitViewManager();
  C_UnitViewManager(const C_UnitViewManager&) = delete;
  C_UnitViewManager& operator=(const C_UnitViewManager&) = delete;

  void Refresh();
  // Every entry's threat rings placed again for the threat side now chosen (rings of entities
  // that no longer qualify go, those of entities that now do are made), under the pass's locks.
  void PlaceThreatCircles();
  // The entry of the key (marked as met in the current pass), null when none.
  C_UnitViewEntry* Find(int32_t key);
  // Every entry's views removed and the table deleted; the map, the trees and the wanted views
  // cleared.
  void Cleanup();

  void SetMap(C_Map* map) { map_ = map; }
  C_Map* GetMap() const { return map_; }
  void SetFlightTree(C_TreeList* tree) { flightTree_ = tree; }
  void SetAirTaskingTree(C_TreeList* tree) { airTaskingTree_ = tree; }
  void SetOrderOfBattleTree(C_TreeList* tree) { orderOfBattleTree_ = tree; }
  C_TreeList* FlightTree() const { return flightTree_; }
  C_TreeList* AirTaskingTree() const { return airTaskingTree_; }
  C_TreeList* OrderOfBattleTree() const { return orderOfBattleTree_; }
  void SetWantedViews(uint32_t views) { wanted_ = views; }
  void AddWantedViews(uint32_t views) { wanted_ |= views; }
  uint32_t WantedViews() const { return wanted_; }
  void SetRefreshFlags(uint32_t flags) { refresh_ |= flags; }
  uint32_t RefreshFlags() const { return refresh_; }
  void SetViewingTeam(int32_t team) { viewingTeam_ = team; }
  int32_t ViewingTeam() const { return viewingTeam_; }
  void SetMenus(int32_t objective, int32_t unit, int32_t squadron, int32_t flightRow) {
    objectiveMenu_ = objective;
    unitMenu_ = unit;
    squadronMenu_ = squadron;
    flightRowMenu_ = flightRow;
  }
  int32_t ObjectiveMenu() const { return objectiveMenu_; }
  int32_t UnitMenu() const { return unitMenu_; }
  int32_t SquadronMenu() const { return squadronMenu_; }
  int32_t FlightRowMenu() const { return flightRowMenu_; }
  // Whether the viewing team sees the entity: -1 sees everything, a team its own and what it spots.
  bool Sees(CampBaseClass& entity) const;
  bool OrderOfBattleShown() const;
  size_t EntryCount() const;
  // True while a pass runs (a view's update asking for another pass only marks the flight list).
  bool InPass() const { return inPass_; }

  // The pending deactivations of the chat line (".DeactivateBattalions n", ".DeactivateSquadrons n").
  static std::atomic<int> pendingBattalions;
  static std::atomic<int> pendingSquadrons;
  static void SetDeactivationCount(int squadrons, int count);

 private:
  void RefreshDivisions();
  void RefreshEntity(CampBaseClass& entity);
  void Deactivate(CampBaseClass& entity);
  void RedrawChangedLists();
  C_UnitViewEntry* AddEntry(int32_t key, CampBaseClass& entity);

  std::unique_ptr<C_Hash> entries_;
  C_Map* map_ = nullptr;
  C_TreeList* flightTree_ = nullptr;
  C_TreeList* airTaskingTree_ = nullptr;
  C_TreeList* orderOfBattleTree_ = nullptr;
  uint32_t wanted_ = 0;
  uint32_t refresh_ = 0;
  int32_t viewingTeam_ = -1;
  bool inPass_ = false;
  bool orderOfBattleShown_ = false;  // read once per pass
  int32_t objectiveMenu_ = 18199, unitMenu_ = 18200, squadronMenu_ = 18200, flightRowMenu_ = 0;
};

// The campaign screens' manager while they are open; null otherwise.
extern C_UnitViewManager* gUnitViewManager;
