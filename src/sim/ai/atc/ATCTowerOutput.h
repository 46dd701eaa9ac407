#pragma once
// Where the tower's words go: the commands of the ATC message class to an aircraft and the radio
// calls that go with them. The brain sends through one of these; the program's is the message
// output below, a test gives one that records.
#include <memory>

#include "vu/base/VU_ID.h"

class VuEntity;

class ATCTowerOutput {
 public:
  virtual ~ATCTowerOutput() = default;
  // The command of the status to the aircraft, for the runway end (point-header index).
  virtual void SendCmd(VuEntity* airbase, VU_ID aircraft, int status, int runwayEnd) = 0;
  // The vector call that tells the aircraft its new heading and altitude for the status.
  virtual void SendVectorCall(VuEntity* airbase, VU_ID aircraft, int status) = 0;
};

// The game's: commands as ATC messages to the aircraft's owner.
std::unique_ptr<ATCTowerOutput> MakeATCMessageOutput();
