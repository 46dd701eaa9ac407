// The dogfight's game flow: the state machine the sim loop runs, rounds, winners and regeneration.
#include <algorithm>

#include "app/log/MonoPrint.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/modes/Dogfight.h"
#include "campaign/modes/DogfightHooks.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/joindata/GameClock.h"

using namespace dogfighthooks;

// The status is 2 when AnySessionFlying holds, 1 when only AnyLocalGameSessionFlying does, and 0
// otherwise. The starting state reads it: match play regenerates aircraft only while it is not 2.
void DogfightClass::RefreshPlayersStatus() {
  const int32_t status = AnySessionFlying() ? 2 : (AnyLocalGameSessionFlying() ? 1 : 0);
  EditSettings([&](DogfightSettings& s) { s.playersStatus = status; });
}

// Runs one pass of the state machine and returns the real time at which the next is due. The score
// records and the players' status are refreshed before the switch, because the states judge
// winners and regenerations by them. A pass makes at most one step from the state it finds, so a
// change of state takes effect in the next pass.
VU_TIME DogfightClass::GameStatus() {
  const VU_TIME now = vuxRealTime.load();
  const VU_TIME last = lastStatusTime.load();
  // A lastStatusTime of 0 means no pass has run yet. The signed difference survives a wrap of the
  // clock: from 0xFFFFFFF0 to 0x10 it gives 32, not a huge negative number.
  if (last != 0 && static_cast<int32_t>(now - last) < static_cast<int32_t>(kStatusInterval)) return last + kStatusInterval;
  if (Evaluation().refreshRecords != nullptr) {
    Evaluation().refreshRecords();
  } else {
    NotBuiltYet("MissionEvaluationClass::RefreshDogfightRecords");
  }
  RefreshPlayersStatus();
  // Copied after RefreshPlayersStatus, so playersStatus below is the one of this pass.
  const DogfightSettings current = Settings();
  const bool matchPlay = current.gameType == DogfightGameType::matchPlay;
  switch (gameState) {
    case DogfightState::waiting: {
      // A requested restart waits until the local game has no session flying. RestartGame clears
      // the flag, so one request restarts once.
      if ((sessionFlags & DogfightSessionFlag::restart) != 0 && !AnyLocalGameSessionFlying()) RestartGame();
      const int fly = LocalFlyState();
      // Only fly states 1 to 3 leave waiting. EndGame sets 0, which keeps a finished game here
      // until the player goes in again.
      if (fly >= 1 && fly <= 3) {
        MonoPrint("GameStatus: dog Starting\n");
        gameState = DogfightState::starting;
      }
      break;
    }
    case DogfightState::starting:
      // Reopens the decision for the coming round; endOfRound sets it so that a round is awarded
      // once.
      roundDecided = false;
      if (matchPlay) {
        if (current.playersStatus != 2) ProcessRegenerations();
        if (CallHook(Sim().allPlayersReady, "GameManagerClass::AllPlayersReady")) {
          CallHook(Sim().releasePlayer, "GameManagerClass::ReleasePlayer");
          waitPending = false;
          CallHook(Sim().autoSimOff, "AutoSIM");
          MonoPrint("GameStatus: dog Flying\n");
          gameState = DogfightState::flying;
          readyStatus = DogfightReady::none;
        } else {
          // The state stays at starting, so the next pass asks again whether all are ready.
          readyStatus = OtherSessionInFlight() ? DogfightReady::pleaseWait : DogfightReady::noOtherPlayers;
        }
      } else {
        // Game types other than match play need no readiness check and pass through starting in a
        // single pass.
        ProcessRegenerations();
        MonoPrint("GameStatus: dog Flying\n");
        gameState = DogfightState::flying;
      }
      break;
    case DogfightState::flying:
      // Tested before the points: a match play round first runs out its end delay, and EndRound
      // then looks for a winner. No team alive ends the round just as one team does.
      if (matchPlay && CountTeamsAlive() <= 1) {
        MonoPrint("GameStatus: dog EndRound\n");
        roundEndTime = now + kRoundEndDelay;
        gameState = DogfightState::endOfRound;
      } else if (CheckWinner()) {
        EndGame();
        CallHook(Sim().endFlight, "OTWDriverClass::EndFlight");
      } else if (!AnyLocalGameSessionFlying()) {
        EndGame();
      } else if (!matchPlay) {
        // Outside match play, aircraft come back in mid-flight, so the list is worked off in every
        // pass that does not end the game.
        ProcessRegenerations();
      }
      break;
    case DogfightState::endOfRound: {
      const int alive = CountTeamsAlive();
      const bool empty = matchPlay && alive == 0;
      // The round is decided once, when 5000 or less remains of the delay, or at once when no team
      // is left. DecideRound counts the teams again, so a last survivor lost during the delay
      // turns the round into a draw.
      if (!roundDecided && (empty || static_cast<int32_t>(roundEndTime - now) <= 5000)) {
        DecideRound();
        roundDecided = true;
        if (alive <= 1 && PlayerVehicle() != nullptr) CallHook(Sim().raiseRoundFlag, "OTWDriverClass round flag");
      }
      if (static_cast<int32_t>(now - roundEndTime) >= 0) {
        MonoPrint("Ending Round Now\n");
        EndRound();
      } else {
        MonoPrint("Still waiting to end round %d\n", static_cast<int>(static_cast<int32_t>(roundEndTime - now)));
        // With nobody left there is nothing to wait for. The block above has already decided the
        // round, since the same condition opens it.
        if (empty) EndRound();
      }
      break;
    }
    default:
      gameState = DogfightState::waiting;
      break;
  }
  lastStatusTime = now;
  if (PlayerVehicle() == nullptr) {
    // The first pass without a player vehicle arms the wait, and the next one calls the waiting
    // view, once. Getting a vehicle, or being released in starting, clears waitPending, so a later
    // loss goes through both steps again.
    if (!waitPending) {
      waitPending = true;
      waitingViewShown = false;
      waitDeadline = now + 10000;
    } else if (!waitingViewShown) {
      waitingViewShown = true;
      CallHook(Sim().waitingView, "OTWDriverClass waiting view");
    }
  } else {
    waitPending = false;
  }
  return now + kStatusInterval;
}

