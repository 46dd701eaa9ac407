#include "platform/desktop/MessageBox.h"

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/Display.h"
#include "platform/desktop/DisplayLoss.h"
#include "platform/desktop/GameWindow.h"

namespace platform {
namespace {

std::mutex gObserverMutex;
MessageBoxObserver& Observer() {
  static MessageBoxObserver observer;
  return observer;
}
MessageBoxObserver& Logger() {
  static MessageBoxObserver logger;
  return logger;
}

MessageBoxAnswer HeadlessAnswer(MessageBoxButtons buttons, MessageBoxAnswer defaultAnswer) {
  if (buttons != MessageBoxButtons::kYesNo) return MessageBoxAnswer::kOk;
  if (const char* scripted = std::getenv("CALIX_MESSAGEBOX_ANSWER")) {
    if (std::strcmp(scripted, "yes") == 0) return MessageBoxAnswer::kYes;
    if (std::strcmp(scripted, "no") == 0) return MessageBoxAnswer::kNo;
  }
  return defaultAnswer == MessageBoxAnswer::kYes ? MessageBoxAnswer::kYes : MessageBoxAnswer::kNo;
}

// The box's font is about this wide a character; the box keeps this share of the screen.
constexpr int kCharacterPixels = 8;
constexpr int kScreenShare = 80;  // percent
constexpr size_t kFewestColumns = 30, kMostColumns = 120, kColumnsWithoutScreen = 80;

// How many characters a line of the box may hold on the screen it opens on.
size_t ScreenColumns() {
  const bool started = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  if (!started && !StartSdlVideo()) return kColumnsWithoutScreen;
  SDL_DisplayMode mode{};
  const bool known = SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0;
  if (!started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (!known) return kColumnsWithoutScreen;
  const size_t columns = static_cast<size_t>(mode.w * kScreenShare / 100 / kCharacterPixels);
  return std::clamp(columns, kFewestColumns, kMostColumns);
}

// The box's text fitted to the screen. The box talks to the X server from a forked copy of the
// process, also before any window has taken over Xlib's answer to a lost connection (exit()):
// it is taken over for the box too.
std::string PrepareBox(std::string_view text) {
  std::string fitted = WrapMessageText(text, ScreenColumns());
  EndProgramWhenDisplayIsLost();
  return fitted;
}

// Where the next line of a paragraph ends: the length of its text from `at`.
size_t LineLength(std::string_view paragraph, size_t at, size_t columns) {
  const size_t left = paragraph.size() - at;
  if (left <= columns) return left;
  const std::string_view window = paragraph.substr(at, columns + 1);
  const size_t blank = window.rfind(' ');
  const size_t kept = blank != std::string_view::npos ? window.find_last_not_of(' ', blank) : std::string_view::npos;
  if (kept != std::string_view::npos) return kept + 1;
  const size_t separator = window.substr(0, columns).find_last_of("\\/");
  if (separator != std::string_view::npos && separator > 0) return separator + 1;
  return columns;
}

void WrapParagraph(std::string_view paragraph, size_t columns, std::string& out) {
  size_t at = 0;
  while (true) {
    const size_t length = LineLength(paragraph, at, columns);
    out.append(paragraph.substr(at, length));
    at += length;
    while (at < paragraph.size() && paragraph[at] == ' ') ++at;
    if (at >= paragraph.size()) return;
    out += '\n';
  }
}

Uint32 SdlFlags(MessageBoxIcon icon) {
  switch (icon) {
    case MessageBoxIcon::kError: return SDL_MESSAGEBOX_ERROR;
    case MessageBoxIcon::kWarning: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
  }
}

// The box's text on standard error and to the receivers.
void Announce(std::string_view caption, std::string_view text) {
  std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(caption.size()), caption.data(),
               static_cast<int>(text.size()), text.data());
  std::lock_guard lock(gObserverMutex);
  if (Logger()) Logger()(caption, text);
  if (Observer()) Observer()(caption, text);
}

// The processes this one started that still run: SDL may show its box from a child of its own,
// which would outlive the program (and run its exit handlers) when the program ends first.
std::vector<pid_t> ChildProcesses() {
  std::vector<pid_t> children;
  const pid_t self = ::getpid();
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // "pid (command) state ppid ...": the command may hold spaces and parentheses.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(line.substr(close + 1));
    std::string state;
    long parent = 0;
    if (fields >> state >> parent && parent == self) children.push_back(static_cast<pid_t>(std::stol(name)));
  }
  return children;
}

// SDL shows a box from a forked copy of this process. Should that copy end through exit() (Xlib
// does so when it loses the display), it would run this program's exit handlers and static
// destructors over a copy of its state: threads that only run here, files flushed twice. Each box
// first registers a handler that ends such a copy at once; registered last, it runs first.
std::atomic<pid_t> gBoxOwner{0};
void EndBoxCopyOfTheProcess() {
  if (::getpid() != gBoxOwner.load()) ::_exit(1);
}
void GuardExitOfBoxCopies() {
  gBoxOwner.store(::getpid());
  std::atexit(EndBoxCopyOfTheProcess);
}

// Runs a box on a thread of its own, so that this one can watch for a termination request, which
// the box's own loop would never see: such a request closes the box (and the process SDL may show
// it from). False when the request closed it.
bool WaitForBoxOrTermination(std::function<void()> box) {
  GuardExitOfBoxCopies();
  const auto closed = std::make_shared<std::atomic<bool>>(false);
  std::thread([box = std::move(box), closed] {
    box();
    closed->store(true);
  }).detach();
  while (!closed->load()) {
    if (TerminationRequested()) {
      for (const pid_t child : ChildProcesses()) ::kill(child, SIGKILL);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // A box whose X server went away closed without an answer: the program ends as it does when it
  // loses the display anywhere else, not as if the player had pressed a button.
  EndProgramIfDisplayIsGone();
  return true;
}

}  // namespace

void ShowFatalMessageBox(std::string_view caption, std::string_view text) {
  Announce(caption, text);
  if (!HasDisplay()) return;
  WaitForBoxOrTermination([title = std::string(caption), message = PrepareBox(text)] {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
  });
}

std::string WrapMessageText(std::string_view text, size_t columns) {
  if (columns == 0) return std::string(text);
  std::string out;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    WrapParagraph(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), columns,
                  out);
    if (end == std::string_view::npos) return out;
    out += '\n';
    start = end + 1;
  }
}

