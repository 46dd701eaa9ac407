#pragma once
// The program run for real on an X display (a private Xvfb) with a sample installation of its own:
// started in the background as a player would start it, driven with xdotool's mouse and keys,
// looked at with ImageMagick's screenshots, and ended with SIGTERM as the window's close button
// would end it. Whatever the test does, the program is ended when the test is done, and a report
// of the sanitizers in its output fails the test.
#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "ExternalTool.h"
#include "RunProgram.h"
#include "SampleInstallation.h"
#include "WaitFor.h"
#include "XServer.h"

namespace testsupport {

using Pixel = std::array<int, 3>;
using PixelTest = std::function<bool(const Pixel&)>;

// Within a few steps of a colour (the screen's 16-bit layout drops the low bits).
inline PixelTest Near(int r, int g, int b, int tolerance = 12) {
  return [=](const Pixel& p) {
    return std::abs(p[0] - r) < tolerance && std::abs(p[1] - g) < tolerance && std::abs(p[2] - b) < tolerance;
  };
}

// A whole screen's pixels, 8 bits a component.
struct ScreenShot {
  int width = 0, height = 0;
  std::string rgb;

  bool Whole() const { return width > 0 && rgb.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 3; }
  Pixel At(int x, int y) const {
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return {static_cast<uint8_t>(rgb[at]), static_cast<uint8_t>(rgb[at + 1]), static_cast<uint8_t>(rgb[at + 2])};
  }
  // How many pixels of the rectangle (every `step`-th in each direction) the test holds true.
  int Matching(int x0, int y0, int x1, int y1, const PixelTest& test, int step = 1) const {
    int n = 0;
    for (int y = y0; y < y1; y += step) {
      for (int x = x0; x < x1; x += step) n += test(At(x, y)) ? 1 : 0;
    }
    return n;
  }
  // The share (0..1) of the rectangle's pixels that are the same in the other shot.
  double SameShare(const ScreenShot& other, int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += At(x, y) == other.At(x, y) ? 1 : 0;
    }
    const int all = (x1 - x0) * (y1 - y0);
    return all > 0 ? static_cast<double>(n) / all : 0.0;
  }
  // The share (0..1) of the rectangle's pixels the test holds true.
  double Share(int x0, int y0, int x1, int y1, const PixelTest& test) const {
    const int all = (x1 - x0) * (y1 - y0);
    return all > 0 ? static_cast<double>(Matching(x0, y0, x1, y1, test)) / all : 0.0;
  }
};

class ProgramOnDisplay {
 public:
  // Writes the sample installation into `root`/`name` (the root itself without a name).
  explicit ProgramOnDisplay(const std::filesystem::path& root, const std::string& name = "")
      : folder_(name.empty() ? root : root / name) {
    std::filesystem::create_directories(folder_ / "config");
    const ProgramRun made = RunProgram(CALIX_MKDATA, "'" + Data() + "'", folder_.string());
    EXPECT_EQ(made.exitCode, 0) << made.errors;
  }
  // A copy of another installation instead, its settings pointing at the copy: quicker than
  // writing a new one.
  ProgramOnDisplay(const std::filesystem::path& root, const Installation& original) : folder_(root) {
    std::filesystem::create_directories(folder_ / "config");
    std::filesystem::copy(original.Data(), Data(), std::filesystem::copy_options::recursive);
    std::string settings = ReadFile(PathOf("global.cfg"));
    for (size_t at; (at = settings.find(original.Data())) != std::string::npos;) {
      settings.replace(at, original.Data().size(), Data());
    }
    WriteFile(PathOf("global.cfg"), settings);
  }
  // The program's own process id (the one started runs it under `timeout`), 0 before it runs.
  int ProgramId() const {
    const std::string pid = ReadFile(File("pid"));
    if (pid.empty()) return 0;
    const std::string id = std::to_string(std::atoi(pid.c_str()));
    return std::atoi(ReadFile("/proc/" + id + "/task/" + id + "/children").c_str());
  }
  ~ProgramOnDisplay() {
    if (Started()) {
      Stop();
      EXPECT_EQ(SanitizerReport(), "") << "the program's output holds a sanitizer's report";
    }
  }
  ProgramOnDisplay(const ProgramOnDisplay&) = delete;
  ProgramOnDisplay& operator=(const ProgramOnDisplay&) = delete;

