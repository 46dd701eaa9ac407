#pragma once
// Campaign data files by name and kind: OpenCampFile("Vortan4", "ct", "rb") opens the class
// table, OpenCampFile("visid", "map", "rt") the visual-id map. The kind (the file's extension)
// chooses the folder:
//
//   save folder      cmp obj obd uni tea wth plt mil tri evl smd sqd pol
//   object folder    ct ini ucd ocd fcd vcd wcd rcd icd rwd vsd swd acd wld phd pd fed ssd rkt ddp ui
//   campaign folder  every other kind (bin, ver, evt, pst, wch, idx, te, pri, AII, dat, map, acm, ...)
//
// Kinds compare without regard to case, except "cmp". The save and the campaign folder are both
// "<data>\Campaign\Save" until a theater names its own campaign folder. The file is
// "<folder>\<name>.<kind>"; it is read through the resource manager, so a theater archive mounted
// over the folder serves it as well, and written on the disk. A name that would lead outside its
// folder (rooted, with a drive or a ".." part) is refused with a log line.
//
// The compressed campaign archive, which serves and takes these files while a saved game is read
// or written, and the kept-open string files of kind "wch" belong to the campaign and are not
// built yet: every request goes to the folders.
#include <cstdio>
#include <string>

// The stream positioned at the data, or null (nothing is logged for a file that is not there).
FILE* OpenCampFile(const char* name, const char* kind, const char* mode);
void CloseCampFile(FILE* file);

// The folder a kind's files lie in.
std::string CampFileFolder(const char* kind);
