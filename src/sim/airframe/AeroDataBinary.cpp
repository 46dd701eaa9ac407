// The binary form (.bad) of a type's aero data: tagged items (the item layout is drawn in
// SimlibFile.h), in exactly this order. Before each expected item the reader skips items of other
// tags.
//
// | order | tag  | type     | content                                                          |
// |-------|------|----------|------------------------------------------------------------------|
// | 1     | 40   | 0x800002 | inputData, exactly 34 floats                                     |
// | 2     | 20   | 0x800002 | aero Mach breakpoints (numMach)                                  |
// | 3     | 21   | 0x800002 | aero alpha breakpoints (numAlpha)                                |
// | 4     | 26   | 2        | clFactor                                                         |
// | 5     | 22   | 0x800002 | lift table, numMach x numAlpha                                   |
// | 6     | 27   | 2        | cdFactor                                                         |
// | 7     | 23   | 0x800002 | drag table (as used; no 1.5 scale)                               |
// | 8     | 25   | 2        | cyFactor                                                         |
// | 9     | 24   | 0x800002 | side-force table                                                 |
// | 10    | 35   | 2        | thrustFactor                                                     |
// | 11    | 36   | 2        | fuelFactor                                                       |
// | 12    | 30   | 0x800002 | engine Mach breakpoints (numMach)                                |
// | 13    | 31   | 0x800002 | engine altitude breakpoints (numAlt)                             |
// | 14-16 | 32-34| 0x800002 | idle, military, afterburner thrust, numAlt x numMach each        |
// | 17    | 10   | 0x800002 | roll alpha breakpoints (numAlpha)                                |
// | 18    | 11   | 0x800002 | roll dynamic-pressure breakpoints (numQbar)                      |
// | 19    | 13   | 2        | rollScale                                                        |
// | 20    | 12   | 0x800002 | roll table, numAlpha x numQbar                                   |
// | 21    | 50   | 1        | limiter count                                                    |
// | 22..  | 51,52| 1, 1     | per limiter its kind, its slot, then its item (Limiter.h)        |
// | last  | 101+ | per row  | auxiliary data to the end of the file, one item per keyword      |
//
// Each record is read on its own: a short read, a table of the wrong size, an axis that is short
// or does not ascend, a gear count or limiter slot out of range is logged as "Failed to read
// <record>: <why>" and makes the set invalid; the reader goes on with the next record.
#include <memory>
#include <string>

#include "app/log/LogFile.h"
#include "datafile/BinExcept.h"
#include "datafile/SimlibFile.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/AeroDataChecks.h"
#include "sim/airframe/AuxAeroData.h"

