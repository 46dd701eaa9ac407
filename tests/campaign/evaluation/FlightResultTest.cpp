// A flight's verdict by mission type: every row's branches as status bits in, result code and
// success level out; the package rows (10, 12) against the primary flight and the losses; the
// damage rule on a real target unit, including one met with no vehicles.
#include <gtest/gtest.h>

#include <string>

#include "EvaluationFixture.h"

namespace {

using namespace evaluation_test;
using namespace FlightEvalBit;

struct Row {
  int mission;
  uint32_t bits;
  int code;
  int level;
  uint32_t primaryBits = 0;
  int losses = 0;
  bool hasTarget = true;
};

constexpr uint32_t kActed = reachedTarget;
constexpr uint32_t kLost = startedLost;

// "final" is success, or partial success for a flight that started with a loss.
const Row kRows[] = {
    // Own-side targets (no objective: the damage counts 0).
    {13, friendlyTarget, 1, 5}, {13, friendlyTarget | targetHit, 2, 0}, {13, friendlyTarget | targetHit | killedTargetFeature, 4, 0},
    // Flights that never acted.
    {13, targetHit, 0, 4}, {7, lostAircraft | killedAir, 0, 4},
    // 1, 2, 4, 5, 6
    {1, lateInWindow, 58, 0}, {2, windowPassed, 41, 3}, {4, windowPassed | kLost, 41, 2}, {5, kActed, 57, 0},
    {6, kActed | awacsCall, 43, 2}, {1, kActed | awacsCall | killedAir, 42, 3},
    // 3
    {3, kActed | primaryDestroyed, 48, 0}, {3, kActed | primaryLost, 49, 1}, {3, kActed | primaryAborted, 50, 1},
    {3, windowPassed, 46, 3}, {3, kActed | awacsCall, 47, 2}, {3, kActed, 57, 1},
    // 7
    {7, destroyed, 30, 0}, {7, kActed | lostAircraft | killedAir, 32, 1}, {7, aborted, 33, 0}, {7, kActed, 34, 2},
    {7, kActed | killedAir, 31, 3},
    // 9
    {9, kActed | targetDestroyed, 35, 3}, {9, kActed | targetAborted, 36, 2}, {9, kActed | targetHit, 37, 1}, {9, kActed, 38, 0},
    // 10 and 12 by the primary flight's bits and the losses to air (10) or to others (12)
    {10, kActed, 27, 3, reachedTarget}, {10, kActed, 25, 2, reachedTarget | lostToGround, 1},
    {12, kActed, 26, 2, friendlyTarget | lostToGround, 2}, {10, kActed, 25, 1, aborted | lostToGround, 1},
    {12, kActed, 28, 2, aborted}, {10, kActed, 25, 0, windowPassed}, {12, kActed, 24, 0, 0},
    // 11, 21, 22, 35, 36 without a hit; with one, no unit target: loss 0 %
    {11, kActed, 5, 0}, {21, kActed | targetHit, 6, 2}, {36, kActed | targetHit | killedTargetFeature, 8, 3},
    // 13-18
    {13, kActed, 1, 0}, {18, kActed | targetHit, 2, 2}, {15, kActed | targetHit | killedTargetFeature | kLost, 4, 2},
    // 19, 26, 27, 28, 31
    {19, lateInWindow, 58, 0}, {26, kActed | awacsCall, 56, 2}, {27, windowPassed, 55, 3}, {31, kActed, 57, 0},
    // 20
    {20, aborted, 51, 0}, {20, kActed | lateInWindow, 58, 0}, {20, kActed | killedVehicle, 11, 2},
    {20, kActed, 52, 2, 0, 0, false}, {20, kActed, 10, 0}, {20, kActed | targetHit, 6, 2},
    // 23, 24, 25, 37 (no kills recorded)
    {23, kActed, 10, 0}, {37, kActed | killedVehicle, 12, 2},
    // 29, 30, 38
    {29, kActed, 16, 0}, {38, kActed | targetHit, 15, 3},
    // 32, 33, 34
    {32, destroyed, 30, 0}, {33, aborted, 61, 0}, {34, kActed | kLost, 60, 2},
    // no such mission
    {0, kActed, 99, 0}, {8, kActed, 99, 0}, {39, kActed, 99, 0}, {40, kActed, 99, 0},
};

class FlightResultTest : public EvaluationFixture {
 protected:
  // A package whose lead is the primary flight, with a second flight the rows are judged on.
  void SetUpPackage() {
    InGame game(GameType::campaign);
    PackageClass* package = AddTestPackage(7);
    AddTestFlight(1, 2, package);
    FlightClass* second = AddTestFlight(1, 2, package);
    ASSERT_EQ(evaluation_->PreMissionEval(second, 255), 0);
    ASSERT_EQ(evaluation_->Flights().size(), 2u);
    primary_ = evaluation_->PrimaryFlight();
    judged_ = evaluation_->Flights()[1].get();
  }

  FlightEvalRecord* primary_ = nullptr;
  FlightEvalRecord* judged_ = nullptr;
};

TEST_F(FlightResultTest, EachMissionRowGivesItsCodeAndLevel) {
  SetUpPackage();
  for (const Row& row : kRows) {
    primary_->statusBits = row.primaryBits;
    evaluation_->lossesToAir = static_cast<uint8_t>(row.mission == 10 ? row.losses : 0);
    evaluation_->lossesToOther = static_cast<uint8_t>(row.mission == 12 ? row.losses : 0);
    judged_->mission = static_cast<uint8_t>(row.mission);
    judged_->statusBits = row.bits;
    judged_->target = row.hasTarget ? VU_ID(1234, 1) : vuNullId;
    judged_->resultCode = 255;
    const int level = evaluation_->EvaluateFlightResult(judged_);
    EXPECT_EQ(judged_->resultCode, row.code) << "mission " << row.mission << " bits 0x" << std::hex << row.bits;
    EXPECT_EQ(level, row.level) << "mission " << row.mission << " bits 0x" << std::hex << row.bits;
  }
}

TEST_F(FlightResultTest, TheDamageRuleMeasuresTheTargetUnitsLossAndAUnitMetWithNoVehiclesLostNothing) {
  SetUpPackage();
  FlightClass* target = AddTestFlight(2, 2);  // two vehicles now
  judged_->target = target->Id();
  judged_->mission = 11;
  judged_->statusBits = reachedTarget | targetHit;
  struct Case {
    uint8_t startStrength;
    int code;
    int level;
  };
  // 2 of 2: 0 %; 2 of 3 lost 33 %; 2 of 0: no division, 0 %.
  for (const Case& c : {Case{2, 6, 2}, Case{3, 8, 3}, Case{0, 6, 2}}) {
    judged_->targetStrengthAtStart = c.startStrength;
    EXPECT_EQ(evaluation_->EvaluateFlightResult(judged_), c.level) << "start strength " << int(c.startStrength);
    EXPECT_EQ(judged_->resultCode, c.code) << "start strength " << int(c.startStrength);
  }
}

}  // namespace
