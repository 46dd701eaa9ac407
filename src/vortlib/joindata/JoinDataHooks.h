#pragma once
// What the campaign data transfer of a join needs of the layers above the game layer: the
// campaign's join state (its flags word), the campaign's own encodings of each part, and the
// teams, weather and air traffic controllers that send or take their parts. The game layer
// frames, numbers, sends and reassembles the parts (JoinDataMessages.h, JoinDataBlocks.h); what
// the bytes of a part mean is the owner's. The shell registers the owners' functions at start-up
// (SetJoinDataHooks); an unset hook does the least its caller needs (nothing, an empty part, not
// running) and reports itself once as not built yet.
#include <cstdint>
#include <vector>

#include "vu/base/VU_ID.h"
#include "vu/base/VuByteCursor.h"
#include "vu/base/VuTime.h"

class VuSessionEntity;

// One victory condition as SendVCMsg carries it.
// Offset  Size  Field
//      0     4  team
//      4     4  type
//      8     2  a 16-bit value of the condition
//     10     4  flags
//     14     8  target id (number, then creator)
//     22    16  four further 32-bit values in the condition's field order (the fourth: its number)
//     38     4  status
struct VictoryConditionRecord {
  static constexpr int kSize = 42;
  uint32_t team = 0;
  uint32_t type = 0;
  uint16_t value = 0;
  uint32_t flags = 0;
  VU_ID target;
  uint32_t values[4] = {};
  uint32_t status = 0;
  bool operator==(const VictoryConditionRecord&) const = default;

  template <class Io>
  void Fields(Io& io);
};

// The tactical mission's victory conditions: the mission's value and the conditions.
struct VictoryConditions {
  uint32_t missionValue = 0;
  std::vector<VictoryConditionRecord> records;
};

// One airbase's controller voice as SendVoicesMsg carries it.
// Offset  Size  Field
//      0     8  airbase id (number, then creator)
//      8     4  voice (the low byte is the voice)
struct ControllerVoice {
  static constexpr int kSize = 12;
  VU_ID airbase;
  uint32_t voice = 0;
  bool operator==(const ControllerVoice&) const = default;

  template <class Io>
  void Fields(Io& io);
};

using JoinBytes = std::vector<uint8_t>;

struct JoinDataHooks {
  // The campaign's join state: whether the campaign runs (flag 0x2), its flags word (the parts a
  // joining machine still needs and the preload-received flag 0x100), clearing and setting bits,
  // the online flag 0x200, its clock, the join time-out's last arrival, and the look at whether
  // all join data is there (which starts the game and posts 1040).
  bool (*campaignRunning)() = nullptr;
  uint32_t (*joinFlags)() = nullptr;
  void (*clearJoinFlags)(uint32_t bits) = nullptr;
  void (*setJoinFlags)(uint32_t bits) = nullptr;
  void (*setOnline)() = nullptr;
  VU_TIME (*campaignTime)() = nullptr;
  void (*noteJoinDataTime)() = nullptr;
  void (*checkJoinData)() = nullptr;
  // A dogfight whose round flies with match play on.
  bool (*matchPlayInProgress)() = nullptr;

