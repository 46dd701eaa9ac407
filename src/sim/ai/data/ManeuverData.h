#pragma once
// ManeuverTable: which enemy aircraft a computer pilot may take on, beyond or within visual range,
// by its own aircraft's combat class (rows, 0..8) and the target's (columns), with the merge mask
// of each own class. Read once per sim start from sim\acdata\brain\mnvrdata.brn.
//
// mnvrdata.brn:
//   one raw byte, the format letter: "A" the text form below; "B" recognised and not read (the
//   table stays empty); any other letter is reported ("Bad Maneuver Data File Format") and
//   nothing is read.
//   nine rows, own class 0..8, each:
//     mergeMask                              hexadecimal
//     nine entries, target class 0..8, each:
//       len1 len2 len3                       decimal list lengths (signed bytes)
//       len1 + len2 + len3 elements          decimal, the file counts them from 1
//   an optional last token "V2" (any case) sets the version marker.
//   Tokens are separated by white space; one beginning with ";" or "#" starts a comment.
//
//   Example (class 1 may fight class 1 beyond and within visual range, WVR with no limit):
//     A
//     0  0 0 0  0 0 0  ...                   row 0: mask, then nine "0 0 0" entries
//     1  0 0 0  1 1 0 1 3  0 0 0 ...         row 1: column 1 has lists (1) (3)
//     ...
//     V2
//
// List 1 (BVR): only its length is used. List 2 (WVR): engaged when non-empty; a single element
// 0 allows only a target within 45 degrees of the nose, 1 within 90. List 3 is kept, not used.
// A negative length or a file that ends early leaves the table empty, with a message naming the
// row and column.
//
// Cost: reading is a few hundred tokens; CanEngage is a table look-up.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class SimlibFile;

struct ManeuverEntry {
  std::array<std::vector<int>, 3> lists;  // elements as stored: file value - 1
  bool Empty(int list) const { return lists[static_cast<size_t>(list)].empty(); }
};

class ManeuverTable {
 public:
  static constexpr int kClasses = 9;
  static constexpr int kMaxClass = kClasses - 1;
  static constexpr const char* kFilePath = "sim\\acdata\\brain\\mnvrdata.brn";
  // CanEngage's flags.
  static constexpr int kBvr = 0x1;
  static constexpr int kWvr = 0x2;
  static constexpr float kNose45 = 0.785398f;
  static constexpr float kNose90 = 1.5707961f;

  // Opens the file and reads it (a file that cannot be opened leaves the table empty).
  void Load();
  // Reads an open file; false with the reason (logged by Load) when the table was left empty for
  // a fault. A "B" file is read as empty and answers true.
  bool Read(SimlibFile& file, std::string* error);
  // Writes the table in format "A".
  void Write(SimlibFile& file) const;
  void Free();

  // Combat classes outside 0..8 are held to 8.
  static int ClampClass(int combatClass);
  const ManeuverEntry& Entry(int ownClass, int targetClass) const;
  // The table's answer for a target at the angle off the nose (radians): flags kBvr and/or kWvr.
  bool CanEngage(int ownClass, int targetClass, float ata, int flags) const;
  uint32_t MergeMask(int ownClass) const { return mergeMask[static_cast<size_t>(ClampClass(ownClass))]; }

  std::array<std::array<ManeuverEntry, kClasses>, kClasses> table;
  std::array<uint32_t, kClasses> mergeMask{};
  bool version2 = false;
};

// The sim's table, filled by DigitalBrainStaticInit.
extern ManeuverTable gManeuverTable;
