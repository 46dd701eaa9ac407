#pragma once
// The installed theaters. "theater.lst" in the data folder names one definition file per line
// (lines beginning with "#" or ";" and empty lines are skipped); each definition is a keyword
// keyword file (the data-file reader's text form) of "keyword value" lines:
//
//   name        Korea
//   terraindir  terrdata\korea
//   objectdir   terrdata\korea\objects
//   ziplistname ziplist.fil
//
// Applying a theater points the program's folders at it and mounts its archives.
#include <memory>
#include <string>
#include <vector>

struct TheaterDef {
  std::string name, desc, terraindir, campaigndir, bitmap, artdir, specartdir, uisounddir, moviedir, objectdir,
      datadir3d, acmidir, misctexdir;
  int mintacan = 1;
  std::string sounddir, ziplistname, trainingdir;
};

class TheaterCatalog {
 public:
  // Reads "theater.lst" of the data folder; a missing list leaves the catalog empty.
  void ReadList();
  // Appends the definition read from the file; false when it cannot be read.
  bool ReadDefinition(const std::string& path);
  int Count() const { return static_cast<int>(theaters_.size()); }
  const TheaterDef* GetTheater(int index) const;
  // The theater with the name, falling back to "Korea" (which becomes the configured theater).
  const TheaterDef* FindTheater(const std::string& name);
  // The configured theater, or the one the command line named.
  const TheaterDef* ApplyStartTheater();
  bool ApplyTheater(const TheaterDef& theater);
  void SetCurrentTheater(const TheaterDef& theater);
  void Clear() { theaters_.clear(); }

 private:
  std::vector<TheaterDef> theaters_;
};

extern TheaterCatalog gTheaterCatalog;
