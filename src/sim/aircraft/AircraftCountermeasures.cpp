// AircraftClass: chaff and flare releases, the fixed chaff-flare-chaff sequence and the pilot's
// programmed bursts and salvos (AircraftCountermeasures.h for what they read above the aircraft).
#include "sim/aircraft/AircraftCountermeasures.h"

#include "app/PlayerOptions.h"
#include "app/Version.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/airframe/AeroData.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

// Releases an aircraft's chaff and flares and times the automatic releases. ExecCountermeasures
// serves the drop commands, a three-step sequence that works by setting those same commands, and
// the program that DropProgrammed starts. All of them end in Release, which counts the store down,
// asks a hook for the decoy object and plays the warnings. The program table, the hooks and the
// release tallies are globals shared by all aircraft, while the progress of a sequence or program
// is kept in the aircraft. Times are milliseconds of the sim clock.
constexpr int32_t kChaffLife = 2000, kFlareLife = 1000, kSequenceInterval = 2000;
constexpr uint8_t kCountermeasuresFlag = 0x40;
constexpr uint32_t kStatusHold = 0x80;
constexpr uint32_t kUnlimitedCountermeasures = 0x10;
constexpr uint32_t kChaffPower = 0x4000, kFlarePower = 0x8000;
constexpr uint32_t kBusFault = 0x1, kChaffFault = 0x4, kFlareFault = 0x8;
constexpr float kReleaseVelocityFactor = 0.75f, kReleaseValue = 0.2f;

const EwsProgramTable* gProgramTable = nullptr;
CountermeasureHooks gHooks;
int gChaffReleases = 0, gFlareReleases = 0;

int32_t Now() { return static_cast<int32_t>(gSimElapsedMs.load()); }

uint32_t CmdsFaults(const AircraftClass& a) {
  // An aircraft without a fault table counts as having no faults.
  return a.mFaults != nullptr ? a.mFaults->GetFault(SimFaults::cmds) : 0;
}

// The sound of the aircraft data's field, when the aircraft has its data.
template <int AuxAeroData::*Field>
void PlayAuxSound(const AircraftClass& a) {
  const AuxAeroData* aux = a.theAirframe != nullptr ? a.theAirframe->auxaeroData : nullptr;
  if (aux != nullptr) simhook::PlaySfx(aux->*Field);
}

// What a chaff and a flare release differ in.
struct DecoyKind {
  uint8_t specific;
  int32_t life;
  int* releaseCounter;
  // A pointer to member, so that Release reads the bingo count from whichever table is registered
  // at that moment.
  int32_t EwsProgramTable::*bingo;
};
const DecoyKind kChaffKind{1, kChaffLife, &gChaffReleases, &EwsProgramTable::chaffBingo};
const DecoyKind kFlareKind{2, kFlareLife, &gFlareReleases, &EwsProgramTable::flareBingo};

VU_ID ReleaseDecoy(AircraftClass& a, const DecoyKind& kind) {
  const int classIndex = FindClassIndex(2, 7, 2, 1, kind.specific, 255, 255, 255);
  const float position[3] = {static_cast<float>(a.XPos()), static_cast<float>(a.YPos()), static_cast<float>(a.ZPos())};
  // The decoy starts with three quarters of the aircraft's velocity and so drops behind it: 800
  // along an axis becomes 600.
  const float velocity[3] = {kReleaseVelocityFactor * a.XDelta(), kReleaseVelocityFactor * a.YDelta(),
                             kReleaseVelocityFactor * a.ZDelta()};
  return CallHookOr(vuNullId, gHooks.releaseDecoy, kind.specific == 1 ? "ChaffClass" : "FlareClass", &a, classIndex,
                    position, velocity, kReleaseValue);
}

}  // namespace

// Only the pointer is kept, so the owner's later changes to the table act at once; the hooks below
// are copied.
void SetEwsProgramTable(const EwsProgramTable* table) { gProgramTable = table; }
const EwsProgramTable* CurrentEwsProgramTable() { return gProgramTable; }
void SetCountermeasureHooks(const CountermeasureHooks& hooks) { gHooks = hooks; }
CountermeasureHooks CurrentCountermeasureHooks() { return gHooks; }
int ChaffReleaseCount() { return gChaffReleases; }
int FlareReleaseCount() { return gFlareReleases; }