namespace {

constexpr int kInt = 1, kFloat = 2, kFloatArray = 0x800002;

enum Tag : int {
  kRollAlpha = 10, kRollQbar = 11, kRollTable = 12, kRollScale = 13,
  kAeroMach = 20, kAeroAlpha = 21, kLift = 22, kDrag = 23, kSide = 24, kSideFactor = 25, kLiftFactor = 26,
  kDragFactor = 27,
  kEngineMach = 30, kEngineAlt = 31, kIdle = 32, kMilitary = 33, kAfterburner = 34, kThrustFactor = 35,
  kFuelFactor = 36,
  kInput = 40,
  kLimiterCount = 50, kLimiterKind = 51, kLimiterSlot = 52,
};

[[noreturn]] void Refuse(const SimlibFile& file, int tag, const std::string& what) {
  throw AeroLoadError(std::string(file.Path()) + ": item " + std::to_string(tag) + ": " + what);
}

float ReadFloatItem(SimlibFile& file, int tag) {
  file.SkipToTag(tag, kFloat);
  return file.ReadFloat();
}

int32_t ReadIntItem(SimlibFile& file, int tag) {
  file.SkipToTag(tag, kInt);
  return file.ReadInt32();
}

void ReadAxisItem(SimlibFile& file, int tag, std::vector<float>& axis, int32_t& count, const char* what) {
  file.SkipToTag(tag, kFloatArray);
  int n = 0;
  float* values = nullptr;
  file.ReadArray(&n, &values);
  const std::unique_ptr<float[]> owned(values);
  if (n < 2 || n > kMaxBreakpoints) {
    Refuse(file, tag, std::string(what) + " axis of " + std::to_string(n) + " breakpoints (2 to " +
                          std::to_string(kMaxBreakpoints) + " expected)");
  }
  axis.assign(values, values + n);
  count = n;
  if (!StrictlyAscending(axis)) Refuse(file, tag, std::string(what) + " breakpoints do not ascend");
}

void ReadTableItem(SimlibFile& file, int tag, std::vector<float>& table, int32_t rows, int32_t columns) {
  file.SkipToTag(tag, kFloatArray);
  table.assign(static_cast<size_t>(rows) * static_cast<size_t>(columns), 0.0f);
  file.ReadCheckedArray(rows * columns, table.data());
}

void WriteHead(SimlibFile& file, int tag, int type) {
  file.WriteInt32(tag);
  file.WriteInt32(type);
}

void WriteFloatItem(SimlibFile& file, int tag, float value) {
  WriteHead(file, tag, kFloat);
  file.WriteFloat(value);
}

void WriteIntItem(SimlibFile& file, int tag, int32_t value) {
  WriteHead(file, tag, kInt);
  file.WriteInt32(value);
}

void WriteArrayItem(SimlibFile& file, int tag, const std::vector<float>& values) {
  WriteHead(file, tag, kFloatArray);
  file.WriteArray(static_cast<int>(values.size()), values.data());
}

void ReadInputs(SimlibFile& file, std::array<float, AeroInput::count>& input) {
  file.SkipToTag(kInput, kFloatArray);
  file.ReadCheckedArray(AeroInput::count, input.data());
  const float legs = input[AeroInput::numGear];
  if (!(legs >= 0.0f && legs <= static_cast<float>(AeroInput::kMaxGear))) {
    Refuse(file, kInput, "gear leg count " + std::to_string(legs) + " is not from 0 to 3");
  }
}

void ReadCoefficients(SimlibFile& file, AeroData& aero) {
  ReadAxisItem(file, kAeroMach, aero.mach, aero.numMach, "aero Mach");
  ReadAxisItem(file, kAeroAlpha, aero.alpha, aero.numAlpha, "aero alpha");
  aero.clFactor = ReadFloatItem(file, kLiftFactor);
  ReadTableItem(file, kLift, aero.clift, aero.numMach, aero.numAlpha);
  aero.cdFactor = ReadFloatItem(file, kDragFactor);
  ReadTableItem(file, kDrag, aero.cdrag, aero.numMach, aero.numAlpha);
  aero.cyFactor = ReadFloatItem(file, kSideFactor);
  ReadTableItem(file, kSide, aero.cy, aero.numMach, aero.numAlpha);
}

void ReadEngine(SimlibFile& file, EngineData& engine) {
  engine.thrustFactor = ReadFloatItem(file, kThrustFactor);
  engine.fuelFactor = ReadFloatItem(file, kFuelFactor);
  ReadAxisItem(file, kEngineMach, engine.mach, engine.numMach, "engine Mach");
  ReadAxisItem(file, kEngineAlt, engine.alt, engine.numAlt, "engine altitude");
  const int tags[3] = {kIdle, kMilitary, kAfterburner};
  for (int t = 0; t < 3; ++t) ReadTableItem(file, tags[t], engine.thrust[t], engine.numAlt, engine.numMach);
  engine.ComputeHasAB();
}

void ReadRoll(SimlibFile& file, RollData& roll) {
  ReadAxisItem(file, kRollAlpha, roll.alpha, roll.numAlpha, "roll alpha");
  ReadAxisItem(file, kRollQbar, roll.qbar, roll.numQbar, "roll dynamic pressure");
  roll.rollScale = ReadFloatItem(file, kRollScale);
  ReadTableItem(file, kRollTable, roll.roll, roll.numAlpha, roll.numQbar);
}

void ReadLimiters(SimlibFile& file, LimiterSet& limiters) {
  const int32_t count = ReadIntItem(file, kLimiterCount);
  if (count < 0 || count > kMaxLimiterItems) Refuse(file, kLimiterCount, "limiter count " + std::to_string(count));
  for (int32_t i = 0; i < count; ++i) {
    const int32_t kind = ReadIntItem(file, kLimiterKind);
    const int32_t slot = ReadIntItem(file, kLimiterSlot);
    if (slot < 0 || slot >= LimiterSet::kSlots) {
      Refuse(file, kLimiterSlot, "limiter slot " + std::to_string(slot) + " is not from 0 to 17");
    }
    // An unknown kind's item could not be told from the next one.
    std::unique_ptr<Limiter> limiter = Limiter::Make(kind);
    if (limiter == nullptr) Refuse(file, kLimiterKind, "unknown limiter kind " + std::to_string(kind));
    limiter->ReadBinary(file);
    limiters.SetLimiter(slot, std::move(limiter));
  }
}

}  // namespace

