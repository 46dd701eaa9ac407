#pragma once
// Path texts as the resource manager keeps them: "\" separates folders ("/" is turned into "\"
// on the way in), folders end in "\", and a root is either "\" (this platform's file tree) or a
// drive "X:\".
#include <optional>
#include <string>
#include <string_view>

namespace platform::respath {

// "/" turned into "\".
std::string Backslashed(std::string_view name);
// The path with a trailing "\" when it has none.
std::string WithTrailingSlash(std::string_view path);

// The name made absolute against `base` (a folder path ending in "\"; "\" when empty):
//   "X:\..."        unchanged (a ':' anywhere but second fails);
//   "\rest"         the base's root followed by rest;
//   "..\..\rest"    the base less one folder per leading ".." (never its root), then rest;
//   ".\rest"        leading "." components are dropped;
//   "rest"          the base followed by rest.
// ".." after the first component is not resolved. Empty on failure.
std::optional<std::string> Normalise(std::string_view name, std::string_view base);

// Splits at the last "\": the folder with its "\" and the file name (the folder is empty for a
// name without one).
struct Split {
  std::string folder;
  std::string file;
};
Split SplitName(std::string_view name);

// True when a name (either separator) is rooted, has a drive or a ".." component.
bool ClimbsOut(std::string_view name);

// The drive index of a path: its letter's for "X:...", else the file tree's drive.
int DriveIndexOf(std::string_view path);

// Native path of a resource path ("\" to "/").
std::string Native(std::string_view path);

}  // namespace platform::respath
