// MissileDataSet: the binary form (.bmd), read and written.
//
// | order | tag | type     | content                                             |
// |-------|-----|----------|-----------------------------------------------------|
// | 1     | 20  | 0x800002 | input data, exactly 39 words (integers as their bits) |
// | 2     | 10  | 0x800002 | Mach breakpoints                                    |
// | 3     | 11  | 0x800002 | alpha breakpoints (degrees)                         |
// | 4     | 13  | 0x800002 | normal-force table, Mach count x alpha count        |
// | 5     | 12  | 0x800002 | axial-force table, the same size                    |
// | 6     | 40  | 0x800002 | thrust times                                        |
// | 7     | 41  | 0x800002 | thrusts, as many as times                           |
// | 8-10  | 30-32 | 0x800002 | range altitude, speed and azimuth breakpoints     |
// | 11    | 33  | 0x800002 | range table, I x J x K                              |
// | then  | 101-118 | 1 or 2 | auxiliary values to the end of the file (MissileAuxData.def) |
//
// Before each array the reader skips records of other tags. A check that fails is logged as
// "Failed to read MissileInputData: %s" (the input), "Failed to read MissileAeroData: %s" (the
// coefficient tables and the thrusts) or "Failed to read MissileRangeData: %s", and the set is
// unusable.
#include <cstring>
#include <memory>
#include <string>

#include "app/log/LogFile.h"
#include "datafile/BinExcept.h"
#include "datafile/SimlibFile.h"
#include "platform/ByteCursor.h"
#include "sim/airframe/AeroDataChecks.h"
#include "sim/weapons/MissileData.h"
#include "sim/weapons/MissileDataFields.h"

namespace {

constexpr int kInt = 1, kFloat = 2, kFloatArray = 0x800002;

enum Tag : int {
  kMach = 10, kAlpha = 11, kAxial = 12, kNormal = 13, kInput = 20, kRangeAlt = 30, kRangeVel = 31, kRangeAz = 32,
  kRangeTable = 33, kTimes = 40, kThrust = 41,
};

// One part of the set; its failure text names it.
class PartFailure : public BinReadExcept {
 public:
  PartFailure(const char* part, const std::string& why) : BinReadExcept(why), part_(part) {}
  const char* Part() const { return part_; }

 private:
  const char* part_;
};

std::vector<float> ReadFloats(SimlibFile& file, int tag) {
  file.SkipToTag(tag, kFloatArray);
  int count = 0;
  float* values = nullptr;
  file.ReadArray(&count, &values);
  const std::unique_ptr<float[]> owned(values);
  return std::vector<float>(values, values + (count > 0 ? count : 0));
}

std::vector<float> ReadAxis(SimlibFile& file, int tag, const char* part) {
  std::vector<float> axis = ReadFloats(file, tag);
  if (!StrictlyAscending(axis)) throw PartFailure(part, "the breakpoints of record " + std::to_string(tag) + " do not ascend");
  return axis;
}

void ExpectSize(const std::vector<float>& values, int64_t expected, int tag, const char* part) {
  if (static_cast<int64_t>(values.size()) != expected) {
    throw PartFailure(part, "record " + std::to_string(tag) + " holds " + std::to_string(values.size()) +
                                " values, not " + std::to_string(expected));
  }
}

void ReadInput(SimlibFile& file, MissileInputData& input) {
  const std::vector<float> values = ReadFloats(file, kInput);
  ExpectSize(values, MissileInputData::kWords, kInput, "MissileInputData");
  uint32_t words[MissileInputData::kWords] = {};
  std::memcpy(words, values.data(), sizeof words);
  InputFromWords(words, input);
}

void ReadAero(SimlibFile& file, MissileAeroData& aero, MissileEngineData& engine) {
  aero.mach = ReadAxis(file, kMach, "MissileAeroData");
  aero.alpha = ReadAxis(file, kAlpha, "MissileAeroData");
  aero.numMach = static_cast<int32_t>(aero.mach.size());
  aero.numAlpha = static_cast<int32_t>(aero.alpha.size());
  const int64_t cells = static_cast<int64_t>(aero.numMach) * aero.numAlpha;
  aero.normal = ReadFloats(file, kNormal);
  ExpectSize(aero.normal, cells, kNormal, "MissileAeroData");
  aero.axial = ReadFloats(file, kAxial);
  ExpectSize(aero.axial, cells, kAxial, "MissileAeroData");
  engine.times = ReadAxis(file, kTimes, "MissileAeroData");
  engine.numBreaks = static_cast<int32_t>(engine.times.size());
  engine.thrust = ReadFloats(file, kThrust);
  ExpectSize(engine.thrust, engine.numBreaks, kThrust, "MissileAeroData");
}

void ReadRange(SimlibFile& file, MissileRangeData& range) {
  range.altBreakpoints = ReadAxis(file, kRangeAlt, "MissileRangeData");
  range.velBreakpoints = ReadAxis(file, kRangeVel, "MissileRangeData");
  range.azBreakpoints = ReadAxis(file, kRangeAz, "MissileRangeData");
  range.numAltBreakpoints = static_cast<int32_t>(range.altBreakpoints.size());
  range.numVelBreakpoints = static_cast<int32_t>(range.velBreakpoints.size());
  range.numAzBreakpoints = static_cast<int32_t>(range.azBreakpoints.size());
  range.table = ReadFloats(file, kRangeTable);
  ExpectSize(range.table, RangeTableSize(range), kRangeTable, "MissileRangeData");
}

// The keyed records to the end of the file; an unknown tag or a type other than its field's ends
// the set (its bytes cannot be told from the next record).
void ReadAux(SimlibFile& file, MissileAuxData& aux) {
  while (!file.AtEOF()) {
    const auto tag = static_cast<uint32_t>(file.ReadInt32());
    const int type = file.ReadInt32();
    const MissileAuxField* field = AuxFieldOfTag(tag);
    if (field == nullptr || type != (field->isInteger ? kInt : kFloat)) {
      throw PartFailure("MissileAuxData", "record " + std::to_string(tag) + " of type " + std::to_string(type) +
                                              " is not an auxiliary value");
    }
    if (field->isInteger) {
      aux.*field->intValue = file.ReadInt32();
    } else {
      aux.*field->floatValue = file.ReadFloat();
    }
  }
}

void PutRecordHead(std::vector<uint8_t>& out, int tag, int type) {
  uint8_t bytes[8];
  platform::ByteWriter writer(bytes, sizeof bytes);
  writer.S32(tag);
  writer.S32(type);
  out.insert(out.end(), bytes, bytes + sizeof bytes);
}

void PutWord(std::vector<uint8_t>& out, uint32_t word) {
  uint8_t bytes[4];
  platform::ByteWriter writer(bytes, sizeof bytes);
  writer.U32(word);
  out.insert(out.end(), bytes, bytes + sizeof bytes);
}

void PutFloat(std::vector<uint8_t>& out, float value) {
  uint32_t word = 0;
  std::memcpy(&word, &value, sizeof word);
  PutWord(out, word);
}

void PutArray(std::vector<uint8_t>& out, int tag, const std::vector<float>& values) {
  PutRecordHead(out, tag, kFloatArray);
  PutWord(out, static_cast<uint32_t>(values.size()));
  for (float v : values) PutFloat(out, v);
}

}  // namespace

