#include "platform/desktop/MessageBox.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "XServer.h"
#include "platform/desktop/DisplayLoss.h"

namespace {

// Where the exit handler of the program below notes the process it ran in.
char gExitNote[4096];

void NoteExit() {
  if (FILE* note = std::fopen(gExitNote, "a")) {
    std::fprintf(note, "%d\n", static_cast<int>(::getpid()));
    std::fclose(note);
  }
}

bool WindowShown(const std::string& display, const std::string& name) {
  const std::string command =
      "DISPLAY=" + display + " xwininfo -root -tree 2>/dev/null | grep -qF '\"" + name + "\"'";
  return std::system(command.c_str()) == 0;
}

}  // namespace

// The tests run headless: a box answers at once.
TEST(MessageBox, HeadlessBoxesAnswerAtOnceWithTheirDefault) {
  ::unsetenv("CALIX_MESSAGEBOX_ANSWER");
  std::string seen;
  platform::SetMessageBoxObserver([&](std::string_view caption, std::string_view text) {
    seen = std::string(caption) + "|" + std::string(text);
  });
  using platform::MessageBoxAnswer;
  using platform::MessageBoxButtons;
  using platform::MessageBoxIcon;
  EXPECT_EQ(platform::ShowMessageBox("Caption", "Text", MessageBoxIcon::kError), MessageBoxAnswer::kOk);
  EXPECT_EQ(seen, "Caption|Text");
  EXPECT_EQ(platform::ShowMessageBox("Q", "?", MessageBoxIcon::kWarning, MessageBoxButtons::kYesNo, MessageBoxAnswer::kNo),
            MessageBoxAnswer::kNo);
  ::setenv("CALIX_MESSAGEBOX_ANSWER", "yes", 1);
  EXPECT_EQ(platform::ShowMessageBox("Q", "?", MessageBoxIcon::kWarning, MessageBoxButtons::kYesNo, MessageBoxAnswer::kNo),
            MessageBoxAnswer::kYes);
  ::unsetenv("CALIX_MESSAGEBOX_ANSWER");
  platform::SetMessageBoxObserver(nullptr);
}

TEST(MessageBox, LongTextsAreWrappedToTheLinesTheScreenHolds) {
  struct Case {
    const char* text;
    size_t columns;
    const char* wrapped;
  };
  const Case cases[] = {
      {"short text", 20, "short text"},
      {"one two three four", 9, "one two\nthree\nfour"},
      {"exactly nine", 12, "exactly nine"},
      {"a  b", 2, "a\nb"},
      // A path longer than a line breaks after a separator that fits, else where the line ends.
      {"in C:\\games\\calix\\data\\global.cfg now", 12, "in\nC:\\games\\\ncalix\\data\\\nglobal.cfg\nnow"},
      {"abcdefghij", 4, "abcd\nefgh\nij"},
      // The text's own line breaks stay.
      {"first line\nsecond", 6, "first\nline\nsecond"},
      {"", 10, ""},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(platform::WrapMessageText(test.text, test.columns), test.wrapped) << test.text;
  }
}

// A program shows a box, and the display goes away while it is up: the copy of the program that
// shows it ends without running the program's exit handlers, and the program itself ends as a
// lost display ends it (exit status 2, no exit handlers, which may wait for threads for good).
TEST(MessageBox, ABoxLosingItsDisplayEndsWithoutRunningTheProgramsExitHandlers) {
  using namespace std::chrono_literals;
  std::optional<testsupport::XServer> server(std::in_place, 640, 480);
  ASSERT_TRUE(server->Running());
  const std::string display = server->Name();
  const TempFolder folder;
  const std::string note = folder / "exits";
  const char* const caption = "Display going away";
  const pid_t program = ::fork();
  ASSERT_GE(program, 0);
  if (program == 0) {
    ::setenv("DISPLAY", display.c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    std::snprintf(gExitNote, sizeof gExitNote, "%s", note.c_str());
    std::atexit(NoteExit);
    platform::ShowMessageBox(caption, "The X server ends while this box is up.", platform::MessageBoxIcon::kError);
    std::exit(0);
  }
  bool shown = false;
  for (int waited = 0; waited < 200 && !(shown = WindowShown(display, caption)); ++waited) {
    std::this_thread::sleep_for(50ms);
  }
  server.reset();
  int status = -1;
  for (int waited = 0; waited < 400 && ::waitpid(program, &status, WNOHANG) == 0; ++waited) {
    std::this_thread::sleep_for(25ms);
  }
  if (status == -1) {
    ::kill(program, SIGKILL);
    ::waitpid(program, &status, 0);
  }
  ASSERT_TRUE(shown) << "the box never appeared";
  ASSERT_TRUE(WIFEXITED(status)) << "the program did not end by itself after losing its display";
  EXPECT_EQ(WEXITSTATUS(status), platform::kExitDisplayLost) << "ended as if the box had been answered";
  std::vector<std::string> exits;
  std::istringstream lines(ReadFile(note));
  for (std::string line; std::getline(lines, line);) exits.push_back(line);
  EXPECT_EQ(exits, std::vector<std::string>{}) << "exit handlers ran (the program's own pid, or the box's copy's)";
}
