/*
 * Keeps fault bits and an action for each subsystem, a count of failed subsystems and a capped
 * history. SetFault merges new bits, records the history, then switches on lights and raises the
 * masters; ClearFault removes bits but leaves history and lights alone. SetRandomFault draws a
 * subsystem and bit from the fault table and hands them to SetFault, so the same player check
 * applies.
 */
#include "sim/avionics/faults/FaultClass.h"

#include "app/PlayerOptions.h"
#include "platform/Rand.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"

namespace {

constexpr int kEngineLight = 4;
constexpr int kIffLight = 16;

float RandomFraction() { return static_cast<float>(platform::Rand()) / 32767.0f; }

// The (n + 1)-th set bit of a mask, in bit order; -1 when it has fewer.
int NthSetBit(uint32_t mask, int n) {
  // For mask 0x16 the set bits are 1, 2 and 4, so n = 1 returns 2.
  for (int bit = 0; bit < 32; ++bit) {
    if ((mask & (1u << bit)) == 0) continue;
    if (n-- == 0) return bit;
  }
  return -1;
}

}  // namespace

FaultClass::FaultClass(SimVehicleClass* owner) : owner_(owner) {}

AircraftClass* FaultClass::Cockpit() const {
  return owner_ != nullptr && owner_->IsAirplane() ? static_cast<AircraftClass*>(owner_) : nullptr;
}

bool FaultClass::PlayerExists() { return SimDriver.PlayerEntity() != nullptr; }

bool FaultClass::PlayerFlying() {
  const SimMoverClass* player = SimDriver.PlayerEntity();
  return player != nullptr && !player->IsEject();
}

uint32_t FaultClass::GetFault(int subsystem) const {
  return ValidSubsystem(subsystem) ? entries_[subsystem].bits : 0;
}

bool FaultClass::GetFaultEntry(int subsystem, uint32_t* bits, int* action) const {
  if (!ValidSubsystem(subsystem)) return false;
  *bits = entries_[subsystem].bits;
  *action = entries_[subsystem].action;
  return true;
}

void FaultClass::SetFault(int subsystem, uint32_t bits, int action, int alert) {
  // Without a player, or once the player has ejected, new faults are dropped whoever the owner is.
  if (!ValidSubsystem(subsystem) || !PlayerFlying()) return;
  FaultEntry& entry = entries_[subsystem];
  // Read before the merge, since the count is of subsystems, not bits: adding 0x4 to 0x1 gives 0x5
  // with no second count, sound or light.
  const bool wasWorking = entry.bits == 0;
  if (wasWorking && bits != 0) {
    ++failedCount_;
    if (alert != 0) simhook::PlaySfx(kFaultSound);
  }
  entry.bits |= bits;
  entry.action = action;
  AddFaultHistory(subsystem, action);
  if (wasWorking && subsystem == eng) LightOn(kEngineLight);
  if (wasWorking && subsystem == iff) LightOn(kIffLight);
  // Without realism alert governs only the sound; both masters go up even when it is 0.
  if (!IsRealisticAvionics()) {
    SetMasterCaution(true);
    SetMasterWarning(true);
  } else if (alert != 0) {
    AlertMasters(subsystem);
  }
}

void FaultClass::AddFaultHistory(int subsystem, int action) {
  // A repeated pair raises its count and keeps its first time, even when the history is full; only
  // new pairs are then dropped.
  for (int i = 0; i < historyCount_; ++i) {
    if (history_[i].subsystem == subsystem && history_[i].action == action) {
      ++history_[i].count;
      return;
    }
  }
  if (historyCount_ >= kHistoryEntries) return;
  // Signed 64-bit arithmetic lets a clock behind the start go negative and be held at 0 instead of
  // wrapping; 12500 ms gives 12 seconds.
  const int64_t sinceBase = static_cast<int64_t>(gSimElapsedMs.load()) - static_cast<int64_t>(HistoryStart());
  const int32_t seconds = static_cast<int32_t>(static_cast<double>(sinceBase) * 0.001);
  history_[historyCount_++] = {subsystem, action, 1, seconds > 0 ? seconds : 0};
}

// A failure of an avionics subsystem raises the master caution until the pilot acknowledges it;
// one beyond them (the landing, the take-off) raises the master warning.
void FaultClass::AlertMasters(int subsystem) {
  AircraftClass* cockpit = Cockpit();
  const uint32_t now = gSimElapsedMs.load();
  if (subsystem < faulttable::kRandomSubsystems) {
    if (cockpit != nullptr) {
      cockpit->masterCautionLight = 1;
      cockpit->cautionVoiceTime = now + kCautionDelayMs;
    }
    SetMasterCaution(true);
    faultCautionLatch_ = 1;
    return;
  }
  RaiseMasterWarning();
}

void FaultClass::ClearFault(int subsystem, uint32_t bits) {
  if (!ValidSubsystem(subsystem)) return;
  FaultEntry& entry = entries_[subsystem];
  const bool hadFaults = entry.bits != 0;
  entry.bits &= ~bits;
  // Clearing 0x1 from 0x5 leaves the subsystem failed; only losing the last bit lowers the count.
  if (hadFaults && entry.bits == 0 && failedCount_ > 0) --failedCount_;
}

bool FaultClass::DrawRandomFault(uint32_t mask, int* subsystem, int* faultBit) {
  int candidates[faulttable::kRandomSubsystems];
  int count = 0;
  for (int s = 0; s < faulttable::kRandomSubsystems; ++s) {
    if ((mask & (1u << s)) != 0) candidates[count++] = s;
  }
  // Also keeps the remainder below from dividing by zero.
  if (count == 0) return false;
  int chosen = candidates[platform::Rand() % count];
  if (RandomFraction() < faulttable::Row(chosen).probability) chosen = 0;
  const FaultTableEntry& row = faulttable::Row(chosen);
  const float r = RandomFraction();
  // The index stops at the last entry even if r exceeds the whole table. With cumulative values
  // 0.3, 0.8, 1.0 and r = 0.5, e is 1, which picks the second set bit of faultTypes.
  int e = 0;
  while (e < row.count - 1 && row.cumulative[e] < r) ++e;
  *subsystem = chosen;
  *faultBit = NthSetBit(row.faultTypes, e);
  return true;
}

void FaultClass::SetRandomFault(uint32_t mask, int alert) {
  int subsystem = 0;
  int faultBit = 0;
  if (!DrawRandomFault(mask, &subsystem, &faultBit)) return;
  SetFault(subsystem, 1u << faultBit, faulttable::kFail, alert);
}
