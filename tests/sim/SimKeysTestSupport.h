#pragma once
// The weapon and sensor key commands' world: the avionics tests' player aircraft with the stores
// management system and its stores page, the two front MFDs, and stand-ins for the radar, the
// warning receiver and the HARM targeting system that record every call the commands make. The
// recorder's two questions are answered from fields and counted.
#include <memory>
#include <string>
#include <vector>

#include "AvionicsTestSupport.h"
#include "sim/avionics/mfd/MFDClass.h"
#include "sim/avionics/mfd/SmsDrawable.h"
#include "sim/input/KeyCommandTable.h"
#include "sim/sensors/Hts.h"
#include "sim/sensors/LaserPod.h"
#include "sim/sensors/Radar.h"
#include "sim/sensors/Rwr.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/SMS.h"

namespace keystest {

// The calls made of the stand-ins, in order, as "Name" or "Name(argument)".
extern std::vector<std::string> gCalls;

class RecordingRadar : public RadarClass {
 public:
  explicit RecordingRadar(SimMoverClass* platform) : RadarClass(0, platform) {}
  SimTargetEntry* Exec(SimTargetEntry*) override { return nullptr; }
  void SetEmitting(int on) override { isEmitting = on, Note("SetEmitting", on); }
  void RangeStep(int v) override { Note("RangeStep", v); }
  void NextTarget(int v) override { Note("NextTarget", v); }
  void PrevTarget(int v) override { Note("PrevTarget", v); }
  void ClosestTarget(int v) override { Note("ClosestTarget", v); }
  void BoresightTarget(int v) override { Note("BoresightTarget", v); }
  void SelectAirMode() override { Note("SelectAirMode"); }
  void StepAAMode() override { Note("StepAAMode"); }
  void ACMVertical() override { Note("ACMVertical"); }
  void ACMBoresight() override { Note("ACMBoresight"); }
  void ACMSlew() override { Note("ACMSlew"); }
  void ACM30x20() override { Note("ACM30x20"); }
  void BarScanChange() override { Note("BarScanChange"); }
  void AzimuthScanChange() override { Note("AzimuthScanChange"); }
  void ElevationStep(int v) override { Note("ElevationStep", v); }
  void SelectGroundMode() override { Note("SelectGroundMode"); }
  void StepAGMode() override { Note("StepAGMode"); }
  void FOVStep() override { Note("FOVStep"); }
  void GainStep(int v) override { Note("GainStep", v); }
  void ToggleFreeze() override { Note("ToggleFreeze"); }
  void ToggleSnowplow() override { Note("ToggleSnowplow"); }
  void CursorZero() override { Note("CursorZero"); }
  void LockClosest(int v) override { Note("LockClosest", v); }
  void LockNext(int v) override { Note("LockNext", v); }
  void StepAAModeACM() override { Note("StepAAModeACM"); }
  void ACMStepBack() override { Note("ACMStepBack"); }
  void TWSStepBack() override { Note("TWSStepBack"); }
  void STTStepBack() override { Note("STTStepBack"); }
  void ACMRight() override { Note("ACMRight"); }
  void ScanRight() override { Note("ScanRight"); }
  void TWSRight() override { Note("TWSRight"); }
  void SOIToggle() override { Note("Radar.SOIToggle"); }
  bool Designatable() const override { return designatable; }

  bool designatable = false;

 private:
  static void Note(const char* name) { gCalls.emplace_back(name); }
  static void Note(const char* name, int v) { gCalls.push_back(std::string(name) + "(" + std::to_string(v) + ")"); }
};

class RecordingRwr : public RwrClass {
 public:
  explicit RecordingRwr(SimMoverClass* platform) : RwrClass(0, platform) {}
  SimTargetEntry* Exec(SimTargetEntry* list) override {
    gCalls.push_back(list == nullptr ? "Rwr.Exec(null)" : "Rwr.Exec");
    return nullptr;
  }
  void SetPriority(int, int) override { gCalls.emplace_back("SetPriority"); }
  void SetTargetSep(int, int) override { gCalls.emplace_back("SetTargetSep"); }
  void SetUnknowns(int, int) override { gCalls.emplace_back("SetUnknowns"); }
  void SetNaval(int, int) override { gCalls.emplace_back("SetNaval"); }
  void SetGroundPriority(int, int) override { gCalls.emplace_back("SetGroundPriority"); }
  void SetSearch(int, int) override { gCalls.emplace_back("SetSearch"); }
  void Handoff(int, int) override { gCalls.emplace_back("Handoff"); }
  void ToggleDropPattern(int key, int state, CPButtonObject*) override {
    gCalls.push_back("ToggleDropPattern(" + std::to_string(key) + "," + std::to_string(state) + ")");
  }
};

class RecordingHts : public HtsClass {
 public:
  explicit RecordingHts(SimMoverClass* platform) : HtsClass(0, platform) {}
  void NextTarget() override { gCalls.emplace_back("Hts.NextTarget"); }
  void PrevTarget() override { gCalls.emplace_back("Hts.PrevTarget"); }
  void BoresightTarget() override { gCalls.emplace_back("Hts.BoresightTarget"); }
};

// A missile seeker that records the stick's requests.
class RecordingSeeker : public SensorClass {
 public:
  explicit RecordingSeeker(SimMoverClass* platform) : SensorClass(platform) {}
  void SOIToggle() override { gCalls.emplace_back("Seeker.SOIToggle"); }
  void FOVStepRequest() override { gCalls.emplace_back("Seeker.FOVStepRequest"); }
};

class SimKeysTest : public avionicstest::AvionicsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the command of the table by name with the key code and state.
  static void Call(const char* name, int state, int key = 0);
  static void Press(const char* name, int key = 0);
  // The calls recorded since the last look: the stand-ins' and the not-built entries reached.
  static std::vector<std::string> TakeCalls();
  void Realistic(bool on);
  void OnGround(bool on);
  // A missile with a recording seeker made the stores' current weapon of the type, carried, with
  // the Maverick warm (seeker value below 0) and powered.
  MissileClass* CurrentMissile(int weaponType);
  // A targeting pod on the aircraft.
  LaserPodClass* GivePod();
  // Two bombs on the stores' only station, for the air-to-ground class step to find.
  void CarryBombs();

  SMSClass* sms = nullptr;
  SmsDrawable page;
  RecordingRadar* radar = nullptr;
  RecordingRwr* rwr = nullptr;
  RecordingHts* hts = nullptr;
  MFDClass* left = nullptr;
  MFDClass* right = nullptr;
  std::unique_ptr<MissileClass> missile;
  RecordingSeeker* seeker = nullptr;
  // The recorder: whether it records, and how often it was asked to start or stop.
  static bool recording;
  static int recordingToggles;

 private:
  bool savedRealistic_ = true;
};

}  // namespace keystest
