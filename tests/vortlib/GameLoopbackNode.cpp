/*
 * Brings up, runs and takes down one node, with the library started first and stopped last. The
 * campaign_ pointer also marks a node as started: it is set only after the library has started, so
 * Stop does nothing on a node that never started or has already stopped.
 */
#include "GameLoopbackNode.h"

#include "GameEntityFixture.h"
#include "vortlib/GameMessageFactory.h"
#include "vortlib/entities/DirtyBuckets.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/VortanMessageFilter.h"
#include "vortlib/messages/game/DirtyDataSenders.h"
#include "vu/VuMainThread.h"

namespace gameloop {

namespace {

constexpr int kCampaignQueue = 200;

}  // namespace

Node::Node() = default;

Node::~Node() { Stop(); }

bool Node::Start(uint32_t self, uint32_t peer, const Kinds& kinds) {
  VortanMessageFilter sim(GameMessageFamily::sim, vuloop::kSimThreadTypes);
  vuloop::GameParts game;
  // Each hook falls back by itself, so a caller may give just one.
  game.classEntry = kinds.classEntry != nullptr ? kinds.classEntry : GameTestClassEntry;
  game.createEntity = kinds.createEntity != nullptr ? kinds.createEntity : CreateTestGameEntity;
  game.createGameMessage = CreateReceivedGameMessage;
  game.simFilter = &sim;
  if (!library_.Start(self, peer, game)) return false;
  VortanMessageFilter campaign(GameMessageFamily::campaign, VortanMessageFilter::kAlwaysTypes);
  campaign_ = std::make_unique<VuThread>(&campaign, kCampaignQueue);
  SetTestDirtyPriorities();
  InitDirtyBuckets();
  ResetDirtyDataSenders();
  return true;
}

void Node::Stop() {
  if (!campaign_) return;
  DisposeDirtyBuckets();
  ClearTestDirtyPriorities();
  campaign_.reset();
  library_.Stop();
}

void Node::Pass() {
  library_.Pass();
  if (campaign_) campaign_->Update();
  // Both queues are worked first, so changes marked by handled messages are already pending here.
  SendSimDirtyData();
  DoCampaignDirtyData();
}

}  // namespace gameloop