bool MissileDataSet::ReadBinary(SimlibFile& file) {
  inputData = std::make_unique<MissileInputData>();
  aeroData = std::make_unique<MissileAeroData>();
  engineData = std::make_unique<MissileEngineData>();
  rangeData = std::make_unique<MissileRangeData>();
  auxData = std::make_unique<MissileAuxData>();
  usable = false;
  const char* part = "MissileInputData";
  try {
    ReadInput(file, *inputData);
    part = "MissileAeroData";
    ReadAero(file, *aeroData, *engineData);
    part = "MissileRangeData";
    ReadRange(file, *rangeData);
    part = "MissileAuxData";
    ReadAux(file, *auxData);
  } catch (const PartFailure& failure) {
    LogPrint(LogCat::airframe, LogLevel::warn, "Failed to read %s: %s", failure.Part(), failure.what());
    LogDataFileProblem(LogCat::airframe, false, "%s: missile data \"%s\" refused", file.Path(), name.c_str());
    return false;
  } catch (const BinReadExcept& error) {
    LogPrint(LogCat::airframe, LogLevel::warn, "Failed to read %s: %s", part, error.what());
    LogDataFileProblem(LogCat::airframe, false, "%s: missile data \"%s\" refused", file.Path(), name.c_str());
    return false;
  }
  usable = true;
  return true;
}

std::vector<uint8_t> EncodeMissileDataBinary(const MissileDataSet& set) {
  std::vector<uint8_t> out;
  uint32_t words[MissileInputData::kWords] = {};
  InputToWords(*set.inputData, words);
  PutRecordHead(out, kInput, kFloatArray);
  PutWord(out, MissileInputData::kWords);
  for (uint32_t word : words) PutWord(out, word);
  PutArray(out, kMach, set.aeroData->mach);
  PutArray(out, kAlpha, set.aeroData->alpha);
  PutArray(out, kNormal, set.aeroData->normal);
  PutArray(out, kAxial, set.aeroData->axial);
  PutArray(out, kTimes, set.engineData->times);
  PutArray(out, kThrust, set.engineData->thrust);
  PutArray(out, kRangeAlt, set.rangeData->altBreakpoints);
  PutArray(out, kRangeVel, set.rangeData->velBreakpoints);
  PutArray(out, kRangeAz, set.rangeData->azBreakpoints);
  PutArray(out, kRangeTable, set.rangeData->table);
  int count = 0;
  const MissileAuxField* fields = AuxFields(&count);
  for (int i = 0; i < count; ++i) {
    const MissileAuxField& field = fields[i];
    PutRecordHead(out, static_cast<int>(field.tag), field.isInteger ? kInt : kFloat);
    if (field.isInteger) {
      PutWord(out, static_cast<uint32_t>((*set.auxData).*field.intValue));
    } else {
      PutFloat(out, (*set.auxData).*field.floatValue);
    }
  }
  return out;
}
