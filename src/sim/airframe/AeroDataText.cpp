// The text form (.dat) of a type's aero data. Tokens are separated by white space; a token that
// begins with ";" or "#" skips the rest of its line. In order:
//
//   9000 300 5000 25 -5 10 -10 9         ; input 0..7: empty weight, area, fuel, alpha and beta limits, g limit
//   80                                   ; input 8: bank-angle limit, degrees
//   120 750 400                          ; input 9..11: minimum and maximum airspeed, speed-brake limit (knots)
//   0                                    ; input 12, degrees
//   3                                    ; input 13: gear legs N (0..3), then N rows of five
//   12 0 5.5 0 0                         ;   x, y, extended z, strut rest angle (degrees), spare
//   -2 5 5.5 0 0
//   -2 -5 5.5 0 0
//   17 -18 30 2.5 0                      ; input 29..33: nose x, tail x, span, belly, one value
//   3  0.2 0.8 1.2                       ; aero: Mach count and breakpoints (ascending, at least two)
//   3  -10 0 20                          ;       alpha count and breakpoints (degrees)
//   1  <Mach rows of alpha values>       ;       lift factor and table
//   1  <Mach rows of alpha values>       ;       drag factor and table (scaled by 1.5 on reading)
//   1  <Mach rows of alpha values>       ;       side-force factor and table
//   1 1  2 0 1.2  2 0 40000  <idle> <military> <afterburner>   ; engine: thrust and fuel factors,
//                                        ;       Mach and altitude axes, three tables of altitude rows
//   2 0 30  2 0 600  1  <alpha rows>     ; roll: alpha and dynamic-pressure axes, scale, table
//   2                                    ; limiters: count, then per limiter kind and slot and,
//   4 0 -5 25                            ;       on the rest of the line (or the next), its parameters
//   2 1 0.8
//   lefRate 7.5                          ; auxiliary data: "keyword value" lines to the end
//
// Every number must parse, every count must fit, and every axis must ascend: a file that breaks
// that is refused with the file, the table and the line named. Auxiliary lines with an unknown
// keyword or a bad value are logged and skipped, as the keyword file reader does.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "app/log/LogFile.h"
#include "datafile/SimlibFile.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/AeroDataChecks.h"
#include "sim/airframe/AuxAeroData.h"

namespace {

constexpr float kDegreesToRadians = 0.01745329f;
constexpr float kTextDragScale = 1.5f;

// Tokens of the open file, each checked as it is taken; a failure names the file, the table and
// the line.
class AeroTextReader {
 public:
  explicit AeroTextReader(SimlibFile& file) : file_(file) {}

  void Table(const char* table) { table_ = table; }

  float Number() {
    const char* token = Next();
    float value = 0.0f;
    if (!SimlibTokenToFloat(token, &value)) Fail(std::string("\"") + token + "\" is not a number");
    return value;
  }

  int Count(int low, int high, const char* what) {
    const float value = Number();
    if (value != std::floor(value) || value < static_cast<float>(low) || value > static_cast<float>(high)) {
      Fail(std::string(what) + " " + FormatNumber(value) + " is not a whole number from " + std::to_string(low) +
           " to " + std::to_string(high));
    }
    return static_cast<int>(value);
  }

  void Numbers(std::vector<float>& out, size_t count) {
    out.resize(count);
    for (float& v : out) v = Number();
  }

  void Axis(std::vector<float>& out, int32_t& count, const char* what) {
    count = Count(2, kMaxBreakpoints, what);
    Numbers(out, static_cast<size_t>(count));
    if (!StrictlyAscending(out)) Fail(std::string(what) + " breakpoints do not ascend");
  }

