// The theater list, the sample theater's definition and its folders.
#include "SampleTheater.h"

#include "Installation.h"

std::string TheaterDefinitionText(const char* comment, const char* name, const char* description, const char* bitmap) {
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

void WriteSampleTheater(const Installation& data) {
  for (const char* folder : {"Campaign\\Save", "config", "Zips", "Art", "sim", "Pictures", "Debrief", "acmibin",
                             "movies", "sounds", "terrdata\\misctex", "terrdata\\korea\\weather", "training"}) {
    data.MakeFolder(folder);
  }
  data.WriteText("theater.lst",
                 "# Installed theaters: one definition file per line.\n"
                 "terrdata\\theaterdefinition\\korea.tdf\n"
                 "terrdata\\theaterdefinition\\korea2005.tdf\n");
  data.WriteText("terrdata\\theaterdefinition\\korea.tdf",
                 TheaterDefinitionText("# The sample theater.", "Korea", "A small sample theater", "art\\theater.gif"));
  data.MakeFolder(kSampleObjectFolder);
}
