/*
 * Turns names into the path texts the rest of the resource manager looks up, working on text alone
 * and never asking the disk. Normalise builds an absolute name from a base folder, using
 * RootLength to find the part that ".." must not remove; SplitName then cuts the result into
 * folder and file. ClimbsOut judges a name before it is joined to any base.
 */
#include "resmgr/ResPath.h"

#include "resmgr/ResMgr.h"

namespace platform::respath {
namespace {

size_t RootLength(std::string_view path) {
  if (path.size() >= 3 && path[1] == ':' && path[2] == '\\') return 3;
  if (path.size() >= 2 && path[1] == ':') return 2;
  if (!path.empty() && path[0] == '\\') return 1;
  return 0;
}

// Removes the last folder of a path ending in "\", never its root.
void DropLastFolder(std::string& folder, size_t rootLength) {
  // At the root nothing is dropped, so surplus ".." components are harmless: "C:\a\b\" becomes
  // "C:\a\", then "C:\", and stays there.
  if (folder.size() <= rootLength) return;
  size_t end = folder.size() - 1;  // the trailing "\"
  while (end > rootLength && folder[end - 1] != '\\') --end;
  folder.resize(end);
}

// Counts and removes leading "." and ".." components (each optionally followed by "\").
std::string_view TakeLeadingDots(std::string_view name, int* ups) {
  *ups = 0;
  for (;;) {
    // The character after the dots must end the component, so names such as "..a" or ".cfg" are
    // left whole.
    if (name.substr(0, 2) == ".." && (name.size() == 2 || name[2] == '\\')) {
      ++*ups;
      name.remove_prefix(name.size() == 2 ? 2 : 3);
    } else if (name.substr(0, 1) == "." && (name.size() == 1 || name[1] == '\\')) {
      name.remove_prefix(name.size() == 1 ? 1 : 2);
    } else {
      return name;
    }
  }
}

}  // namespace

std::string Backslashed(std::string_view name) {
  std::string result(name);
  for (char& c : result) {
    if (c == '/') c = '\\';
  }
  return result;
}

std::string WithTrailingSlash(std::string_view path) {
  std::string result(path);
  if (result.empty() || result.back() != '\\') result += '\\';
  return result;
}

std::optional<std::string> Normalise(std::string_view name, std::string_view base) {
  const std::string text = Backslashed(name);
  const size_t colon = text.find(':');
  if (colon != std::string::npos) {
    if (colon != 1) return std::nullopt;
    return text;
  }
  std::string folder = base.empty() ? std::string("\\") : WithTrailingSlash(base);
  const size_t rootLength = RootLength(folder);
  // Only the base's drive survives: against "C:\a\", "\x" gives "C:\x"; against "\a\" it stays
  // "\x".
  if (!text.empty() && text[0] == '\\') return folder.substr(0, rootLength == 1 ? 0 : 2) + text;

  int ups = 0;
  const std::string_view rest = TakeLeadingDots(text, &ups);
  for (int i = 0; i < ups; ++i) DropLastFolder(folder, rootLength);
  return folder + std::string(rest);
}

Split SplitName(std::string_view name) {
  const size_t slash = name.find_last_of('\\');
  if (slash == std::string_view::npos) return {std::string(), std::string(name)};
  return {std::string(name.substr(0, slash + 1)), std::string(name.substr(slash + 1))};
}

// Whole components are compared, so "a..b" passes, but "a\..\b" is refused even though it would
// end inside the folder.
bool ClimbsOut(std::string_view name) {
  const std::string text = Backslashed(name);
  if (text.empty()) return false;
  if (text[0] == '\\' || text.find(':') != std::string::npos) return true;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\\', start);
    if (end == std::string::npos) end = text.size();
    if (text.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

int DriveIndexOf(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':') {
    const char letter = path[0];
    if (letter >= 'a' && letter <= 'z') return letter - 'a';
    if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  }
  return kResFileTreeDrive;
}

std::string Native(std::string_view path) {
  std::string result(path);
  for (char& c : result) {
    if (c == '\\') c = '/';
  }
  return result;
}

}  // namespace platform::respath
