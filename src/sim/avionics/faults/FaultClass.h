#pragma once
// FaultClass: the failure system of a sim aircraft. It records which subsystems have failed and
// how (fault bits and the failure action), keeps a short failure history for the test page, and
// holds the set of 64 caution and warning lights with the master caution and master warning
// flags. The aircraft owns one (made through SimVehicleHooks::makeFaults at its Init); the flight
// model, damage, the stores and the engine report failures into it and every avionics unit asks
// it whether its subsystem works (GetFault).
//
// With realistic avionics the failures and lights also drive the owning aircraft's cockpit state
// (its master caution and warning bytes and their voice timers); faults set while there is no
// player vehicle, or while the player has ejected, are ignored.
//
// Everything is cheap (fixed arrays, no allocation). Threads: the SimLoop thread only.
#include <cstdint>
#include <string>

#include "sim/avionics/faults/FaultTable.h"
#include "sim/core/base/SimFaults.h"

class AircraftClass;
class SimVehicleClass;

class FaultClass : public SimFaults {
 public:
  static constexpr int kHistoryEntries = 17;
  // Sound effect of a new alerted failure.
  static constexpr int kFaultSound = 63;
  // The master caution's and master warning's voices follow their lights after these (sim ms).
  static constexpr uint32_t kCautionDelayMs = 7000;
  static constexpr uint32_t kWarningDelayMs = 1000;

  struct FaultEntry {
    uint32_t bits = 0;
    int32_t action = faulttable::kNoAction;
  };
  struct FaultHistory {
    int32_t subsystem = 0;
    int32_t action = 0;
    int32_t count = 0;
    int32_t time = 0;  // seconds since the history base
  };
  // One row of the failure history as the test page shows it.
  struct HistoryRow {
    std::string name;
    std::string action;
    int function = 0;  // the failure action's number
    int count = 0;
    std::string time;  // "%3d:%02d", minutes and seconds
  };

  // The owner's cockpit state is written when it is an aircraft; null for none.
  explicit FaultClass(SimVehicleClass* owner = nullptr);

  // Faults (FaultClass.cpp). Subsystems are 0..30; any other number is refused.
  uint32_t GetFault(int subsystem) const override;
  bool GetFaultEntry(int subsystem, uint32_t* bits, int* action) const;
  void SetFault(int subsystem, uint32_t bits, int action, int alert) override;
  void ClearFault(int subsystem, uint32_t bits) override;
  void SetRandomFault(uint32_t mask, int alert) override;
  // The random draw of SetRandomFault: the subsystem and the fault bit; false when the mask holds
  // none of the subsystems 0..27.
  static bool DrawRandomFault(uint32_t mask, int* subsystem, int* faultBit);
  int FailedCount() const { return failedCount_; }

  // Lights (FaultLights.cpp). Light numbers are 0..63; any other is ignored.
  bool GetWarning(int light) const override;
  void SetCaution(int light) override;
  void SetCautionQuiet(int light) override;
  void SetWarning(int light) override;
  void SetWarningDirect(int light);
  void ClearWarning(int light) override;
  // One light set: a caution is a light like any other.
  bool GetCaution(int light) const override { return GetWarning(light); }
  void ClearCaution(int light) override;
  // The fault-acknowledge key: with realistic avionics the failures' caution stops holding the
  // master caution.
  void ClearFaultCautionLatch() override;
  bool FaultCautionLatch() const { return faultCautionLatch_ != 0; }

  // The pilot fault list and the test page (FaultList.cpp).
  void GetFaultNames(int subsystem, int faultTypeIndex, const char** name, const char** faultType,
                     const char** action) const;
  bool GetFirstFault(int* subsystem, int* faultTypeIndex) const;
  bool GetNextFault(int* subsystem, int* position) const;
  bool GetHistoryEntry(int row, HistoryRow* out) const;
  int HistoryCount() const { return historyCount_; }
  // The test page's CLR: the history shows nothing until the next failure.
  void ClearHistory() { historyCount_ = 0; }

 private:
  static bool ValidSubsystem(int subsystem) { return subsystem >= 0 && subsystem < faulttable::kEntries; }
  static bool ValidLight(int light) { return light >= 0 && light < kWarnings; }
  // The owner's cockpit state, or null when the owner is not an aircraft.
  AircraftClass* Cockpit() const;
  // False while there is no player vehicle or the player has ejected.
  static bool PlayerFlying();
  static bool PlayerExists();
  void AddFaultHistory(int subsystem, int action);
  void AlertMasters(int subsystem);
  void LightOn(int light);
  bool AnyOn(uint64_t lights) const;
  // The master caution byte on (with its timer restart unless suppressed) and the flag.
  void RaiseMasterCaution();
  void RaiseMasterWarning();

  SimVehicleClass* owner_ = nullptr;
  FaultEntry entries_[faulttable::kEntries];
  int32_t failedCount_ = 0;
  FaultHistory history_[kHistoryEntries];
  int32_t historyCount_ = 0;
  uint64_t lights_ = 0;
  int32_t faultCautionLatch_ = 0;
};
