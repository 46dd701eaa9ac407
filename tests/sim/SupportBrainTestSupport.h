#pragma once
// The support brains' tests' world: the brain tests' world with a four-ship flight whose aircraft
// stand in its component list by pilot slot, a tanker whose messages, front line and station are
// recorders and scripts, a FAC whose messages, enemy search and draws are, drawables that record
// their animation, and the receivers' aux data.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "BrainTestSupport.h"
#include "sim/ai/support/FACBrain.h"
#include "sim/ai/support/TankerBrain.h"
#include "sim/airframe/AeroData.h"
#include "sim/core/base/SimDrawable.h"

namespace simtest {

// A drawable that keeps what the brains set on it.
class ModelRecorder : public InertSimDrawable {
 public:
  void SetSwitchMask(int switchNumber, uint32_t value) override { switches[switchNumber] = value; }
  void SetDOFangle(int dof, float radians) override { angles[dof] = radians; }
  void SetDOFoffset(int dof, float feet) override { offsets[dof] = feet; }
  float Radius() const override { return radius; }
  float BoxHeight() const override { return 10.0f; }
  const char* Label() const override { return label.c_str(); }
  void SetLabel(const char* text) override { label = text; }
  std::map<int, uint32_t> switches;
  std::map<int, float> angles, offsets;
  std::string label;
  float radius = 50.0f;
};

struct SentTanker {
  VuEntity* about;
  uint32_t code;
  float value;
  std::array<float, 12> points;
};

class RecordingTanker : public TankerBrain {
 public:
  using TankerBrain::TankerBrain;
  std::vector<SentTanker> sent;
  std::vector<VuEntity*> handOvers;
  float frontDistance = 100.0f, frontBearing = 0.0f;
  float minimumDistance = 50.0f, maximumDistance = 150.0f;
  bool hasStation = false;
  float stationX = 0.0f, stationY = 0.0f;

  void SendTanker(VuEntity* about, uint32_t code, float value, const float* points) override {
    SentTanker s{about, code, value, {}};
    if (points != nullptr) std::copy_n(points, 12, s.points.begin());
    sent.push_back(s);
  }
  void SendOwnership(VuEntity* session) override { handOvers.push_back(session); }
  bool FrontLine(double, double, float* distance, float* bearing) override {
    *distance = frontDistance, *bearing = frontBearing;
    return true;
  }
  void TankerDistances(float* minimum, float* maximum) override { *minimum = minimumDistance, *maximum = maximumDistance; }
  bool TankerStation(float* x, float* y) override {
    *x = stationX, *y = stationY;
    return hasStation;
  }
  bool InGame() const override { return false; }
  // The codes sent about one aircraft, in order.
  std::vector<uint32_t> CodesAbout(VuEntity* about) const {
    std::vector<uint32_t> codes;
    for (const SentTanker& s : sent) {
      if (s.about == about) codes.push_back(s.code);
    }
    return codes;
  }
};

struct SentFac {
  VuEntity* about;
  VuEntity* sender;
  uint32_t code;
  VU_ID target;
  float delay;
  std::array<float, 4> data;
};

class RecordingFac : public FACBrain {
 public:
  using FACBrain::FACBrain;
  std::vector<SentFac> sent;
  std::vector<CampBaseClass*> enemies;  // what the searches find, in turn (null when empty)
  int searches = 0;
  int draw = 3;
  bool friendlyNear = false;

  void SendFac(VuEntity* about, VuEntity* sender, uint32_t code, VU_ID target, float delayMs,
               const float (&data)[4]) override {
    sent.push_back({about, sender, code, target, delayMs, {data[0], data[1], data[2], data[3]}});
  }
  CampBaseClass* NearestEnemyUnit(int, int, int, int) override {
    ++searches;
    if (enemies.empty()) return nullptr;
    CampBaseClass* found = enemies.front();
    if (enemies.size() > 1) enemies.erase(enemies.begin());
    return found;
  }
  bool FriendlyBattalionNear(VuEntity*, int) override { return friendlyNear; }
  int BdaDraw() override { return draw; }
  void SetTargetUnitForTest(CampBaseClass* unit) { SetTargetUnit(unit); }
};

// A receiver brain whose speed holds, ready calls and the player's option are recorders.
class RecordingReceiver : public DigitalBrain {
 public:
  using DigitalBrain::DigitalBrain;
  std::vector<float> speeds;
  int readyCalls = 0;
  int option = 1;
  bool MachHold(float wanted, float current, int pitchFlag) override {
    speeds.push_back(wanted);
    return DigitalBrain::MachHold(wanted, current, pitchFlag);
  }
  void SendReadyForGas(AircraftClass*) override { ++readyCalls; }
  int PlayerRefuelOption() override { return option; }
  using DigitalBrain::FuelDiversion;
};

class SupportBrainTest : public DigitalBrainTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A tanker aircraft flying north at the point with a recording tanker brain (local).
  RecordingTanker* NewTanker(float x, float y, float z);
  // A flight of four receivers behind the tanker in the flight's component list by pilot slot.
  std::array<AircraftClass*, 4> FourShip(float x, float y, float z);
  AircraftClass* Receiver(FlightClass* flight, int slot, float x, float y, float z);
  // A campaign unit of the components (inserted in its list in order).
  CampBaseClass* UnitOf(std::initializer_list<VuEntity*> components, bool aggregated = false);

  AircraftClass* tanker_ = nullptr;
  AuxAeroData tankerAux_;
  AuxAeroData receiverAux_;
  ModelRecorder tankerModel_;
  ModelRecorder boomModel_;
  float savedFrame_ = 0.0f;
  int savedCompression_ = 1;
  bool savedTrack_ = true;
  std::vector<VuLinkedList*> lists_;
  std::vector<CampBaseClass*> units_;
};

}  // namespace simtest
