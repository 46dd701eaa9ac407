#pragma once
// What the munitions window edits: the flight's loadouts copied per aircraft (aircraft 0..3 and
// the template, the flight's first loadout), the loadouts last seen in the flight (to notice
// other players' changes), the stores the aircraft class can carry with the squadron's stock,
// the racks and stores hung on each hardpoint and the weights they make.
//
// The rules here are the window's without its controls: the stock left, the counts a click
// gives each selected aircraft, the states of the hardpoint buttons, a template applied, another
// player's change checked and applied. Used on the main thread (the toolkit's callbacks and
// message 1063); the one working copy is the program's (MunitionsCopy()).
#include <array>
#include <cstdint>

#include "ui/screens/planner/MunitionsWeights.h"
#include "ui/screens/planner/StoresList.h"
#include "vu/base/VU_ID.h"

// The aircraft class data the window reads.
struct MunitionsAircraftClass {
  int classIndex = 0;  // class-table index of the vehicle
  int16_t weapon[LoadoutStruct::kHardpoints] = {};
  uint8_t maxCount[LoadoutStruct::kHardpoints] = {};  // 255: the weapon is a weapon list
  uint8_t rackGroup[LoadoutStruct::kHardpoints] = {};
  uint16_t externalMask = 0;
  uint16_t rackMask = 0;
  uint8_t classType = 0;
  AircraftWeights weights;
};

// Who may change which aircraft of the flight in an online game.
struct EditRights {
  bool online = false;
  bool playersFlight = false;  // the flight is the local player's
  int seat = 0;                // the local player's seat in it
  bool flightHasPlayers = false;
};

struct HardpointButtonState {
  int16_t state = 0;
  int16_t count = 0;
};

// Stock texts: campaign text id and colour (0x00BBGGRR).
struct StockText {
  int32_t textId = 0;
  uint32_t colour = 0;
};
StockText StockTextFor(int remaining);

struct WeaponClassData;
// The weapon record of a weapon index when it has a class-table entry; null otherwise.
const WeaponClassData* WeaponClass(int weapon);

// The fuel fraction a slider position gives; a slider without range keeps the fraction.
float FuelFraction(int32_t position, int32_t low, int32_t high, float current);

// The squadron's stock of a store by its stock level (0..4 as the squadron shows it).
int16_t StockFromLevel(int level, bool tacticalEngagement);

class MunitionsWorkingCopy {
 public:
  static constexpr int kAircraft = kMunitionsAircraft;
  static constexpr int kTemplate = 4;
  static constexpr int kLoadedKinds = 16;
  static constexpr int kMaxRemoteCount = 255;

  // Empties everything: no flight, no stores, no loadouts.
  void Reset();
  // The flight's loadouts: aircraft i takes loadout i, or loadout 0 when the flight has fewer;
  // loadout 0 is the template. Into the working and the last-seen sets.
  void TakeFlightLoadouts(const LoadoutStruct* loadouts, int loadoutCount);
  // The hardpoint count n: one more than the highest hardpoint with a weapon entry.
  void SetAircraftClass(const MunitionsAircraftClass& cls);

  // The loaded totals of every aircraft (up to 16 weapons each).
  void CountLoadedStores();
  // The weapon's total on the aircraft.
  int LoadedTotal(int aircraft, int weapon) const;
  // The entry's stock less what the flight's aircraft carry; 0 when not positive or no entry.
  int StockRemaining(int weapon);
  // The first selected aircraft; -1 when none.
  int CurrentAircraft() const;
  // The online restrictions; every existing aircraft offline.
  bool MayEdit(int aircraft) const;
  // The same restrictions for another player (rights.online set).
  bool MayEdit(const EditRights& player, int aircraft) const;

  // A click on the button of the store at an internal hardpoint: count c shown, maximum m; the
  // upper half raises. Each selected aircraft that may be edited takes the new count, held to
  // what the stock still holds for it (counted again before each aircraft). The aircraft changed
  // (bit i); 0 when nothing happens.
  uint32_t ClickCount(int hardpoint, int weapon, int c, int m, bool upper);
  // A click on an external hardpoint: the count cycles 0..m.
  uint32_t ClickCycle(int hardpoint, int weapon, int c, int m);
  // What the button of the store at the hardpoint shows for the current aircraft.
  HardpointButtonState ButtonState(int hardpoint, int weapon) const;

  // A template onto every selected aircraft, held to each hardpoint's maximum and to the stock.
  void ApplyTemplate(const LoadoutStruct& loadout);
  // Every selected aircraft loses its stores of hardpoints 1..15.
  void ClearSelected();
  // The loadouts of the flight that differ from the last-seen set go into both sets; bit i for
  // each aircraft taken.
  uint32_t TakeChangedLoadouts(const LoadoutStruct* loadouts, int loadoutCount);
  // The stores the flight carries already came out of the squadron: put them back into the
  // entries' stock, so that the stock left counts the flight once.
  void AddLoadedToStock();
  // Another player's change; false (nothing changed, logged naming the sender) for an aircraft
  // outside 0..3, a hardpoint outside 1..15, a weapon the aircraft cannot carry there, a count
  // above the hardpoint's maximum, or an aircraft the sender's seat may not change.
  bool SetRemoteLoadout(const char* sender, const EditRights& senderRights, int aircraft, int hardpoint, int weapon,
                        int count);
  // The weights of every aircraft; the overweight bits.
  uint32_t ComputeWeights();

  VU_ID flight;
  int aircraftCount = 0;
  bool selected[kAircraft] = {};
  int hardpoints = 0;
  MunitionsAircraftClass aircraftClass;
  EditRights rights;
  StoresList stores;
  LoadoutStruct loadout[kAircraft + 1];
  LoadoutStruct lastSeen[kAircraft + 1];
  HardpointModel models[kAircraft][LoadoutStruct::kHardpoints] = {};
  AircraftLoadState load[kAircraft];
  uint32_t overweight = 0;
  ModelWeightFn modelWeight = nullptr;

 private:
  struct LoadedWeapon {
    int weapon = 0;
    int total = 0;
  };
  void StoreCount(int aircraft, int hardpoint, int weapon, int e);
  int MaximumAt(int hardpoint, int weapon);
  std::array<std::array<LoadedWeapon, kLoadedKinds>, kAircraft> loaded_{};
};

MunitionsWorkingCopy& MunitionsCopy();