  // The rest of the current line, or the next data line when the rest is blank (a rest that is
  // only the line's end is skipped by ReadLine itself).
  std::string ParameterLine() {
    char line[kLineSize];
    if (file_.ReadLine(line, sizeof line) != 0 || (IsBlank(line) && file_.ReadLine(line, sizeof line) != 0)) {
      Fail("the file ends before the limiter's parameters");
    }
    return line;
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw AeroLoadError(std::string(file_.Path()) + ": " + table_ + ", line " + std::to_string(file_.LineNumber()) +
                        ": " + what);
  }

  SimlibFile& File() { return file_; }

 private:
  static constexpr int kLineSize = 80;

  const char* Next() {
    const char* token = file_.GetNext();
    if (!file_.TokenFound()) Fail("the file ends early");
    return token;
  }

  static bool IsBlank(const char* line) {
    return line[std::strspn(line, " \t\r\n")] == '\0';
  }

  static std::string FormatNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
  }

  SimlibFile& file_;
  const char* table_ = "input data";
};

void ReadInputs(AeroTextReader& in, std::array<float, AeroInput::count>& input) {
  in.Table("input data");
  for (int i = AeroInput::emptyWeight; i <= AeroInput::maxGs; ++i) input[i] = in.Number();
  input[AeroInput::maxRoll] = in.Number() * kDegreesToRadians;
  for (int i = AeroInput::minVcas; i <= AeroInput::cornerVcas; ++i) input[i] = in.Number();
  input[AeroInput::aiPitchLimit] = in.Number() * kDegreesToRadians;
  in.Table("gear legs");
  const int legs = in.Count(0, AeroInput::kMaxGear, "gear leg count");
  input[AeroInput::numGear] = static_cast<float>(legs);
  for (int i = AeroInput::gearFirst; i < AeroInput::gearFirst + legs * AeroInput::kGearRowSize; ++i) {
    input[i] = in.Number();
  }
  in.Table("input data");
  for (int i = AeroInput::noseX; i <= AeroInput::minAiSpeed; ++i) input[i] = in.Number();
}

void ReadCoefficients(AeroTextReader& in, AeroData& aero) {
  in.Table("aero Mach axis");
  in.Axis(aero.mach, aero.numMach, "Mach");
  in.Table("aero alpha axis");
  in.Axis(aero.alpha, aero.numAlpha, "alpha");
  const size_t cells = static_cast<size_t>(aero.numMach) * static_cast<size_t>(aero.numAlpha);
  in.Table("lift table");
  aero.clFactor = in.Number();
  in.Numbers(aero.clift, cells);
  in.Table("drag table");
  aero.cdFactor = in.Number();
  in.Numbers(aero.cdrag, cells);
  for (float& v : aero.cdrag) v *= kTextDragScale;
  in.Table("side-force table");
  aero.cyFactor = in.Number();
  in.Numbers(aero.cy, cells);
}

void ReadEngine(AeroTextReader& in, EngineData& engine) {
  in.Table("engine data");
  engine.thrustFactor = in.Number();
  engine.fuelFactor = in.Number();
  in.Table("engine Mach axis");
  in.Axis(engine.mach, engine.numMach, "Mach");
  in.Table("engine altitude axis");
  in.Axis(engine.alt, engine.numAlt, "altitude");
  const size_t cells = static_cast<size_t>(engine.numMach) * static_cast<size_t>(engine.numAlt);
  static const char* const kTables[3] = {"idle thrust table", "military thrust table", "afterburner thrust table"};
  for (int t = 0; t < 3; ++t) {
    in.Table(kTables[t]);
    in.Numbers(engine.thrust[t], cells);
  }
  engine.ComputeHasAB();
}

void ReadRoll(AeroTextReader& in, RollData& roll) {
  in.Table("roll alpha axis");
  in.Axis(roll.alpha, roll.numAlpha, "alpha");
  in.Table("roll dynamic-pressure axis");
  in.Axis(roll.qbar, roll.numQbar, "dynamic pressure");
  in.Table("roll table");
  roll.rollScale = in.Number();
  in.Numbers(roll.roll, static_cast<size_t>(roll.numAlpha) * static_cast<size_t>(roll.numQbar));
}

