#pragma once
// The dogfight game: player and computer flights meet over a chosen spot of the theater, die, are
// regenerated and score until a side wins. TheDogfight holds the settings chosen on the set-up
// screen, saves and loads them as a ".DFS" file (DogfightSettings below, the same record the
// Dogfight Info message carries), applies them to every flight, runs the game's state machine from
// the sim loop (GameStatus, about once a second) and keeps the aircraft waiting to be regenerated.
//
// What the game needs of the sim above it (the players' readiness, the player's vehicle, the
// display, the regeneration message) comes through DogfightSimHooks, which the sim registers;
// until it does, each call is reported as not built and answers "nobody is flying".
//
// Threads: GameStatus runs on the sim loop; flight changes take "campCritical". The settings record
// is shared by the sim loop (the players' status, the game-over rule), the set-up screen on the
// main thread and the Dogfight Info messages: whoever may meet another thread reads it through
// Settings() and changes it through EditSettings(). That lock is the innermost one: nothing else is
// taken while it is held, so it can be taken under the menus' lock and "campCritical" alike. Tests
// and single-threaded set-up use `settings` directly.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "vu/base/VuTime.h"
#include "vu/core/VuEntity.h"

class FlightClass;

// The settings record of a ".DFS" file and of the Dogfight Info message (type 53, after the
// sender's session id and the game's id). Little-endian:
//
// Offset  Size  Field
//      0     4  game type: 0 furball, 1 team furball, 2 team match play in rounds
//      4     4  players status: 0 nobody in flight, 1 some, 2 some session flying (fly state 3)
//      8     4  start time, ms of the day
//     12     4  start range, feet (float)
//     16     4  start altitude, z feet (float; negative is up)
//     20     4  map x fraction 0..1 (float)
//     24     4  map y fraction 0..1 (float)
//     28     2  rules flags: 0x1 passed to each aircraft at creation, 0x2 one store of weapon
//               class bit 0x4, 0x4 game over
//     30     1  points (furball) or rounds (team games) to win
//     31     1  spare
//     32     1  radar missile count
//     33     1  third missile count
//     34     1  heat missile count
//     35     4  weather integer value
//     39    12  three weather floats
//
// A file that ends after offset 35 keeps the present weather values.
struct DogfightSettings {
  static constexpr size_t kSize = 51;
  static constexpr size_t kWeatherOffset = 35;
  static constexpr int kGameTypes = 3;
  static constexpr int kMaxMissiles = 8;

  int32_t gameType = 0;
  int32_t playersStatus = 0;
  uint32_t startTime = 43000;
  float startRange = 0.0f;
  float startAltitude = 0.0f;
  float mapXFraction = 0.5f;
  float mapYFraction = 0.5f;
  uint16_t rulesFlags = 0;
  uint8_t pointsToWin = 5;
  uint8_t spare = 0;
  uint8_t radarMissiles = 0;
  uint8_t thirdMissiles = 0;
  uint8_t heatMissiles = 0;
  int32_t weatherValue = 0;
  float weather1 = 0.0f, weather2 = 0.0f, weather3 = 0.0f;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.S32(gameType);
    io.S32(playersStatus);
    io.U32(startTime);
    io.F32(startRange);
    io.F32(startAltitude);
    io.F32(mapXFraction);
    io.F32(mapYFraction);
    io.U16(rulesFlags);
    io.U8(pointsToWin);
    io.U8(spare);
    io.U8(radarMissiles);
    io.U8(thirdMissiles);
    io.U8(heatMissiles);
    io.S32(weatherValue);
    io.F32(weather1);
    io.F32(weather2);
    io.F32(weather3);
  }

  // What arrives from a file or another machine, held to what the game can use: a fraction
  // outside 0..1 (or not a number) reads 0.5, game type and players status stay in their ranges,
  // the missile counts at most kMaxMissiles, a range or altitude that is not a number reads 0.
  void HoldToRanges();

  // The record from the bytes of a file or message: at least kWeatherOffset bytes; a record that
  // stops before the weather keeps `current`'s weather values. False (nothing changed) for fewer.
  bool Read(const uint8_t* bytes, size_t size, const DogfightSettings& current);
  std::vector<uint8_t> Bytes() const;
};