// Without the hook the array stays false and the result is 0, which match play takes as the end of
// the round.
int DogfightClass::CountTeamsAlive() const {
  bool teams[kTeams] = {};
  if (Sim().teamsInSim != nullptr) {
    Sim().teamsInSim(teams);
  } else {
    NotBuiltYet("SimDriver team aircraft");
  }
  return static_cast<int>(std::count(std::begin(teams), std::end(teams), true));
}

// Counts for itself because it needs the team's index as well: with only teams[2] set, alive is 1
// and team 2 gets the round. None or several teams alive make a draw, which adds no round to a
// team.
void DogfightClass::DecideRound() {
  bool teams[kTeams] = {};
  if (Sim().teamsInSim != nullptr) Sim().teamsInSim(teams);
  const int alive = static_cast<int>(std::count(std::begin(teams), std::end(teams), true));
  if (alive == 1) {
    const int team = static_cast<int>(std::find(std::begin(teams), std::end(teams), true) - std::begin(teams));
    MonoPrint("And the round goes to %d\n", team);
    CallHook(Evaluation().addTeamRound, "MissionEvaluationClass::AddTeamRound", team);
  } else {
    MonoPrint("Draw\n");
  }
}

// A furball is won on the single top score, the other types on team scores. The team loop goes on
// after a hit, so teams that reach the mark together are all marked: with 10 points to win, scores
// of 12 and 10 mark both.
bool DogfightClass::CheckWinner() {
  const DogfightSettings current = Settings();
  bool marked = false;
  if (current.gameType == DogfightGameType::furball) {
    if (CallHook(Evaluation().topScore, "MissionEvaluationClass::GetTopScore") >= current.pointsToWin) {
      CallHook(Evaluation().markWinners, "MissionEvaluationClass::MarkWinners", -1);
      marked = true;
    }
    return marked;
  }
  for (int team = 0; team < kTeams; ++team) {
    if (Evaluation().teamScore == nullptr) {
      NotBuiltYet("MissionEvaluationClass::GetTeamScores");
      break;
    }
    if (Evaluation().teamScore(team) >= current.pointsToWin) {
      CallHook(Evaluation().markWinners, "MissionEvaluationClass::MarkWinners", team);
      marked = true;
    }
  }
  return marked;
}

void DogfightClass::EndRound() {
  if (CheckWinner()) {
    EndGame();
    CallHook(Sim().endFlight, "OTWDriverClass::EndFlight");
  } else {
    StartRound();
  }
  roundEndTime = 0;
}

// Goes straight to starting, as fly state 4 would not get out of waiting. The lock on the player
// lasts until starting finds all players ready and calls releasePlayer.
void DogfightClass::StartRound() {
  CallHook(Sim().clearRound, "SimDriver round clearing");
  MonoPrint("GameStatus: dog Starting\n");
  gameState = DogfightState::starting;
  ++roundsPlayed;
  SetLocalFlyState(4);
  CallHook(Sim().lockPlayer, "GameManagerClass::LockPlayer");
}

