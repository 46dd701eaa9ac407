#pragma once
// VuSessionEntity: one machine and its player. Its id is (3, the machine's address); it belongs to
// at most one game and states in its domain mask which management domains it takes ownership for.
// So far the fields and look-ups the entities use; membership and the session record come with
// the session layer.
#include <cstdint>
#include <string>

#include "vu/VuTargetEntity.h"

class VuGameEntity;

class VuSessionEntity : public VuTargetEntity {
 public:
  VuSessionEntity(uint32_t domainMask, const char* name);
  bool IsSession() const override { return true; }

  uint32_t SessionId() const { return Id().creator; }
  uint32_t DomainMask() const { return domainMask_; }
  const std::string& Name() const { return name_; }
  VU_ID GameId() const { return gameId_; }
  // The cached game, else the database's entity with the game id when it is a game.
  VuGameEntity* Game();
  int JoinGame(VuGameEntity* game);

  // Half the round trip of the last timing exchange, ms, and the other clock's offset from ours.
  uint32_t Latency() const { return latency_; }
  void SetLatency(uint32_t ms) { latency_ = ms; }
  int32_t ClockOffset() const { return clockOffset_; }
  void SetClockOffset(int32_t ms) { clockOffset_ = ms; }

 protected:
  uint32_t domainMask_;
  std::string name_;
  VU_ID gameId_;
  VuGameEntity* game_ = nullptr;
  uint32_t latency_ = 0;
  int32_t clockOffset_ = 0;
};

// The local session; null until the library starts.
extern VuSessionEntity* vuLocalSessionEntity;
