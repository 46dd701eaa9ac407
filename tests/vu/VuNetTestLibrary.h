#pragma once
// The library as the main thread builds it, connected through a test channel (VuTestChannel.h):
// the main thread object, the driver settings, the game's answers as a table the test sets, and
// helpers that build packets and read back what was sent.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "VuTestChannel.h"
#include "VuTestLibrary.h"
#include "vu/VuMainThread.h"
#include "vu/core/VuPacket.h"
#include "vu/drivers/VuDriverSettings.h"

// What the game answers the library in a test.
struct TestGameState {
  int connection = ZkCONN_CONNECTED;
  bool host = false;
  bool lan = false;
  bool modeFlag = false;
  std::map<const VuSessionEntity*, int> flyState;
  std::set<const VuSessionEntity*> recording;
  std::map<const VuSessionEntity*, int> positionUpdateState;
  std::vector<VuEntity*> weapons;
  std::vector<VU_ID> adjustRequests;
  int ticks = 0;

  static TestGameState& Get();
};

// One message of a sent packet.
struct SentPiece {
  VU_ID destination;
  uint8_t type;
  std::vector<uint8_t> body;
};
std::vector<SentPiece> SplitPacket(const std::vector<uint8_t>& packet);
// A packet holding the messages, encoded, to the destination.
std::vector<uint8_t> BuildPacket(VU_ID destination, const std::vector<VuMessage*>& messages);

class VuNetTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A game hosted here (or, with host false, owned by the remote session) that the local session
  // has joined; the remote session is in it too.
  void EnterGame(bool host);
  // The entity ids of the position updates that went out, in order.
  std::vector<VU_ID> SentPositionUpdates();
  // Every message that went out, with its destination.
  std::vector<SentPiece> SentPieces();

  VuMainThread* main_ = nullptr;
  TestChannel* channel_ = nullptr;
  TestSession* remote_ = nullptr;
  VuGameEntity* game_ = nullptr;
};
