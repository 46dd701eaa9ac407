// The settings files that tell the program where its data are, written by the settings' own encoder.
#include <cstring>
#include <string>

#include "Installation.h"
#include "SampleTheater.h"
#include "app/GlobalSettings.h"

namespace {

template <size_t size>
void CopyInto(char (&buffer)[size], const std::string& text) {
  std::strncpy(buffer, text.c_str(), size - 1);
  buffer[size - 1] = '\0';
}

template <size_t size>
void CopyInto(uint8_t (&buffer)[size], const std::string& text) {
  std::memset(buffer, 0, size);
  std::memcpy(buffer, text.data(), std::min(text.size(), size - 1));
}

}  // namespace

void WriteSampleSettings(const Installation& data) {
  const std::string& root = data.Root();
  GlobalSettings settings;
  CopyInto(settings.baseDir, root);
  CopyInto(settings.curTheater, kSampleTheaterName);
  CopyInto(settings.theaterDir, root + "\\" + kSampleTerrainFolder);
  CopyInto(settings.objectDir, root + "\\" + kSampleObjectFolder);
  CopyInto(settings.misctexDir, root + "\\terrdata\\misctex");
  CopyInto(settings.movieDir, root);  // the movies are named from the data folder ("movies\Common\intro.avi")
  // The menus' files are named from the art folder ("art\main_scf.lst", "art\main\main.scf").
  CopyInto(settings.uiArtDir, root);
  CopyInto(settings.uiSoundDir, root + "\\sounds");
  CopyInto(settings.dataFilesVersion, "Calix sample data 1");
  CopyInto(settings.movieMode, "Hurry");
  CopyInto(settings.PilotCallsign, "Viper");
  CopyInto(settings.PilotName, "Joe Pilot");
  data.WriteText("global.cfg", settings.FileText(GlobalSettings::File::global));
  data.WriteText("version.cfg", settings.FileText(GlobalSettings::File::version));
  data.WritePlayerText("config\\options.cfg", settings.FileText(GlobalSettings::File::options));
}
