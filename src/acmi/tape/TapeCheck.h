#pragma once
// The checks every reader of a tape makes before it trusts the tape's offsets: tapes travel
// between players, so a tape is taken only when its header is this format's and every section the
// header names lies in the file (count x size without overflow), and every first-record offset
// of the entity and feature tables falls on a record of the table it points into. The links inside
// the chains are the player's to check as it follows them.
#include <cstddef>
#include <cstdint>

#include "acmi/tape/TapeFormat.h"

enum class TapeProblem {
  none,
  shortHeader,  // fewer than 80 bytes
  wrongFormat,  // magic or version not this format's
  badSection,   // a count, an offset or a first-record offset outside its place
};

struct TapeCheckResult {
  TapeProblem problem = TapeProblem::none;
  TapeHeader header;
  // The text events and the callsign table: absent when the count is out of range or the bytes
  // end before them.
  bool hasTextEvents = false;
  bool hasCallsigns = false;
  int32_t callsignCount = 0;
  size_t callsignOffset = 0;

  bool Valid() const { return problem == TapeProblem::none; }
};

TapeCheckResult CheckTape(const uint8_t* data, size_t size);

// A tape that failed its check, as its reader reports it: the log line "Invalid Tape File" and a
// message window (title text 243) with text 635 for a tape of the older format, else text 636
// with the version number; a short header logs "Unable to to read tape header".
void ReportInvalidTape(const TapeCheckResult& result);