namespace DogfightRules {
enum : uint16_t { creationFlag = 0x1, extraStore = 0x2, gameOver = 0x4 };
}
namespace DogfightGameType {
enum : int32_t { furball = 0, teamFurball = 1, matchPlay = 2 };
}
namespace DogfightState {
enum : int32_t { waiting = 0, starting = 1, flying = 2, endOfRound = 3 };
}
namespace DogfightSessionFlag {
enum : uint16_t { restart = 0x1, playerRegenerating = 0x2 };
}
// The ready status the sim shows while match play waits for the others.
namespace DogfightReady {
enum : int { none = 0, pleaseWait = 1, noOtherPlayers = 2 };
}

// What the game asks of the sim. Null members are reported as not built yet and answer as if
// nobody were in the sim.
struct DogfightSimHooks {
  // GameManagerClass: every session of the game has fly state 2 or 3; the player leaves the hold;
  // the player is held invulnerable until all are ready.
  bool (*allPlayersReady)() = nullptr;
  void (*releasePlayer)() = nullptr;
  void (*lockPlayer)() = nullptr;
  // The sim's automatic mode off (AutoSIM).
  void (*autoSimOff)() = nullptr;
  // OTWDriverClass: ends the player's flight; the waiting view (mode 7); the display's flag for the
  // player waiting to regenerate, and its end-of-round flag.
  void (*endFlight)() = nullptr;
  void (*waitingView)() = nullptr;
  void (*setPlayerRegenerating)(bool on) = nullptr;
  void (*raiseRoundFlag)() = nullptr;
  // The local player's sim vehicle (null while the player has none).
  VuEntity* (*playerVehicle)() = nullptr;
  // Marks the teams (0..7) that still have a flight's aircraft in the sim.
  void (*teamsInSim)(bool (&teams)[8]) = nullptr;
  // The previous round's objects leave the sim (StartRound).
  void (*clearRound)() = nullptr;
  // The Regeneration message (type 74) about the aircraft, with loopback.
  void (*sendRegeneration)(VuEntity* aircraft, float x, float y, float z, float heading) = nullptr;
  // The set-up screen's refresh after a restart.
  void (*refreshSetup)() = nullptr;
  // The weather object: its present values (into the record's weather fields), and the settings'
  // first layer (value, max(float 1, 8000), float 2), second layer (value, -1, float 2) and
  // further value (float 3).
  void (*currentWeather)(DogfightSettings* settings) = nullptr;
  void (*applyWeather)(const DogfightSettings& settings) = nullptr;
};
void SetDogfightSimHooks(const DogfightSimHooks& hooks);
DogfightSimHooks CurrentDogfightSimHooks();

// What the game needs of the mission evaluation, which keeps the pilots' and teams' scores.
struct DogfightEvaluationHooks {
  void (*refreshRecords)() = nullptr;
  // A team's points (team furball) or rounds won (match play); the top pilot score.
  int (*teamScore)(int team) = nullptr;
  int (*topScore)() = nullptr;
  // Marks the team's pilots winners (-1: the pilots of the top score).
  void (*markWinners)(int team) = nullptr;
  void (*addTeamRound)(int team) = nullptr;
  void (*setupGameEval)() = nullptr;
};
void SetDogfightEvaluationHooks(const DogfightEvaluationHooks& hooks);
DogfightEvaluationHooks CurrentDogfightEvaluationHooks();

class DogfightClass {
 public:
  static constexpr int kTeams = 8;
  static constexpr VU_TIME kStatusInterval = 1000;
  static constexpr VU_TIME kRegenerationDelay = 5000;
  static constexpr VU_TIME kRoundEndDelay = 10000;

  DogfightClass();
  ~DogfightClass();
  DogfightClass(const DogfightClass&) = delete;
  DogfightClass& operator=(const DogfightClass&) = delete;

