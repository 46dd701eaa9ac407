#pragma once
// The pieces of the out-the-window text layer that do not draw: which time-compression steps the
// indicator shows and in what colour, the recording indicator's visibility, and the chat history
// the dogfight box shows.
#include <cstdint>
#include <string>
#include <vector>

inline constexpr uint32_t kTextRed = 0xff0000ffu, kTextGreen = 0xff00ff00u, kTextYellow = 0xff00ffffu;

// What the compression indicator is drawn from: the running compression, the local session's
// request (0 none), the other players' requests (bit n asks for step 2^n), whether the comms
// manager is online and whether the status line is on.
struct CompressionInputs {
  int current = 1;
  int localRequest = 0;
  uint32_t otherRequests = 0;
  bool online = false;
  bool statusLine = true;
};
struct CompressionItem {
  int step;
  uint32_t colour;
  bool operator==(const CompressionItem&) const = default;
};
// The steps 1 to 1024 shown, in order: the running one, the local request, any other player's;
// the running step red offline, green when it is the local request, else yellow; another step
// green when it is the local request, else yellow. Step 1 only when some request is pending or
// the sim is not at 1, and only with the status line or online.
std::vector<CompressionItem> CompressionIndicator(const CompressionInputs& in);
// The text of a step: the text table's entries 75, 76 and 77 for 1, 2 and 4 ("x1", "x2", "x4"
// when the table has none), "x8" .. "x1024" for the others.
std::string CompressionStepText(int step);

// The recording indicator (ShowAVTRStatus): mode 1 while the recorder runs; mode 2 for 2048 ms
// after it starts and, blinking, for 3072 ms after it stops; 0 never. Times are real time, ms.
bool RecordingIndicatorShown(int mode, bool recording, uint32_t now, uint32_t started, uint32_t stopped);

// The view label's lines: the text broken at spaces so that each line measures at most `width`
// (a word longer than that stands alone on its line).
std::vector<std::string> WrapAtSpaces(const std::string& text, float width, float (*measure)(const char*));

// One line of the menus' chat history as the dogfight box shows it.
struct OnScreenChatLine {
  char sender[32] = {};
  char text[31] = {};
  uint32_t colour = 0xffffffffu;
};
// The menus' chat registers where its ten history lines are read (none until it does).
void SetChatHistorySource(int (*source)(OnScreenChatLine lines[10]));
// The history lines as the registered source gives them (their count, 0 without a source).
int ReadChatHistory(OnScreenChatLine lines[10]);

class OTWDriverClass;
// The debug page's lines (DisplayDebugData): the frame's times with their peaks since the page
// opened, the texture counts, the view object and camera, and the network statistics online.
std::vector<std::string> DebugDataLines(OTWDriverClass& driver);

// The figures of the object in view that the status line shows.
struct StatusFigures {
  bool aircraft = false;
  float ias = 0.0f;       // knots (aircraft)
  float speedFps = 0.0f;  // ft/s (other objects)
  float mach = 0.0f, headingDeg = 0.0f, altitude = 0.0f, g = 0.0f, aoa = 0.0f, rpm = 0.0f, fuel = 0.0f;
};
// The status line: the camera's name, ": ", the first 32 characters of the label, the figures
// and the game time of day "  hh:mm:ss.cc"; the fuel only with `debug`.
std::string StatusLineText(const char* cameraName, const char* label, const StatusFigures* figures, bool debug,
                           uint32_t gameTimeMs);
