#pragma once
// One machine of the game layer's two-process tests: the entity library's loopback node
// (VuLoopbackNode.h) with the game's pieces that dirty data needs. The fixture's class table and
// entity factory (GameEntityFixture.h), the game's message factory, the sim loop's filter taking
// the sim family, a campaign thread object taking the campaign family, the dirty buckets and the
// fixture's dirty-data priorities. A pass is the sim loop's and the campaign thread's at once:
// the library's pass (which dispatches the sim loop's queue), the campaign queue, then both
// dirty-data senders.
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

  bool Start(uint32_t self, uint32_t peer);
  void Stop();
  void Pass();
  VuGameEntity* FindRemoteGame() const { return library_.FindRemoteGame(); }
  vuloop::Node& Library() { return library_; }

 private:
  vuloop::Node library_;
  std::unique_ptr<VuThread> campaign_;
};

}  // namespace gameloop