  // The campaign's encodings of the parts; the decoders run under the campaign lock.
  JoinBytes (*encodeScenarioInfo)() = nullptr;
  void (*decodeScenarioInfo)(VU_TIME campaignTime, const JoinBytes& bytes) = nullptr;
  JoinBytes (*encodePersistentObjects)(size_t limit) = nullptr;
  void (*decodePersistentObjects)(const JoinBytes& bytes) = nullptr;
  JoinBytes (*encodeObjectiveDeltas)() = nullptr;
  void (*decodeObjectiveDeltas)(const JoinBytes& bytes) = nullptr;
  JoinBytes (*encodeUnitDeltas)(VuSessionEntity* session) = nullptr;
  void (*decodeUnitDeltas)(VuSessionEntity* sender, const JoinBytes& bytes) = nullptr;
  // Every unit of the campaign's deaggregated list sends its deaggregation data to the session.
  void (*sendDeaggregationData)(VuSessionEntity* session) = nullptr;
  JoinBytes (*encodePriorities)() = nullptr;
  void (*decodePriorities)(VuSessionEntity* sender, const JoinBytes& bytes) = nullptr;
  // CampDataMsg kinds 2 and 3: a ground unit ordered to a location by a session of the game (the
  // message's sender; its body's size already checked); persistent objects cleaned up.
  void (*orderGroundUnit)(VU_ID sender, VU_ID unit, VU_ID target, int16_t x, int16_t y) = nullptr;
  void (*cleanUpPersistentObjects)() = nullptr;
  // The tactical mission's victory conditions; false when it has no list.
  bool (*victoryConditions)(VictoryConditions* out) = nullptr;
  void (*replaceVictoryConditions)(const VictoryConditions& conditions) = nullptr;
  // The air traffic controllers of the campaign's list, and a known airbase's controller voice.
  std::vector<ControllerVoice> (*controllerVoices)() = nullptr;
  void (*setControllerVoice)(VU_ID airbase, uint8_t voice) = nullptr;

  // The parts that send themselves: the weather (its map) and the teams owned here.
  void (*sendWeather)(VuSessionEntity* session) = nullptr;
  void (*sendTeams)(VuSessionEntity* session) = nullptr;

  // The mission evaluation's request time (game time, 0 none) and its data request.
  VU_TIME (*evalRequestTime)() = nullptr;
  void (*clearEvalRequestTime)() = nullptr;
  void (*requestEvalData)() = nullptr;
};

// Copies the table; an empty table clears every hook.
void SetJoinDataHooks(const JoinDataHooks& hooks);
JoinDataHooks CurrentJoinDataHooks();

// The answers, each with the least its caller needs while the hook is unset.
namespace joinhooks {
bool CampaignRunning();
uint32_t JoinFlags();
bool Needs(uint32_t bit);
void ClearJoinFlags(uint32_t bits);
void SetJoinFlags(uint32_t bits);
void SetOnline();
VU_TIME CampaignTime();
void NoteJoinDataTime();
void CheckJoinData();
bool MatchPlayInProgress();
JoinBytes EncodeScenarioInfo();
void DecodeScenarioInfo(VU_TIME campaignTime, const JoinBytes& bytes);
JoinBytes EncodePersistentObjects(size_t limit);
void DecodePersistentObjects(const JoinBytes& bytes);
JoinBytes EncodeObjectiveDeltas();
void DecodeObjectiveDeltas(const JoinBytes& bytes);
JoinBytes EncodeUnitDeltas(VuSessionEntity* session);
void DecodeUnitDeltas(VuSessionEntity* sender, const JoinBytes& bytes);
void SendDeaggregationData(VuSessionEntity* session);
JoinBytes EncodePriorities();
void DecodePriorities(VuSessionEntity* sender, const JoinBytes& bytes);
void OrderGroundUnit(VU_ID sender, VU_ID unit, VU_ID target, int16_t x, int16_t y);
void CleanUpPersistentObjects();
bool GetVictoryConditions(VictoryConditions* out);
void ReplaceVictoryConditions(const VictoryConditions& conditions);
std::vector<ControllerVoice> ControllerVoices();
void SetControllerVoice(VU_ID airbase, uint8_t voice);
void SendWeather(VuSessionEntity* session);
void SendTeams(VuSessionEntity* session);
VU_TIME EvalRequestTime();
void ClearEvalRequestTime();
void RequestEvalData();
}  // namespace joinhooks

template <class Io>
void VictoryConditionRecord::Fields(Io& io) {
  io.U32(team);
  io.U32(type);
  io.U16(value);
  io.U32(flags);
  RawIdField(io, target);
  for (uint32_t& each : values) io.U32(each);
  io.U32(status);
}

template <class Io>
void ControllerVoice::Fields(Io& io) {
  RawIdField(io, airbase);
  io.U32(voice);
}
