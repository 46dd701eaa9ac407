#pragma once
// Where the tower's words go: the commands of the ATC message class to an aircraft, the radio
// calls that go with them and the violations it reports. The brain sends through one of these;
// the program's is the message output below, a test gives one that records.
#include <array>
#include <cstdint>
#include <memory>

#include "vu/base/VU_ID.h"
#include "vu/base/VuTime.h"

class VuEntity;

// A radio call of the tower to an aircraft: its number and the words the tower sets (kBuilder
// leaves the word the call builder fills).
struct ATCRadioCall {
  static constexpr int16_t kBuilder = INT16_MIN;
  int number = 0;
  std::array<int16_t, 10> words = {kBuilder, kBuilder, kBuilder, kBuilder, kBuilder,
                                   kBuilder, kBuilder, kBuilder, kBuilder, kBuilder};
  uint32_t delayMs = 0;       // played this long after it is sent
  bool localSession = false;  // to this machine alone, else to the game
};

class ATCTowerOutput {
 public:
  virtual ~ATCTowerOutput() = default;
  // The command of the entry's status to the aircraft, with the entry's runway time and end.
  virtual void SendCmd(VuEntity* airbase, VU_ID aircraft, int status, VU_TIME runwayTime, int runwayEnd) = 0;
  // Command 23: the airbase has no runway for the aircraft.
  virtual void SendNoRunway(VuEntity* airbase, VU_ID aircraft) = 0;
  virtual void SendCall(VuEntity* airbase, VU_ID aircraft, const ATCRadioCall& call) = 0;
  // An ATC violation of the flight's pilot for the mission evaluation.
  virtual void SendViolation(VuEntity* airbase, int flightCampId, int pilotSlot) = 0;
  // The airbase learns that the aircraft has landed, with the parking schedule entry kept for it.
  virtual void SendLanded(VuEntity* airbase, VU_ID aircraft) = 0;
};

// The game's: commands as ATC messages, calls as radio chatter, violations to the game.
std::unique_ptr<ATCTowerOutput> MakeATCMessageOutput();
