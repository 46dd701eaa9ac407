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
// While a compressed campaign archive (a saved game) is open, it comes first:
//   - open for reading: a read request ("r...") is served from the archive's entry of that kind;
//     a kind the archive lacks comes from its folder;
//   - open for writing: a write request ("w...") starts a new entry at the archive's end, which
//     CloseCampFile completes. The stream returned is the archive's own: close it only with
//     CloseCampFile.
// The archive belongs to the campaign, which registers it here (SetCampArchiveHooks).
//
// Files of kind "wch" (string files) never come from an archive; up to 4 of them stay open after
// their first open under the name they were opened with, and a later open of the same name
// rewinds and returns the same stream. CloseCampFile leaves them open; CloseKeptFiles closes them.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

// The stream positioned at the data, or null (nothing is logged for a file that is not there).
FILE* OpenCampFile(const char* name, const char* kind, const char* mode);
void CloseCampFile(FILE* file);
// Closes the kept "wch" files (a theater change).
void CloseKeptFiles();

// A whole campaign file or archive entry, with a NUL byte after its `size` bytes.
struct CampFileBytes {
  std::unique_ptr<char[]> data;
  size_t size = 0;
  explicit operator bool() const { return data != nullptr; }
};
// The file or entry of that name and kind read whole; empty when there is none (or it cannot be
// read whole, which is logged).
CampFileBytes ReadCampFile(const char* name, const char* kind);

// The folder a kind's files lie in.
std::string CampFileFolder(const char* kind);

// What the open campaign archive does for OpenCampFile, ReadCampFile and CloseCampFile. Each hook
// may be null; every hook answers null or false when no archive is open for its direction.
struct CampArchiveHooks {
  // A read request: the archive's stream positioned at the entry of the name and kind, with the
  // entry's size; null when no archive is being read or it has no such entry.
  FILE* (*findEntry)(const char* name, const char* kind, uint32_t* size) = nullptr;
  // A write request: the archive's stream positioned at its end, a new entry begun; null when no
  // archive is being written or it cannot take another entry.
  FILE* (*beginEntry)(const char* name, const char* kind) = nullptr;
  // True when the stream is the archive's (completing the entry begun on it, when writing).
  bool (*closeEntry)(FILE* file) = nullptr;
};
void SetCampArchiveHooks(const CampArchiveHooks& hooks);
CampArchiveHooks CurrentCampArchiveHooks();
