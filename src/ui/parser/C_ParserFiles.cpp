// The parser's files: finding them in the art folders, reading scripts and lists, the list
// loaders and the window-ID list.
#include <cctype>
#include <cstring>

#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "platform/files/FileSystem.h"
#include "resmgr/ResMgr.h"
#include "ui/parser/C_Parser.h"
#include "ui/resources/ArtFolders.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

// "C:\..." and the like: a drive of another system.
bool NamesADrive(const char* name) {
  // Only a letter followed directly by a colon counts, so "C:\art\x.scf" is refused while
  // "art\x.scf" passes. The cast matters because isalpha is undefined for a negative char. For a
  // one-character name, name[1] is the terminator, so the read stays inside the string.
  return std::isalpha(static_cast<unsigned char>(name[0])) != 0 && name[1] == ':';
}

// List lines: every byte outside 32..127 ends one; empty lines are left out.
std::vector<std::string> SplitLines(const std::vector<char>& bytes, bool skipComments) {
  // For "a.scf\r\nb.scf" the "\r" stores "a.scf", the "\n" then finds an empty line and stores
  // nothing, and the last call of finish stores "b.scf". Blanks are kept as part of a name, while
  // a tab ends the line.
  std::vector<std::string> lines;
  std::string line;
  const auto finish = [&] {
    // Only a "#" in the very first column marks a comment; a line with a blank before it is kept
    // as a name.
    if (!line.empty() && !(skipComments && line[0] == '#')) lines.push_back(line);
    line.clear();
  };
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte > 127) {
      finish();
    } else {
      line += c;
    }
  }
  finish();
  return lines;
}

// The number of the last line: one more than the line ends before it ("\r\n" counts once).
size_t LineCount(const std::vector<char>& bytes) {
  // "a\r\nb" gives 2: the "\r" is passed over because "\n" follows it, and the "\n" counts. A lone
  // "\r", also as the last byte, counts by itself.
  size_t lines = 1;
  for (size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] == '\n' || (bytes[at] == '\r' && (at + 1 == bytes.size() || bytes[at + 1] != '\n'))) ++lines;
  }
  return lines;
}

}  // namespace

// The format goes straight to fprintf with one string argument, so it may hold at most one %s.
// Each message is flushed at once, so what was written before a crash is not left in the stream's
// buffer.
void C_Parser::UiLog(const char* format, const char* name) {
  if (log_ == nullptr) return;
  std::fprintf(log_, format, name != nullptr ? name : "");
  std::fflush(log_);
}

// The problem text completes the sentence "the file <name> ...", so callers pass phrases such as
// "cannot be opened". The name may be null.
void C_Parser::Fail(const char* loader, const char* problem, const char* uiLogFormat, const char* name) {
  LogPrint(LogCat::gui, LogLevel::warn, "%s: the file %s %s", loader, name != nullptr ? name : "(no name)", problem);
  UiLog(uiLogFormat, name);
}

// A menu file that is there but empty, unreadable or cut short changes the screens: the player is
// told as well as the log.
void C_Parser::FailDamaged(const char* loader, const char* problem, const char* uiLogFormat, const char* name) {
  LogDataFileProblem(LogCat::gui, true, "%s: the file %s %s", loader, name != nullptr ? name : "(no name)", problem);
  UiLog(uiLogFormat, name);
}

// The caller owns the returned file and closes it with ResFClose.
FILE* C_Parser::OpenArtFile(const char* name, bool art) {
  return OpenArtFileAs(name, art, nullptr);
}

FILE* C_Parser::OpenArtFileAs(const char* name, bool art, std::string* opened) {
  // A missing name is not logged here; the loaders report the null file themselves.
  if (name == nullptr || name[0] == '\0') return nullptr;
  if (NamesADrive(name)) {
    LogPrint(LogCat::gui, LogLevel::warn, "menu file %s: a drive names no folder here, so it is not opened", name);
    return nullptr;
  }
  if (!ResDataNameIsSafe(name)) {
    LogPrint(LogCat::gui, LogLevel::warn, "menu file %s: the name leads out of the art folders, so it is not opened",
             name);
    return nullptr;
  }
  std::string path;
  // With art set, "main_scf.lst" is asked for as "art\main_scf.lst". The path receives the place
  // where the file was found, which the folder check below needs.
  FILE* file = OpenMenuArtFile(art ? std::string("art\\") + name : std::string(name), "rb", &path);
  // On some systems fopen succeeds on a folder, so the open file alone does not prove that there
  // is something to read.
  if (file != nullptr && platform::fs::DirectoryExists(path)) {
    LogPrint(LogCat::gui, LogLevel::warn, "menu file %s: it is a folder, not a file", name);
    ResFClose(file);
    return nullptr;
  }
  // This also runs when nothing was found; only the refusals above leave the caller's string
  // untouched.
  if (opened != nullptr) *opened = path;
  return file;
}

