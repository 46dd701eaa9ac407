// MissileDataSet: the text form (.dat), read and written (the syntax is drawn in MissileData.h).
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "app/log/LogFile.h"
#include "datafile/SimlibFile.h"
#include "sim/airframe/AeroDataChecks.h"
#include "sim/weapons/MissileData.h"
#include "sim/weapons/MissileDataFields.h"

namespace {

// Multiplied in on reading and divided out on writing, so both directions must share this one
// constant or an angle changes with every round trip.
constexpr float kDegreesToRadians = 0.01745329f;
constexpr int kLineSize = 256;

// The input words in the order the text gives them: 13 floats, the three angles, four floats,
// activeTime, the three integers, loftTime, then the 14 guidance values.
constexpr int kTextOrder[MissileInputData::kWords] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                                      13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 20, 25,
                                                      26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38};
// These are slots in the word array, not places in the text. The three integers are read at
// positions 21 to 23 but land in slots 22 to 24, and the word read after them goes back to slot
// 20.
constexpr int kFirstAngle = 13, kLastAngle = 15, kFirstInteger = 22, kLastInteger = 24;

// Turns tokens into checked values; a bad or absent one throws from Fail, so the callers need no
// error checks of their own. Set the field name before reading, as it is what the error message
// quotes.
class MissileTextReader {
 public:
  explicit MissileTextReader(SimlibFile& file) : file_(file) {}

  // Keeps the pointer and not a copy, so the text must outlive the reads that follow; the callers
  // here pass string literals.
  void Field(const char* field) { field_ = field; }

  float Number() {
    const char* token = Next();
    float value = 0.0f;
    if (!SimlibTokenToFloat(token, &value)) Fail(std::string("\"") + token + "\" is not a number");
    return value;
  }

  int32_t Integer() {
    const char* token = Next();
    int32_t value = 0;
    if (!SimlibTokenToInt32(token, &value)) Fail(std::string("\"") + token + "\" is not a whole number");
    return value;
  }

  // A count of values that follow: not negative and, as the values are read one by one, never
  // more than the file holds.
  int32_t Count(const char* what) {
    // The count is bounded before it is returned, so a later product of two counts stays within 64
    // bits.
    const int32_t count = Integer();
    if (count < 0 || count > kMaxMissileTableSize) {
      Fail(std::string(what) + " " + std::to_string(count) + " is not a count from 0 to " +
           std::to_string(kMaxMissileTableSize));
    }
    return count;
  }

  // The count is 64-bit so that a product of axis sizes can be compared with the limit before it
  // could wrap. The vector grows as tokens arrive, so a large count in a short file fails at the
  // first absent token without reserving the space.
  void Values(std::vector<float>& out, int64_t count, float scale) {
    if (count > kMaxMissileTableSize) Fail("a table of " + std::to_string(count) + " values is too large");
    out.clear();
    for (int64_t i = 0; i < count; ++i) out.push_back(Number() * scale);
  }

  // On return the count and the vector's size agree. The breakpoints are stored before the order
  // check, so a refused axis still leaves its values behind.
  void Axis(std::vector<float>& out, int32_t& count, const char* what) {
    Field(what);
    count = Count("the breakpoint count");
    Values(out, count, 1.0f);
    if (!StrictlyAscending(out)) Fail("the breakpoints do not ascend");
  }

  // The next data line (auxiliary data), false at the end.
  bool Line(char* line, int size) { return file_.ReadLine(line, size) == 0; }

  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error(std::string(file_.Path()) + ", line " + std::to_string(file_.LineNumber()) + ", " +
                             field_ + ": " + what);
  }

 private:
  const char* Next() {
    const char* token = file_.GetNext();
    // The token is tested before it is handed on, so running out of text is reported as an early
    // end and not as a malformed number.
    if (!file_.TokenFound()) Fail("the file ends early");
    return token;
  }

  SimlibFile& file_;
  const char* field_ = "the input data";
};

void ReadInput(MissileTextReader& in, MissileInputData& input) {
  in.Field("the input data");
  uint32_t words[MissileInputData::kWords] = {};
  for (int i = 0; i < MissileInputData::kWords; ++i) {
    const int slot = kTextOrder[i];
    if (slot >= kFirstInteger && slot <= kLastInteger) {
      const int32_t value = in.Integer();
      // The bits are copied, not the value converted: the word array is unsigned and holds
      // integers and floats alike. Plain assignment of a float such as 1.5 would leave 1.
      std::memcpy(&words[slot], &value, sizeof value);
      continue;
    }
    float value = in.Number();
    if (slot >= kFirstAngle && slot <= kLastAngle) value *= kDegreesToRadians;
    std::memcpy(&words[slot], &value, sizeof value);
  }
  InputFromWords(words, input);
}

void ReadTable(MissileTextReader& in, const MissileAeroData& aero, std::vector<float>& table, const char* what) {
  in.Field(what);
  const float scale = in.Number();
  // One count is widened before the multiplication; two 32-bit counts could overflow first. With 3
  // Mach and 4 alpha breakpoints, 12 values follow the scale.
  in.Values(table, static_cast<int64_t>(aero.numMach) * aero.numAlpha, scale);
}

