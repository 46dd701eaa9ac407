#pragma once
// What an aircraft asks of its failure system (the avionics implement it): the fault bits of its
// subsystems, the cockpit's warnings and cautions, the history and the event log. This base keeps
// what the aircraft sets, so that its warnings and the faults of a hard landing can be read back;
// the random failures are the avionics' (FaultClass, which every aircraft gets once the avionics
// register their factory) and report themselves here as not built yet.
#include <bitset>
#include <cstdint>
#include <vector>


class SimFaults {
 public:
  // Subsystem codes (the fault table's order).
  enum Subsystem : int {
    amux = 0, blkr, bmux, cadc, cmds, dlnk, dmux, dte, eng, epod, fcc, fcr, flcs, fms, gear, gps, harm, hud, iff, ins,
    isa, mfds, msl, ralt, rwr, sms, tcn, ufc, unknown, land, tof, kSubsystems,
  };
  // Fault bits used by the aircraft.
  static constexpr uint32_t kEngineAfterburner = 0x1000;
  static constexpr uint32_t kEngineFire = 0x4000;
  static constexpr uint32_t kEngineHydraulics = 0x8000;
  static constexpr uint32_t kEngineFlameout = 0x80000000u;
  static constexpr uint32_t kFlcsAutopilot = 0x80;
  static constexpr uint32_t kFlcsDual = 0x100;
  static constexpr uint32_t kIsaAll = 0x1;
  static constexpr uint32_t kIsaRudder = 0x2;
  static constexpr uint32_t kGearFailed = 0x40000000;
  // Warnings and cautions.
  static constexpr int kPullUp = 2;
  static constexpr int kNoseSteeringOff = 19;
  static constexpr int kNoMainPower = 34;
  static constexpr int kWarnings = 64;
  // History codes and events.
  static constexpr int kAirStartHistory = 30;
  static constexpr int kTouchDownEvent = 29;
  static constexpr int kTakeOffEvent = 30;

  struct HistoryEntry {
    int code;
    int function;
    uint32_t time;
  };

  virtual ~SimFaults() = default;

  virtual uint32_t GetFault(int subsystem) const;
  virtual void SetFault(int subsystem, uint32_t bits, int severity, int flag);
  virtual void ClearFault(int subsystem, uint32_t bits);
  virtual bool GetWarning(int n) const;
  virtual void SetWarning(int n);
  virtual void ClearWarning(int n);
  virtual bool GetCaution(int n) const;
  virtual void SetCaution(int n);
  virtual void ClearCaution(int n);
  // A caution without the master caution's voice.
  virtual void SetCautionQuiet(int n) { SetCaution(n); }
  // A random failure among the subsystems (bits 0..27) of the mask, alerting the pilot when
  // `alert` is set.
  virtual void SetRandomFault(uint32_t mask, int alert);
  // The fault-acknowledge key: the failures' caution stops holding the master caution.
  virtual void ClearFaultCautionLatch() {}

  // The two annunciators: the master caution (every warning sets it without realistic avionics)
  // and the master warning (the severe warnings with realistic avionics).
  bool MasterCaution() const { return masterCaution_; }
  bool MasterWarning() const { return masterWarning_; }
  void SetMasterCaution(bool on) { masterCaution_ = on; }
  void SetMasterWarning(bool on) { masterWarning_ = on; }
  // The third flag: the gear warning's, cleared with the master warning once the gear warning ends.
  bool ThirdFlag() const { return thirdFlag_; }
  void SetThirdFlag(bool on) { thirdFlag_ = on; }

  void SetHistoryStart(uint32_t time) { historyStart_ = time; }
  uint32_t HistoryStart() const { return historyStart_; }
  void AddHistory(int code, int function, uint32_t time) { history_.push_back({code, function, time}); }
  const std::vector<HistoryEntry>& History() const { return history_; }

 private:
  uint32_t faults_[kSubsystems] = {};
  std::bitset<kWarnings> warnings_;
  std::bitset<kWarnings> cautions_;
  uint32_t historyStart_ = 0;
  std::vector<HistoryEntry> history_;
  bool masterCaution_ = false;
  bool masterWarning_ = false;
  bool thirdFlag_ = false;
};