void AeroDataSet::ReadBinary(SimlibFile& file) {
  const auto record = [this](const char* what, auto&& read) {
    try {
      read();
    } catch (const BinReadExcept& error) {
      LogPrint(LogCat::airframe, LogLevel::warn, "Failed to read %s: %s", what, error.what());
      MarkInvalid(std::string(what) + ": " + error.what());
    } catch (const AeroLoadError& error) {
      LogPrint(LogCat::airframe, LogLevel::warn, "Failed to read %s: %s", what, error.what());
      MarkInvalid(std::string(what) + ": " + error.what());
    }
  };
  record("AeroDataSet", [&] { ReadInputs(file, inputData); });
  aeroData = std::make_unique<AeroData>();
  record("AeroData", [&] { ReadCoefficients(file, *aeroData); });
  engineData = std::make_unique<EngineData>();
  record("EngineData", [&] { ReadEngine(file, *engineData); });
  fcsData = std::make_unique<RollData>();
  record("RollData", [&] { ReadRoll(file, *fcsData); });
  limiters = std::make_unique<LimiterSet>();
  record("Limiter data", [&] { ReadLimiters(file, *limiters); });
  auxaeroData = std::make_unique<AuxAeroData>();
  if (!ReadBinaryKeywordFile(auxaeroData.get(), AuxAeroDataRows(), &file)) {
    MarkInvalid(std::string(file.Path()) + ": auxiliary data end inside an item");
  }
}

void AeroDataSet::WriteBinary(SimlibFile& file) const {
  const std::vector<float> input(inputData.begin(), inputData.end());
  WriteArrayItem(file, kInput, input);
  const AeroData empty;
  const AeroData& a = aeroData != nullptr ? *aeroData : empty;
  WriteArrayItem(file, kAeroMach, a.mach);
  WriteArrayItem(file, kAeroAlpha, a.alpha);
  WriteFloatItem(file, kLiftFactor, a.clFactor);
  WriteArrayItem(file, kLift, a.clift);
  WriteFloatItem(file, kDragFactor, a.cdFactor);
  WriteArrayItem(file, kDrag, a.cdrag);
  WriteFloatItem(file, kSideFactor, a.cyFactor);
  WriteArrayItem(file, kSide, a.cy);
  const EngineData noEngine;
  const EngineData& e = engineData != nullptr ? *engineData : noEngine;
  WriteFloatItem(file, kThrustFactor, e.thrustFactor);
  WriteFloatItem(file, kFuelFactor, e.fuelFactor);
  WriteArrayItem(file, kEngineMach, e.mach);
  WriteArrayItem(file, kEngineAlt, e.alt);
  WriteArrayItem(file, kIdle, e.thrust[0]);
  WriteArrayItem(file, kMilitary, e.thrust[1]);
  WriteArrayItem(file, kAfterburner, e.thrust[2]);
  const RollData noRoll;
  const RollData& r = fcsData != nullptr ? *fcsData : noRoll;
  WriteArrayItem(file, kRollAlpha, r.alpha);
  WriteArrayItem(file, kRollQbar, r.qbar);
  WriteFloatItem(file, kRollScale, r.rollScale);
  WriteArrayItem(file, kRollTable, r.roll);
  WriteIntItem(file, kLimiterCount, limiters != nullptr ? limiters->Count() : 0);
  for (int slot = 0; limiters != nullptr && slot < LimiterSet::kSlots; ++slot) {
    const Limiter* limiter = limiters->GetLimiter(slot);
    if (limiter == nullptr) continue;
    WriteIntItem(file, kLimiterKind, limiter->GetKind());
    WriteIntItem(file, kLimiterSlot, slot);
    limiter->WriteBinary(file);
  }
  const AuxAeroData defaults;
  if (!WriteBinaryKeywordFile(auxaeroData != nullptr ? auxaeroData.get() : &defaults, AuxAeroDataRows(), &file)) {
    throw BinWriteExcept(std::string("auxiliary data write failed in ") + file.Path());
  }
}