void SetMessageBoxLogger(MessageBoxObserver logger) {
  std::lock_guard lock(gObserverMutex);
  Logger() = std::move(logger);
}

void SetMessageBoxObserver(MessageBoxObserver observer) {
  std::lock_guard lock(gObserverMutex);
  Observer() = std::move(observer);
}

MessageBoxAnswer ShowMessageBox(std::string_view caption, std::string_view text, MessageBoxIcon icon,
                                MessageBoxButtons buttons, MessageBoxAnswer defaultAnswer) {
  Announce(caption, text);
  if (!HasDisplay()) return HeadlessAnswer(buttons, defaultAnswer);

  const std::string title(caption);
  const std::string message = PrepareBox(text);
  // A box closed by a termination request answers as a headless one would; the program then ends.
  if (buttons == MessageBoxButtons::kOk) {
    WaitForBoxOrTermination([title, message, flags = SdlFlags(icon)] {
      SDL_ShowSimpleMessageBox(flags, title.c_str(), message.c_str(), nullptr);
    });
    return MessageBoxAnswer::kOk;
  }
  const auto pressed = std::make_shared<int>(-1);
  const bool answered = WaitForBoxOrTermination([title, message, flags = SdlFlags(icon), defaultAnswer, pressed] {
    const SDL_MessageBoxButtonData choices[] = {
        {defaultAnswer == MessageBoxAnswer::kNo ? 0u : static_cast<Uint32>(SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT), 1,
         "Yes"},
        {defaultAnswer == MessageBoxAnswer::kNo ? static_cast<Uint32>(SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT) : 0u, 0,
         "No"},
    };
    const SDL_MessageBoxData data{flags, nullptr, title.c_str(), message.c_str(), 2, choices, nullptr};
    int choice = -1;
    if (SDL_ShowMessageBox(&data, &choice) == 0) *pressed = choice;
  });
  if (!answered || *pressed < 0) return HeadlessAnswer(buttons, defaultAnswer);
  return *pressed == 1 ? MessageBoxAnswer::kYes : MessageBoxAnswer::kNo;
}

}  // namespace platform
