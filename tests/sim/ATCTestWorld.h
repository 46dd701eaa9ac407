#pragma once
// The tower's tests: the campaign's objective world with two airbases of their own point data, a
// single-runway airbase and one with two crossing runways, aircraft that are their own pilots, and
// a tower output that records what it sends.
//
// Single runway (runway 0, 3000 x 150 ft along x, the north): header 1 end "36" (heading 360,
// threshold at x -1500, approach from the south: direction (-1, 0)), list points 1..6 (runway,
// take-off, take-runway, taxi, critical taxi, parking); header 2 end "18" (heading 180,
// direction (1, 0)), points 7..11 (runway, take-off, take-runway, taxi, parking); header 3 the
// rectangle (points 12..14). The crossing airbase adds runway 1 along y: header 4 end "9"
// (heading 90, direction (0, -1)), points 15..17; header 5 end "27" (heading 270, (0, 1)),
// points 18..20; header 6 its rectangle (points 21..23, 150 x 3000 ft). Header 7 a rectangle
// whose third point lies past its list. The parallel airbase (header 8) has runway 1 1000 ft east
// of runway 0 with the same headings (headers 11, 12, points 26..29, rectangle 13). The turned
// runway (header 14, heading 30, 4000 x 200 ft about the airbase, rectangle header 15).
#include <memory>
#include <string>
#include <vector>

#include "ObjectiveWorld.h"
#include "campaign/core/CampaignSimHooks.h"
#include "sim/ai/atc/ATCBrain.h"
#include "sim/ai/atc/AtcPilot.h"
#include "vortlib/entities/VortanEntity.h"

namespace atctest {

// What the tower sent, in order: "cmd <status> <aircraft number>", "code <code> <number>",
// "call <call> <number>", "violation <flight> <slot>" and "landed <number>"; the last command's and call's details.
class RecordingOutput : public ATCTowerOutput {
 public:
  explicit RecordingOutput(std::vector<std::string>* sent) : sent_(sent) {}
  void SendCmd(VuEntity*, VU_ID aircraft, int status, VU_TIME runwayTime, int runwayEnd) override {
    sent_->push_back("cmd " + std::to_string(status) + " " + std::to_string(aircraft.num));
    lastRunwayTime = runwayTime;
    lastRunwayEnd = runwayEnd;
  }
  void SendNoRunway(VuEntity*, VU_ID aircraft) override { sent_->push_back("code 23 " + std::to_string(aircraft.num)); }
  void SendCall(VuEntity*, VU_ID aircraft, const ATCRadioCall& call) override {
    sent_->push_back("call " + std::to_string(call.number) + " " + std::to_string(aircraft.num));
    lastCall = call;
  }
  void SendViolation(VuEntity*, int flight, int slot) override {
    sent_->push_back("violation " + std::to_string(flight) + " " + std::to_string(slot));
  }

  void SendLanded(VuEntity*, VU_ID aircraft) override { sent_->push_back("landed " + std::to_string(aircraft.num)); }

  VU_TIME lastRunwayTime = 0;
  int lastRunwayEnd = 0;
  ATCRadioCall lastCall;

 private:
  std::vector<std::string>* sent_;
};

// An aircraft that keeps its own ATC bookkeeping (as an AI pilot's brain does).
class TestPlane : public VortanEntity, public AtcPilot {
 public:
  TestPlane();
  void Wake() override {}
  void Sleep() override {}
  bool IsAirplane() const override { return true; }
  bool OnGround() const override { return onGround; }
  float GetSpeed() const override { return speed; }
  float GetStrengthRatio() const override { return health; }

  int GetATCStatus() const override { return atcStatus; }
  void SetATCStatus(int status) override { atcStatus = status; }
  int GetRunwayEnd() const override { return runwayEnd; }
  VU_TIME GetRunwayTime() const override { return runwayTime; }
  void SetRunway(int end, VU_TIME time) override {
    runwayEnd = end;
    runwayTime = time;
  }
  int GetCurrentTaxiPoint() const override { return taxiPoint; }
  void SetCurrentTaxiPoint(int point) override { taxiPoint = point; }
  int GetParkingPoint() const override { return parkingPoint; }
  void SetParkingPoint(int point) override { parkingPoint = point; }
  void GetTrackPoint(float* x, float* y, float* z) const override {
    *x = track[0];
    *y = track[1];
    *z = track[2];
  }
  void SetTrackPoint(float x, float y, float z) override {
    track[0] = x;
    track[1] = y;
    track[2] = z;
  }
  float GetCaptureDistance() const override { return capture; }
  void SetCaptureDistance(float feet) override { capture = feet; }
  VU_TIME GetLastTowerCall() const override { return lastCall; }
  void SetLastTowerCall(VU_TIME time) override { lastCall = time; }
  uint32_t GetATCFlags() const override { return flags; }
  void SetATCFlags(uint32_t value) override { flags = value; }
  uint8_t GetATCFlagByte(int index) const override { return bytes[index]; }
  void SetATCFlagByte(int index, uint8_t value) override { bytes[index] = value; }
  void SetDebugNumber(int number) override { debugNumber = number; }
  VuEntity* GetElementPartner() const override { return nullptr; }

  bool onGround = false;
  float speed = 200.0f, health = 1.0f;
  int atcStatus = 0, runwayEnd = 0, taxiPoint = 0, parkingPoint = 0, debugNumber = 0;
  VU_TIME runwayTime = 0, lastCall = 0;
  float track[3] = {};
  float capture = 0.0f;
  uint32_t flags = 0;
  uint8_t bytes[kATCFlagBytes] = {};
};

class ATCWorldTest : public ObjectiveWorldTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // An airbase of the fixture's point data and its tower (recording into sent_): the chain from
  // the header, the runway count of the class data.
  ATCBrain* Tower(int firstHeader, int runwayCount);
  ATCBrain* SingleRunway() { return Tower(1, 1); }
  ATCBrain* CrossingRunways() { return Tower(4, 2); }
  ATCBrain* ParallelRunways() { return Tower(8, 2); }
  ATCBrain* TurnedRunway() { return Tower(14, 1); }
  // An aircraft at the place relative to the last airbase made, in the database.
  TestPlane* Plane(float x, float y, bool onGround = false, float speed = 200.0f);
  // Airbases made from now on own their towers as in the program (its registration); the hooks
  // go back when the objectives have gone.
  void UseProgramsTowers();
  // The place of a point of the last airbase made.
  void PointAt(int point, float* x, float* y) const;
  float BaseX() const { return static_cast<float>(airbase_->XPos()); }
  float BaseY() const { return static_cast<float>(airbase_->YPos()); }

  std::vector<std::string> sent_;
  ObjectiveClass* airbase_ = nullptr;
  std::vector<std::unique_ptr<ATCBrain>> brains_;
  uint32_t nextObjective_ = 0x200;
  bool restoreHooks_ = false;
  CampaignSimHooks savedHooks_;
};

}  // namespace atctest