// Both axes must be read before the tables, because their counts say how many values each table
// has.
void ReadAero(MissileTextReader& in, MissileAeroData& aero) {
  in.Axis(aero.mach, aero.numMach, "the Mach breakpoints");
  in.Axis(aero.alpha, aero.numAlpha, "the alpha breakpoints");
  ReadTable(in, aero, aero.normal, "the normal-force table");
  ReadTable(in, aero, aero.axial, "the axial-force table");
}

void ReadEngine(MissileTextReader& in, MissileEngineData& engine) {
  in.Axis(engine.times, engine.numBreaks, "the thrust times");
  in.Field("the thrusts");
  // The thrusts carry no count of their own in the text; there is one for each time just read.
  in.Values(engine.thrust, engine.numBreaks, 1.0f);
}

void ReadRange(MissileTextReader& in, MissileRangeData& range) {
  in.Field("the range scale");
  // This scale stands ahead of the three axes, not next to its values as in the aero tables, so it
  // is held until the range table is reached.
  const float scale = in.Number();
  in.Axis(range.altBreakpoints, range.numAltBreakpoints, "the range altitudes");
  in.Axis(range.velBreakpoints, range.numVelBreakpoints, "the range speeds");
  in.Axis(range.azBreakpoints, range.numAzBreakpoints, "the range azimuths");
  in.Field("the range table");
  in.Values(range.table, RangeTableSize(range), scale);
}

// Takes whatever lines remain after the numeric part. A line that does not parse is logged and
// passed over, so it does not make the set unusable.
void ReadAux(MissileTextReader& in, MissileAuxData& aux, const char* path) {
  char line[kLineSize];
  while (in.Line(line, sizeof line)) {
    if (line[0] == '#' || line[0] == ';') continue;
    if (!ParseAuxLine(line, aux)) {
      LogPrint(LogCat::general, LogLevel::debug, "Bad parsing of auxaerodata in file %s: %s", path, line);
    }
  }
}

}  // namespace

// Replaces all five parts with new ones, so nothing from an earlier read survives. After a refusal
// the parts stay allocated but may be half filled; callers must go by the result or by usable, not
// by the pointers.
bool MissileDataSet::ReadText(SimlibFile& file) {
  MissileTextReader in(file);
  inputData = std::make_unique<MissileInputData>();
  aeroData = std::make_unique<MissileAeroData>();
  engineData = std::make_unique<MissileEngineData>();
  rangeData = std::make_unique<MissileRangeData>();
  auxData = std::make_unique<MissileAuxData>();
  usable = false;
  try {
    // The order of these four calls is the order of the text, since the reader only moves forward.
    ReadInput(in, *inputData);
    ReadAero(in, *aeroData);
    ReadEngine(in, *engineData);
    ReadRange(in, *rangeData);
  } catch (const std::runtime_error& error) {
    LogDataFileProblem(LogCat::airframe, false, "Missile data \"%s\" refused: %s", name.c_str(), error.what());
    return false;
  }
  ReadAux(in, *auxData, file.Path());
  usable = true;
  return true;
}

// Writes in the order ReadText expects and dereferences all five parts, so each must exist.
std::string FormatMissileDataText(const MissileDataSet& set) {
  std::string out;
  auto put = [&out](float value) { out += FormatFloat(value) + " "; };
  uint32_t words[MissileInputData::kWords] = {};
  InputToWords(*set.inputData, words);
  for (int i = 0; i < MissileInputData::kWords; ++i) {
    const int slot = kTextOrder[i];
    if (slot >= kFirstInteger && slot <= kLastInteger) {
      int32_t value = 0;
      std::memcpy(&value, &words[slot], sizeof value);
      out += std::to_string(value) + " ";
      continue;
    }
    float value = 0.0f;
    std::memcpy(&value, &words[slot], sizeof value);
    // Undoes the conversion made on reading, so the text again holds degrees.
    put(slot >= kFirstAngle && slot <= kLastAngle ? value / kDegreesToRadians : value);
  }
  out += "; input data\n";
  auto axis = [&](const std::vector<float>& values) {
    out += std::to_string(values.size()) + " ";
    for (float v : values) put(v);
    out += "\n";
  };
  auto table = [&](const std::vector<float>& values) {
    // The scale was multiplied into the values on reading, so 1 is written. A file with scale 2
    // and value 0.5 comes back as scale 1 and value 1, which reads the same.
    put(1.0f);
    for (float v : values) put(v);
    out += "\n";
  };
  const MissileAeroData& aero = *set.aeroData;
  axis(aero.mach);
  axis(aero.alpha);
  table(aero.normal);
  table(aero.axial);
  const MissileEngineData& engine = *set.engineData;
  axis(engine.times);
  // No count is written here, as the reader takes it from the thrust times.
  for (float v : engine.thrust) put(v);
  out += "\n";
  const MissileRangeData& range = *set.rangeData;
  // The range scale goes before the axes, where ReadRange looks for it.
  put(1.0f);
  axis(range.altBreakpoints);
  axis(range.velBreakpoints);
  axis(range.azBreakpoints);
  for (float v : range.table) put(v);
  out += "\n";
  out += FormatAuxLines(*set.auxData);
  return out;
}