void ReadLimiters(AeroTextReader& in, LimiterSet& limiters) {
  in.Table("limiters");
  const int count = in.Count(0, kMaxLimiterItems, "limiter count");
  for (int i = 0; i < count; ++i) {
    const int kind = in.Count(0, 1000000, "limiter kind");
    const int slot = in.Count(0, LimiterSet::kSlots - 1, "limiter slot");
    const std::string parameters = in.ParameterLine();
    std::unique_ptr<Limiter> limiter = Limiter::Make(kind);
    if (limiter == nullptr) {
      // Data of a newer kind than this program knows: the slot stays empty, as before.
      LogPrint(LogCat::airframe, LogLevel::warn, "%s: limiters, line %d: unknown limiter kind %d ignored",
               in.File().Path(), in.File().LineNumber(), kind);
      limiters.SetLimiter(slot, nullptr);
      continue;
    }
    if (!limiter->Parse(parameters.c_str())) in.Fail("\"" + parameters + "\" are not the limiter's parameters");
    limiters.SetLimiter(slot, std::move(limiter));
  }
}

// The decimal text of a float that reads back, times the factor, to exactly the value (the text
// form keeps some values in other units than the records).
std::string TextFor(float value, float factor = 1.0f) {
  float text = value / factor;
  for (int step = 0; step < 8 && text * factor != value; ++step) {
    const float up = std::nextafter(text, INFINITY), down = std::nextafter(text, -INFINITY);
    text = std::fabs(up * factor - value) < std::fabs(down * factor - value) ? up : down;
  }
  // The shortest decimal that reads back to the float.
  char out[32];
  for (int digits = 6; digits <= 9; ++digits) {
    std::snprintf(out, sizeof out, "%.*g", digits, text);
    if (std::strtof(out, nullptr) == text) break;
  }
  return out;
}

void WriteValues(SimlibFile& file, const std::vector<float>& values, size_t rowLength, float factor = 1.0f) {
  for (size_t i = 0; i < values.size(); ++i) {
    file.Printf("%s%s", TextFor(values[i], factor).c_str(), (i + 1) % rowLength == 0 ? "\n" : " ");
  }
}

void WriteAxis(SimlibFile& file, const std::vector<float>& axis, const char* comment) {
  file.Printf("%zu ", axis.size());
  for (float v : axis) file.Printf("%s ", TextFor(v).c_str());
  file.Printf("; %s\n", comment);
}

void WriteAux(SimlibFile& file, const AuxAeroData& aux) {
  for (const KeywordRow* row = AuxAeroDataRows(); row->name != nullptr; ++row) {
    const char* at = reinterpret_cast<const char*>(&aux) + row->offset;
    if (row->type == KeywordType::integer) {
      int32_t v;
      std::memcpy(&v, at, sizeof v);
      file.Printf("%s %d\n", row->name, v);
    } else {
      float v[3];
      std::memcpy(v, at, row->type == KeywordType::vector ? sizeof v : sizeof v[0]);
      if (row->type == KeywordType::vector) {
        file.Printf("%s %s %s %s\n", row->name, TextFor(v[0]).c_str(), TextFor(v[1]).c_str(), TextFor(v[2]).c_str());
      } else {
        file.Printf("%s %s\n", row->name, TextFor(v[0]).c_str());
      }
    }
  }
}

