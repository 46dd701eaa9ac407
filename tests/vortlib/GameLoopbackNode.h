#pragma once
// One machine of the game layer's two-process tests: the entity library's loopback node
// (VuLoopbackNode.h) with the game's pieces that dirty data needs. The fixture's class table and
// entity factory (GameEntityFixture.h), the game's message factory, the sim loop's filter taking
// the sim family, a campaign thread object taking the campaign family, the dirty buckets and the
// fixture's dirty-data priorities. A pass is the sim loop's and the campaign thread's at once:
// the library's pass (which dispatches the sim loop's queue), the campaign queue, then both
// dirty-data senders. A node of other entity kinds (the campaign's) brings its class table and
// factory.
#include <cstdint>
#include <memory>

#include "VuLoopbackNode.h"

class VuThread;

namespace gameloop {

class Node {
 public:
  Node();
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // The kinds of entity the node knows: the fixture's class table and factory unless given.
  struct Kinds {
    VuxClassEntryHook classEntry = nullptr;
    VuxCreateEntityHook createEntity = nullptr;
  };
  bool Start(uint32_t self, uint32_t peer) { return Start(self, peer, Kinds{}); }
  bool Start(uint32_t self, uint32_t peer, const Kinds& kinds);
  void Stop();
  void Pass();
  VuGameEntity* FindRemoteGame() const { return library_.FindRemoteGame(); }
  vuloop::Node& Library() { return library_; }

 private:
  vuloop::Node library_;
  std::unique_ptr<VuThread> campaign_;
};

}  // namespace gameloop
