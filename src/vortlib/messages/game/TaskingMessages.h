#pragma once
// Tasking, mission request and flight plan messages (campaign family): work for the machine that
// owns a team's tasking managers or a unit. The receiver acts only on what is local to it (the
// campaign's side, CampaignMessageHooks.h), so a copy that reaches other machines does nothing
// there. Every body follows the 12-byte head; ids are written number first.
#include <cstdint>
#include <vector>

#include "vortlib/messages/base/Loadout.h"
#include "vortlib/messages/base/MissionRequest.h"
#include "vortlib/messages/base/VortanMessage.h"

// The body of the air tasking and camp tasking messages.
// Offset  Size  Field
//      0     8  the unit concerned (flight, package or airbase)
//      8     8  zero
//     16     1  team
//     17     4  code (sign-extended from 16 bits)
//     21     2  data 0 (signed)
//     23     2  data 1 (signed)
//     25     4  data 2
struct TaskingFields {
  VU_ID unit;
  uint8_t team = 0;
  uint32_t code = 0;
  int16_t data0 = 0, data1 = 0;
  uint32_t data2 = 0;

  template <class Io>
  void Fields(Io& io) {
    RawIdField(io, unit);
    io.Reserved(8);
    io.U8(team);
    io.U32(code);
    io.S16(data0);
    io.S16(data1);
    io.U32(data2);
  }
};

// 32: a type with a body and no behaviour; nothing sends it.
class CampTaskingMsg : public VuFieldsMessage<CampTaskingMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 32;
  CampTaskingMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  CampTaskingMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool) override { return 0; }

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    body.Fields(io);
  }
  TaskingFields body;
};

// The air tasking manager's codes.
namespace AirTaskingCode {
enum : uint32_t {
  replan = 0, findDivert = 3, obsolete = 5, airbaseDamaged = 6, cancelFlight = 7, abortFlight = 8, cancelPackage = 9,
  releaseFlight = 10,
};
}  // namespace AirTaskingCode

// 33, "Air Tasking Message": the message's entity is the team's air tasking manager, its target
// the manager's owner. Refused for a team outside 0..7.
class AirTaskingMsg : public VuFieldsMessage<AirTaskingMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 33;
  AirTaskingMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  AirTaskingMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    body.Fields(io);
  }
  TaskingFields body;
};

// 34, "Gnd Tasking Message": the ground tasking manager orders a unit to an objective (code 1).
// Offset  Size  Field
//      0     4  code
//      4     2  cell x (signed)
//      6     2  cell y (signed)
//      8     8  objective
//     16     8  the ground unit to order
class GndTaskingMsg : public VuFieldsMessage<GndTaskingMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 34;
  static constexpr uint32_t kOrderUnit = 1;
  GndTaskingMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  GndTaskingMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    io.U32(code);
    io.S16(x);
    io.S16(y);
    RawIdField(io, objective);
    RawIdField(io, unit);
  }
  uint32_t code = 0;
  int16_t x = 0, y = 0;
  VU_ID objective;
  VU_ID unit;
};

// 35: a type with a body and no behaviour; nothing sends it.
// Offset  Size  Field
//      0     8  id
//      8    25  zero or unset
class NavalTaskingMsg : public VuFieldsMessage<NavalTaskingMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 35;
  NavalTaskingMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  NavalTaskingMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool) override { return 0; }

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, id);
    io.Reserved(25);
  }
  VU_ID id;
};

// 39, "Mission Request": a request for the team's air tasking manager, which accepts it on the
// machine where it is local. The message stays on the machine that asked (its target is the
// local session). Refused for a team outside 0..7 or a mission type outside 0..40.
// Offset  Size  Field
//      0     1  team
//      1     1  not set
//      2    76  the request (MissionRequest.h)
class MissionRequestMsg : public VuFieldsMessage<MissionRequestMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 39;
  MissionRequestMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  MissionRequestMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    io.U8(team);
    io.Reserved(1);
    request.Fields(io);
  }
  uint8_t team = 0;
  MissionRequestClass request;
};

