#pragma once
// Game entities for the tests of the game layer: a small class table of game types with their
// classification bytes, and a game entity with one dirty part of its own, as the campaign and the
// sim will write theirs.
#include <atomic>
#include <cstdint>
#include <vector>

#include "vortlib/entities/VortanEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuGroupEntity.h"

// The fixture's class table: type id, then domain, class, type, subtype.
enum GameTestType : uint16_t {
  kTypeIndexZero = 100,   // domain 2, class 7: the table's first entry
  kAirVehicle = 110,      // domain 2, class 7 (vehicle)
  kLandFeature = 111,     // domain 3, class 2 (feature)
  kAirWeapon = 112,       // domain 2, class 8 (weapon)
  kLowWeapon = 113,       // domain 1, class 8
  kAirbase = 114,         // domain 3, class 4 (objective), type 1
  kTankerFlight = 115,    // domain 2, class 6 (unit), type 1, subtype 13
  kPlainFlight = 116,     // domain 2, class 6, type 1, subtype 2
  kNoDomainVehicle = 117, // domain 0, class 7
  kGameTestTypeEnd = 118,
};

// The class-entry hook of the fixture's table.
const VuEntityType* GameTestClassEntry(uint16_t type);
// The dirty-data priorities while a test runs: every entry 1, the local flags byte 300.
void SetTestDirtyPriorities();
void ClearTestDirtyPriorities();
inline constexpr uint32_t kTestFlagsScore = 300;

// A game entity with one dirty part (DirtyPart::simBase unless another is given), whose block is
//
// Offset  Size  Field
//      0     2  changes: 1 fuel, 2 ammunition
//      2     4  fuel, pounds (when changes has 1)
//      .     1  n, ammunition entries (when changes has 2)
//      .    2n  rounds per entry
//
// A block with other change bits is malformed.
class TestGameEntity : public VortanEntity {
 public:
  static constexpr uint32_t kFuelChange = 1;
  static constexpr uint32_t kAmmoChange = 2;

  struct Block {
    uint16_t changes = 0;
    uint32_t fuel = 0;
    std::vector<uint16_t> ammo;

    template <class Io>
    void Fields(Io& io) {
      io.U16(changes);
      io.Check((changes & ~(kFuelChange | kAmmoChange)) == 0);
      if ((changes & kFuelChange) != 0) io.U32(fuel);
      if ((changes & kAmmoChange) != 0) io.List8(ammo, [](auto& each, uint16_t& rounds) { each.U16(rounds); });
    }
  };

  explicit TestGameEntity(uint16_t type, uint32_t part = DirtyPart::simBase) : VortanEntity(type), part_(part) {}
  explicit TestGameEntity(platform::ByteReader& record, int dataVersion = kLocalFlagsVersion,
                          uint32_t part = DirtyPart::simBase)
      : VortanEntity(record, dataVersion), part_(part) {}

  void Wake() override {}
  void Sleep() override {}
  bool IsUnit() const override { return unit; }
  float GetSpeed() const override { return speed; }
  uint16_t GetCampID() const override { return campId; }

  void SetFuel(uint32_t pounds, uint32_t score) {
    fuel_ = pounds;
    MarkDirtyPart(changes_, kFuelChange, part_, score);
  }
  void SetAmmo(const std::vector<uint16_t>& rounds, uint32_t score) {
    ammo_ = rounds;
    MarkDirtyPart(changes_, kAmmoChange, part_, score);
  }
  uint32_t Fuel() const { return fuel_; }
  const std::vector<uint16_t>& Ammo() const { return ammo_; }
  uint32_t PendingChanges() const { return changes_.Pending(); }
  int clears = 0;

  bool unit = false;
  float speed = 0.0f;
  uint16_t campId = 0;

  using VuEntity::SetId;
  using VuEntity::SetOwnerIdQuietly;

 protected:
  bool EncodeDirtyBlock(uint32_t part, platform::ByteWriter& out) override;
  bool DecodeDirtyBlock(uint32_t part, platform::ByteReader& in, bool apply) override;
  void ClearDirtyBlock(uint32_t part) override;

 private:
  uint32_t part_;
  DirtyChangeWord changes_;
  std::atomic<uint32_t> fuel_{0};  // set from several threads by one test
  std::vector<uint16_t> ammo_;
};

// The game factory of the tests: a TestGameEntity of the fixture's table from its 92-byte record
// (the library's 90 bytes and the two flag bytes): a unit (class 6) with the campaign base part,
// anything else with the sim base part; null for anything else.
VuEntity* CreateTestGameEntity(uint16_t type, uint16_t size, const VU_BYTE* data);

// A game entity that answers the kind questions as the test sets them.
class KindEntity : public TestGameEntity {
 public:
  explicit KindEntity(uint16_t type) : TestGameEntity(type) {}
  bool IsAirplane() const override { return airplane; }
  bool IsFlight() const override { return flight; }
  bool IsMover() const override { return airplane; }
  bool OnGround() const override { return onGround; }
  bool airplane = false, flight = false, onGround = false;
};

// A player's session of another machine in the game: it hears the calls made near its aircraft.
class ListenerSession : public VortanSessionEntity {
 public:
  explicit ListenerSession(uint32_t address) : VortanSessionEntity(0xFFFFFFFF, "listener") {
    SetSessionId(address);
    SetId(VuSessionId(address));
    SetOwnerIdQuietly(VuSessionId(address));
  }
  void EnterGameQuietly(VuGameEntity* game) {
    game_ = game;
    gameId_ = game->Id();
  }
};