  // The settings file: "<campaign folder>\default.DFS" unless the set-up screen chose another.
  // The folder is looked up when the path is used: the global object is made before the folders
  // are known.
  void SetSettingsFile(const std::string& path) { settingsFile_ = path; }
  std::string SettingsFile() const;
  // Back to the default path.
  void ResetSettingsFile() { settingsFile_.clear(); }
  // 0 when the file is missing or too short (logged, naming the file); the defaults stay.
  int LoadSettings();
  // False when the file cannot be written (logged).
  bool SaveSettings(const std::string& path) const;

  // Settings received in a Dogfight Info message: taken, then applied.
  void ReceiveSettings(const uint8_t* bytes, size_t size);
  // A Dogfight Info message to the session (the local game when null), with loopback; only while
  // the local session is in a game.
  void SendSettings(VuEntity* session);
  void RequestSettings(VuEntity* game);

  // While a game is loaded: the meeting point, the clock, the flights (on the game's owner), the
  // teams' relations, the weather.
  void ApplySettings();
  void ApplySettingsToFlight(FlightClass* flight);

  // The class index of the vehicle class's entry with the team as owner byte; 0 when none.
  static int GetTeamVehicleType(int vehicleClass, int team);
  bool CanStart() const;

  // The sim loop's pass; the time of the next one.
  VU_TIME GameStatus();
  void RestartGame();
  void EndGame();

  // Regeneration.
  void AddToRegenerationList(VuEntity* aircraft);
  void RemoveFromRegenerationList(VuEntity* aircraft);
  void ClearRegenerationList();
  void ProcessRegenerations();
  bool IsListed(const VuEntity* aircraft) const;
  size_t RegenerationCount() const { return regeneration_.size(); }
  bool HasRegenerationList() const { return regenerationListMade_; }

  // The team's start direction (unit vector) and regeneration heading (radians); teams above 4
  // take team 0's.
  static void TeamDirection(int team, float* dx, float* dy);
  static float RegenerationHeading(int team);
  // The position of the callsign among the team's five dogfight callsigns; -1 when not there.
  static int CallsignIndex(int team, int callsignId);

  // A copy of the settings, and a change made to them, under the settings lock.
  DogfightSettings Settings() const {
    const std::lock_guard<std::mutex> hold(settingsLock_);
    return settings;
  }
  template <class Change>
  void EditSettings(Change&& change) {
    const std::lock_guard<std::mutex> hold(settingsLock_);
    change(settings);
  }

  // Fields (the settings first, then what lives only here).
  DogfightSettings settings;
  int32_t gameState = DogfightState::waiting;
  float centreX = 1412500.0f, centreY = 1412500.0f;
  uint16_t sessionFlags = 0;
  // The last status pass; 0 runs the next one at once. The main thread clears it when the settings
  // change while the sim loop reads it at every cycle.
  std::atomic<VU_TIME> lastStatusTime{0};
  // The game flow's globals: the round's end, whether it was decided, the dead player's wait, and
  // the ready status shown on screen.
  VU_TIME roundEndTime = 0;
  bool roundDecided = false;
  VU_TIME waitDeadline = 0;
  bool waitPending = false;
  bool waitingViewShown = false;
  int readyStatus = DogfightReady::none;
  int roundsPlayed = 0;

 private:
  struct Waiting {
    VuScopedReference aircraft;
    VU_TIME timeOfDeath = 0;
  };
  void StartRound();
  void EndRound();
  int CountTeamsAlive() const;
  void DecideRound();
  bool CheckWinner();
  void RefreshPlayersStatus();
  bool ReadyToRegenerate(const Waiting& entry, VU_TIME now) const;

  mutable std::mutex settingsLock_;
  std::string settingsFile_;  // empty: the default
  bool regenerationListMade_ = false;
  std::vector<Waiting> regeneration_;
};

// The one dogfight object.
extern DogfightClass TheDogfight;
