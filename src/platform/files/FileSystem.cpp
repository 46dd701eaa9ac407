/*
 * Gives the program file access by paths that may use backslashes and differ in case from the
 * names on disk. Calls that take a path pass it through ResolvePath, which yields the spelling
 * found on disk, or keeps the given one where nothing matches so that new files can still be
 * created. Whole-file writes go to a neighbouring temporary file that is then renamed over the
 * target. Failures come back as false, null or empty results.
 */
#include "platform/files/FileSystem.h"
#include "platform/files/WriteFaults.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>

namespace platform::fs {
namespace {

bool Exists(const std::string& path) {
  // lstat does not follow links, so even a link whose target is gone counts as an existing name
  // and keeps its spelling.
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// The name in `folder` that equals `component` ignoring case, or empty.
std::string FindIgnoringCase(const std::string& folder, std::string_view component) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return {};
  std::string found;
  while (const dirent* entry = ::readdir(dir)) {
    // When several names differ only in case, the first one readdir delivers wins, and that order
    // is not sorted.
    if (EqualsIgnoreCase(entry->d_name, component)) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

}  // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values other than EOF, which a plain char above 0x7F may
    // be, hence the casts.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

std::string SafeFileNameComponent(std::string_view name) {
  std::string safe;
  safe.reserve(name.size());
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    const bool separator = c == '/' || c == '\\' || c == ':';
    const bool control = byte < 0x20 || byte == 0x7f;
    // Looks at the output, not the input, so ".." never survives: "a..b" becomes "a._b", and "..."
    // becomes "._." because the replaced dot no longer counts as one.
    const bool secondDot = c == '.' && !safe.empty() && safe.back() == '.';
    safe += separator || control || secondDot ? '_' : c;
  }
  return safe.empty() || safe == "." ? std::string("_") : safe;
}

std::string NativePath(std::string_view path) {
  std::string native(path);
  for (char& c : native) {
    if (c == '\\') c = '/';
  }
  return native;
}

std::string ResolvePath(std::string_view path) {
  const std::string native = NativePath(path);
  // An exact match wins over names in other cases and needs no folder scan.
  if (native.empty() || Exists(native)) return native;
  // Most often only the file is missing or spelled otherwise: its folder exists as given.
  if (const size_t slash = native.rfind('/'); slash != std::string::npos && slash > 0 && slash + 1 < native.size()) {
    const std::string folder = native.substr(0, slash);
    if (Exists(folder)) {
      const std::string match = FindIgnoringCase(folder, std::string_view(native).substr(slash + 1));
      // Without a match the given name is kept, which lets a caller create the file under it.
      return match.empty() ? native : folder + "/" + match;
    }
  }

  // Reached when the folder is not there as spelled, or the path has no folder part to split off.
  // Each component is matched in the folder resolved so far: with "data/maps/A.txt" on disk,
  // "Data/Maps/a.txt" grows as "data/", "data/maps/", "data/maps/A.txt". If "Maps" had no match,
  // the result would be "data/Maps/a.txt".
  std::string resolved;
  size_t pos = 0;
  if (native[0] == '/') {
    resolved = "/";
    pos = 1;
  }
  bool missing = false;  // once a folder is missing, the rest is kept as given
  while (pos <= native.size()) {
    size_t end = native.find('/', pos);
    if (end == std::string::npos) end = native.size();
    const std::string_view component(native.data() + pos, end - pos);
    // Doubled or trailing slashes give empty components, which add no name.
    if (!component.empty()) {
      std::string next = resolved + std::string(component);
      if (!missing && component != "." && component != ".." && !Exists(next)) {
        const std::string match = FindIgnoringCase(resolved, component);
        if (match.empty()) {
          missing = true;
        } else {
          next = resolved + match;
        }
      }
      resolved = std::move(next);
      if (end < native.size()) resolved += '/';
    } else if (end < native.size() && !resolved.empty() && resolved.back() != '/') {
      resolved += '/';
    }
    pos = end + 1;
  }
  return resolved;
}

FILE* OpenFile(std::string_view path, const char* mode) {
  std::string cleanMode;
  for (const char* m = mode; *m != '\0'; ++m) {
    // Drops the text-mode letter, so "rt" opens as "r".
    if (*m != 't') cleanMode += *m;
  }
  return std::fopen(ResolvePath(path).c_str(), cleanMode.c_str());
}

bool ReadFileStart(std::string_view path, size_t limit, std::vector<uint8_t>& bytes, uint64_t& fileSize) {
  bytes.clear();
  fileSize = 0;
  UniqueFile file = OpenUniqueFile(path, "rb");
  if (!file) return false;
  struct stat info {};
  // fopen can open a folder for reading, so the type is checked before the size is used.
  if (::fstat(::fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  fileSize = static_cast<uint64_t>(info.st_size);
  bytes.resize(static_cast<size_t>(std::min<uint64_t>(fileSize, limit)));
  // Shrinks the buffer to what was really read, in case the file got shorter meanwhile. With a
  // limit of 4096, a file of 10000 bytes gives 4096 bytes while fileSize stays 10000.
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
  return std::ferror(file.get()) == 0;
}

namespace {

// Writes the bytes to `target` + `suffix`, optionally puts them on the disk, then renames the
// file over `target`; the new file is removed on any failure.
bool WriteThenRename(const std::string& target, const char* suffix, const void* data, size_t size, mode_t mode,
                     bool toDisk) {
  // The suffix keeps the temporary file in the target's folder, since rename cannot cross file
  // systems.
  const std::string temporary = target + suffix;
  if (!WriteMaySucceed()) return false;
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return false;
  const auto* bytes = static_cast<const uint8_t*>(data);
  size_t done = 0;
  while (done < size) {
    const ssize_t wrote = ::write(fd, bytes + done, size - done);
    if (wrote < 0 && errno == EINTR) continue;
    // Leaves done short of size, which makes synced false below and discards the temporary file.
    if (wrote <= 0) break;
    done += static_cast<size_t>(wrote);
  }
  const bool synced = done == size && (!toDisk || ::fsync(fd) == 0);
  // close comes first in the condition so that the descriptor is released on every path, and
  // because it can still report a write error. The rename runs only after complete writing; until
  // then the target keeps its old contents.
  if (::close(fd) != 0 || !synced || ::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool ReplaceFile(std::string_view path, const void* data, size_t size, bool ownerOnly) {
  // The mode applies when the temporary file is created, less the process's umask; the rename
  // carries it over to the target.
  return WriteThenRename(ResolvePath(path), ".new", data, size, ownerOnly ? 0600 : 0666, false);
}

bool ReplaceFileOnDisk(std::string_view path, const char* suffix, const void* data, size_t size) {
  // The fsync comes before the rename, so the new bytes are on the disk before the target's name
  // leads to them.
  return WriteThenRename(ResolvePath(path), suffix, data, size, 0666, true);
}

bool FileExists(std::string_view path) {
  struct stat info {};
  // stat follows links: a link to a regular file counts, one whose target is gone does not.
  return ::stat(ResolvePath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool DirectoryExists(std::string_view path) {
  struct stat info {};
  return ::stat(ResolvePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CreateDirectory(std::string_view path) {
  const std::string resolved = ResolvePath(path);
  // A name that already exists counts as success. Only the last folder is made, so its parents
  // must exist.
  return ::mkdir(resolved.c_str(), 0777) == 0 || errno == EEXIST;
}

bool RemoveFile(std::string_view path) { return ::unlink(ResolvePath(path).c_str()) == 0; }

bool ReplaceFile(std::string_view from, std::string_view to) {
  // Resolving the destination too makes an existing file spelled in another case the one replaced,
  // instead of leaving two side by side.
  return ::rename(ResolvePath(from).c_str(), ResolvePath(to).c_str()) == 0;
}

// fflush must come first: fsync covers only what has left stdio's own buffer.
bool FlushToDisk(FILE* file) { return file != nullptr && std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0; }

std::string GetCurrentDirectory() {
  char buffer[PATH_MAX];
  return ::getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

bool SetCurrentDirectory(std::string_view path) { return ::chdir(ResolvePath(path).c_str()) == 0; }

std::string ModuleFileName() {
  char buffer[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the returned length.
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

std::string ModuleFolder() {
  const std::string file = ModuleFileName();
  const size_t slash = file.find_last_of('/');
  return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

std::vector<DirectoryEntry> ListDirectory(std::string_view path) {
  std::vector<DirectoryEntry> entries;
  const std::string folder = ResolvePath(path);
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return entries;
  while (const dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    DirectoryEntry item;
    item.name = entry->d_name;
    struct stat info {};
    // An entry whose stat fails, such as a link without a target, is still listed, with just its
    // name filled in.
    if (::stat((folder + "/" + item.name).c_str(), &info) == 0) {
      item.isDirectory = S_ISDIR(info.st_mode);
      // Reflects the owner's write bit, not whether this process may write the file.
      item.readOnly = (info.st_mode & S_IWUSR) == 0;
      item.size = static_cast<uint64_t>(info.st_size);
      item.modifiedSeconds = info.st_mtime;
      item.accessedSeconds = info.st_atime;
      item.changedSeconds = info.st_ctime;
    }
    entries.push_back(std::move(item));
  }
  ::closedir(dir);
  return entries;
}

}  // namespace platform::fs
