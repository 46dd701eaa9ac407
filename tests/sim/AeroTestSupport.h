#pragma once
// Aero data for the airframe's tests: a small type built in memory, its files written through the
// library's encoders into a data folder the resource manager serves, and a field-by-field
// comparison of two sets.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "TempFolder.h"
#include "sim/airframe/AeroData.h"

namespace aerotest {

// A small valid type: three legs, 2 x 3 aero tables, every limiter kind, the keyword defaults.
std::unique_ptr<AeroDataSet> SmallType(const std::string& name = "small");
// Writes the set's text or binary form to the native path.
void WriteSet(const std::string& path, const AeroDataSet& set, bool binary);
// Reads a set from the native path in the given form.
std::unique_ptr<AeroDataSet> ReadSet(const std::string& path, bool binary);
// Every field of both sets, compared one by one (gtest failures name the field).
void ExpectSameSet(const AeroDataSet& a, const AeroDataSet& b);

// A data folder with sim\acdata, served by the resource manager once Mount is called (files are
// written first: the folder is listed when it is registered).
class AeroFolder {
 public:
  AeroFolder();
  ~AeroFolder();
  AeroFolder(const AeroFolder&) = delete;
  AeroFolder& operator=(const AeroFolder&) = delete;

  std::string PathOf(const std::string& file) const { return folder_ / ("sim/acdata/" + file); }
  void Write(const std::string& file, const std::string& text) const { WriteFile(PathOf(file), text); }
  void Mount();
#ifdef CALIX_SAMPLE_DATA
  // The sample installation's fighter as the folder's only type, mounted.
  void MountSampleFighter() {
    Write("lightfighter.dat", SampleAcdataText("lightfighter.dat"));
    Write("actypes.lst", "1\nlightfighter\n");
    Mount();
  }
  // The sample installation's types as it lists them (its actypes.lst and each type's text form),
  // mounted.
  void MountSampleTypes() {
    const std::string list = SampleAcdataText("actypes.lst");
    Write("actypes.lst", list);
    std::istringstream lines(list);
    std::string line;
    std::getline(lines, line);  // the count
    while (std::getline(lines, line)) {
      if (!line.empty() && line[0] != ';') Write(line + ".dat", SampleAcdataText(line + ".dat"));
    }
    Mount();
  }
  // A file of the sample installation's sim\acdata (empty when it is missing).
  static std::string SampleAcdataText(const std::string& file) {
    std::ifstream in(std::string(CALIX_SAMPLE_DATA) + "/sim/acdata/" + file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
#endif

 private:
  TempFolder folder_;
  bool mounted_ = false;
};

}  // namespace aerotest
