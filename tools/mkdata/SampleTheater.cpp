// The theater list, the sample theater's definition and its folders.
#include "SampleTheater.h"

#include "Installation.h"
#include "ui/resources/TargaFile.h"

// The arguments go in unescaped: the comment must bring its own "#", and a line break inside any
// of them would start a new line of the definition.
std::string TheaterDefinitionText(const char* comment, const char* name, const char* description, const char* bitmap) {
  // The std::string comes first so that each + joins strings; two bare char pointers can't be
  // added.
  return std::string(comment) + "\n" +
         "name        " + name + "\n"
         "desc        " + description + "\n"
         "terraindir  terrdata\\korea\n"
         "campaigndir Campaign\\Save\n"
         "bitmap      " + bitmap + "\n"
         "artdir      art\n"
         "uisounddir  sounds\n"
         "moviedir    movies\n"
         "objectdir   terrdata\\objects\n"
         "3ddatadir   terrdata\\objects\n"
         "acmidir     acmibin\n"
         "misctexdir  terrdata\\misctex\n"
         "mintacan    1\n"
         "sounddir    sounds\n"
         "ziplistname ziplist.fil\n"
         "trainingdir training\n";
}

std::vector<uint16_t> TheaterPicture(int width, int height, int tide) {
  std::vector<uint16_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The coast is a zigzag repeating every 40 columns and dipping up to 10 rows. With height
      // 100 and tide -10, land ends at row 40 for x = 0, row 50 for x = 20 and row 40 again for x
      // = 39.
      const bool land = y < height / 2 + tide + (x % 40 < 20 ? x % 20 : 20 - x % 20) / 2;
      pixels.push_back(land ? static_cast<uint16_t>(24 << 10 | 21 << 5 | 12) : static_cast<uint16_t>(4 << 10 | 10 << 5 | 22));
    }
  }
  return pixels;
}

void WriteSampleTheater(const Installation& data) {
  // Most of these are folders the definition text names, so a change to one belongs in both.
  for (const char* folder : {"Campaign\\Save", "config", "Zips", "Art", "sim", "Pictures", "Debrief", "acmibin",
                             "movies", "sounds", "terrdata\\misctex", "terrdata\\korea\\weather", "training"}) {
    data.MakeFolder(folder);
  }
  data.WriteText("theater.lst",
                 "# Installed theaters: one definition file per line.\n"
                 "terrdata\\theaterdefinition\\korea.tdf\n"
                 "terrdata\\theaterdefinition\\korea2005.tdf\n");
  data.WriteText("terrdata\\theaterdefinition\\korea.tdf",
                 TheaterDefinitionText("# The sample theater.", "Korea", "A small sample theater", "art\\theaters\\korea.tga"));
  constexpr int kWidth = 160, kHeight = 100;
  // This is the path given as the definition's bitmap above, differing only in case.
  data.WriteBytes("Art\\theaters\\korea.tga", EncodeTargaFile(kWidth, kHeight, TheaterPicture(kWidth, kHeight, -10), false));
  data.MakeFolder(kSampleObjectFolder);
}
