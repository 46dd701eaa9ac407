#pragma once
// The game clock's step of each SimLoop pass: vuxGameTime advances by the real time since the
// last pass times the running compression. On the machine that owns the game (or without a host's
// target) the compression is the game's own; a client follows the host's timing messages: it aims
// 2000 ms of game time per unit of the host's compression ahead of the host's last reported time,
// stops when it is ahead of that, slows by at least 1 % per pass just behind it and catches up at
// 2, 4 or y / 2000 when far behind; without a timing message for 60 s its clock stops. While the
// local player waits for his flight's start the clock stops 1000 ms past PlayerStartLimit.
//
// The step reads and writes the clocks of vortlib/joindata/GameClock.h, gRealTimeMs and the library's
// real clock vuxRealTime (every pass, in the menus too); what it needs to
// know of the session and game is passed in, so that the pass (SimLoop.cpp) asks the library and a
// test states it.
#include <cstdint>

#include "vu/base/VuTime.h"

struct SimClockSituation {
  bool inGame = false;               // the local session has a game that is not the player pool
  bool followsHost = false;          // the game is another machine's and a timing message came
  int flyState = 0;                  // the local session's
  bool playersFlyOnline = false;     // a session of the game has fly state 1 to 3, online
};

class SimGameClock {
 public:
  static constexpr int32_t kLeadPerRatio = 2000;   // ms of game time ahead per unit of compression
  static constexpr VU_TIME kFlyStateSettle = 5000; // ms of game time a fly state change is kept
  static constexpr VU_TIME kStartHoldMargin = 1000;

  // One step at the real time (ms). Outside a game the clock stays and the host's target is
  // forgotten.
  void Step(uint32_t realNow, const SimClockSituation& situation);
  void Reset();

 private:
  VU_TIME OwnerTime(uint32_t delta, const SimClockSituation& situation);
  VU_TIME ClientTime(uint32_t delta, const SimClockSituation& situation);
  VU_TIME HoldForStart(VU_TIME next, int flyState) const;

  int rememberedFlyState_ = 0;
  VU_TIME flyStateChangeTime_ = 0;
};

extern SimGameClock gSimGameClock;
