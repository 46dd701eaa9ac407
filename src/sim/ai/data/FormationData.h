#pragma once
// FormationData: the formations the AI flies, read once from the text file formdat.fil when the
// sim's brain data are loaded and freed when they are unloaded. Each formation gives, for every
// wingman slot, where that aircraft flies relative to its lead (azimuth and elevation in radians,
// range in feet), and one position for the element wing relative to the element lead.
//
// formdat.fil: whitespace-separated tokens; a token beginning with ";" or "#" skips the rest of
// its line.
//
//   count                                     integer, number of formations
//   per formation:
//     positionCount hasElementPosition id name  integers, then a name that is not kept
//     positionCount x (azimuth elevation range) degrees, degrees, nautical miles
//     azimuth elevation range                   the element position, only when hasElementPosition
//                                               is non-zero (else the first slot's is copied)
//
//   Example (two formations):
//     2
//     3 1 1 Wedge    -45 0 0.5   45 0 0.5   -90 0 1.0    45 0 0.5
//     1 0 2 Trail    180 0 1.0
//
// A count or positionCount that is negative or larger than the table holds, and a file that ends
// early, are refused: Read answers false with a message naming the file and the element. Load
// (the sim's use) then stops the program through the data-installation error.
//
// Cost: reading is a few hundred tokens; FindFormation walks the formations.
#include <cstdint>
#include <string>
#include <vector>

class SimlibFile;

struct FormationPosition {
  int32_t formNum = 0;
  float relAz = 0.0f;   // radians
  float relEl = 0.0f;   // radians
  float range = 0.0f;   // feet
};

class FormationData {
 public:
  static constexpr int kMaxFormations = 256;
  static constexpr int kMaxPositions = 64;
  static constexpr float kDegreesToRadians = 0.01745329f;
  static constexpr float kNmToFeet = 6076.2109375f;
  static constexpr const char* kFileName = "formdat.fil";

  // Reads formdat.fil through the resource manager (then the plain file system). A file that
  // cannot be opened or read posts the close-the-menus message, shows the data-installation box
  // and ends the program with the fatal status.
  void Load();
  // Reads one file; false with the reason in error (the table is left empty then).
  bool Read(SimlibFile& file, std::string* error);
  // Writes the table in the text form Read takes.
  void Write(SimlibFile& file) const;
  void Free();
  // The index of the first formation whose first position carries the id; when none does, the
  // second formation (1), or the last one of a table holding fewer (0 for an empty table).
  int FindFormation(int id) const;

  int Count() const { return static_cast<int>(positions.size()); }

  std::vector<std::vector<FormationPosition>> positions;
  std::vector<FormationPosition> elementPositions;
  // Names as read (kept for the writer; the brains never use them).
  std::vector<std::string> names;
};

// The sim's formation table, filled by DigitalBrainStaticInit.
extern FormationData gFormationData;

// The data-installation error: logs the reason, posts the close-the-menus message to the main
// window, shows "Vortan - Error" and ends the program with the fatal status (255).
[[noreturn]] void BadDataInstallation(const std::string& reason);
