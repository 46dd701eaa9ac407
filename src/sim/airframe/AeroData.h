#pragma once
// The flight model data of the aircraft types: one AeroDataSet per type listed in
// sim\acdata\actypes.lst, read when the sim driver starts into a process-wide table indexed by the
// airframe type index of the aircraft class data, and shared read-only by every aircraft of the
// type. The records are plain arrays so that the table look-ups of every minor step allocate
// nothing; reading them is a once-per-sim-start cost.
//
// actypes.lst: the number of types, then one base name per line (";" lines and empty lines are
// skipped):
//
//   2
//   ; base names, in airframe type index order
//   trainer
//   lightfighter
//
// Each type's data is sim\acdata\<name>.bad (binary, read through the archives only) or, when that
// does not open, sim\acdata\<name>.dat (text). The text form is drawn in AeroDataText.cpp, the
// binary item order in AeroDataBinary.cpp. A file that cannot be read whole, or whose tables do not hold together, makes
// its type invalid: the load error names the file, the table and the line (or item), and an
// aircraft of that type is refused when it would be created (AirframeClass::Init).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sim/airframe/Limiter.h"

// Lift, drag and side-force coefficients over Mach (outer) and alpha in degrees (inner).
struct AeroData {
  int32_t numMach = 0;
  int32_t numAlpha = 0;
  std::vector<float> mach;
  std::vector<float> alpha;
  std::vector<float> clift;  // numMach x numAlpha, value (i, j) at i * numAlpha + j
  std::vector<float> cdrag;  // as used: the text form's values times 1.5
  std::vector<float> cy;     // per degree of sideslip
  float clFactor = 0.0f;
  float cdFactor = 0.0f;
  float cyFactor = 0.0f;
};

// Thrust in pounds over altitude in feet (outer) and Mach (inner), at idle, military and
// afterburner.
struct EngineData {
  float thrustFactor = 0.0f;
  float fuelFactor = 0.0f;
  int32_t numMach = 0;
  int32_t numAlt = 0;
  std::vector<float> mach;
  std::vector<float> alt;
  int32_t hasAB = 0;  // 1 when any military value differs from the afterburner one
  std::array<std::vector<float>, 3> thrust;  // idle, military, afterburner; numAlt x numMach each

  // Sets hasAB from the military and afterburner tables.
  void ComputeHasAB();
};

// Maximum roll rate in degrees per second over alpha in degrees (outer) and dynamic pressure in
// pounds per square foot (inner).
struct RollData {
  int32_t numAlpha = 0;
  int32_t numQbar = 0;
  std::vector<float> alpha;
  std::vector<float> qbar;
  std::vector<float> roll;
  float rollScale = 0.0f;
};

// One field per keyword of AuxAeroData.def, named by it.
struct AuxAeroData {
#define AUX_INT(name, tag, value) int32_t name;
#define AUX_FLOAT(name, tag, value) float name;
#define AUX_VECTOR(name, tag, value) float name[3];
#include "sim/airframe/AuxAeroData.def"
#undef AUX_INT
#undef AUX_FLOAT
#undef AUX_VECTOR

  // Every field 0 but the control momenta and pitch elasticity (1) and the sink rate (15); the
  // text form then parses every keyword's default before the file's lines.
  AuxAeroData();
};

// The indices of AeroDataSet::inputData.
namespace AeroInput {
enum : int {
  emptyWeight = 0,      // pounds
  area = 1,             // wing reference area, square feet
  fuelCapacity = 2,     // internal fuel, pounds
  aoaMax = 3,           // degrees
  aoaMin = 4,
  betaMax = 5,
  betaMin = 6,
  maxGs = 7,            // structural load-factor limit
  maxRoll = 8,          // bank-angle limit, radians (degrees in the text form)
  minVcas = 9,          // knots
  maxVcas = 10,         // knots
  cornerVcas = 11,      // calibrated-airspeed limit for speed-brake drag, knots
  aiPitchLimit = 12,    // the AI's climb limit, radians (degrees in the text form)
  numGear = 13,         // gear legs N, a float
  gearFirst = 14,       // leg i at 14 + 5 i: x, y, extended z, strut rest angle (degrees), spare
  noseX = 29,           // nose point x, feet
  tailX = 30,           // tail point x
  wingSpan = 31,        // feet
  bellyZ = 32,          // belly height below the reference point
  minAiSpeed = 33,      // the lowest speed the AI climbs at, knots
  count = 34,
};
inline constexpr int kMaxGear = 3;
inline constexpr int kGearRowSize = 5;
namespace GearColumn {
enum : int { x = 0, y = 1, z = 2, restAngle = 3, spare = 4 };
}
}  // namespace AeroInput

// One aircraft type's data. It owns its records; a freshly built set has none.
class AeroDataSet {
 public:
  AeroDataSet();
  ~AeroDataSet();
  AeroDataSet(const AeroDataSet&) = delete;
  AeroDataSet& operator=(const AeroDataSet&) = delete;

  // Fill the set from an open file of the text or the binary form. A failure is logged and makes
  // the set invalid (its records keep what was read).
  void ReadText(SimlibFile& file);
  void ReadBinary(SimlibFile& file);
  // Write the set in either form (BinWriteExcept when the binary write fails). The text form
  // reads back to the same values.
  void WriteText(SimlibFile& file) const;
  void WriteBinary(SimlibFile& file) const;

  // Whether the set was read whole and its tables hold together; else why not.
  bool IsValid() const { return problem.empty(); }
  void MarkInvalid(const std::string& why);

  std::string name;  // the base name in actypes.lst
  std::unique_ptr<RollData> fcsData;
  std::unique_ptr<AeroData> aeroData;
  std::unique_ptr<AuxAeroData> auxaeroData;
  std::unique_ptr<EngineData> engineData;
  std::array<float, AeroInput::count> inputData{};
  std::unique_ptr<LimiterSet> limiters;
  std::string problem;  // empty while valid
};

// The process-wide table (sim thread; loaded and freed around a sim run).
// Reads actypes.lst and every listed type; a list that cannot be read leaves an empty table.
void LoadAeroData();
void FreeAeroData();
int AeroDataSetCount();
// The set of a type index, or null outside the table.
const AeroDataSet* AeroDataSetAt(int index);
// The folder the files are read from ("sim\acdata" under the data folder).
std::string AeroDataFolder();