namespace {

// One release of the kind from the count (the count goes on below 0 once emptied).
void Release(AircraftClass& a, int16_t& count, const DecoyKind& kind, VU_ID& latest, int32_t& expiry,
             void (*playRelease)(const AircraftClass&)) {
  const bool player = IsPlayerVehicle(&a);
  // The count before the release decides whether there is a decoy, so the last one, which takes
  // the count from 1 to 0, still goes out.
  const int16_t before = count;
  --count;
  if (before > 0) {
    if (player) ++*kind.releaseCounter;
    if (playRelease != nullptr) playRelease(a);
    latest = ReleaseDecoy(a, kind);
    expiry = Now() + kind.life;
  }
  if (IsRealisticAvionics() && player) {
    const EwsProgramTable* table = gProgramTable;
    // The warnings look at the count after the release: with a bingo of 10, the low warning comes
    // on the release that goes from 11 to 10.
    if (count != 0 && table != nullptr && table->bingoOption && count == table->*kind.bingo) {
      PlayAuxSound<&AuxAeroData::sndBBChaffFlareLow>(a);
    } else if (count == 0) {
      PlayAuxSound<&AuxAeroData::sndBBChaffFlareOut>(a);
      // Stepping past 0 keeps the empty warning from repeating: the count goes on from -1 to -2 at
      // the next try, and neither is 0.
      --count;
    }
  }
  // The unlimited option gives back the one taken, so 30 goes to 29 and returns to 30.
  if (a.isDigital == 0 && (gPlayerOptions.SimFlags & kUnlimitedCountermeasures) != 0) ++count;
}

void PlayFlareRelease(const AircraftClass& a) {
  const AuxAeroData* aux = a.theAirframe != nullptr ? a.theAirframe->auxaeroData : nullptr;
  if (aux != nullptr) {
    simhook::PlaySfxAt(aux->sndBBFlare, static_cast<float>(a.XPos()), static_cast<float>(a.YPos()),
                       static_cast<float>(a.ZPos()));
  }
}

// The program entry the aircraft's selection names, or null (logged) for a selection outside the
// table.
bool ProgramIndex(const AircraftClass& a, int* index) {
  if (a.ewsProgram < 0 || a.ewsProgram >= EwsProgramTable::kPrograms) {
    LogPrint(LogCat::general, LogLevel::warn, "Countermeasures program %d does not exist: nothing released",
             a.ewsProgram);
    return false;
  }
  *index = a.ewsProgram;
  // Callers read the table with no null test of their own and rely on this result for it.
  return gProgramTable != nullptr;
}

bool ReceiverReady(const AircraftClass& a) {
  const SimSensor* rwr = a.FindSensor(SimSensor::kRWR);
  return rwr != nullptr && rwr->IsPowered();
}

}  // namespace

void AircraftClass::DropChaff() { Release(*this, ChaffCount(), kChaffKind, latestChaff, latestChaffExpiry, nullptr); }

void AircraftClass::DropFlare() {
  Release(*this, FlareCount(), kFlareKind, latestFlare, latestFlareExpiry, &PlayFlareRelease);
}

void AircraftClass::StartCMSequence() {
  // A sequence already running is not restarted.
  if (cmSequenceStep != 0) return;
  // The steps count down: 3 is chaff, 2 flare, 1 chaff, and 0 means idle. The zero time makes the
  // first step due at once when the clock is past 2000.
  cmSequenceStep = 3;
  cmSequenceTime = 0;
}

void AircraftClass::ExecCountermeasures() {
  const VehicleClassData* data = VehicleData();
  if (data == nullptr || (data->Flags & kCountermeasuresFlag) == 0) return;
  const uint32_t faults = CmdsFaults(*this);
  if ((faults & kBusFault) != 0) return;
  // While the hold bit is set, commands are neither served nor cleared, so they wait until it
  // goes.
  if ((statusByte & kStatusHold) == 0) {
    const int32_t now = Now();
    // One call serves one command, flare before chaff, and the sequence advances only when neither
    // is waiting.
    if (dropFlareCmd != 0) {
      // A faulted dispenser still uses up the command, so nothing is released late once the fault
      // is gone.
      if ((faults & kFlareFault) == 0) DropFlare();
      dropFlareCmd = 0;
    } else if (dropChaffCmd != 0) {
      if ((faults & kChaffFault) == 0) DropChaff();
      dropChaffCmd = 0;
    } else if (cmSequenceStep != 0 && cmSequenceTime + kSequenceInterval < now) {
      if (cmSequenceStep == 3 || cmSequenceStep == 1) {
        // The step only sets the command; the release itself comes on a later call.
        dropChaffCmd = 1;
      } else if (cmSequenceStep == 2) {
        dropFlareCmd = 1;
      } else {
        LogError("Bad counter measures program step", __LINE__, "chafflare", kBuildDate);
        // The decrement below turns this 1 into 0, which ends a sequence with a bad step.
        cmSequenceStep = 1;
      }
      --cmSequenceStep;
      cmSequenceTime = now;
    }
  }
  // This stands outside the hold test, so a running program goes on while single commands wait.
  if (cmProgramRunning != 0 && FindSensor(SimSensor::kRWR) != nullptr) RunCountermeasureProgram();
  const int32_t now = Now();
  // Once a decoy's life is over its id is forgotten, 2000 ms after release for chaff and 1000 ms
  // for a flare.
  if (latestChaffExpiry < now) {
    latestChaffExpiry = 0;
    latestChaff = vuNullId;
  }
  if (latestFlareExpiry < now) latestFlare = vuNullId;
}

