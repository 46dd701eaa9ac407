#pragma once
// The resource manager: the one door to the data files.
//
// It keeps an in-memory directory of every file in the registered folders and in the zip
// archives mounted over them, answers where a name lies without touching the disk, and opens
// what it finds: loose files from the disk, stored archive entries in place, Deflate entries by
// inflating them whole into memory at open. Two kinds of access: numbered handles
// (ResOpenFile/ResReadFile/ResSizeFile/ResCloseFile) and standard FILE* streams (ResFOpen,
// ResFClose) that every stdio call accepts (fgets, fscanf, fread, fgetc, fseek, ftell, feof,
// fclose) on loose files and archive entries alike.
//
// Cost:
//   - ResExistFile and the look-up inside every open are hash-table probes; the disk is never
//     consulted. A bare name probes each registered folder in search order (one hash each).
//   - ResAddPath lists its folder (and, recursive, every sub-folder) once from the disk.
//     ResAttach reads an archive's central directory once; the archive file stays open for the
//     life of the mount and is shared by every open entry.
//   - Opening a Deflate entry inflates it whole (and checks its CRC-32); later reads are memory
//     copies. The first open of a stored entry reads it once to check its CRC-32; reads then go
//     to the archive file in place.
//   - Handles, streams and look-ups may be used from any thread: they are serialised by one
//     recursive lock ("multithread"). Registering, attaching and detaching take it too.
//
// Names. Folders are separated by "\" or "/", and names match without regard to case, whatever
// the case on disk. A name is one of:
//   bare      "file.dat": each registered folder in search order (newest first; ResSetDirectory
//             brings a folder to the front); the first hit wins.
//   path      "dir\file.dat", ".\file.dat", "..\x\file.dat" (relative to the folder first in
//             the search order), or rooted "\home\me\data\file.dat" / "/home/me/data/file.dat":
//             only the table of that exact folder is asked.
//   suffix    "*objects\file.dat": each folder whose path ends in "objects", in search order.
// Within one folder the first supplier of a name wins: a loose file registered before an archive
// is mounted over its folder hides the archive's entry, unless the archive is mounted with
// replace; names an archive supplied before its folder was registered keep pointing into it.
//
// Names that came from data files (a file name inside a class table, a theater definition, an
// archive list) pass ResNameSource::data: such a name is refused ("Cannot interpret file/path")
// when it is rooted, carries a drive, or has a ".." component, so data can never reach outside
// the data folder. The program's own paths (built from its folders) pass ResNameSource::program
// (the default) and may be rooted.
//
// Drives. Paths here have no drive letters: every path's drive index is kResFileTreeDrive ("C:"),
// the one drive of the drive table, standing for the whole file tree; there is no CD-ROM drive.
// Names that do carry a letter ("c:\x") are still parsed, and their drive index is the letter's.
//
// Errors. Every failure returns the call's failure value, records its code (ResGetLastError) and
// writes the message to the log (general, warn; "File not found" at notice). A message box is
// shown only when an error hook is set and returns 0 (the program sets none).
#include <cstdint>
#include <cstdio>
#include <optional>

#include "platform/desktop/GameWindow.h"

// Open flags of ResOpenFile (the platform's low-level open flags); 0 is read-only text.
namespace ResOpenFlag {
enum : int { writeOnly = 0x1, readWrite = 0x2, append = 0x8, create = 0x100, binary = 0x8000 };
}  // namespace ResOpenFlag

// Where a name comes from (see "Names" above).
enum class ResNameSource { program, data };

// Last-error codes. Besides these, the operating system's codes 2 (not found), 13 (access
// denied) and 17 (already exists) are recorded as they are.
namespace ResErr {
enum : int {
  noMemory = -4999,
  badParameter = -4998,
  pathNotFound = -4997,
  fileSharing = -4996,
  noMatchingCd = -4995,
  alreadyClosed = -4994,
  fileNotFound = -4993,
  cannotAttribDirectory = -4992,
  cannotAttribFile = -4991,
  directoryExists = -4990,
  notADirectory = -4989,
  couldNotDelete = -4988,
  couldNotChangeDirectory = -4987,
  mustCreateSearchPath = -4986,
  couldNotSpawnThread = -4985,
  couldNotOpenFile = -4984,
  problemReading = -4983,
  problemWriting = -4982,
  systemPathNotCreated = -4981,
  cannotInterpretPath = -4980,
  unknownArchive = -4979,
  tooManyOpenFiles = -4978,
  illegalHandle = -4977,
  cannotDelete = -4976,
  cannotOpenArchive = -4975,
  corruptArchive = -4974,
  unknownError = -4973,
  alreadyInSearchPath = -4972,
  destinationUnknown = -4971,
  cannotWriteArchive = -4970,
  unsupportedCompression = -4969,
  tooManyDirectories = -4968,
};
}  // namespace ResErr

inline constexpr int kResMaxHandles = 256;
inline constexpr int kResFileTreeDrive = 2;  // "C:"

