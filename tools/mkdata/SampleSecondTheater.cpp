/*
 * Writes a theater definition named Korea 2005 over the sample's terrain, then a 160 by 100
 * picture at the path which that definition gives, so the two spellings of the path must change
 * together.
 */
#include "SampleSecondTheater.h"

#include "Installation.h"
#include "SampleTheater.h"
#include "ui/resources/TargaFile.h"

void WriteSampleSecondTheater(const Installation& data) {
  data.WriteText(kSecondTheaterDefinition,
                 TheaterDefinitionText("# A second theater on the sample's terrain: the same land five years on.", "Korea 2005",
                                       "The sample theater, five years later", "art\\theaters\\korea2005.tga"));
  constexpr int kWidth = 160, kHeight = 100;
  data.WriteBytes("Art\\theaters\\korea2005.tga", EncodeTargaFile(kWidth, kHeight, TheaterPicture(kWidth, kHeight, 0), false));
}