void AircraftClass::DropProgrammed() {
  chaffBurstReleased = flareBurstReleased = 0;
  const bool remain = ChaffCount() > 0 || FlareCount() > 0;
  if (remain && ewsMode >= 2 && ewsMode <= 4) {
    PlayAuxSound<&AuxAeroData::sndBBChaffFlare>(*this);
  } else if (!remain) {
    PlayAuxSound<&AuxAeroData::sndBBChaffFlareOut>(*this);
  }
  int p = 0;
  if (!ProgramIndex(*this, &p)) {
    // Without a usable program entry, a program already running is stopped as well.
    chaffSalvosLeft = flareSalvosLeft = 0;
    cmProgramRunning = 0;
    return;
  }
  const EwsProgramTable& t = *gProgramTable;
  const int32_t now = Now();
  // The first release comes one burst interval after the start: 0.5 s from a clock of 10000 gives
  // 10500.
  nextChaffTime = now + static_cast<int32_t>(t.chaffBurstInterval[p] * 1000.0f);
  nextFlareTime = now + static_cast<int32_t>(t.flareBurstInterval[p] * 1000.0f);
  // The first salvo counts as begun, so a quantity of 3 leaves 2 to start later.
  flareSalvosLeft = t.flareSalvoQuantity[p] - 1;
  chaffSalvosLeft = t.chaffSalvoQuantity[p] - 1;
  chaffSalvoWait = flareSalvoWait = 0;
  cmProgramRunning = 1;
}

void AircraftClass::ProgramChaffStep() {
  int p = 0;
  // A return here leaves the burst count and the due time alone, so the step is tried again on the
  // next call.
  if ((CmdsFaults(*this) & kBusFault) != 0 || !ReceiverReady(*this) || !HasPower(kChaffPower)) return;
  if (!ProgramIndex(*this, &p)) return;
  // The release is counted whether or not any chaff is left, so a program also runs to its end on
  // an empty store.
  ++chaffBurstReleased;
  nextChaffTime = Now() + static_cast<int32_t>(gProgramTable->chaffBurstInterval[p] * 1000.0f);
  DropChaff();
}

void AircraftClass::ProgramFlareStep() {
  int p = 0;
  // Flares have their own power supply, so one kind can go on while the other is unpowered.
  if ((CmdsFaults(*this) & kBusFault) != 0 || !ReceiverReady(*this) || !HasPower(kFlarePower)) return;
  if (!ProgramIndex(*this, &p)) return;
  ++flareBurstReleased;
  nextFlareTime = Now() + static_cast<int32_t>(gProgramTable->flareBurstInterval[p] * 1000.0f);
  DropFlare();
}

// A salvo starts only while salvos left is above 0, so a salvo quantity of 0 ends the program after
// its first burst.
void AircraftClass::RunCountermeasureProgram() {
  int p = 0;
  if (FindSensor(SimSensor::kRWR) == nullptr || !ProgramIndex(*this, &p)) {
    cmProgramRunning = 0;
    return;
  }
  const EwsProgramTable& t = *gProgramTable;
  const int32_t now = Now();
  // A finished burst starts the next salvo. With burst and salvo quantities of 2, a burst interval
  // of 0.5 s and a salvo interval of 3 s, a start at 10000 releases at about 10500, 11000, 14000
  // and 14500. The wait flag stands until the new salvo's first step is tried, so one burst uses
  // up one salvo.
  if (chaffBurstReleased >= t.chaffBurstQuantity[p] && chaffSalvosLeft > 0 && chaffSalvoWait == 0) {
    --chaffSalvosLeft;
    nextChaffTime = now + static_cast<int32_t>(t.chaffSalvoInterval[p] * 1000.0f);
    chaffBurstReleased = 0;
    chaffSalvoWait = 1;
  }
  if (flareBurstReleased == t.flareBurstQuantity[p] && flareSalvosLeft > 0 && flareSalvoWait == 0) {
    --flareSalvosLeft;
    nextFlareTime = now + static_cast<int32_t>(t.flareSalvoInterval[p] * 1000.0f);
    flareBurstReleased = 0;
    flareSalvoWait = 1;
  }
  // After a salvo has been set up above, the due time lies a salvo interval ahead, so this test
  // holds its first release back.
  if (now >= nextChaffTime && chaffBurstReleased < t.chaffBurstQuantity[p]) {
    ProgramChaffStep();
    chaffSalvoWait = 0;
  }
  if (now >= nextFlareTime && flareBurstReleased < t.flareBurstQuantity[p]) {
    ProgramFlareStep();
    flareSalvoWait = 0;
  }
  // The program ends only when both kinds have finished their burst and have no salvo left, so the
  // shorter one waits for the longer.
  if (chaffBurstReleased == t.chaffBurstQuantity[p] && flareBurstReleased == t.flareBurstQuantity[p] &&
      chaffSalvosLeft <= 0 && flareSalvosLeft <= 0) {
    cmProgramRunning = 0;
  }
}