// Sets both the waiting state and fly state 0; with a fly state of 1 to 3 left over, the next pass
// would start the game again.
void DogfightClass::EndGame() {
  regeneration_.clear();
  SetTimeCompression(0);
  MonoPrint("Game has ended\n");
  MonoPrint("GameStatus: dog Waiting\n");
  EditSettings([](DogfightSettings& s) {
    s.rulesFlags |= DogfightRules::gameOver;
    s.playersStatus = 0;
  });
  gameState = DogfightState::waiting;
  SetLocalFlyState(0);
}

// Undoes the gameOver rule that EndGame set. The settings are applied here before they are sent,
// and only the machine that owns the game sends them.
void DogfightClass::RestartGame() {
  MonoPrint("Restarting Game\n");
  EditSettings([](DogfightSettings& s) { s.rulesFlags &= static_cast<uint16_t>(~DogfightRules::gameOver); });
  sessionFlags &= static_cast<uint16_t>(~DogfightSessionFlag::restart);
  CallHook(Evaluation().setupGameEval, "MissionEvaluationClass::SetupGameEval");
  ApplySettings();
  if (Sim().refreshSetup != nullptr) Sim().refreshSetup();
  if (OwnsGame()) SendSettings(nullptr);
}

// --- regeneration ---

bool DogfightClass::IsListed(const VuEntity* aircraft) const {
  return std::any_of(regeneration_.begin(), regeneration_.end(),
                     [&](const Waiting& entry) { return entry.aircraft.Get() == aircraft; });
}

// An aircraft is listed once, so adding it again keeps its first time of death and does not
// lengthen its wait.
void DogfightClass::AddToRegenerationList(VuEntity* aircraft) {
  if (aircraft == nullptr || IsListed(aircraft)) return;
  if (aircraft == PlayerVehicle()) {
    sessionFlags |= DogfightSessionFlag::playerRegenerating;
    CallHook(Sim().setPlayerRegenerating, "OTWDriverClass regeneration flag", true);
  }
  regenerationListMade_ = true;
  Waiting entry;
  entry.aircraft.Reset(aircraft);
  // Game time, the clock ProcessRegenerations compares with, and not the real time that paces
  // GameStatus.
  entry.timeOfDeath = vuxGameTime.load();
  regeneration_.push_back(std::move(entry));
}

void DogfightClass::RemoveFromRegenerationList(VuEntity* aircraft) {
  std::erase_if(regeneration_, [&](const Waiting& entry) { return entry.aircraft.Get() == aircraft; });
}

void DogfightClass::ClearRegenerationList() {
  regeneration_.clear();
  regenerationListMade_ = false;
}

// Only local aircraft qualify, so each machine brings back its own. Outside match play the delay
// must be exceeded: an aircraft dead for exactly kRegenerationDelay still waits. The player's own
// aircraft also needs the playerRegenerating flag, except in match play.
bool DogfightClass::ReadyToRegenerate(const Waiting& entry, VU_TIME now) const {
  VuEntity* aircraft = entry.aircraft.Get();
  if (aircraft == nullptr || !aircraft->IsLocal()) return false;
  const bool matchPlay = Settings().gameType == DogfightGameType::matchPlay;
  if (!matchPlay && static_cast<int32_t>(now - entry.timeOfDeath) <= static_cast<int32_t>(kRegenerationDelay)) {
    return false;
  }
  return aircraft != PlayerVehicle() || (sessionFlags & DogfightSessionFlag::playerRegenerating) != 0 || matchPlay;
}

void DogfightClass::ProcessRegenerations() {
  const float altitude = Settings().startAltitude;
  // Searches from the start after each erase, which invalidates the iterators. Each turn removes
  // one entry, so the loop ends when no listed aircraft is ready.
  for (;;) {
    const VU_TIME now = vuxGameTime.load();
    const auto ready = std::find_if(regeneration_.begin(), regeneration_.end(),
                                    [&](const Waiting& entry) { return ReadyToRegenerate(entry, now); });
    if (ready == regeneration_.end()) return;
    VuEntity* aircraft = ready->aircraft.Get();
    const int team = EntityTeam(aircraft);
    const float heading = RegenerationHeading(team);
    CallHook(Sim().sendRegeneration, "RegenerationMsg", aircraft, centreX, centreY, altitude, heading);
    if (aircraft == PlayerVehicle()) {
      sessionFlags &= static_cast<uint16_t>(~DogfightSessionFlag::playerRegenerating);
      CallHook(Sim().setPlayerRegenerating, "OTWDriverClass regeneration flag", false);
    }
    // The entry goes last, after the final use of the aircraft read from it.
    regeneration_.erase(ready);
  }
}
