#pragma once
// The unit kinds the editor's ground and naval unit windows offer, in five categories, read from
// the campaign folder's teunits.lst (or, without it, te-units.lst) and te-navunits.lst.
//
// File syntax: text, one entry a line; a line starting with "#", "/", CR or LF is skipped; every
// other line holds group (category 1..5), sub-type and specific (the unit's fourth and fifth
// classification bytes, low 8 bits kept), read as "%7d %7d %8d". Lines are read 127 characters at
// a time. Example:
//
//   // Side SubType Specific
//         1       3        2
//         5      11        6
//
// A file that is missing, has no entry, or holds a line that is not three numbers gives way to the
// built-in list, which is then written back as the file (teunits.lst for the ground list) so the
// user can edit it. The lists are read once per program run.
#include <cstdint>
#include <cstdio>
#include <vector>

struct TeUnitEntry {
  int32_t group = 0;
  uint8_t subType = 0;
  uint8_t specific = 0;
  bool operator==(const TeUnitEntry&) const = default;
};
using TeUnitList = std::vector<TeUnitEntry>;

// Class-table domains of the two palettes (land, sea); the rest of the key is class 6, type 1.
constexpr uint8_t kGroundPaletteDomain = 3;
constexpr uint8_t kNavalPaletteDomain = 4;

// The entries of an open palette file; empty when the file has no entry or a line is malformed
// ("Bad format file teunits.lst" through LogError, whichever file it is).
TeUnitList ReadTeUnitsFile(FILE* file);
// Writes the header lines and one "%7d %7d %8d" line per entry.
void WriteTeUnitsFile(FILE* file, const TeUnitList& entries, const std::vector<const char*>& header);

const TeUnitList& BuiltInGroundUnits();
const TeUnitList& BuiltInNavalUnits();

// The two lists of one program run: Load fills them once, from the files or the built-in lists.
class UnitPalette {
 public:
  void Load();
  bool Loaded() const { return loaded_; }
  const TeUnitList& Ground() const { return ground_; }
  const TeUnitList& Naval() const { return naval_; }

 private:
  bool loaded_ = false;
  TeUnitList ground_;
  TeUnitList naval_;
};

// The program's palette (loaded on first use), and its loading.
UnitPalette& TheUnitPalette();
void LoadTeUnits();

// The class-table index of a palette entry in a domain (0 when the class table has none).
int PaletteClassIndex(uint8_t domain, const TeUnitEntry& entry);
