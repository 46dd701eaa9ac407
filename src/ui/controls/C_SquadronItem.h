#pragma once
// The order-of-battle row of a squadron: the C_EntityItem of 290 x 52 with four texts (name,
// aircraft, pilots, players) and the counts it shows: vehicles, available pilots and players.
#include <cstdint>

#include "ui/controls/C_EntityItem.h"

class C_SquadronItem : public C_EntityItem {
 public:
  enum Text { kName = 0, kAircraft = 1, kPilots = 2, kPlayers = 3 };

  C_SquadronItem() = default;
  Kind RowKind() const override { return Kind::squadron; }
  void Setup(int32_t id, int16_t type) { C_EntityItem::Setup(id, type, kSquadronLayout, 4); }

  void SetVehicles(int32_t n) { vehicles_ = n; }
  int32_t GetVehicles() const { return vehicles_; }
  void SetPilots(int32_t n) { pilots_ = n; }
  int32_t GetPilots() const { return pilots_; }
  void SetPlayers(int32_t n) { players_ = n; }
  int32_t GetPlayers() const { return players_; }

 private:
  int32_t vehicles_ = 0, pilots_ = 0, players_ = 0;
};
