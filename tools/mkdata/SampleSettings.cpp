// The settings files that tell the program where its data are.
#include <cstdio>
#include <string>

#include "Installation.h"
#include "SampleTheater.h"

namespace {

std::string GsLine(const char* key, const std::string& value) { return std::string("gs_") + key + "=" + value + "\n"; }

std::string GrLine(const char* key, const std::string& text, size_t size) {
  std::string line = std::string("gr_") + key + "=" + std::to_string(size);
  char byte[4];
  for (size_t i = 0; i < size; ++i) {
    std::snprintf(byte, sizeof byte, " %02X", i < text.size() ? static_cast<unsigned char>(text[i]) : 0);
    line += byte;
  }
  return line + "\n";
}

}  // namespace

void WriteSampleSettings(const Installation& data) {
  const std::string& root = data.Root();
  std::string global;
  global += GsLine("baseDir", root);
  global += GsLine("curTheater", kSampleTheaterName);
  global += GsLine("theaterDir", root + "\\" + kSampleTerrainFolder);
  global += GsLine("objectDir", root + "\\" + kSampleObjectFolder);
  global += GsLine("misctexDir", root + "\\terrdata\\misctex");
  global += GsLine("movieDir", root + "\\movies");
  global += GsLine("uiArtDir", root + "\\art");
  global += GsLine("uiSoundDir", root + "\\sounds");
  global += GrLine("PilotCallsign", "Viper", 13);
  global += GrLine("PilotName", "Joe Pilot", 20);
  data.WriteText("global.cfg", global);

  data.WriteText("version.cfg", GsLine("dataFilesVersion", "Calix sample data 1"));

  std::string options;
  options += GsLine("curTheater", kSampleTheaterName);
  options += GsLine("movieMode", "Hurry");
  options += GrLine("PilotCallsign", "Viper", 13);
  options += GrLine("PilotName", "Joe Pilot", 20);
  options += GrLine("initData", "", 436);
  options += "gi_HostIDX=0\n";
  options += "gi_SkipIntro=0\n";
  data.WriteText("config\\options.cfg", options);
}
