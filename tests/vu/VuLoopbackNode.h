#pragma once
// One machine of the entity library's two-process tests. The library runs for real: its main
// thread object, its driver settings, its communications over the UDP channel of the
// communications layer on a loopback address of the machine's own. What the game adds later is
// played here by a few small pieces, as the game will play them:
//
// - the class table: one moving type (kMoverType); a received mover gets a delay slave;
// - the channels as the game's connection code makes them: the global group sends through a
//   group of UDP channels and a group of reliable-UDP channels; each peer machine's two channels
//   are opened at the start and read like a dangling session's until that machine's session
//   arrives, which takes them over (they stay in the groups);
// - the session connect hook: the handover, a request for everything the session holds and a full
//   update of the local session;
// - the game's answers to the main-thread update: connected, everyone flying, the game's owner
//   is the host, bandwidth from the default upload and download rates;
// - the sim loop's part: each pass sets the library's clocks to the tick count (which every
//   process on the machine shares), runs every entity's driver, then gMainThread->Update.
//
// One node per process: the library's state is the process's.
#include <cstdint>
#include <string>
#include <vector>

#include "vu/base/VuxHooks.h"
#include "vu/core/VuEntity.h"
#include "vu/drivers/VuMaster.h"

class VuGameEntity;
class VuMessageFilter;
class VuSessionEntity;
struct ComHandle;

namespace vuloop {

inline constexpr uint16_t kGamePort = 2934;
inline constexpr uint16_t kMoverType = 100;
// The library types the sim thread's queue takes (1 to 20), with release, delete and shutdown.
inline constexpr uint32_t kSimThreadTypes = 0x1FFFFE | 0x800C0;

// A mover simulated here: straight lines at constant velocity; Turn starts a new line.
class LineMaster : public VuMaster {
 public:
  LineMaster(VuEntity* entity, VU_TIME start);
  bool ExecModel(VU_TIME time) override;
  // From `time` on the mover goes with the new velocity from where the old line had it then.
  void Turn(VU_TIME time, float dx, float dy, float dz);
  // Where the model has the mover at the time.
  void PositionAt(VU_TIME time, double* x, double* y, double* z) const;

 private:
  double x0_, y0_, z0_;
  float dx_, dy_, dz_;
  VU_TIME start_;
};

// What a game brings to a node in place of the node's own pieces: its class table, its factory
// of received entities, its factory of received game messages, the sim loop's message filter
// (by default the library's types of the sim thread) and its local session. Unset parts keep the
// node's own.
struct GameParts {
  VuxClassEntryHook classEntry = nullptr;
  VuxCreateEntityHook createEntity = nullptr;
  VuMessage* (*createGameMessage)(uint8_t type, VU_ID sender, VU_ID target) = nullptr;
  VuMessageFilter* simFilter = nullptr;
  VuSessionEntity* (*createLocalSession)() = nullptr;
};

class Node {
 public:
  Node() = default;
  ~Node() { Stop(); }
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Starts the library on `self`, with channels to the machine at `peer`; false (with a line on
  // standard error) when a channel cannot be opened or the communications do not come up.
  bool Start(uint32_t self, uint32_t peer, const GameParts& game = {});
  // The same with channels to each of several machines: each one's session takes its own over.
  bool Start(uint32_t self, const std::vector<uint32_t>& peers, const GameParts& game = {});
  // The local session leaves (its close goes out), the communications come down, the library
  // and the channel go.
  void Stop();
  bool Started() const { return udpGroup_ != nullptr; }

  // One pass of the sim loop.
  void Pass();

  // A game hosted here, which the local session joins.
  VuGameEntity* HostGame(const char* name);
  // The first game in the database that another session owns; null when none is known yet.
  VuGameEntity* FindRemoteGame() const;
  // A mover of the local session, driven by a LineMaster, put into the database.
  VuEntity* CreateMover(double x, double y, double z, float dx, float dy, float dz);
  // The remote session with the address, when the database has it.
  VuSessionEntity* FindSession(uint32_t address) const;

  // The reliable channel to the peer machine (open until the peer's session closes it).
  ComHandle* ReliableChannel() const;

 private:
  ComHandle* udpGroup_ = nullptr;
  ComHandle* reliableGroup_ = nullptr;
};

// The class table's record of kMoverType: class 7, full updates every 5 s, position updates at
// scale 1000, origin cameras within 500 ft.
VuEntityType MoverTypeRecord();

// "%08x:%08x", number then creator.
std::string IdText(VU_ID id);
// Reads IdText back.
bool ParseId(const std::string& text, VU_ID* id);

}  // namespace vuloop
