#pragma once
// One unit, objective or division as the campaign screens show it: which of its four views exist
// (flight-list row, map icon with its range circles, air tasking order items, order-of-battle
// entry) and the controls that make them. The manager (C_UnitViewManager.h) owns the entries and
// calls Fill, Update and RemoveViews from its pass; the entry deletes its views when it goes.
#include <cstdint>

#include "ui/controls/C_TreeList.h"
#include "ui/text/StoredText.h"
#include "ui/screens/map/C_Map.h"
#include "vu/base/VU_ID.h"

class C_Base;
class C_MapIcon;
class C_UnitViewManager;
class CampBaseClass;
class DivisionClass;
class FlightClass;
struct MapIconEntry;

class C_UnitViewEntry {
 public:
  // Views.
  static constexpr uint32_t kFlightListView = 0x1, kMapIconView = 0x2, kAirTaskingView = 0x4,
                            kOrderOfBattleView = 0x20;
  // The kind byte of a division (entities keep their class-table type byte).
  static constexpr uint8_t kDivisionKind = 4;

  explicit C_UnitViewEntry(C_UnitViewManager* manager) : manager_(manager) {}
  ~C_UnitViewEntry();
  C_UnitViewEntry(const C_UnitViewEntry&) = delete;
  C_UnitViewEntry& operator=(const C_UnitViewEntry&) = delete;

  // Identity and the views wanted, made at once.
  void Fill(CampBaseClass& entity, uint32_t wanted);
  void FillDivision(DivisionClass& division, uint32_t wanted);
  // Every view brought in line with the entity; the missing ones made as the rules allow.
  void Update(CampBaseClass& entity, uint32_t wanted);
  void UpdateDivision(DivisionClass& division, uint32_t wanted);
  // Every view removed (the manager's refresh flags record which lists changed).
  void RemoveViews();

  uint32_t Views() const { return views_; }
  uint16_t CampId() const { return campId_; }
  uint16_t DivisionId() const { return divisionId_; }
  uint8_t Kind() const { return kind_; }
  uint8_t OwnerTeam() const { return ownerTeam_; }
  VU_ID Id() const { return id_; }
  C_UnitViewManager* Manager() const { return manager_; }

  // The views' controls (null where a view is missing).
  C_TreeList::Item* flightItem = nullptr;  // the flight list's tree item (its control is the row)
  C_MapIcon* iconList = nullptr;
  MapIconEntry* icon = nullptr;
  int32_t iconImage = 0;  // the image an identified icon shows
  StoredText markText, numberText, labelText;  // the icon's label texts
  bool hasCircles = false;
  C_Map::MapThreatRecord circles;  // the four range circles of battalions and objectives
  C_Base* packageItem = nullptr;
  C_Base* flightTaskingItem = nullptr;
  C_Base* orderOfBattleItem = nullptr;

 private:
  void TakeIdentity(CampBaseClass& entity);
  void MakeFlightRow(FlightClass& flight);
  void UpdateFlightRow(FlightClass& flight);
  void UpdateOrderOfBattle(CampBaseClass& entity, uint32_t wanted);
  bool OrdersOpen(CampBaseClass& entity) const;
  void RemoveFlightRow();

  uint32_t views_ = 0;
  uint16_t divisionId_ = 0, campId_ = 0;
  uint8_t kind_ = 0, ownerTeam_ = 0;
  VU_ID id_;
  C_UnitViewManager* manager_ = nullptr;
};
