// The theater list, the sample theater's definition and its folders.
#include "SampleTheater.h"

#include "Installation.h"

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
                 "# The sample theater.\n"
                 "name        Korea\n"
                 "desc        A small sample theater\n"
                 "terraindir  terrdata\\korea\n"
                 "campaigndir Campaign\\Save\n"
                 "bitmap      art\\theater.gif\n"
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
                 "trainingdir training\n");
  data.MakeFolder(kSampleObjectFolder);
}