  std::string Data() const { return (folder_ / "data").string(); }
  std::string PathOf(const std::string& name) const { return Data() + "/" + name; }
  std::string LogPath() const { return PathOf("Calixlog.txt"); }
  std::string Log() const { return ReadFile(LogPath()); }
  // What the program wrote to its standard output and error.
  std::string Output() const { return ReadFile(File("out.txt")); }
  bool LogHas(const std::string& text) const { return Log().find(text) != std::string::npos; }
  // How many times the text stands in the log.
  int LogCount(const std::string& text) const {
    const std::string log = Log();
    int n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size())) ++n;
    return n;
  }
  // A log line holding both texts.
  bool LogLineHas(const std::string& a, const std::string& b) const {
    std::istringstream lines(Log());
    for (std::string line; std::getline(lines, line);) {
      if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
    }
    return false;
  }

  // Starts the program in the installation's folder on the display, in a window (or full screen,
  // the program's default), without the intro movie, with the switches and the menus' start in
  // the log; it is ended after `seconds` if the test never ends it.
  void Start(const XServer& server, const std::string& switches = kMenusLog, int seconds = 300, bool windowed = true) {
    display_ = server.Name();
    width_ = server.Width();
    height_ = server.Height();
    const std::string command =
        "cd '" + Data() + "' && (SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy DISPLAY=" + display_ + " XDG_CONFIG_HOME='" +
        File("config") + "' " + runIn_ + "timeout " + std::to_string(seconds) + " '" + CALIX_PROGRAM +
        "' " + (windowed ? "-window " : "") + "-nomovie " + switches + " >'" + File("out.txt") + "' 2>&1 & echo $! >'" + File("pid") +
        "'; wait $!; echo $? >'" + File("rc") + "') &";
    std::system(command.c_str());
    using namespace std::chrono_literals;
    WaitFor([&] { return !ReadFile(File("pid")).empty(); }, 10s);
  }
  // Starts the program again once it has ended, as a player starts it a second time.
  void StartAgain(const XServer& server, const std::string& switches = kMenusLog, int seconds = 300,
                  bool windowed = true) {
    EXPECT_EQ(SanitizerReport(), "") << "the program's output holds a sanitizer's report";
    for (const char* name : {"pid", "rc", "out.txt"}) std::filesystem::remove(File(name));
    // The last run's log goes too: until the new run's first line empties it, its "menus run"
    // would pass the next wait at once.
    std::filesystem::remove(LogPath());
    Start(server, switches, seconds, windowed);
  }
  bool Started() const { return !display_.empty(); }
  // The words that run the program elsewhere (as "ip netns exec NAME"), set before Start.
  void RunIn(const std::string& words) { runIn_ = words + " "; }
  // Waits for the main screen (the program's log says its menus are up) and for its first draw.
  bool WaitForMenus(std::chrono::seconds limit = std::chrono::seconds(120)) const {
    if (!WaitFor([&] { return LogHas(kMenusUp); }, limit)) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    return true;
  }

  void Click(int x, int y) const {
    RunTool("DISPLAY=" + display_ + " xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
            " sleep 0.3 click 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
  }
  // One wheel step at a point: button 4 turns the wheel up (away from the player), 5 down.
  void Wheel(int x, int y, int button) const {
    RunTool("DISPLAY=" + display_ + " xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
            " sleep 0.3 click " + std::to_string(button));
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
  }
  // Moves the pointer without a click (off the controls, to see them unlit).
  void MoveTo(int x, int y) const {
    RunTool("DISPLAY=" + display_ + " xdotool mousemove " + std::to_string(x) + " " + std::to_string(y));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  // Presses the left button at one point, moves to the other and lets go there.
  void Drag(int fromX, int fromY, int toX, int toY) const {
    RunTool("DISPLAY=" + display_ + " xdotool mousemove " + std::to_string(fromX) + " " + std::to_string(fromY) +
            " sleep 0.3 mousedown 1 sleep 0.2 mousemove " + std::to_string(toX) + " " + std::to_string(toY) +
            " sleep 0.3 mouseup 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
  }
  // xdotool's key names (Escape, Return, e).
  void Key(const std::string& name) const { RunTool("DISPLAY=" + display_ + " xdotool key " + name); }
  // An xdotool command chain of key presses and releases ("keydown equal sleep 5 keyup equal").
  void RunKeys(const std::string& chain) const { RunTool("DISPLAY=" + display_ + " xdotool " + chain); }
  void Type(const std::string& text) const {
    RunTool("DISPLAY=" + display_ + " xdotool type --delay 60 '" + text + "'");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  void TypeLine(const std::string& text) const {
    Type(text);
    Key("Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  // The whole screen now, also kept as the PNG file of the name in the program's folder.
  ScreenShot Shoot(const std::string& name = "screen.png") const {
    const std::string file = File(name);
    RunTool("timeout 30 import -display " + display_ + " -window root '" + file + "'");
    return ScreenShot{width_, height_, RunTool("convert '" + file + "' -depth 8 rgb:-")};
  }

  bool Ended() const { return !ReadFile(File("rc")).empty(); }
  bool WaitForEnd(std::chrono::seconds limit = std::chrono::seconds(60)) const {
    return WaitFor([&] { return Ended(); }, limit);
  }
  // The exit code once ended (-1 before).
  int ExitCode() const { return Ended() ? std::atoi(ReadFile(File("rc")).c_str()) : -1; }
  // Asks the program to close (SIGTERM, which reaches its window as a close) and waits for its end.
  bool Stop() const {
    const int pid = std::atoi(ReadFile(File("pid")).c_str());
    if (pid > 0 && !Ended()) ::kill(pid, SIGTERM);
    return WaitForEnd();
  }
  // The lines of the output in which AddressSanitizer or UndefinedBehaviorSanitizer report, and
  // each ThreadSanitizer report whole (its stacks, to its summary line).
  std::string SanitizerReport() const {
    std::istringstream lines(Output());
    std::string report;
    bool inThreadReport = false;
    for (std::string line; std::getline(lines, line);) {
      if (line.find("WARNING: ThreadSanitizer") != std::string::npos) inThreadReport = true;
      if (inThreadReport || line.find("ERROR: AddressSanitizer") != std::string::npos ||
          line.find("runtime error:") != std::string::npos || line.find("ERROR: LeakSanitizer") != std::string::npos) {
        report += line + "\n";
      }
      if (line.find("SUMMARY: ThreadSanitizer") != std::string::npos) inThreadReport = false;
    }
    return report;
  }

 private:
  std::string File(const std::string& name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
  std::string display_;
  std::string runIn_;
  int width_ = 0, height_ = 0;
};

}  // namespace testsupport