// One record of a folder listing (ResCountDirectory). Times are seconds since the epoch.
struct ResDirectoryRecord {
  uint32_t attributes = 0;  // 0x10 folder, 0x01 read-only, 0x80 other files
  int64_t creationTime = 0;
  int64_t accessTime = 0;
  int64_t writeTime = 0;
  uint64_t size = 0;
  char name[260] = {};
};

// Optional callbacks; the program sets none. Each may be null.
struct ResHooks {
  void (*afterOpen)(int handle) = nullptr;   // -1 for a disk stream
  void (*beforeClose)(int handle) = nullptr;
  void (*beforeRead)(int handle) = nullptr;
  void (*afterMediaChange)(uint32_t userData) = nullptr;
  uint32_t mediaChangeData = 0;
  int (*onError)(int code) = nullptr;  // returns 0 to have the message box shown
  // Before an archive stream's buffer fill: returns the next byte (0-255) to supply it itself,
  // -1 for end of file, or kResFillGoOn to let the stream read as usual.
  int (*beforeFill)(int handle) = nullptr;
};
inline constexpr int kResFillGoOn = -2;

// Releases anything held and starts afresh: 256 free handles, the drive table, the lock.
// Remembers the process's current folder (restored by ResExit). 1, or 0 without memory.
int ResInit(platform::WindowHandle owner);
// Closes every handle, detaches every archive, frees every table and restores the current folder.
void ResExit();

// Discards every table, then registers the path (ResAddPath's result).
int ResCreatePath(const char* path, bool recursive);
// Registers a folder (recursive: and every sub-folder) from its listing: 1, or 0 when the
// folder cannot be listed, no ResCreatePath came first, or 299 folders are held. The folder
// becomes the current folder and first in the search order. Never changes anything on disk.
int ResAddPath(const char* path, bool recursive);
// Makes a registered folder current and first in the search order; 1, or 0.
int ResSetDirectory(const char* path);

// Mounts a zip archive at a folder (null: the current folder): its entries enter the tables of
// the folders where they would lie on disk. replace: an entry overrides a name already there.
// Returns the archive's descriptor (its identity for ResDetach), or -1 (also when the folder
// table is full). A damaged central directory keeps the entries read before the damage.
int ResAttach(const char* mountDirectory, const char* archivePath, bool replace);
// Removes the archive's entries from every table and closes it. Names it had replaced stay gone.
void ResDetach(int archive);
// Removes every entry matching any given criterion from every table of the search order
// (at least one given; name matches are exact).
void ResPurge(std::optional<int> archive, std::optional<int> drive, std::optional<int> pathIndex,
              const char* name);

// Opens a file by name: a handle 0-255, or -1 (all 256 in use: "Too many open files").
// With ResOpenFlag::create a missing name is entered in its folder (a bare name: the current
// folder), which must be registered. Archive entries open read-only.
int ResOpenFile(const char* name, int flags, ResNameSource source = ResNameSource::program);
// Reads from the handle's position and advances it: bytes read, 0 at the end, -1 on error.
int ResReadFile(int handle, void* buffer, size_t length);
// Size (uncompressed) of the open file, or -1.
long ResSizeFile(int handle);
// 1, or 0 for a bad or free handle.
int ResCloseFile(int handle);
// True when the name is in the directory; the disk is not consulted (a file created on disk
// after its folder was registered is not known).
bool ResExistFile(const char* name, ResNameSource source = ResNameSource::program);

// A standard stream over a loose file, a file outside the registered folders (opened from disk),
// or an archive entry (read-only; a seek beyond its end fails with -1 and leaves the position
// where it was, while a disk file keeps the disk's behaviour). Mode as fopen's ("r", "rb", "rt", "w", "a", ...); writing is for loose files only.
// Null on failure. Close with ResFClose (fclose works too).
FILE* ResFOpen(const char* name, const char* mode, ResNameSource source = ResNameSource::program);
// 0, or -1 (for disk files: fclose's result).
int ResFClose(FILE* stream);
// Writes a loose file whole, as ResFOpen(name, "wb") would find or create it, but to a new file
// beside it that is then renamed over it: a failed write leaves the old file as it was. False
// (after reporting why) for an archive entry, a name that cannot be created, or a failed write.
bool ResReplaceFile(const char* name, const void* data, size_t size, ResNameSource source = ResNameSource::program);

// Lists a folder from the disk into a new array (freed by ResCloseDirectory or ResExit):
// the number of records, or -1 when it cannot be listed.
int ResCountDirectory(const char* directory, ResDirectoryRecord** records);
void ResCloseDirectory(ResDirectoryRecord* records);

// Compares a drive's volume with the drive table: 1 same, 0 changed (and remembered), -1 error.
int ResCheckMedia(int drive);

// False for a name that would climb out of the data folder (rooted, with a drive, or with a
// ".." component): the test ResNameSource::data applies, for callers that build paths from data.
bool ResDataNameIsSafe(const char* name);

int ResGetLastError();
void SetResHooks(const ResHooks& hooks);
ResHooks CurrentResHooks();