void WriteInputs(SimlibFile& file, const std::array<float, AeroInput::count>& input) {
  for (int i = AeroInput::emptyWeight; i <= AeroInput::maxGs; ++i) file.Printf("%s ", TextFor(input[i]).c_str());
  file.Printf("; weights, area, fuel, limits\n%s ; bank limit, degrees\n",
              TextFor(input[AeroInput::maxRoll], kDegreesToRadians).c_str());
  for (int i = AeroInput::minVcas; i <= AeroInput::cornerVcas; ++i) file.Printf("%s ", TextFor(input[i]).c_str());
  file.Printf("; airspeeds, knots\n%s\n", TextFor(input[AeroInput::aiPitchLimit], kDegreesToRadians).c_str());
  const int legs = static_cast<int>(input[AeroInput::numGear]);
  file.Printf("%d ; gear legs\n", legs);
  for (int leg = 0; leg < legs; ++leg) {
    for (int c = 0; c < AeroInput::kGearRowSize; ++c) {
      file.Printf("%s ", TextFor(input[AeroInput::gearFirst + leg * AeroInput::kGearRowSize + c]).c_str());
    }
    file.Printf("\n");
  }
  for (int i = AeroInput::noseX; i <= AeroInput::minAiSpeed; ++i) file.Printf("%s ", TextFor(input[i]).c_str());
  file.Printf("; nose, tail, span, belly\n");
}

}  // namespace

void AeroDataSet::ReadText(SimlibFile& file) {
  AeroTextReader in(file);
  try {
    ReadInputs(in, inputData);
    aeroData = std::make_unique<AeroData>();
    ReadCoefficients(in, *aeroData);
    engineData = std::make_unique<EngineData>();
    ReadEngine(in, *engineData);
    fcsData = std::make_unique<RollData>();
    ReadRoll(in, *fcsData);
    limiters = std::make_unique<LimiterSet>();
    ReadLimiters(in, *limiters);
  } catch (const AeroLoadError& error) {
    MarkInvalid(error.what());
    return;
  }
  auxaeroData = std::make_unique<AuxAeroData>();
  ParseKeywordFile(auxaeroData.get(), AuxAeroDataRows(), &file);
}

void AeroDataSet::WriteText(SimlibFile& file) const {
  file.Printf("; aero data of %s\n", name.c_str());
  WriteInputs(file, inputData);
  if (aeroData != nullptr) {
    const AeroData& a = *aeroData;
    WriteAxis(file, a.mach, "aero Mach");
    WriteAxis(file, a.alpha, "aero alpha, degrees");
    const size_t row = a.alpha.size();
    file.Printf("%s ; lift\n", TextFor(a.clFactor).c_str());
    WriteValues(file, a.clift, row);
    file.Printf("%s ; drag\n", TextFor(a.cdFactor).c_str());
    WriteValues(file, a.cdrag, row, kTextDragScale);
    file.Printf("%s ; side force\n", TextFor(a.cyFactor).c_str());
    WriteValues(file, a.cy, row);
  }
  if (engineData != nullptr) {
    const EngineData& e = *engineData;
    file.Printf("%s %s ; thrust and fuel factors\n", TextFor(e.thrustFactor).c_str(), TextFor(e.fuelFactor).c_str());
    WriteAxis(file, e.mach, "engine Mach");
    WriteAxis(file, e.alt, "engine altitude, feet");
    static const char* const kSettings[3] = {"idle", "military", "afterburner"};
    for (int t = 0; t < 3; ++t) {
      file.Printf("; %s thrust, pounds\n", kSettings[t]);
      WriteValues(file, e.thrust[t], e.mach.size());
    }
  }
  if (fcsData != nullptr) {
    const RollData& r = *fcsData;
    WriteAxis(file, r.alpha, "roll alpha, degrees");
    WriteAxis(file, r.qbar, "roll dynamic pressure");
    file.Printf("%s ; roll scale\n", TextFor(r.rollScale).c_str());
    WriteValues(file, r.roll, r.qbar.size());
  }
  file.Printf("%d # No Limiters\n", limiters != nullptr ? limiters->Count() : 0);
  for (int slot = 0; limiters != nullptr && slot < LimiterSet::kSlots; ++slot) {
    const Limiter* limiter = limiters->GetLimiter(slot);
    if (limiter == nullptr) continue;
    file.Printf("%d %d", limiter->GetKind(), slot);
    limiter->WriteText(file);
  }
  if (auxaeroData != nullptr) WriteAux(file, *auxaeroData);
}
