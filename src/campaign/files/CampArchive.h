#pragma once
// The compressed campaign archive ("Campressed File" in the messages): one file that holds every
// campaign data file of a saved campaign (".cam"), tactical engagement (".tac") or training
// mission (".trn") as entries. While one is open, OpenCampFile serves its entries for reading or
// appends entries to it for writing (resmgr/CampFile.h); RegisterCampArchive connects the two.
// The archive stores entries as they are given: owners that want their data compressed use
// LZSS.h themselves.
//
// Archive file (little-endian):
//   offset     size  field
//   0          4     offset of the directory from the start of the file
//   4          .     entry data, back to back, in the order the entries were written
//   directory  .     the directory (CampArchiveDirectory.h): count, then name, offset, size per entry
// An archive with no entries is the 4-byte offset (4) and a count of 0.
//
// One archive is open for reading and one for writing at a time, process-wide; loading and saving
// run with the campaign thread paused. Reading checks the whole directory against the file before
// any entry is served: a damaged archive is refused with a log line naming it. Writing builds the
// archive in memory; once complete it goes to "<archive>.tmp" beside the archive in one write,
// reaches the disk and replaces the archive in one step, so a failed or killed save leaves the
// previous archive as it was.
#include <string>

// The kinds are the game types (GameType, vortlib/VortanLibrary.h): 3 is a tactical engagement.

// The archive a read of this kind and name opens: a tactical engagement is "<save>\<name>.tac"
// when that can be read, else "<save>\<name>.trn" when that can, else "<training>\<name>.trn";
// every other kind "<save>\<name>.cam".
std::string GetCampArchivePath(int kind, const char* name);
// What a save of this kind writes: "<save>\<name>.tac" for a tactical engagement, else ".cam".
std::string GetCampArchiveWritePath(int kind, const char* name);
// Whether the archive a read of this kind and name would open can be read.
bool CampArchiveExists(int kind, const char* name);
// Whether that archive is there and its header and directory read; when not, why (for the
// player: "its directory offset ... lies outside the file of ... bytes").
bool CampArchiveIsWhole(int kind, const char* name, std::string* problem);

// Opens the archive and reads its directory; false (logged) when it is missing or damaged, or an
// archive is already being read. Until EndReadCampArchive, campaign files that the archive lacks
// come from their folders.
bool StartReadCampArchive(int kind, const char* name);
void EndReadCampArchive();
// Starts a new archive of the kind and name; false (logged) when the name is refused. A folder
// that cannot take the archive fails EndWriteCampArchive.
bool StartWriteCampArchive(int kind, const char* name);
// Writes the directory and puts the archive in place; false (logged) when anything failed, in
// which case the previous archive of the name is untouched.
bool EndWriteCampArchive();
// Drops an archive being written (the previous one stays).
void AbandonWriteCampArchive();

// Compares the extensions of two names (the part from the last "." on, the whole name when it has
// none) without regard to case, as strcmp does: 0 when equal. Entries are found by extension
// alone, so "save1.uni" finds the entry "save2.uni".
int CompareFileExtensions(const char* a, const char* b);

// Makes OpenCampFile, ReadCampFile and CloseCampFile use the open archives.
void RegisterCampArchive();
