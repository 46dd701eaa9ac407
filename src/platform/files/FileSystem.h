#pragma once
// Files and folders with the conventions of the game's data: "\" and "/" both separate folders,
// and a name that does not exist as spelled is found without regard to case, so data that names
// "Theater.map" finds "theater.map" on disk.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::fs {

// The path with every "\" turned into "/".
std::string NativePath(std::string_view path);

// The path as it exists on disk: each component that does not exist as spelled is matched
// case-insensitively in its folder. Components with no match are kept as given, so the result
// also names files about to be created.
std::string ResolvePath(std::string_view path);

// fopen over ResolvePath. The mode may carry the Windows "t" (text), which is dropped.
FILE* OpenFile(std::string_view path, const char* mode);

// An open file that closes itself.
struct FileCloser {
  void operator()(FILE* file) const {
    if (file != nullptr) std::fclose(file);
  }
};
using UniqueFile = std::unique_ptr<FILE, FileCloser>;
inline UniqueFile OpenUniqueFile(std::string_view path, const char* mode) { return UniqueFile(OpenFile(path, mode)); }

// Reads at most `limit` bytes of a file into `bytes`; `fileSize` gets the whole file's size.
// False when the file cannot be opened or read.
bool ReadFileStart(std::string_view path, size_t limit, std::vector<uint8_t>& bytes, uint64_t& fileSize);

// Writes the bytes to a new file beside `path`, then renames it over `path`: a failed write
// leaves the old file whole. With ownerOnly the file is readable and writable by its owner alone
// (for files that hold a password). False on any failure.
bool ReplaceFile(std::string_view path, const void* data, size_t size, bool ownerOnly = false);

// As ReplaceFile, through `path` + `suffix`, and the new bytes reach the disk before the rename:
// the old file or the new one is whole also after the system stops.
bool ReplaceFileOnDisk(std::string_view path, const char* suffix, const void* data, size_t size);

bool FileExists(std::string_view path);
bool DirectoryExists(std::string_view path);

// Creates one folder; true when it was created or already exists.
bool CreateDirectory(std::string_view path);
bool RemoveFile(std::string_view path);
// Renames `from` over `to` in one step: a reader of `to` sees the old file or the new one, never a
// mixture, also when the program is killed during the call.
bool ReplaceFile(std::string_view from, std::string_view to);
// Flushes the stream and asks the system to put the file's data on the disk; false on an error.
bool FlushToDisk(FILE* file);

std::string GetCurrentDirectory();
bool SetCurrentDirectory(std::string_view path);

// Absolute path of the running program.
std::string ModuleFileName();
// Folder of the running program, without a trailing separator.
std::string ModuleFolder();

struct DirectoryEntry {
  std::string name;  // as on disk
  bool isDirectory = false;
  bool readOnly = false;
  uint64_t size = 0;
  int64_t modifiedSeconds = 0;  // since the epoch
  int64_t accessedSeconds = 0;
  int64_t changedSeconds = 0;   // status change: the nearest the file system keeps to a creation time
};

// The entries of a folder (without "." and ".."), in no particular order; empty when it cannot be read.
std::vector<DirectoryEntry> ListDirectory(std::string_view path);

// A name from data or from a player (a pilot name, a callsign) made fit to be one component of a
// file name: folder separators ("/", "\", ":"), control characters and the second dot of every
// ".." become "_", so the result never leaves the folder it is put in. An empty name and a lone
// "." give "_".
// Other characters, also bytes above 127, are kept.
std::string SafeFileNameComponent(std::string_view name);

// True when two names are equal ignoring ASCII case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace platform::fs