// The kinds of FlightPlanMsg.
namespace FlightPlanKind {
enum : uint8_t { waypoints = 0, loadout = 1, stores = 2 };
}  // namespace FlightPlanKind

// 78, "Flight Plan Message": what a machine that does not own a unit changed of it, for the
// unit's owner (the message's target; its entity is the unit).
// Offset  Size  Field
//      0     1  kind (FlightPlanKind)
//      1     4  n, the data bytes that follow
//      5     n  data:
//                 kind 0: the unit's waypoints as the unit writes them (a count, then records)
//                 kind 1: 4 bytes the receiver does not read, a count c (at most 4), c loadouts
//                         of 48 bytes (Loadout.h), one per aircraft: n = 5 + 48 c
//                 kind 2: one loadout, the fuel (32-bit), the number of aircraft (32-bit): n = 56
// A kind 1 or 2 whose n does not match, or whose weapons lie beyond the 600 weapon stocks of a
// squadron, does not decode; another kind carries its bytes and is refused by the owner.
class FlightPlanMsg : public VuFieldsMessage<FlightPlanMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 78;
  static constexpr int kMaxLoadouts = 4;
  static constexpr uint32_t kStoresBytes = LoadoutStruct::kRecordSize + 8;
  static constexpr int kWeaponStocks = 600;

  FlightPlanMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  FlightPlanMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    io.U8(kind);
    uint32_t n = DataSize();
    io.U32(n);
    if constexpr (Io::kDecoding) {
      loadouts.clear();
      data.clear();
    }
    switch (kind) {
      case FlightPlanKind::loadout: {
        io.U32(unreadWord);
        uint8_t count = static_cast<uint8_t>(loadouts.size());
        io.U8(count);
        io.Check(count <= kMaxLoadouts && n == 5u + LoadoutStruct::kRecordSize * count);
        if constexpr (Io::kDecoding) {
          if (!io.Failed()) loadouts.resize(count);
        }
        for (LoadoutStruct& loadout : loadouts) {
          if (io.Failed()) break;
          loadout.Fields(io);
          io.Check(WeaponsInStock(loadout));
        }
        break;
      }
      case FlightPlanKind::stores:
        io.Check(n == kStoresBytes);
        if constexpr (Io::kDecoding) {
          if (!io.Failed()) loadouts.resize(1);
        }
        io.Check(loadouts.size() == 1);
        if (!loadouts.empty()) {
          loadouts.front().Fields(io);
          io.Check(WeaponsInStock(loadouts.front()));
        }
        io.U32(fuel);
        io.U32(aircraft);
        break;
      default:
        io.SizedBytes(data, n);
        break;
    }
  }

  // The data's length as the kind lays it out.
  uint32_t DataSize() const;
  static bool WeaponsInStock(const LoadoutStruct& loadout);

  uint8_t kind = 0;
  std::vector<uint8_t> data;             // kind 0 (and unknown kinds): the bytes
  uint32_t unreadWord = 0;               // kind 1
  std::vector<LoadoutStruct> loadouts;   // kind 1: one per aircraft; kind 2: one
  uint32_t fuel = 0, aircraft = 0;       // kind 2
};

// The senders, each reliable to the unit's owner session (nothing when it is unknown): a flight's
// loadouts (kind 1), a squadron's stores change (kind 2), a unit's waypoints (kind 0, already
// written).
void SendFlightLoadout(VU_ID flight, VU_ID owner, const LoadoutStruct* loadouts, int count);
void SendSquadronStores(VU_ID squadron, VU_ID owner, const LoadoutStruct& stores, uint32_t fuel, uint32_t aircraft);
void SendWaypointUpdate(VU_ID unit, VU_ID owner, std::vector<uint8_t> waypoints);