long C_Parser::GetFileLength(FILE* file) {
  // A null file, a failed seek, a failed ftell (-1) and an empty file all give 0, so callers
  // cannot tell them apart.
  if (file == nullptr || std::fseek(file, 0, SEEK_END) != 0) return 0;
  const long length = std::ftell(file);
  if (std::fseek(file, 0, SEEK_SET) != 0) return 0;
  return length > 0 ? length : 0;
}

// Does not close the file; that stays with the caller on success and on failure. A true result
// means that the buffer holds exactly as many bytes as GetFileLength reported.
bool C_Parser::ReadWhole(FILE* file, const char* name, const FailureLog& messages, std::vector<char>& bytes) {
  const long length = GetFileLength(file);
  if (length <= 0) {
    FailDamaged(messages.loader, "is empty", messages.empty, name);
    return false;
  }
  // Read as it comes, not by the length a seek claims: a folder opened as a file claims the
  // largest length there is and gives no bytes.
  bytes.clear();
  char chunk[65536];
  size_t got = 0;
  // The test is <= and not <, so one more read is tried once the expected length is reached. For
  // 100 expected bytes the first read brings 100 and the second must bring 0; if it brings more,
  // the size no longer matches and the load fails below.
  while (bytes.size() <= static_cast<size_t>(length) && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  if (std::ferror(file) != 0 || bytes.size() != static_cast<size_t>(length)) {
    FailDamaged(messages.loader, "cannot be read", messages.notRead, name);
    bytes.clear();
    return false;
  }
  // Every menu file ends with a line end; one that does not was broken off. What it holds is
  // still read, so the screen that can be built is built.
  if (!ScriptScanner::EndsWithLineEnd(bytes.data(), bytes.size())) {
    // The buffer does not end with a line end here, so the line count is the number of the broken
    // last line itself.
    const std::string problem = ", line " + std::to_string(LineCount(bytes)) +
                                ": the last line has no line end: the file is cut short";
    LogDataFileProblem(LogCat::gui, true, "%s: %s%s", messages.loader, name != nullptr ? name : "(no name)",
                       problem.c_str());
  }
  return true;
}

// Failures are logged in here, so the list loaders just return 0. The caller's lines are replaced
// only on success.
bool C_Parser::ReadList(const char* list, const FailureLog& messages, bool skipComments,
                        std::vector<std::string>& lines, std::string* opened) {
  FILE* in = OpenArtFileAs(list, true, opened);
  if (in == nullptr) {
    Fail(messages.loader, "cannot be opened", messages.notOpened, list);
    return false;
  }
  std::vector<char> bytes;
  const bool read = ReadWhole(in, list, messages, bytes);
  // Closed before the result is looked at, so that the failure path does not leak the file.
  ResFClose(in);
  if (!read) return false;
  lines = SplitLines(bytes, skipComments);
  return true;
}

// Takes over the file and closes it on every path; a null file is the failed open of the caller
// and is reported here.
int C_Parser::LoadScriptFrom(FILE* file, const char* name) {
  static constexpr FailureLog kMessages = {"LoadScript", "LoadScript load failed (%s)\n",
                                           "LoadScript seek start failed (%s)\n", "LoadScript read failed (%s)\n"};
  // The old script goes first, so a failed load leaves no tokens of the previous file to be parsed
  // under the new name.
  scanner_.Clear();
  scriptLoaded_ = false;
  if (file == nullptr) {
    Fail(kMessages.loader, "cannot be opened", kMessages.notOpened, name);
    return 0;
  }
  std::vector<char> bytes;
  const bool read = ReadWhole(file, name, kMessages, bytes);
  ResFClose(file);
  if (!read) return 0;
  scanner_.Load(std::move(bytes), name != nullptr ? name : "");
  scriptLoaded_ = true;
  return 1;
}

int C_Parser::LoadScript(const char* file) { return LoadScriptFrom(OpenArtFile(file, false), file); }

// The loaders' messages to ui95err.log: "<loader> open failed (%s)" and the like.
#define LIST_MESSAGES(loader) \
  { loader, loader " open failed (%s)\n", loader " seek start failed (%s)\n", loader " read failed (%s)\n" }

// Returns 1 once the list itself was read, even when some or all of its scripts gave no window.
int C_Parser::LoadWindowList(const char* list) {
  static constexpr FailureLog kMessages = LIST_MESSAGES("LoadWindowList");
  // Cleared before the list is opened: after a failed load GetFirstWindowID returns 0 instead of
  // an ID from the previous list.
  windowIDs_.clear();
  windowCursor_ = 0;
  UiLog("LoadWindowList processing (%s)\n", list);
  std::vector<std::string> lines;
  std::string opened;
  if (!ReadList(list, kMessages, true, lines, &opened)) return 0;
  UiLog("Open Art file found as %s\n", opened.c_str());
  for (const std::string& line : lines) {
    UiLog("LoadWindowList Parsing Window (%s)\n", line.c_str());
    C_Window* window = ParseWindow(line.c_str());
    if (window == nullptr) {
      UiLog("LoadWindowList NO Window returned (%s)\n", line.c_str());
      // A script that could not be loaded has already been logged by LoadScriptFrom. This warning
      // is for the other case, a script that was read but holds no [WINDOW].
      if (scriptLoaded_) LogPrint(LogCat::gui, LogLevel::warn, "LoadWindowList: the script %s of %s describes no window", line.c_str(),
               list);
      continue;
    }
    // The limit applies to the ID list only; a window beyond it is still handed to the handler
    // below.
    if (windowIDs_.size() < kMaxWindowIDs) {
      windowIDs_.push_back(window->GetID());
    } else {
      LogPrint(LogCat::gui, LogLevel::warn,
               "LoadWindowList: %s names more than %d windows; window %d of %s is loaded but its screen does not "
               "hook it up",
               list, kMaxWindowIDs, window->GetID(), line.c_str());
    }
    if (handler_ == nullptr) {
      LogPrint(LogCat::gui, LogLevel::warn, "LoadWindowList: no window handler to take window %d of %s",
               window->GetID(), line.c_str());
      delete window;
      continue;
    }
    // The handler frees the windows the scripts made, whatever flags a script gave them.
    handler_->AddWindow(window, window->GetFlags() | C_BIT_REMOVE);
    window->ScanClientAreas();
  }
  return 1;
}

int C_Parser::LoadPopupMenuList(const char* list) {
  static constexpr FailureLog kMessages = LIST_MESSAGES("LoadPopupMenuList");
  UiLog("LoadPopupMenuList processing (%s)\n", list);
  std::vector<std::string> lines;
  if (!ReadList(list, kMessages, false, lines, nullptr)) return 0;
  for (const std::string& line : lines) {
    UiLog("LoadPopupMenuList Parsing PopMenu (%s)\n", line.c_str());
    // Null means that the script did not load, holds no [POPUPMENU], or that there is no pop-up
    // manager. A menu that is returned already belongs to the manager, so nothing is kept here.
    if (ParsePopupMenu(line.c_str()) == nullptr) UiLog("LoadPopupMenuList NO Popup Menu returned (%s)\n", line.c_str());
  }
  return 1;
}

int C_Parser::LoadImageList(const char* list) {
  static constexpr FailureLog kMessages = LIST_MESSAGES("LoadImageList");
  std::vector<std::string> lines;
  if (!ReadList(list, kMessages, false, lines, nullptr)) return 0;
  // The returned list is ignored because it is the parser's own images_, which the scripts fill
  // one after another.
  for (const std::string& line : lines) ParseImageScript(line.c_str());
  return 1;
}

int C_Parser::LoadSoundList(const char* list) {
  static constexpr FailureLog kMessages = LIST_MESSAGES("LoadSoundList");
  std::vector<std::string> lines;
  if (!ReadList(list, kMessages, false, lines, nullptr)) return 0;
  // Without a sound folder the names are taken relative to the data folder; with neither, the line
  // is used as the path by itself.
  const std::string folder = gFolders.uiSound.empty() ? gFolders.data : gFolders.uiSound;
  for (const std::string& line : lines) {
    // The folder is the program's; the line must stay inside it.
    if (NamesADrive(line.c_str()) || !ResDataNameIsSafe(line.c_str())) {
      Fail("LoadSoundList", "leads out of the sound folder and is not opened", "LoadScript load failed (%s)\n",
           line.c_str());
      continue;
    }
    ParseSoundScriptAt((folder.empty() ? line : folder + "\\" + line).c_str());
  }
  return 1;
}

int C_Parser::LoadStringList(const char* list) {
  static constexpr FailureLog kMessages = LIST_MESSAGES("LoadStringList");
  std::vector<std::string> lines;
  if (!ReadList(list, kMessages, false, lines, nullptr)) return 0;
  for (const std::string& line : lines) ParseStringScript(line.c_str());
  return 1;
}

int C_Parser::LoadMovieList(const char* list) {
  static constexpr FailureLog kMessages = LIST_MESSAGES("LoadMovieList");
  std::vector<std::string> lines;
  if (!ReadList(list, kMessages, false, lines, nullptr)) return 0;
  for (const std::string& line : lines) ParseMovieScript(line.c_str());
  return 1;
}

#undef LIST_MESSAGES

// Restarts the walk. As 0 means the end, callers loop until they get 0, and a window whose ID is 0
// would look like the end.
int32_t C_Parser::GetFirstWindowID() {
  windowCursor_ = 0;
  return windowIDs_.empty() ? 0 : windowIDs_.front();
}

int32_t C_Parser::GetNextWindowID() {
  // The cursor stops at the list's size, so further calls keep returning 0. With the IDs 5000 and
  // 5001, GetFirstWindowID gives 5000 and the next calls give 5001, 0, 0. Calling this without
  // GetFirstWindowID after a load skips the first ID.
  if (windowCursor_ < windowIDs_.size()) ++windowCursor_;
  return windowCursor_ < windowIDs_.size() ? windowIDs_[windowCursor_] : 0;
}
