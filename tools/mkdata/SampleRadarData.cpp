// The sample radar data sets: sim\radar\radtypes.lst and the sets the radar types of the class
// data (classes.txt) name: 0 unused, 1 the fighters' radar in both forms (fighter.dat and
// fighter.brd, which read back to the same set; the binary one is read; the player's radars use
// it too), 2 the SAM sites' tracking radar and 3 the naval search radar in the text form. The SAM
// site's set gives its battery's launch interval and the two loft angles of its missiles and guns.
#include "SampleRadarData.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "Installation.h"
#include "datafile/KeywordFile.h"
#include "datafile/SimlibFile.h"
#include "sim/sensors/RadarData.h"

namespace {

struct RadarShape {
  const char* name;
  int32_t timeToLock, maxTwsTargets, searchRange, sweepTime, searchSound, searchSymbol;
  float maxAngleDiffTws, maxRangeDiffTws, maxAngleDiffSam, maxRangeDiffSam, pulseTime;
  int32_t launchInterval, loftA, loftB;  // ms between a battery's launches; degrees
};

constexpr RadarShape kShapes[] = {
    {"none", 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f, 15.0f, 0, 0, 0},
    {"fighter", 2000, 10, 40, 3000, 60, 3, 8.0f, 20.0f, 10.0f, 25.0f, 12.5f, 0, 0, 0},
    {"sam", 4000, 0, 25, 4000, 61, 12, 8.0f, 20.0f, 10.0f, 25.0f, 20.0f, 20000, 10, 5},
    {"naval", 6000, 0, 60, 6000, 62, 18, 8.0f, 20.0f, 10.0f, 25.0f, 30.0f, 30000, 5, 0},
};

RadarDataType MakeSet(const RadarShape& shape) {
  RadarDataType set;
  ApplyKeywordDefaults(&set, RadarDataRows());
  set.TimeToLock = shape.timeToLock;
  set.MaxTwstargets = shape.maxTwsTargets;
  set.Rangetosearch1 = shape.searchRange;
  set.Sweeptimesearch1 = shape.sweepTime;
  set.Rwrsoundsearch1 = shape.searchSound;
  set.Rwrsymbolsearch1 = shape.searchSymbol;
  set.MaxAngleDiffTws = shape.maxAngleDiffTws;
  set.MaxRangeDiffTws = shape.maxRangeDiffTws;
  set.MaxAngleDiffSam = shape.maxAngleDiffSam;
  set.MaxRangeDiffSam = shape.maxRangeDiffSam;
  set.PulseTime = shape.pulseTime;
  set.AirFireRate = shape.launchInterval;
  set.Elevationbumpamounta = shape.loftA;
  set.Elevationbumpamountb = shape.loftB;
  return set;
}

void WriteBinarySet(const Installation& data, const std::string& name, const RadarDataType& set) {
  const std::string path = data.PathOf(name);
  const std::unique_ptr<SimlibFile> file(SimlibFile::Open(path.c_str(), SimlibFlag::write | SimlibFlag::binary));
  if (file == nullptr || !WriteBinaryKeywordFile(&set, RadarDataRows(), file.get()) || file->Close() != 0) {
    throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace

void WriteSampleRadarData(const Installation& data) {
  std::string list = "4\n";
  for (const RadarShape& shape : kShapes) list += std::string(shape.name) + "\n";
  data.WriteText("sim\\radar\\radtypes.lst", list);
  for (const RadarShape& shape : kShapes) {
    const RadarDataType set = MakeSet(shape);
    const std::string base = std::string("sim\\radar\\") + shape.name;
    data.WriteText(base + ".dat", "# The " + std::string(shape.name) + " radar's data set.\n" + FormatRadarDataText(set));
    if (std::string(shape.name) == "fighter") WriteBinarySet(data, base + ".brd", set);
  }
}
